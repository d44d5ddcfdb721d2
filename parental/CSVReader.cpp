// The text table's reader: splitting by the two patterns (matched by hand, in one pass over the
// text, exactly as the ECMAScript patterns match) and the number readings of the fields.
#include "parental/CSVReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <regex>

#include "platform/log/Log.h"

namespace casita::TextsParental {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimSpace(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

// ==== rows ====================================================================================

const CsvValue* CsvRow::Find(std::string_view column) const {
  // A linear search by exact name. The pointer leads into this row, so it must not be kept after a
  // Set that may add a column, or after the row is gone.
  for (const auto& [name, value] : fields)
    if (name == column) return &value;
  return nullptr;
}

// With the header a,b,a and the values 1,2,3 the row ends as a = 3, b = 2: the first position and
// the last value.
void CsvRow::Set(const std::string& column, CsvValue value) {
  for (auto& [name, v] : fields)
    if (name == column) {
      v = std::move(value);
      return;
    }
  fields.emplace_back(column, std::move(value));
}

// ==== splitting ===============================================================================

namespace {

// The two patterns of the table, matched by hand in one pass each. The field pattern's
// lookahead accepts a comma exactly when an even number of double quotes follows it up to the
// end of the line; the line pattern's alternatives are tried in order at the first CR or LF.
std::vector<std::string> SplitAtUnquotedCommas(std::string_view line) {
  std::vector<std::string> pieces;
  // Counting all the quotes first lets the loop know at each comma how many still follow, without
  // looking ahead again. In a,"b,c",d the counts at the three commas are 2, 1 and 0, so the middle
  // one stays inside its field. A lone quote holds back the commas before it, not those after it:
  // a,b"c,d gives a,b"c and d.
  std::size_t quotesAfter = static_cast<std::size_t>(std::count(line.begin(), line.end(), '"'));
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') --quotesAfter;
    else if (line[i] == ',' && quotesAfter % 2 == 0) {
      pieces.emplace_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  // The rest is added even when it is empty, so the result has at least one piece, and an empty
  // line gives one empty piece.
  pieces.emplace_back(line.substr(start));
  return pieces;
}

std::vector<std::string> SplitAtLineBreaks(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    // Two different break characters in a row count as one break, two equal ones as two. Thus CR
    // LF CR LF ends two lines, the second of them empty.
    const bool pair = i + 1 < text.size() && ((c == '\r' && text[i + 1] == '\n') || (c == '\n' && text[i + 1] == '\r'));
    pieces.emplace_back(text.substr(start, i - start));
    i += pair ? 2 : 1;
    start = i;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

}  // namespace

// The built-in patterns are recognised by comparing their text, so a pattern spelt differently
// takes the slower regex path even if it means the same. A malformed pattern makes std::regex
// throw.
std::vector<std::string> CSVReader::Split(std::string_view text, const std::string& pattern) {
  if (pattern == SPLIT_RE) return SplitAtUnquotedCommas(text);
  if (pattern == LINE_SPLIT_RE) return SplitAtLineBreaks(text);
  std::vector<std::string> pieces;
  const std::regex re(pattern, std::regex::ECMAScript);
  auto begin = std::regex_iterator<std::string_view::const_iterator>(text.begin(), text.end(), re);
  auto start = text.begin();
  for (auto it = begin; it != decltype(begin){}; ++it) {
    const auto& m = (*it)[0];
    pieces.emplace_back(start, m.first);
    start = m.second;
  }
  pieces.emplace_back(start, text.end());
  return pieces;
}

std::vector<std::string> CSVReader::SplitLines(std::string_view data) { return Split(data, LINE_SPLIT_RE); }

std::vector<std::string> CSVReader::SplitFields(std::string_view line) { return Split(line, SPLIT_RE); }

// ==== fields ==================================================================================

std::optional<int> CSVReader::ParseInt(std::string_view text) {
  std::string_view s = TrimSpace(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Rejects a sign with nothing after it as well as any other character, a decimal point or group
  // comma included; ParseField then tries such text as a float.
  if (s.empty() || !std::all_of(s.begin(), s.end(), IsDigit)) return std::nullopt;
  long long value = 0;
  for (char c : s) {
    value = value * 10 + (c - '0');
    // The limit is one above the largest int so that the digits of -2147483648 get through; the
    // range check after the sign is applied refuses the same digits without a minus. Stopping here
    // also keeps a long run of digits from overflowing `value`.
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<float> CSVReader::ParseFloat(std::string_view text) {
  std::string_view s = TrimSpace(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (EqualsNoCase(s, "NaN")) return std::numeric_limits<float>::quiet_NaN();
  if (EqualsNoCase(s, "Infinity")) return negative ? -std::numeric_limits<float>::infinity()
                                                   : std::numeric_limits<float>::infinity();
  // digits (group commas after the first digit) [. digits] [e [sign] digits]
  std::string plain;
  std::size_t i = 0, digits = 0;
  // Group commas are dropped wherever they stand after the first digit, without checking groups of
  // three: 1,234.5 reads as 1234.5, and a quoted "1,2" as 12.
  for (; i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && digits > 0)); ++i)
    if (s[i] != ',') {
      plain += s[i];
      ++digits;
    }
  if (i < s.size() && s[i] == '.') {
    plain += s[i++];
    for (; i < s.size() && IsDigit(s[i]); ++i, ++digits) plain += s[i];
  }
  // Digits on both sides of the point are counted together, so .5 and 5. are numbers and a point
  // alone is not.
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    plain += s[i++];
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
    std::size_t expDigits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i, ++expDigits) plain += s[i];
    if (expDigits == 0) return std::nullopt;
  }
  // Anything left over makes the whole text no number, so 12abc stays a string in ParseField.
  if (i != s.size()) return std::nullopt;
  double value = 0;
  // from_chars ignores the locale, so the point is the decimal sign on every device. It takes no
  // leading plus, which is one reason the sign was removed above.
  const auto r = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // On this error from_chars leaves `value` untouched, so the direction has to be read from the
  // text: 1e400 becomes infinity, 1e-400 zero.
  if (r.ec == std::errc::result_out_of_range) {
    // Beyond even a double: a negative exponent reads as zero, any other as infinity.
    const std::size_t e = plain.find_first_of("eE");
    value = e != std::string::npos && e + 1 < plain.size() && plain[e + 1] == '-' ? 0.0
                                                                                 : std::numeric_limits<double>::infinity();
  } else if (r.ec != std::errc()) {
    return std::nullopt;
  }
  // Too large for a float reads as infinity, as a float reading does.
  if (value > std::numeric_limits<float>::max()) value = std::numeric_limits<double>::infinity();
  const float single = static_cast<float>(value);
  return negative ? -single : single;
}

// The order of steps matters. Quotes go before backslashes, so a quote shielded by a backslash at
// the front of the field is kept. Int is tried before float: 7 becomes an int, 7.0 a float, and
// 3000000000, too large for an int, a float. A string keeps its surrounding white space.
CsvValue CSVReader::ParseField(std::string_view field) {
  std::string_view trimmed = field;
  const auto isTrim = [](char c) { return std::find(TRIM_CHARS.begin(), TRIM_CHARS.end(), c) != TRIM_CHARS.end(); };
  while (!trimmed.empty() && isTrim(trimmed.front())) trimmed.remove_prefix(1);
  while (!trimmed.empty() && isTrim(trimmed.back())) trimmed.remove_suffix(1);
  std::string value;
  value.reserve(trimmed.size());
  for (char c : trimmed)
    if (c != '\\') value += c;
  if (auto n = ParseInt(value)) return *n;
  if (auto f = ParseFloat(value)) return *f;
  return value;
}

// ==== reading =================================================================================

std::vector<CsvRow> CSVReader::Read(std::string_view data) {
  // Left in place, the byte order mark would become part of the first column's name, and Find
  // would miss that column.
  if (data.substr(0, kUtf8Bom.size()) == kUtf8Bom) data.remove_prefix(kUtf8Bom.size());
  std::vector<CsvRow> rows;
  // Lines are cut before quotes are looked at, so a line break inside quotes still ends the row.
  const std::vector<std::string> lines = SplitLines(data);
  if (lines.size() <= 1) return rows;
  if (lines[0].size() > kMaxLineLength) {
    Log::Write("texts: the table's header line is too long to read");
    return rows;
  }
  // Column names are used raw, without ParseField, so quotes or spaces in the header remain part
  // of the name to look up.
  const std::vector<std::string> header = SplitFields(lines[0]);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].size() > kMaxLineLength) {
      Log::Write("texts: line " + std::to_string(i + 1) + " of the table is too long to read; skipped");
      continue;
    }
    const std::vector<std::string> values = SplitFields(lines[i]);
    // Skips blank lines, the empty piece after a final line break, and rows whose first field is
    // empty. A first field written as "" is not empty at this point, so its row is kept.
    if (values.empty() || values[0].empty()) continue;
    CsvRow row;
    // A short line leaves its last columns out of the row, and Find returns null for them; values
    // beyond the header are dropped.
    for (std::size_t j = 0; j < header.size() && j < values.size(); ++j) row.Set(header[j], ParseField(values[j]));
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace casita::TextsParental
