// What every text label shares: the text (UTF-8), font size and style, colour, alignment, line
// spacing and wrapping; the layout of its characters; its links; and the colours of each
// character's four corner vertices. Text (plain), RichText (markup) and WorldText (in the world)
// differ only in whether markup is read and where the label's box is.
//
// Layout is redone lazily whenever the text, size, style, alignment, spacing, wrapping or box
// changes. Per-character colours start from the label's colour (or a <color> tag) and may then be
// set one by one; they are kept while only the box changes, and start over when the text, the
// style or the label's colour changes. The next drawn frame shows them; no refresh call is needed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextMarkup.h"

namespace casita {

class TextLabel : public Graphic {
 public:
  // Colours of one character's corners: lower-left, upper-left, upper-right, lower-right.
  using CornerColors = std::array<Color, 4>;

  std::string text;
  int fontSize = 36;  // line height scale, in layout units (canvas units for UI labels)
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool wrap = true;

  // ---- what is shown ----
  int characterCount() const;  // shown characters (markup removed), spaces and line breaks included
  int lineCount() const;
  Vec2 preferredSize() const;  // the text's own size in layout units
  // The size the text would take in a box of the given width (0: no wrapping).
  Vec2 PreferredSizeForWidth(float width) const;
  const TextLayout& layout() const;
  const ParsedText& parsed() const;

  // ---- links ----
  int linkCount() const;
  const std::string& LinkId(int linkIndex) const;  // "" when there is no such link
  TextLink link(int linkIndex) const;              // id and character range; empty when none
  // Index of the link under a screen point, -1 when the point is on no link's character.
  int FindLinkAt(Vec2 screen) const;
  // Index of the character under a screen point, -1 for none.
  int FindCharacterAt(Vec2 screen) const;

  // ---- per-character colours ----
  CornerColors CharVertexColors(int charIndex) const;  // white when out of range
  const std::vector<CornerColors>& vertexColors() const;  // every character's, in order
  void SetCharVertexColors(int charIndex, const CornerColors& colors);
  void SetCharColor(int charIndex, Color c);
  // Colours every character of a link and returns the colours it replaced, in character order.
  std::vector<CornerColors> SetLinkColor(int linkIndex, Color c);
  // Puts back colours returned by SetLinkColor.
  void RestoreLinkColors(int linkIndex, const std::vector<CornerColors>& saved);

  // ---- placement ----
  // The label's box (layout units) and the mapping between it and the screen. False when the
  // label cannot be placed (a UI label under no canvas, a world label with no camera).
  virtual Vec2 BoxSize() const = 0;
  virtual bool LayoutToScreen(Vec2 layoutPoint, Vec2& screen) const = 0;
  virtual bool ScreenToLayout(Vec2 screen, Vec2& layoutPoint) const = 0;
  virtual bool ReadsMarkup() const = 0;
  // How links look without a pointer over them (touch has none): the colour of a link's
  // characters that no <color> tag chose, and whether a line is drawn under them.
  virtual std::optional<Color> LinkColor() const { return std::nullopt; }
  virtual bool UnderlinesLinks() const { return false; }
  // For drawing: layout units -> the space the label draws in (screen pixels for UI labels,
  // world units for world labels), and how many screen pixels one layout unit covers.
  virtual bool LayoutMatrix(Affine& toSpace, float& pixelsPerUnit) const = 0;
  // The centre of a character's cell on the screen (scripts and tests aim with it).
  Vec2 CharScreenCenter(int charIndex) const;

  void Reflect(Reflector& r) override;

 private:
  struct Cache {
    bool valid = false;
    std::string text;
    int fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 0;
    bool wrap = false;
    bool markup = false;
    Vec2 box;
    Color color;
    ParsedText parsed;
    TextLayout layout;
    std::vector<CornerColors> colors;
  };
  void Ensure() const;
  void Recolor() const;
  mutable Cache cache_;
};

// Placement shared by the two UI labels: the box is the object's rectangle on its canvas.
class UITextLabel : public TextLabel {
 public:
  Vec2 BoxSize() const override;
  bool LayoutToScreen(Vec2 layoutPoint, Vec2& screen) const override;
  bool ScreenToLayout(Vec2 screen, Vec2& layoutPoint) const override;
  bool LayoutMatrix(Affine& toSpace, float& pixelsPerUnit) const override;
};

}  // namespace casita
