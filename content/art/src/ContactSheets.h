// Contact sheets: every generated sprite laid out by folder with its pivot and anchors marked,
// and characters assembled from body, face, hair and garment, standing and seated.
#pragma once

#include <string>

namespace casita::art {

// Reads `from`/manifest.json and its PNGs; writes one PNG per folder into `outDir`. With a
// scene file in `looksScene`, the sheet of all characters shows the 24 records of its game
// HUD, standing and seated, as the game builds them. Returns a process exit code.
int MakeContactSheets(const std::string& from, const std::string& outDir, const std::string& looksScene = {});

}  // namespace casita::art
