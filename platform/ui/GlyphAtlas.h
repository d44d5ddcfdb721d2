// One texture that holds every glyph the labels draw (white, coverage in alpha, tinted by the
// vertex colours), packed in shelves, plus a white block for plain rectangles, so that all text
// and flat UI batch into few draw calls. The texture grows (its `version` bumped) as glyphs
// arrive; when even the largest size is full it starts over at the next frame.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/ui/Font.h"

namespace casita {

struct AtlasGlyph {
  int x = 0, y = 0, width = 0, height = 0;  // texture pixels, y from the top row
  int left = 0, top = 0;                    // ink box from the pen and above the baseline, pixels
  bool ink = false;                         // false: nothing to draw (a space)
};

class GlyphAtlas {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kInitialHeight = 512;
  static constexpr int kMaxHeight = 4096;
  static constexpr int kPadding = 1;  // empty pixels around each glyph, so filtering does not bleed

  static GlyphAtlas& Instance();

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // The glyph of a code point at a style and pixel size, drawn into the atlas on first use;
  // nullptr when there is no font or no room left this frame.
  const AtlasGlyph* Glyph(FontStyle style, int pixelSize, char32_t cp);
  // Texture pixel at the middle of the white block.
  Vec2 WhitePixel() const { return {kWhiteSize / 2.0f, kWhiteSize / 2.0f}; }
  // Called before a frame's text is built: carries out a start-over asked for by a full atlas.
  void BeginFrame();
  int glyphCount() const { return static_cast<int>(glyphs_.size()); }

 private:
  static constexpr int kWhiteSize = 4;
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };
  GlyphAtlas();
  void Reset();
  bool Place(int w, int h, int& x, int& y);
  bool Grow();

  std::shared_ptr<Texture> texture_;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  bool resetPending_ = false;
};

}  // namespace casita
