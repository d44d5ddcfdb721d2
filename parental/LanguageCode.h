// The five languages of the parental texts, in the order of the table's enum, and their names as
// the table's header and the stored choice ("idioma") write them.
#pragma once

#include <optional>
#include <string_view>

namespace casita::TextsParental {

enum class LanguageCode : int { EN = 0, ES = 1, FR = 2, PT = 3, IT = 4 };

inline constexpr LanguageCode kAllLanguages[] = {LanguageCode::EN, LanguageCode::ES, LanguageCode::FR,
                                                 LanguageCode::PT, LanguageCode::IT};

// "EN", "ES", "FR", "PT" or "IT".
const char* LanguageCodeName(LanguageCode code);
// The language named exactly (case and all) by `name`; nothing for any other text.
std::optional<LanguageCode> ParseLanguageCode(std::string_view name);

}  // namespace casita::TextsParental
