// Markup parsing for labels: UTF-8 decoding, line breaks, <b> <i> <color> <link> <br>.
#include "platform/ui/TextMarkup.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace casita {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::size_t kMaxTagLength = 256;  // a '<' with no '>' this close is just a character

struct NamedColor {
  const char* name;
  Color color;
};
constexpr NamedColor kNamedColors[] = {
    {"red", {1, 0, 0, 1}},     {"green", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},   {"black", {0, 0, 0, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
    {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for most negative values, so bytes above 127 go through unsigned
  // char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

// The running state of the markup: nested styles, a colour stack and the open link.
class Parser {
 public:
  Parser(bool markup, FontStyle base) : markup_(markup) {
    // The label's base style counts as one open tag, so a closing b tag in a bold label ends its
    // bold.
    bold_ = (static_cast<int>(base) & 1) ? 1 : 0;
    italic_ = (static_cast<int>(base) & 2) ? 1 : 0;
  }

  ParsedText Run(std::string_view s) {
    std::size_t pos = 0;
    while (pos < s.size()) {
      if (s[pos] == '\r') {  // CR LF and a lone CR are one line break
        pos += (pos + 1 < s.size() && s[pos + 1] == '\n') ? 2 : 1;
        Emit(U'\n');
        continue;
      }
      // TryTag moves `pos` past the tag itself. When it fails, `pos` still points at the '<',
      // which is then decoded like any other character.
      if (markup_ && s[pos] == '<' && TryTag(s, pos)) continue;
      Emit(DecodeUtf8(s, pos));
    }
    CloseLink();
    return std::move(out_);
  }

 private:
  void Emit(char32_t cp) {
    StyledChar c;
    c.cp = cp;
    c.style = static_cast<FontStyle>((bold_ > 0 ? 1 : 0) | (italic_ > 0 ? 2 : 0));
    if (!colors_.empty()) {
      c.hasColor = true;
      c.color = colors_.back();
    }
    c.link = openLink_;
    out_.chars.push_back(c);
    if (openLink_ >= 0) ++out_.links[openLink_].characterCount;
  }

  void CloseLink() { openLink_ = -1; }

  // A known tag at `pos` is consumed; anything else is shown as written.
  bool TryTag(std::string_view s, std::size_t& pos) {
    const std::size_t end = s.find('>', pos + 1);
    if (end == std::string_view::npos || end - pos > kMaxTagLength) return false;
    const std::string_view body = s.substr(pos + 1, end - pos - 1);
    // Only the first '=' splits the tag, so a link id may contain more of them: link=a=b has the
    // id a=b.
    const std::size_t eq = body.find('=');
    const std::string name = Lower(body.substr(0, eq));
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : Unquote(body.substr(eq + 1));
    if (!Apply(name, value, eq != std::string_view::npos)) return false;
    pos = end + 1;
    return true;
  }

  bool Apply(const std::string& name, std::string_view value, bool hasValue) {
    // Tags with and without a value are matched apart: b=1 or a bare link is not a known tag and
    // is shown as written.
    if (!hasValue) {
      if (name == "b") return ++bold_, true;
      // Stopping at 0 keeps a stray closing tag from cancelling the next opening one.
      if (name == "/b") return bold_ = std::max(0, bold_ - 1), true;
      if (name == "i") return ++italic_, true;
      if (name == "/i") return italic_ = std::max(0, italic_ - 1), true;
      if (name == "br" || name == "br/" || name == "br /") return Emit(U'\n'), true;
      if (name == "/color") {
        if (!colors_.empty()) colors_.pop_back();
        return true;
      }
      if (name == "/link") return CloseLink(), true;
      return false;
    }
    if (name == "color") {
      Color c;
      if (!ParseMarkupColor(value, c)) return false;
      colors_.push_back(c);
      return true;
    }
    if (name == "link") {
      // Links do not nest: a new one ends the open one.
      out_.links.push_back({std::string(value), static_cast<int>(out_.chars.size()), 0});
      // The number of characters emitted so far became the link's start: after "Read ",
      // firstCharacter is 5, and "our policy" brings characterCount to 10.
      openLink_ = static_cast<int>(out_.links.size()) - 1;
      return true;
    }
    return false;
  }

  bool markup_;
  int bold_ = 0, italic_ = 0;
  std::vector<Color> colors_;
  int openLink_ = -1;
  ParsedText out_;
};

}  // namespace

char32_t DecodeUtf8(std::string_view s, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  // Reads without a check, so `pos` must be less than the size of `s`.
  const unsigned char b0 = byte(pos);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int extra = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  // The lead byte's high bits give the number of bytes that follow; `minimum` is the smallest code
  // point that needs that length. For C3 A9, cp starts as 3 and becomes 3 * 64 + 0x29 = 0xE9.
  if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; minimum = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; minimum = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; minimum = 0x10000; }
  else {
    ++pos;
    return kReplacement;
  }
  // A sequence cut short by the end or by a byte that does not continue it is one bad character;
  // reading resumes at the byte that broke it.
  int i = 1;
  for (; i <= extra; ++i) {
    if (pos + i >= s.size() || (byte(pos + i) & 0xC0) != 0x80) break;
    cp = (cp << 6) | (byte(pos + i) & 0x3F);
  }
  if (i <= extra) {
    // For E2 82 41 the loop breaks at i = 2, so `pos` lands on the 41, which is read next as a
    // letter.
    pos += i;
    return kReplacement;
  }
  pos += extra + 1;
  // Overlong forms such as C0 80, surrogate halves and values past the Unicode range have the
  // right byte pattern but are not valid characters; `pos` is already past them, so each yields
  // one replacement.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

bool ParseMarkupColor(std::string_view text, Color& out) {
  if (!text.empty() && text.front() == '#') {
    const std::string_view hex = text.substr(1);
    // Allowing only 6 or 8 digits keeps hex[i + 1] in range and leaves alpha at 1 when it is not
    // given.
    if (hex.size() != 6 && hex.size() != 8) return false;
    float channel[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return false;
      // Two digits make 0 to 255: 3c is 3 * 16 + 12 = 60, stored as about 0.235.
      channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channel[0], channel[1], channel[2], channel[3]};
    return true;
  }
  const std::string name = Lower(text);
  for (const NamedColor& n : kNamedColors)
    if (name == n.name) {
      out = n.color;
      return true;
    }
  return false;
}

ParsedText ParseText(std::string_view utf8, bool markup, FontStyle baseStyle) {
  return Parser(markup, baseStyle).Run(utf8);
}

}  // namespace casita
