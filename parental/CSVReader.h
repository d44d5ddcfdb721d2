// Reads the comma-separated text table: lines split by any mix of CR LF, LF CR, LF and CR;
// fields split at commas outside double quotes; each field loses the quotes at its ends and
// every backslash, and becomes an int, a float or a string. Rows keep the header's column order.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace casita::TextsParental {

using CsvValue = std::variant<std::string, int, float>;

// One line of the table: column name -> value, in header order. Setting a name that is already
// there replaces its value in place (a repeated column keeps the later value).
struct CsvRow {
  std::vector<std::pair<std::string, CsvValue>> fields;

  const CsvValue* Find(std::string_view column) const;
  void Set(const std::string& column, CsvValue value);
};

class CSVReader {
 public:
  // A comma with an even number of double quotes after it up to the end of the line.
  static inline const std::string SPLIT_RE = R"re(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))re";
  static inline const std::string LINE_SPLIT_RE = "\\r\\n|\\n\\r|\\n|\\r";
  static constexpr std::array<char, 1> TRIM_CHARS = {'"'};
  // A longer line is skipped with a log line, and only that line: no text of the table comes
  // near this length, so such a line is a mistake (a lost line break, a pasted file).
  static constexpr std::size_t kMaxLineLength = 4000;  // characters

  // The rows after the header; empty when the text has fewer than two lines.
  static std::vector<CsvRow> Read(std::string_view data);

  // The pieces between matches of `pattern`, empty ones included ("a,,b," gives four). The two
  // patterns above are matched by hand in time linear in the text; any other goes to std::regex.
  static std::vector<std::string> Split(std::string_view text, const std::string& pattern);
  static std::vector<std::string> SplitLines(std::string_view data);
  static std::vector<std::string> SplitFields(std::string_view line);
  // What a raw field becomes: quotes stripped from its ends, backslashes removed, then an int,
  // a float, or the string.
  static CsvValue ParseField(std::string_view field);

  // Whole-number and decimal readings, as the table's rules mean them (surrounding white space
  // and a sign allowed; decimals also with group commas, an exponent, NaN and Infinity).
  static std::optional<int> ParseInt(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace casita::TextsParental
