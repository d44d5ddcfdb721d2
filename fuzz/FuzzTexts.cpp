// Fuzz target: the parents' texts table (CSV lines, fields, numbers, UTF-8), built and looked up.
#include <cstddef>
#include <cstdint>
#include <string>

#include "parental/CSVReader.h"
#include "parental/TextsParental.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace casita::TextsParental;
  const std::string text(reinterpret_cast<const char*>(data), size);
  casita::Log::Clear();
  const TextsParental table(text);
  for (LanguageCode language : kAllLanguages) {
    table.GetText(language, "PARENTAL_GATE_TITLE");
    table.GetText(language, "");
  }
  for (const CsvRow& row : CSVReader::Read(text))
    for (const auto& [column, value] : row.fields) table.GetText(LanguageCode::EN, column);
  TextsParental::FormatText(text);
  return 0;
}
