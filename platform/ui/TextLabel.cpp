// Text labels: the cached parse and layout, links, per-character colours and UI placement.
#include "platform/ui/TextLabel.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace casita {

// ==== cache ====================================================================================

void TextLabel::Ensure() const {
  Cache& c = cache_;
  const bool markup = ReadsMarkup();
  const Vec2 box = BoxSize();
  // The base style is compared here rather than with the layout fields because ParseText bakes it
  // into each character. `valid` starts false so that the first call parses even when the label's
  // fields equal the cache's defaults.
  const bool reparse = !c.valid || c.text != text || c.markup != markup || c.fontStyle != fontStyle;
  // A reparse forces a new layout, since places match parsed characters index by index. A changed
  // box alone redoes only the layout and leaves the colours as they are.
  const bool relayout = reparse || c.fontSize != fontSize || c.alignment != alignment || c.lineSpacing != lineSpacing ||
                        c.wrap != wrap || c.box != box;
  if (reparse) {
    c.text = text;
    c.markup = markup;
    c.fontStyle = fontStyle;
    c.parsed = ParseText(text, markup, fontStyle);
  }
  if (relayout) {
    c.fontSize = fontSize;
    c.alignment = alignment;
    c.lineSpacing = lineSpacing;
    c.wrap = wrap;
    c.box = box;
    c.layout = LayoutText(c.parsed.chars, {fontSize, lineSpacing, alignment, wrap, box});
  }
  // Recolor sizes its array from the parsed characters, so it has to come after the parse. It also
  // discards colours set through SetCharVertexColors, which is why a layout change does not
  // trigger it.
  if (reparse || c.color != color) {
    c.color = color;
    Recolor();
  }
  c.valid = true;
}

void TextLabel::Recolor() const {
  Cache& c = cache_;
  c.colors.resize(c.parsed.chars.size());
  for (std::size_t i = 0; i < c.parsed.chars.size(); ++i) {
    const StyledChar& ch = c.parsed.chars[i];
    // Alpha is multiplied so that fading the label fades tagged text too: a tag alpha of 0.5 in a
    // label of alpha 0.5 gives 0.25. The label's red, green and blue do not affect a tagged
    // character.
    Color k = ch.hasColor ? Color{ch.color.r, ch.color.g, ch.color.b, ch.color.a * color.a} : color;
    if (ch.link >= 0 && !ch.hasColor)
      if (const std::optional<Color> link = LinkColor()) k = {link->r, link->g, link->b, link->a * color.a};
    c.colors[i] = {k, k, k, k};
  }
}

const TextLayout& TextLabel::layout() const {
  Ensure();
  return cache_.layout;
}

const ParsedText& TextLabel::parsed() const {
  Ensure();
  return cache_.parsed;
}

int TextLabel::characterCount() const { return static_cast<int>(parsed().chars.size()); }
int TextLabel::lineCount() const { return static_cast<int>(layout().lines.size()); }
Vec2 TextLabel::preferredSize() const { return layout().preferredSize; }

Vec2 TextLabel::PreferredSizeForWidth(float width) const {
  // Lays out afresh from the cached parse without storing the result, so asking does not disturb
  // the label's own layout. The box height can be 0 because the preferred height comes from the
  // lines alone.
  return LayoutText(parsed().chars, {fontSize, lineSpacing, alignment, wrap, {width, 0}}).preferredSize;
}

// ==== links ====================================================================================

int TextLabel::linkCount() const { return static_cast<int>(parsed().links.size()); }

const std::string& TextLabel::LinkId(int linkIndex) const {
  static const std::string kNone;
  const auto& links = parsed().links;
  return linkIndex >= 0 && linkIndex < static_cast<int>(links.size()) ? links[linkIndex].id : kNone;
}

TextLink TextLabel::link(int linkIndex) const {
  const auto& links = parsed().links;
  return linkIndex >= 0 && linkIndex < static_cast<int>(links.size()) ? links[linkIndex] : TextLink{};
}

int TextLabel::FindCharacterAt(Vec2 screen) const {
  Vec2 p;
  if (!ScreenToLayout(screen, p)) return -1;
  return layout().CharAt(p);
}

int TextLabel::FindLinkAt(Vec2 screen) const {
  const int ch = FindCharacterAt(screen);
  // The cache can be read directly: a found character means layout() has just run Ensure, and its
  // index fits the parsed characters too.
  return ch < 0 ? -1 : cache_.parsed.chars[ch].link;
}

Vec2 TextLabel::CharScreenCenter(int charIndex) const {
  const Rect cell = layout().CharCell(charIndex);
  Vec2 s;
  LayoutToScreen({cell.x + cell.width / 2, cell.y + cell.height / 2}, s);
  return s;
}

// ==== per-character colours ====================================================================

TextLabel::CornerColors TextLabel::CharVertexColors(int charIndex) const {
  Ensure();
  if (charIndex < 0 || charIndex >= static_cast<int>(cache_.colors.size()))
    return {Color::White(), Color::White(), Color::White(), Color::White()};
  return cache_.colors[charIndex];
}

const std::vector<TextLabel::CornerColors>& TextLabel::vertexColors() const {
  Ensure();
  return cache_.colors;
}

void TextLabel::SetCharVertexColors(int charIndex, const CornerColors& colors) {
  // Pending changes are applied before the write; otherwise the next Ensure could recolour the
  // label and wipe out the colour set here.
  Ensure();
  if (charIndex < 0 || charIndex >= static_cast<int>(cache_.colors.size())) return;
  cache_.colors[charIndex] = colors;
}

void TextLabel::SetCharColor(int charIndex, Color c) { SetCharVertexColors(charIndex, {c, c, c, c}); }

std::vector<TextLabel::CornerColors> TextLabel::SetLinkColor(int linkIndex, Color c) {
  std::vector<CornerColors> saved;
  const TextLink l = link(linkIndex);
  for (int i = 0; i < l.characterCount; ++i) {
    saved.push_back(CharVertexColors(l.firstCharacter + i));
    SetCharColor(l.firstCharacter + i, c);
  }
  return saved;
}

void TextLabel::RestoreLinkColors(int linkIndex, const std::vector<CornerColors>& saved) {
  const TextLink l = link(linkIndex);
  // The text may have changed since the colours were saved, so the shorter count wins: with 8
  // saved colours and a link of 5 characters, the first 5 are put back.
  const int n = std::min(l.characterCount, static_cast<int>(saved.size()));
  for (int i = 0; i < n; ++i) SetCharVertexColors(l.firstCharacter + i, saved[i]);
}

void TextLabel::Reflect(Reflector& r) {
  Graphic::Reflect(r);
  r.Field("text", text);
  r.Field("fontSize", fontSize);
  r.Field("fontStyle", fontStyle);
  r.Field("alignment", alignment);
  r.Field("lineSpacing", lineSpacing);
  r.Field("wrap", wrap);
  r.RunTimeState(cache_);
}

// ==== UI placement =============================================================================

Vec2 UITextLabel::BoxSize() const {
  UIPlacement p;
  // An empty box makes LayoutText skip wrapping and align the lines within their own widest width.
  if (!PlaceInCanvas(gameObject(), p)) return {};
  return {p.rect.width, p.rect.height};
}

bool UITextLabel::LayoutMatrix(Affine& toSpace, float& pixelsPerUnit) const {
  UIPlacement p;
  if (!PlaceInCanvas(gameObject(), p)) return false;
  // Layout coordinates start at the rectangle's lower-left corner, so the offset to that corner is
  // applied before the canvas mapping. ScreenToLayout subtracts the same offset on the way back.
  toSpace = PlacementToScreen(p) * Affine::TRS({p.rect.x, p.rect.y, 0}, {}, {1, 1, 1});
  pixelsPerUnit = p.canvas->scaleFactor();
  return true;
}

bool UITextLabel::LayoutToScreen(Vec2 layoutPoint, Vec2& screen) const {
  Affine m;
  float ppu = 1;
  if (!LayoutMatrix(m, ppu)) return false;
  screen = m.Point({layoutPoint.x, layoutPoint.y, 0}).xy();
  return true;
}

bool UITextLabel::ScreenToLayout(Vec2 screen, Vec2& layoutPoint) const {
  UIPlacement p;
  Vec2 local;
  if (!ScreenToUILocal(gameObject(), screen, local, &p)) return false;
  layoutPoint = {local.x - p.rect.x, local.y - p.rect.y};
  return true;
}

}  // namespace casita
