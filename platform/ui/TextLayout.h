// Places a label's characters in lines: pen advances and kerning from the font, explicit line
// breaks, word wrapping inside a box (a word longer than the box breaks between characters),
// and alignment of the lines in the box. Units are the label's own ("layout units": canvas units
// for UI labels); the origin is the box's lower-left corner, y up.
#pragma once

#include <vector>

#include "platform/scene/Math.h"
#include "platform/ui/TextMarkup.h"

namespace casita {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

struct TextLayoutParams {
  int fontSize = 36;        // pixel size of the font in layout units
  float lineSpacing = 1;    // multiplier of the font's line height
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;         // break lines that are wider than the box
  Vec2 box;                 // size of the box; a width of 0 means "as wide as the text"
};

struct CharPlace {
  float x = 0;         // pen position: left edge of the character's cell
  float baseline = 0;  // y of the line's baseline
  float advance = 0;   // cell width
  int line = 0;
  bool blank = false;  // space or line break: takes room, draws nothing
};

struct TextLine {
  int first = 0, count = 0;  // characters of the line, line break included
  float width = 0;           // ink width without trailing spaces
  float baseline = 0;
};

struct TextLayout {
  std::vector<CharPlace> chars;  // one per shown character, same order as the parsed text
  std::vector<TextLine> lines;
  Vec2 preferredSize;            // width of the widest line, height of all lines
  float ascent = 0, descent = 0, lineHeight = 0;
  int fontSize = 0;

  // The cell of a character: its advance wide, from descent to ascent around its baseline.
  Rect CharCell(int index) const;
  // Index of the character whose cell holds `p` (box coordinates), -1 for none.
  int CharAt(Vec2 p) const;
};

TextLayout LayoutText(const std::vector<StyledChar>& chars, const TextLayoutParams& params);

}  // namespace casita
