// Font files, faces by size, glyph metrics and glyph bitmaps (SDL2_ttf).
#include "platform/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/assets/Resources.h"
#include "platform/log/Log.h"

namespace casita {

// ==== types and state ==========================================================================

namespace {

// Finds the font files, keeps their bytes in memory, opens an SDL_ttf face per style and pixel
// size, and measures and rasterizes glyphs from it. Fonts::Get leads through it: the face cache
// first, then the start of SDL_ttf, the style's file and a new face over its bytes. One shared
// FontState holds all of this and also remembers failures, so that they are neither retried nor
// logged again.
constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr std::array<const char*, 4> kFontNames = {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSans-Oblique",
                                                   "DejaVuSans-BoldOblique"};
constexpr char32_t kMissingGlyph = U'?';
// Get does not enforce this limit; the cache can grow past it until TrimCache is called.
constexpr std::size_t kFaceCacheLimit = 64;  // faces kept open before the cache is trimmed

struct FontFile {
  bool tried = false;
  std::string path;
  std::vector<uint8_t> bytes;  // SDL_ttf reads the face from here for as long as it is open
  bool synthetic = false;      // the style is made from the normal face by SDL_ttf
};

struct FontState {
  bool ttfReady = false;
  bool ttfFailed = false;
  std::array<FontFile, 4> files;
  // Pixel sizes are clamped to 400, so the keys of two styles never meet: Bold at 32 pixels is
  // 1032.
  std::map<int, std::unique_ptr<FontFace>> faces;  // key: style * 1000 + pixel size

  ~FontState() {
    // The faces call TTF_CloseFont when destroyed, which has to happen before TTF_Quit; left to
    // the member's own destruction, it would come after.
    faces.clear();
    if (ttfReady) TTF_Quit();
  }
};

FontState& State() {
  static FontState state;
  return state;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // An empty file counts as a failure, because FileFor takes empty bytes to mean that the style
  // has no font.
  return !out.empty();
}

std::string FindFontFile(const char* name) {
  // A font among the resources wins over the system's copy; the result is empty when neither
  // exists.
  if (auto found = Resources::FindFile("fonts", name, {".ttf"})) return *found;
  const std::string system = std::string(kSystemFontDir) + name + ".ttf";
  std::ifstream probe(system, std::ios::binary);
  return probe ? system : std::string{};
}

// The file of a style, loaded once; a missing styled file falls back to the normal face.
FontFile* FileFor(FontStyle style) {
  FontState& s = State();
  const int index = static_cast<int>(style);
  FontFile& f = s.files[index];
  // Tried with no bytes means an earlier failure, in finding the file or in opening it in Get.
  if (f.tried) return f.bytes.empty() ? nullptr : &f;
  f.tried = true;
  f.path = FindFontFile(kFontNames[index]);
  if (!f.path.empty() && ReadFile(f.path, f.bytes)) return &f;
  f.bytes.clear();
  if (style == FontStyle::Normal) {
    Log::Write("text: no font file found (DejaVuSans.ttf); labels stay empty");
    return nullptr;
  }
  // The recursion is one level deep, since the normal style has already returned above.
  FontFile* normal = FileFor(FontStyle::Normal);
  if (!normal) return nullptr;
  Log::Write(std::string("text: ") + kFontNames[index] + ".ttf not found; using the normal face");
  f.path = normal->path;
  // A copy, so that each style owns the buffer its faces read and Get can drop one style's bytes
  // without touching another's.
  f.bytes = normal->bytes;
  f.synthetic = true;
  return &f;
}

bool EnsureTtf() {
  FontState& s = State();
  if (s.ttfReady) return true;
  if (s.ttfFailed) return false;
  if (TTF_Init() != 0) {
    s.ttfFailed = true;
    Log::Write(std::string("text: SDL_ttf could not start: ") + TTF_GetError());
    return false;
  }
  s.ttfReady = true;
  return true;
}

int StyleFlags(FontStyle style) {
  switch (style) {
    case FontStyle::Bold: return TTF_STYLE_BOLD;
    case FontStyle::Italic: return TTF_STYLE_ITALIC;
    case FontStyle::BoldItalic: return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
    default: return TTF_STYLE_NORMAL;
  }
}

}  // namespace

// ==== faces =====================================================================================

FontFace::FontFace(_TTF_Font* font, int pixelSize) : font_(font), pixelSize_(pixelSize) {
  ascent_ = TTF_FontAscent(font_);
  descent_ = TTF_FontDescent(font_);
  lineSkip_ = TTF_FontLineSkip(font_);
  TTF_SetFontKerning(font_, 1);
}

FontFace::~FontFace() {
  if (font_) TTF_CloseFont(font_);
}

char32_t FontFace::Drawn(char32_t cp) {
  // Metrics, kerning and bitmaps all go through this substitution, so that a missing glyph is laid
  // out as the same '?' that is drawn.
  return TTF_GlyphIsProvided32(font_, static_cast<Uint32>(cp)) ? cp : kMissingGlyph;
}

const GlyphMetrics& FontFace::Metrics(char32_t cp) {
  auto it = metrics_.find(cp);
  // Entries of an unordered_map stay put when it grows, so the returned reference holds for as
  // long as the face does.
  if (it != metrics_.end()) return it->second;
  GlyphMetrics m;
  // A failed call gives all zeros, and these are cached like any other result.
  if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(Drawn(cp)), &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance) != 0)
    m = {};
  return metrics_.emplace(cp, m).first->second;
}

int FontFace::Kerning(char32_t previous, char32_t cp) {
  return TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(Drawn(previous)), static_cast<Uint32>(Drawn(cp)));
}

bool FontFace::Rasterize(char32_t cp, GlyphBitmap& out) {
  // Emptied first, so that a false return leaves no old bitmap behind.
  out = {};
  const char32_t drawn = Drawn(cp);
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(drawn), SDL_Color{255, 255, 255, 255});
  if (!raw) return false;
  // RGBA32 fixes the byte order as R, G, B, A on every platform, so alpha is the fourth byte of a
  // pixel in the loops below.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return false;
  // The surface is one line tall with the baseline at the ascent; its first column is the pen
  // moved left by any negative left bearing. Cut it to the ink.
  int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
  const auto* pixels = static_cast<const uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (pixels[y * s->pitch + x * 4 + 3] > 0) {
        x0 = std::min(x0, x); x1 = std::max(x1, x);
        y0 = std::min(y0, y); y1 = std::max(y1, y);
      }
  // x1 is still -1 when no pixel had any alpha, as with a space.
  if (x1 < 0) {
    SDL_FreeSurface(s);
    return false;
  }
  out.width = x1 - x0 + 1;
  out.height = y1 - y0 + 1;
  // With minX = -2 the surface starts two pixels left of the pen, so ink in column 0 gets left =
  // -2. A positive bearing is already part of x0 and must not be added again.
  out.left = x0 + std::min(0, Metrics(drawn).minX);
  // With an ascent of 20 and the first ink in row 5, the top lies 15 pixels above the baseline.
  out.top = ascent_ - y0;
  out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.coverage[static_cast<std::size_t>(y) * out.width + x] = pixels[(y0 + y) * s->pitch + (x0 + x) * 4 + 3];
  SDL_FreeSurface(s);
  return true;
}

// ==== the library ===============================================================================

FontFace* Fonts::Get(FontStyle style, int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  // The style indexes `files` and kFontNames, so a value outside the enum has to be brought into 0
  // to 3 here.
  const int styleIndex = std::clamp(static_cast<int>(style), 0, 3);
  style = static_cast<FontStyle>(styleIndex);
  FontState& s = State();
  const int key = styleIndex * 1000 + pixelSize;
  if (auto it = s.faces.find(key); it != s.faces.end()) return it->second.get();
  if (!EnsureTtf()) return nullptr;
  FontFile* file = FileFor(style);
  if (!file) return nullptr;
  // The stream reads the vector's memory without copying it, so the bytes must not change or move
  // while a face is open.
  SDL_RWops* rw = SDL_RWFromConstMem(file->bytes.data(), static_cast<int>(file->bytes.size()));
  // The 1 hands the stream to SDL_ttf, which closes it with the font, and also when opening fails.
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!font) {
    Log::Write("text: cannot open " + file->path + ": " + TTF_GetError());
    file->bytes.clear();  // do not try again with a file SDL_ttf refuses
    return nullptr;
  }
  if (file->synthetic) TTF_SetFontStyle(font, StyleFlags(style));
  // The map owns each face through a unique_ptr, so the pointer given out stays good until
  // TrimCache or Shutdown clears the map.
  return s.faces.emplace(key, std::make_unique<FontFace>(font, pixelSize)).first->second.get();
}

std::string Fonts::FileOf(FontStyle style) {
  FontFile* f = FileFor(style);
  return f ? f->path : std::string{};
}

void Fonts::TrimCache() {
  FontState& s = State();
  // Drops every face, not just those over the limit, so all pointers from Get end here.
  if (s.faces.size() > kFaceCacheLimit) s.faces.clear();
}

// The file bytes and SDL_ttf itself stay loaded, so a later Get can reopen faces without reading
// the disk.
void Fonts::Shutdown() { State().faces.clear(); }

}  // namespace casita
