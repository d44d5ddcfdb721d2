// Turns a label's UTF-8 text into the characters it shows: each with its style, colour and link.
// The markup itself is described at the top of RichText.h; plain labels show every character as
// written. Line breaks ("\n", "\r\n", "\r") become one '\n' character each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/ui/Font.h"

namespace casita {

struct StyledChar {
  char32_t cp = 0;
  FontStyle style = FontStyle::Normal;
  bool hasColor = false;  // a <color> tag chose `color`; else the label's colour applies
  Color color;
  int link = -1;          // index of the link the character belongs to, -1 for none
};

struct TextLink {
  std::string id;
  int firstCharacter = 0;
  int characterCount = 0;
};

struct ParsedText {
  std::vector<StyledChar> chars;
  std::vector<TextLink> links;
};

ParsedText ParseText(std::string_view utf8, bool markup, FontStyle baseStyle = FontStyle::Normal);

// Decodes one code point at `pos` and moves past it; invalid bytes read as U+FFFD.
char32_t DecodeUtf8(std::string_view s, std::size_t& pos);

// "#rrggbb", "#rrggbbaa" or a few names (red, green, blue, white, black, yellow, orange, purple).
bool ParseMarkupColor(std::string_view text, Color& out);

}  // namespace casita
