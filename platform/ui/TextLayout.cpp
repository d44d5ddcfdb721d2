// Line breaking, wrapping and alignment of label text.
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace casita {

namespace {

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x00A0 || cp == 0x3000; }

// Measures characters with the faces of their styles at one size.
class Measurer {
 public:
  explicit Measurer(int size) : size_(size) {}
  FontFace* Face(FontStyle s) {
    const int i = static_cast<int>(s) & 3;
    if (!faces_[i]) faces_[i] = Fonts::Get(s, size_);
    return faces_[i];
  }
  float Advance(const StyledChar& c) {
    if (c.cp == U'\n') return 0;
    FontFace* f = Face(c.style);
    if (!f) return 0;
    if (c.cp == U'\t') return 4.0f * static_cast<float>(f->Metrics(U' ').advance);
    return static_cast<float>(f->Metrics(c.cp).advance);
  }
  // How far `c` moves towards (negative) or away from the character before it.
  float Kerning(const StyledChar& previous, const StyledChar& c) {
    // Kerning pairs belong to one face, so characters of different styles are set side by side
    // without it.
    if (previous.style != c.style || previous.cp == U'\n' || c.cp == U'\n') return 0;
    FontFace* f = Face(c.style);
    return f ? static_cast<float>(f->Kerning(previous.cp, c.cp)) : 0;
  }

 private:
  int size_;
  FontFace* faces_[4] = {};
};

struct Breaker {
  const std::vector<StyledChar>& chars;
  Measurer& measure;
  const TextLayoutParams& p;
  std::vector<CharPlace>& places;
  std::vector<TextLine>& lines;

  // Lays out one line from `start`; returns the first character of the next line.
  int Line(int start) {
    const int n = static_cast<int>(chars.size());
    const bool wrap = p.wrap && p.box.x > 0;
    float x = 0;
    int lastSpace = -1;  // a break may follow this space
    int i = start;
    for (; i < n; ++i) {
      const StyledChar& c = chars[i];
      const float adv = measure.Advance(c);
      const float kern = i > start ? measure.Kerning(chars[i - 1], c) : 0;
      if (c.cp == U'\n') {
        Place(i, x, 0, true);
        return Close(start, i + 1);
      }
      const bool space = IsSpace(c.cp);
      // Spaces never wrap; they hang past the edge instead. `i > start` keeps at least one
      // character on each line, so LayoutText's loop moves forward even in a box narrower than a
      // glyph. The 0.01 absorbs rounding: in a box of 100, a character ending at 100.005 stays and
      // one ending at 105 wraps.
      if (wrap && !space && i > start && x + kern + adv > p.box.x + 0.01f) {
        // Characters after the space were already placed on this line; the next Line call starts
        // at them and overwrites their places.
        if (lastSpace >= start) return Close(start, lastSpace + 1);
        return Close(start, i);  // one word wider than the box: break inside it
      }
      if (space) lastSpace = i;
      x += kern;
      Place(i, x, adv, space);
      x += adv;
    }
    return Close(start, n);
  }

  void Place(int i, float x, float adv, bool blank) {
    // The line is pushed only by Close, so the current size of `lines` is already its index. The
    // baseline stays 0 until LayoutText knows the height of the whole block.
    places[i] = {x, 0, adv, static_cast<int>(lines.size()), blank};
  }

  int Close(int start, int next) {
    TextLine line{start, next - start, 0, 0};
    // Walks back over trailing blanks so that they do not shift centred or right-aligned text; a
    // line of blanks only keeps width 0.
    for (int k = next - 1; k >= start; --k)
      if (!places[k].blank) {
        line.width = places[k].x + places[k].advance;
        break;
      }
    lines.push_back(line);
    return next;
  }
};

float AlignX(TextAnchor a, float boxWidth, float lineWidth) {
  // Anchor values run row by row: the remainder by 3 is the column and the quotient, in BlockTop,
  // the row. MiddleRight is 5, so column 2 and row 1.
  switch (static_cast<int>(a) % 3) {
    case 1: return (boxWidth - lineWidth) / 2;
    case 2: return boxWidth - lineWidth;
    default: return 0;
  }
}

float BlockTop(TextAnchor a, float boxHeight, float contentHeight) {
  // With y up, this is the top edge of the block: for a box 100 high and content of 40 it is 100,
  // 70 or 40 for upper, middle and lower.
  switch (static_cast<int>(a) / 3) {
    case 1: return (boxHeight + contentHeight) / 2;
    case 2: return contentHeight;
    default: return boxHeight;
  }
}

}  // namespace

Rect TextLayout::CharCell(int index) const {
  if (index < 0 || index >= static_cast<int>(chars.size())) return {};
  const CharPlace& c = chars[index];
  return {c.x, c.baseline + descent, c.advance, ascent - descent};
}

int TextLayout::CharAt(Vec2 p) const {
  for (const TextLine& line : lines) {
    if (p.y < line.baseline + descent || p.y > line.baseline + ascent) continue;
    for (int i = line.first; i < line.first + line.count; ++i)
      if (chars[i].advance > 0 && CharCell(i).Contains(p)) return i;
  }
  return -1;
}

TextLayout LayoutText(const std::vector<StyledChar>& chars, const TextLayoutParams& params) {
  TextLayout out;
  out.fontSize = std::clamp(params.fontSize, Fonts::kMinPixelSize, Fonts::kMaxPixelSize);
  Measurer measure(out.fontSize);
  if (FontFace* f = measure.Face(FontStyle::Normal)) {
    out.ascent = static_cast<float>(f->ascent());
    out.descent = static_cast<float>(f->descent());
    out.lineHeight = static_cast<float>(f->lineSkip()) * std::max(0.0f, params.lineSpacing);
  }
  if (chars.empty()) return out;
  out.chars.resize(chars.size());
  Breaker breaker{chars, measure, params, out.chars, out.lines};
  for (int next = 0; next < static_cast<int>(chars.size());) next = breaker.Line(next);
  // The breaker stops when the characters run out, so for "ab\n" it yields one line; this adds the
  // second, starting at index 3 with count 0.
  if (chars.back().cp == U'\n') out.lines.push_back({static_cast<int>(chars.size()), 0, 0, 0});  // the empty last line

  float widest = 0;
  for (const TextLine& l : out.lines) widest = std::max(widest, l.width);
  const int n = static_cast<int>(out.lines.size());
  // Each line after the first adds one lineHeight: three lines with lineHeight 40, ascent 30 and
  // descent -8 take 2 * 40 + 38 = 118.
  const float contentHeight = (n - 1) * out.lineHeight + (out.ascent - out.descent);
  out.preferredSize = {widest, contentHeight};
  const float boxWidth = params.box.x > 0 ? params.box.x : widest;
  const float boxHeight = params.box.y > 0 ? params.box.y : contentHeight;
  const float top = BlockTop(params.alignment, boxHeight, contentHeight);
  for (int k = 0; k < n; ++k) {
    TextLine& line = out.lines[k];
    line.baseline = top - out.ascent - k * out.lineHeight;
    const float dx = AlignX(params.alignment, boxWidth, line.width);
    for (int i = line.first; i < line.first + line.count; ++i) {
      out.chars[i].x += dx;
      out.chars[i].baseline = line.baseline;
    }
  }
  return out;
}

}  // namespace casita
