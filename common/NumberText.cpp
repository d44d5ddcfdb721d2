// Writing and reading the numbers of saved texts, independent of the process locale.
#include "common/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace casita {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";
constexpr std::string_view kTypographicMinus = "\xE2\x88\x92";  // U+2212, some cultures' minus

std::string_view Trim(std::string_view s) {
  const std::size_t b = s.find_first_not_of(kBlanks);
  if (b == std::string_view::npos) return {};
  const std::size_t e = s.find_last_not_of(kBlanks);
  return s.substr(b, e - b + 1);
}

// Takes a leading sign off `s`; true when it was a minus.
bool TakeSign(std::string_view& s) {
  if (s.starts_with('+')) {
    s.remove_prefix(1);
    return false;
  }
  if (s.starts_with('-')) {
    s.remove_prefix(1);
    return true;
  }
  if (s.starts_with(kTypographicMinus)) {
    s.remove_prefix(kTypographicMinus.size());
    return true;
  }
  return false;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int Count(std::string_view s, char c) {
  int n = 0;
  for (char x : s) n += x == c;
  return n;
}

// The digits of `s` with group separators removed and the decimal separator made a point;
// empty when the separators make no sense.
std::string Normalise(std::string_view s) {
  const std::size_t lastPoint = s.rfind('.');
  const std::size_t lastComma = s.rfind(',');
  const int points = Count(s, '.');
  const int commas = Count(s, ',');
  char decimal = 0;
  if (points && commas) decimal = lastPoint > lastComma ? '.' : ',';
  else if (points == 1) decimal = '.';
  else if (commas == 1) decimal = ',';
  // Separators of the other kind (and repeated ones of the same kind) are group separators.
  if (decimal && Count(s, decimal) > 1) return {};
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((s[i] == '.' || s[i] == ',') && s[i] != decimal &&
        (i == 0 || i + 1 == s.size() || !digit(s[i - 1]) || !digit(s[i + 1])))
      return {};  // a group separator stands between digits
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == decimal) out.push_back('.');
    else if (c == '.' || c == ',') continue;
    else out.push_back(c);
  }
  return out;
}

}  // namespace

std::vector<std::string_view> SplitText(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

bool ParseDecimalInt(std::string_view text, int& out) {
  std::string_view s = Trim(text);
  const bool negative = TakeSign(s);
  // One sign at most: the digits must follow it ("--5" and "+-5" are not numbers).
  if (s.empty() || !IsDigit(s.front())) return false;
  // Read as unsigned, so that no value needs negating outside the range that holds it.
  std::uint64_t magnitude = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : std::uint64_t{INT32_MAX};
  if (magnitude > limit) return false;
  out = negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
  return true;
}

char* WriteFloatG7(char* out, float value) {
  auto [p, ec] = std::to_chars(out, out + kFloatG7MaxChars, value, std::chars_format::general, 7);
  if (ec != std::errc()) {
    *out = '0';
    return out + 1;
  }
  for (char* c = out; c != p; ++c)
    if (*c == 'e') *c = 'E';
  return p;
}

std::string FormatFloatG7(float value) {
  char buf[kFloatG7MaxChars];
  return std::string(buf, WriteFloatG7(buf, value));
}

std::string FormatFixed1(float value) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 1);
  if (ec != std::errc()) return "0.0";
  return std::string(buf, p);
}

bool ParseCultureFloat(std::string_view text, float& out) {
  std::string_view s = Trim(text);
  const bool negative = TakeSign(s);
  if (s.empty() || s.front() == '+' || s.front() == '-') return false;
  // Digits, separators and an exponent only: "nan", "inf" and "infinity" are not places.
  const bool plain = std::all_of(s.begin(), s.end(), [](char c) {
    return IsDigit(c) || c == '.' || c == ',' || c == 'e' || c == 'E' || c == '+' || c == '-';
  });
  if (!plain) return false;
  const std::string digits = Normalise(s);
  if (digits.empty()) return false;
  float v = 0;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, std::chars_format::general);
  if (ec != std::errc() || p != digits.data() + digits.size()) return false;
  if (!std::isfinite(v)) return false;
  out = negative ? -v : v;
  return true;
}

}  // namespace casita
