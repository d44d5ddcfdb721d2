// Contact sheets: every generated sprite laid out by folder with its pivot and anchors marked,
// and characters assembled from body, face, hair and garment, standing and seated.
#pragma once

#include <string>

namespace casita::art {

// Reads `from`/manifest.json and its PNGs; writes one PNG per folder into `outDir`.
// Returns a process exit code.
int MakeContactSheets(const std::string& from, const std::string& outDir);

}  // namespace casita::art
