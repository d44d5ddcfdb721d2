// The sprite manifest (sprites/manifest.json): for each sprite path its pivot, pixels per unit
// and named anchor points. The art generators write it; people may write their own beside
// hand-made pictures, so a wrongly typed field is a log line naming the file and the field's
// path, and only the entry that holds it is skipped.
//
//   {"ppu": 100, "sprites": {"Items/item3": {"pivot": [0.5, 0.1], "ppu": 100,
//                                            "anchors": {"hand": [0.2, 1.0]}}}}
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"

namespace casita {

struct SpriteManifestEntry {
  Vec2 pivot{0.5f, 0.5f};
  float ppu = 100;
  std::map<std::string, std::vector<float>> anchors;
};

using SpriteManifest = std::map<std::string, SpriteManifestEntry>;

// Every readable entry of the manifest text; `file` names it in the log ("resources: ...").
// Not JSON, or no "sprites" object: nothing, with one log line.
SpriteManifest ReadSpriteManifest(std::string_view text, const std::string& file);

}  // namespace casita
