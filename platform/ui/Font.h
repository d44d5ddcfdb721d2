// Fonts for labels: DejaVu Sans in four styles through SDL2_ttf, one face per (style, pixel
// size), with glyph metrics for layout and glyph bitmaps for the atlas. Main thread only (SDL_ttf
// is not thread-safe). With no font file found every face is null: labels lay out empty and the
// log says why once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace casita {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

struct GlyphMetrics {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;  // ink box from the pen, y up from the baseline
  int advance = 0;
};

// An 8-bit coverage bitmap of one glyph, cut to its ink, placed relative to pen and baseline.
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0;  // ink's left column from the pen, pixels
  int top = 0;   // ink's top row above the baseline, pixels
  std::vector<uint8_t> coverage;  // width * height, top row first
};

class FontFace {
 public:
  FontFace(_TTF_Font* font, int pixelSize);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  int pixelSize() const { return pixelSize_; }
  int ascent() const { return ascent_; }    // pixels above the baseline
  int descent() const { return descent_; }  // pixels below the baseline (negative)
  int lineSkip() const { return lineSkip_; }

  // Metrics of a code point; one the font lacks is measured as '?'.
  const GlyphMetrics& Metrics(char32_t cp);
  int Kerning(char32_t previous, char32_t cp);
  // The glyph's bitmap; false when it has no ink (a space).
  bool Rasterize(char32_t cp, GlyphBitmap& out);
  // The code point actually drawn for `cp` ('?' when the font lacks it).
  char32_t Drawn(char32_t cp);

 private:
  _TTF_Font* font_;
  int pixelSize_;
  int ascent_ = 0, descent_ = 0, lineSkip_ = 0;
  std::unordered_map<char32_t, GlyphMetrics> metrics_;
};

class Fonts {
 public:
  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 400;

  // The face of a style at a pixel size (clamped to the limits above); nullptr without fonts.
  static FontFace* Get(FontStyle style, int pixelSize);
  // Where the font of a style was found ("" when none).
  static std::string FileOf(FontStyle style);
  // Closes the faces when many sizes piled up (after window resizes). Call it only between
  // frames: a face pointer is good until then.
  static void TrimCache();
  // Closes every face (they reopen on demand); for tests and the app's shutdown.
  static void Shutdown();
};

}  // namespace casita
