// The parental texts table: for each language, text code -> text, built from the CSV resource.
// A table that breaks the format (a header without the five languages, a row short of a column
// or with one too many, a repeated code, a number where a text belongs, no rows) is unusable:
// it lists its problems and every lookup answers the code itself, so labels show their codes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "parental/LanguageCode.h"

namespace casita::TextsParental {

class TextsParental {
 public:
  TextsParental() = default;  // no table: unusable, answers codes
  explicit TextsParental(const std::string& csvFile);

  // The text of `textCode` in `language`; `textCode` + " Key Not Found" when the code is not in
  // the table; "NoTextFound" when its text is empty.
  std::string GetText(LanguageCode language, const std::string& textCode) const;
  // `text` with every "<br>" turned into CR LF.
  static std::string FormatText(const std::string& text);
  // The language of the device: Spanish, French, Portuguese or Italian when its English name
  // says so, else English.
  static LanguageCode GetSystemLanguage();

  bool usable() const { return usable_; }
  // What is wrong with the table, one line each, with its line number where there is one.
  const std::vector<std::string>& problems() const { return problems_; }

  std::map<LanguageCode, std::map<std::string, std::string>> texts_;

 private:
  void Build(const std::string& csvFile);
  void CheckFieldCounts(const std::string& csvFile);

  bool usable_ = false;
  std::vector<std::string> problems_{"no table"};
};

}  // namespace casita::TextsParental
