// The glyph atlas: shelf packing, growth and start-over.
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/log/Log.h"

namespace casita {

namespace {
// Packs glyph bitmaps into one texture and remembers where each one lies. Glyph() answers from its
// map or, on a miss, rasterizes the glyph, gets a spot from Place and copies the coverage into
// alpha. Place tries the open shelves, then starts a new one, growing the texture if it must. When
// that fails, only a flag is set; BeginFrame does the clearing, so that positions already handed
// out in a frame stay valid.
constexpr float kShelfSlack = 1.25f;  // a glyph may use a shelf up to this much taller than itself

// Every pixel is white; only alpha varies, so filtering at a glyph's edge never darkens it.
void ClearPixels(std::vector<uint8_t>& rgba, std::size_t from) {
  for (std::size_t i = from; i + 3 < rgba.size(); i += 4) {
    rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    rgba[i + 3] = 0;
  }
}

uint64_t Key(FontStyle style, int pixelSize, char32_t cp) {
  // A code point fits in the low 24 bits, the size takes the next 16 and the style sits above, so
  // the parts do not overlap.
  return (static_cast<uint64_t>(style) << 40) | (static_cast<uint64_t>(pixelSize) << 24) | static_cast<uint64_t>(cp);
}
}  // namespace

GlyphAtlas& GlyphAtlas::Instance() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas() {
  texture_ = Texture::Create(kWidth, kInitialHeight, Color::Clear());
  texture_->name = "glyph atlas";
  Reset();
}

void GlyphAtlas::Reset() {
  glyphs_.clear();
  shelves_.clear();
  ClearPixels(texture_->rgba, 0);
  for (int y = 0; y < kWhiteSize; ++y)
    for (int x = 0; x < kWhiteSize; ++x) std::memset(&texture_->rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4], 255, 4);
  // The shelves start at row 4 + 1 = 5, clear of the white block.
  nextShelfY_ = kWhiteSize + kPadding;
  ++texture_->version;
}

void GlyphAtlas::BeginFrame() {
  if (!resetPending_) return;
  resetPending_ = false;
  Log::Write("text: glyph atlas full, starting it over");
  Reset();
}

bool GlyphAtlas::Grow() {
  if (texture_->height >= kMaxHeight) return false;
  const std::size_t old = texture_->rgba.size();
  // Only the height grows, by rows added at the end, so the pixel positions of existing glyphs do
  // not change.
  texture_->height = std::min(kMaxHeight, texture_->height * 2);
  texture_->rgba.resize(static_cast<std::size_t>(texture_->width) * texture_->height * 4);
  ClearPixels(texture_->rgba, old);
  ++texture_->version;
  return true;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  const int pw = w + kPadding, ph = h + kPadding;
  // Growing adds no width, so such a glyph could never fit.
  if (pw > kWidth) return false;
  // The first shelf that fits is taken. A glyph 20 pixels tall needs 21 rows and accepts shelves
  // of 21 to 27 (21 * 1.25 + 1 = 27.25); taller ones would waste too much room.
  for (Shelf& s : shelves_)
    if (s.height >= ph && s.height <= ph * kShelfSlack + 1 && s.x + pw <= kWidth) {
      x = s.x;
      y = s.y;
      s.x += pw;
      return true;
    }
  // One doubling may not be enough for a tall glyph, hence the loop.
  while (nextShelfY_ + ph > texture_->height)
    if (!Grow()) return false;
  shelves_.push_back({nextShelfY_, ph, pw});
  x = 0;
  y = nextShelfY_;
  nextShelfY_ += ph;
  return true;
}

const AtlasGlyph* GlyphAtlas::Glyph(FontStyle style, int pixelSize, char32_t cp) {
  const uint64_t key = Key(style, pixelSize, cp);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  FontFace* face = Fonts::Get(style, pixelSize);
  if (!face) return nullptr;
  GlyphBitmap bitmap;
  AtlasGlyph g;
  if (face->Rasterize(cp, bitmap)) {
    int x = 0, y = 0;
    if (!Place(bitmap.width, bitmap.height, x, y)) {
      // The glyph is not cached, so it is tried again once the atlas has been started over.
      resetPending_ = true;
      return nullptr;
    }
    g = {x, y, bitmap.width, bitmap.height, bitmap.left, bitmap.top, true};
    for (int row = 0; row < bitmap.height; ++row)
      for (int col = 0; col < bitmap.width; ++col) {
        uint8_t* p = &texture_->rgba[(static_cast<std::size_t>(y + row) * kWidth + x + col) * 4];
        p[3] = bitmap.coverage[static_cast<std::size_t>(row) * bitmap.width + col];
      }
    ++texture_->version;
  }
  // Glyphs without ink are cached too, so a space is not rasterized again each time. The pointer
  // lasts until Reset.
  return &glyphs_.emplace(key, g).first->second;
}

}  // namespace casita
