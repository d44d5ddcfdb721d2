// Pictures: a Texture holds pixels (RGBA, 8 bits a channel, rows from the top) in CPU memory and,
// once drawn, a GPU copy that the renderer keeps in step through `version`. A Sprite is a
// region of a texture with a pivot (normalised, origin at the bottom-left, as in the art
// manifest) and a pixels-per-unit scale; named anchor points come from the art manifest.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Math.h"

namespace casita {

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, top row first
  uint64_t version = 1;       // bump after changing rgba so the GPU copy is refreshed
  std::string name;
  // The renderer's own data (GPU texture); opaque to everything else.
  std::shared_ptr<void> gpu;
  uint64_t gpuVersion = 0;
  bool renderTarget = false;  // drawn into by a camera (its pixels live on the GPU)

  static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::Clear());
  // Alpha 0..255 at (x, y) with y counted from the top row; 0 outside.
  uint8_t AlphaAt(int x, int y) const;
};

// The convex hull of a picture's pixels that colliders count as opaque, read once from its
// pixels so that colliders can be fitted to it while the pixels are not in memory.
struct SpriteOutline {
  int x = 0, y = 0, width = 0, height = 0;  // the region of the texture it was read from
  uint64_t version = 0;                     // the texture's version it was read from
  std::vector<Vec2> hull;                   // pixel corners from the region's bottom-left, y up
};

struct Sprite {
  std::shared_ptr<Texture> texture;
  int x = 0, y = 0, width = 0, height = 0;  // region in texture pixels, y from the top row
  Vec2 pivot{0.5f, 0.5f};                   // normalised, from the bottom-left
  float pixelsPerUnit = 100;
  std::string path;                         // resource path, empty when made at run time
  std::map<std::string, std::vector<float>> anchors;  // world units from the pivot, y up
  std::shared_ptr<const SpriteOutline> outline;       // when read on load (null: read the pixels)

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100);
  // Size in world units and the rectangle it covers around the pivot (before any transform).
  Vec2 size() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
  Rect LocalBounds() const {
    const Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
  }
  // Anchor by name as a point from the pivot; (0,0) when the manifest has none.
  Vec2 Anchor(const std::string& name) const;
};

}  // namespace casita
