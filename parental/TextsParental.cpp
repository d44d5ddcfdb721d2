// Building the texts table from the CSV rows, checking it against the format rules, looking texts
// up, and the device's language.
#include "parental/TextsParental.h"

#include <set>

#include "parental/CSVReader.h"
#include "platform/log/Log.h"
#include "platform/services/DeviceInfo.h"
#include "platform/ui/TextMarkup.h"

namespace casita::TextsParental {
namespace {

// Turns a CSV file into one code-to-text map per language and answers lookups from it. The
// constructor first checks the header and row widths, then builds the maps; both steps add to
// problems_, and a single problem leaves the whole table unusable and empty. Lookups then give
// back the code itself, so a label still shows something. Invalid UTF-8 is the exception: it is
// repaired and logged without making the table unusable.
constexpr const char* kCodeColumn = "Code";
// Starts with a space because it is appended to the code: "TITLE" becomes "TITLE Key Not Found".
constexpr const char* kKeyNotFound = " Key Not Found";
constexpr const char* kNoTextFound = "NoTextFound";

std::string Where(std::size_t lineIndex) { return "line " + std::to_string(lineIndex + 1) + ": "; }

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
// Counted in bytes, not characters; a code of 61 bytes is logged as 60 characters and "...".
constexpr std::size_t kLoggedCodeBytes = 60;

// Puts U+FFFD in place of every byte sequence that is not UTF-8; how many it replaced.
int ReplaceInvalidUtf8(std::string& text) {
  std::string out;
  int bad = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t cp = DecodeUtf8(text, pos);
    const std::string_view bytes(text.data() + start, pos - start);
    // DecodeUtf8 moves pos past what it read and gives U+FFFD for a bad sequence. A real U+FFFD in
    // the text decodes to the same value, so its bytes are compared to keep it from being counted
    // as bad.
    if (cp == 0xFFFD && bytes != kReplacementCharacter) {
      ++bad;
      out += kReplacementCharacter;
    } else {
      out += bytes;
    }
  }
  if (bad > 0) text = std::move(out);
  return bad;
}

// A code as the log shows it: control characters and bytes above ASCII as '?', cut short.
std::string Printable(const std::string& code) {
  std::string out;
  for (char c : code.substr(0, kLoggedCodeBytes))
    out += static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f ? '?' : c;
  if (code.size() > kLoggedCodeBytes) out += "...";
  return out;
}

}  // namespace

// ==== languages ===============================================================================

const char* LanguageCodeName(LanguageCode code) {
  switch (code) {
    case LanguageCode::EN: return "EN";
    case LanguageCode::ES: return "ES";
    case LanguageCode::FR: return "FR";
    case LanguageCode::PT: return "PT";
    case LanguageCode::IT: return "IT";
  }
  // Reached only by a value outside the enum, such as a number cast to it; the result is still a
  // valid name.
  return "EN";
}

std::optional<LanguageCode> ParseLanguageCode(std::string_view name) {
  // Compares with LanguageCodeName, so both directions share one spelling. "ES" is found, "es" is
  // not.
  for (LanguageCode code : kAllLanguages)
    if (name == LanguageCodeName(code)) return code;
  return std::nullopt;
}

LanguageCode TextsParental::GetSystemLanguage() {
  // Searches within the name, so a longer one that contains "Spanish" also gives ES. A language
  // without a column of its own falls back to English.
  const std::string name = DeviceInfo::SystemLanguageName();
  if (name.find("Spanish") != std::string::npos) return LanguageCode::ES;
  if (name.find("French") != std::string::npos) return LanguageCode::FR;
  if (name.find("Portuguese") != std::string::npos) return LanguageCode::PT;
  if (name.find("Italian") != std::string::npos) return LanguageCode::IT;
  return LanguageCode::EN;
}

// ==== building ================================================================================

TextsParental::TextsParental(const std::string& csvFile) {
  problems_.clear();
  // Runs before Build so that header and width problems come first in the list; the container logs
  // only the first one.
  CheckFieldCounts(csvFile);
  Build(csvFile);
  usable_ = problems_.empty();
  // All or nothing: a partly filled table is not kept, even if only one row was wrong.
  if (!usable_) texts_.clear();
}

// The header and the width of every row, which the rows alone no longer show.
void TextsParental::CheckFieldCounts(const std::string& csvFile) {
  const std::vector<std::string> lines = CSVReader::SplitLines(csvFile);
  if (lines.size() <= 1) return;  // Build reports the missing rows
  std::string headerLine = lines[0];
  // A UTF-8 byte order mark would make the first column name differ from "Code" and fail the check
  // below.
  if (headerLine.rfind("\xEF\xBB\xBF", 0) == 0) headerLine.erase(0, 3);
  const std::vector<std::string> header = CSVReader::SplitFields(headerLine);
  if (header.empty() || header[0] != kCodeColumn) problems_.push_back("header: the first column must be \"Code\"");
  // Catches repeated columns and, after the loop, missing ones. The header "Code,EN,ES,EN" gives
  // four problems: EN twice, and no FR, PT or IT.
  std::set<LanguageCode> seen;
  for (std::size_t j = 1; j < header.size(); ++j) {
    const auto code = ParseLanguageCode(header[j]);
    if (!code) problems_.push_back("header: column \"" + header[j] + "\" is not EN, ES, FR, PT or IT");
    else if (!seen.insert(*code).second) problems_.push_back("header: column \"" + header[j] + "\" appears twice");
  }
  for (LanguageCode code : kAllLanguages)
    if (!seen.count(code)) problems_.push_back(std::string("header: no column for ") + LanguageCodeName(code));
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].size() > CSVReader::kMaxLineLength) continue;  // the reader skips it, and says so
    const std::vector<std::string> fields = CSVReader::SplitFields(lines[i]);
    if (fields.empty() || fields[0].empty()) continue;  // skipped, as the reader skips it
    // An unquoted comma inside a text splits it: under the six columns of a full header, such a
    // row has seven fields.
    if (fields.size() != header.size())
      problems_.push_back(Where(i) + std::to_string(fields.size()) + " fields for " + std::to_string(header.size()) +
                          " columns (a comma outside quotes, or a missing text?)");
  }
}

void TextsParental::Build(const std::string& csvFile) {
  const std::vector<CsvRow> rows = CSVReader::Read(csvFile);
  if (rows.empty()) {
    problems_.push_back("no text rows");
    return;
  }
  std::vector<std::string> columns;
  // The language columns are taken from the first row's field names; index 0 is skipped because it
  // is the code column.
  for (std::size_t j = 1; j < rows[0].fields.size(); ++j) columns.push_back(rows[0].fields[j].first);
  for (const std::string& column : columns) {
    const auto language = ParseLanguageCode(column);
    if (!language) continue;  // reported with the header
    std::map<std::string, std::string> table;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const CsvValue* code = rows[r].Find(kCodeColumn);
      const CsvValue* text = rows[r].Find(column);
      // Counts the rows the reader returned, from 1, so the number differs from the file line that
      // Where gives.
      const std::string label = "row " + std::to_string(r + 1) + ", " + column + ": ";
      // A code that reads as a number is refused, since keys are strings. The test runs once per
      // language column, so one bad code in a file with five languages adds five problems.
      if (!code || !std::holds_alternative<std::string>(*code)) {
        problems_.push_back(label + "the code is missing or reads as a number");
        continue;
      }
      const std::string& key = std::get<std::string>(*code);
      if (!text) {
        problems_.push_back(label + "no text for \"" + key + "\"");
        continue;
      }
      // A text such as 2024 arrives as a number, not a string, and counts as a problem.
      if (!std::holds_alternative<std::string>(*text)) {
        problems_.push_back(label + "the text of \"" + key + "\" reads as a number");
        continue;
      }
      // A copy, because the rows are const and the repair changes the text in place.
      std::string shown = std::get<std::string>(*text);
      if (const int bad = ReplaceInvalidUtf8(shown); bad > 0)
        Log::Write("texts: " + label + "the text of \"" + Printable(key) + "\" is not valid UTF-8 (" +
                   std::to_string(bad) + (bad == 1 ? " bad sequence" : " bad sequences") +
                   "); it shows a replacement character there");
      // One repeated code is reported once, under the first column.
      if (!table.emplace(key, std::move(shown)).second && column == columns.front())
        problems_.push_back("code \"" + key + "\" appears twice");
    }
    // A repeated language column would replace the earlier map here, but the header check has
    // already reported it, so the constructor clears the table.
    texts_[*language] = std::move(table);
  }
}

// ==== looking up ==============================================================================

std::string TextsParental::GetText(LanguageCode language, const std::string& textCode) const {
  // With "TITLE" as the code: an unusable table gives "TITLE", a missing code "TITLE Key Not
  // Found", and an empty text "NoTextFound".
  if (!usable_) return textCode;
  std::string result = textCode + kKeyNotFound;
  if (auto lang = texts_.find(language); lang != texts_.end())
    if (auto it = lang->second.find(textCode); it != lang->second.end()) result = it->second;
  return result.empty() ? kNoTextFound : result;
}

std::string TextsParental::FormatText(const std::string& text) {
  static constexpr std::string_view kBreak = "<br>";
  std::string out;
  std::size_t start = 0;
  // Each round copies the text before a break and goes on after its four characters. In
  // "Hi<br>you" the break is at 2, so "Hi" and a line break are written and start becomes 6. Only
  // this exact spelling is replaced.
  for (std::size_t at; (at = text.find(kBreak, start)) != std::string::npos; start = at + kBreak.size()) {
    out.append(text, start, at - start);
    out += "\r\n";
  }
  // Adds what follows the last break, or the whole text if there was none. After a break at the
  // very end, start equals the length, which append accepts and adds nothing.
  out.append(text, start);
  return out;
}

}  // namespace casita::TextsParental
