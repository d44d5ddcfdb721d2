// The texts table: lookups, the format rules that make a table unusable, and the content check of
// the shipped table (every rule, every language, every code the parental templates use).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "parental/CSVReader.h"
#include "parental/TextsParental.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SceneLoader.h"
#include "platform/log/Log.h"

namespace casita::TextsParental {
namespace {

constexpr const char* kGoodTable =
    "Code,EN,ES,FR,PT,IT\n"
    "HELLO,Hello,Hola,Bonjour,Olá,Ciao\n"
    "EMPTY_ES,Yes,,Oui,Sim,Sì\n"
    "LINES,one<br>two,uno<br>dos,un<br>deux,um<br>dois,uno<br>due\n";

TEST(TextsTableTest, LookupsAnswerTheTextOrSayWhatIsMissing) {
  const TextsParental t(kGoodTable);
  ASSERT_TRUE(t.usable()) << t.problems().front();
  EXPECT_EQ(t.GetText(LanguageCode::PT, "HELLO"), "Olá");
  EXPECT_EQ(t.GetText(LanguageCode::IT, "HELLO"), "Ciao");
  EXPECT_EQ(t.GetText(LanguageCode::EN, "NOPE"), "NOPE Key Not Found");
  EXPECT_EQ(t.GetText(LanguageCode::ES, ""), " Key Not Found");
  EXPECT_EQ(t.GetText(LanguageCode::ES, "EMPTY_ES"), "NoTextFound");
  // The table keeps "<br>"; the label turns it into a break when it shows the text.
  EXPECT_EQ(t.GetText(LanguageCode::FR, "LINES"), "un<br>deux");
}

TEST(TextsTableTest, ColumnsMayComeInAnyOrder) {
  const TextsParental t("Code,IT,PT,FR,ES,EN\nK,it,pt,fr,es,en\n");
  ASSERT_TRUE(t.usable());
  EXPECT_EQ(t.GetText(LanguageCode::ES, "K"), "es");
  EXPECT_EQ(t.GetText(LanguageCode::IT, "K"), "it");
}

struct BrokenCase {
  const char* name;
  const char* csv;
  const char* problem;  // part of the first problem's text
};

TEST(TextsTableTest, TablesThatBreakTheFormatAreUnusableAndAnswerTheCode) {
  const BrokenCase cases[] = {
      {"a language missing", "Code,EN,ES,FR,PT\nK,a,b,c,d\n", "no column for IT"},
      {"an unknown column", "Code,EN,ES,FR,PT,IT,DE\nK,a,b,c,d,e,f\n", "\"DE\" is not"},
      {"a language twice", "Code,EN,ES,FR,PT,IT,EN\nK,a,b,c,d,e,f\n", "appears twice"},
      {"no Code column first", "Id,EN,ES,FR,PT,IT\nK,a,b,c,d,e\n", "first column must be \"Code\""},
      {"a row short of a column", "Code,EN,ES,FR,PT,IT\nK,a,b,c,d\n", "line 2: 5 fields for 6 columns"},
      {"a comma outside quotes", "Code,EN,ES,FR,PT,IT\nK,Hello, you,b,c,d,e\n", "line 2: 7 fields for 6 columns"},
      {"a repeated code", "Code,EN,ES,FR,PT,IT\nK,a,b,c,d,e\nK,f,g,h,i,j\n", "code \"K\" appears twice"},
      {"a text that reads as a number", "Code,EN,ES,FR,PT,IT\nK,a,b,2024,d,e\n", "reads as a number"},
      {"a code that reads as a number", "Code,EN,ES,FR,PT,IT\n7,a,b,c,d,e\n", "the code is missing or reads as a number"},
      {"no rows", "Code,EN,ES,FR,PT,IT\n", "no text rows"},
      {"nothing at all", "", "no text rows"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TextsParental t(c.csv);
    EXPECT_FALSE(t.usable());
    ASSERT_FALSE(t.problems().empty());
    std::string all;
    for (const auto& p : t.problems()) all += p + "\n";
    EXPECT_NE(all.find(c.problem), std::string::npos) << all;
    EXPECT_EQ(t.GetText(LanguageCode::EN, "K"), "K");
  }
  EXPECT_FALSE(TextsParental().usable());
  EXPECT_EQ(TextsParental().GetText(LanguageCode::ES, "ANY"), "ANY");
}

// A good table with one line far over the limit (a pasted file, a lost line break): that line is
// skipped and said so in the log; every other text still shows.
TEST(TextsTableTest, AnOverlongLineSkipsOnlyThatLine) {
  Log::Clear();
  const std::string csv = std::string(kGoodTable) + "HUGE," + std::string(100000, 'x') + ",b,c,d,e\n" +
                          "AFTER,After,Después,Après,Depois,Dopo\n";
  const TextsParental t(csv);
  ASSERT_TRUE(t.usable()) << t.problems().front();
  EXPECT_EQ(t.GetText(LanguageCode::ES, "HELLO"), "Hola");
  EXPECT_EQ(t.GetText(LanguageCode::FR, "AFTER"), "Après");
  EXPECT_EQ(t.GetText(LanguageCode::EN, "HUGE"), "HUGE Key Not Found");
  EXPECT_TRUE(Log::Contains("texts: line 5 of the table is too long to read; skipped"));
}

// Bytes that are not UTF-8 in a hand-edited table: the log says which text, and the label gets
// U+FFFD for each bad sequence instead of bytes no font can draw; good characters stay.
TEST(TextsTableTest, TextsThatAreNotUtf8ShowAReplacementCharacterAndAreLogged) {
  Log::Clear();
  const std::string csv = std::string(kGoodTable) +
                          "BAD,Caf\xE9,Ol\xC3\xA1 \xC3,ok,\xED\xA0\x80 surrogate,\xC0\xAF overlong\n";
  const TextsParental t(csv);
  ASSERT_TRUE(t.usable()) << t.problems().front();
  const std::string fffd = "\xEF\xBF\xBD";
  EXPECT_EQ(t.GetText(LanguageCode::EN, "BAD"), "Caf" + fffd);
  EXPECT_EQ(t.GetText(LanguageCode::ES, "BAD"), "Olá " + fffd);
  EXPECT_EQ(t.GetText(LanguageCode::FR, "BAD"), "ok");
  EXPECT_EQ(t.GetText(LanguageCode::PT, "BAD"), fffd + " surrogate");
  EXPECT_EQ(t.GetText(LanguageCode::IT, "BAD"), fffd + " overlong");
  EXPECT_EQ(t.GetText(LanguageCode::PT, "HELLO"), "Olá");
  const std::vector<std::string> lines = Log::Lines();
  const auto logged = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("texts: ") == 0 && l.find("\"BAD\" is not valid UTF-8") != std::string::npos;
  });
  EXPECT_EQ(logged, 4);
}

// ---- the shipped table ------------------------------------------------------------------------

// Every textCode of a SetTextParental in a template file, wherever it sits.
void CollectCodes(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    if (j.value("type", "") == "SetTextParental" && j.contains("textCode")) out.insert(j["textCode"].get<std::string>());
    for (const auto& [k, v] : j.items()) CollectCodes(v, out);
  } else if (j.is_array()) {
    for (const auto& v : j) CollectCodes(v, out);
  }
}

TEST(TextsTableContentTest, TheShippedTableKeepsEveryRuleAndHasEveryTextInEveryLanguage) {
  const std::optional<std::string> csv = Resources::LoadText("TextsParental");
  ASSERT_TRUE(csv) << "content/texts/TextsParental.csv is missing";
  const TextsParental t(*csv);
  for (const auto& p : t.problems()) ADD_FAILURE() << "TextsParental: " << p;
  ASSERT_TRUE(t.usable());
  const auto& english = t.texts_.at(LanguageCode::EN);
  for (LanguageCode lang : kAllLanguages)
    for (const auto& [code, text] : english) {
      SCOPED_TRACE(std::string(LanguageCodeName(lang)) + " " + code);
      EXPECT_NE(t.GetText(lang, code), "NoTextFound");
    }
}

TEST(TextsTableContentTest, EveryCodeTheTemplatesUseIsInTheTable) {
  const TextsParental t(Resources::LoadText("TextsParental").value_or(""));
  ASSERT_TRUE(t.usable());
  std::set<std::string> codes;
  for (const std::string& name : SceneLoader::TemplateNames()) {
    const auto file = SceneLoader::FindTemplateFile(name);
    if (!file) continue;
    std::ifstream in(*file);
    CollectCodes(nlohmann::json::parse(in, nullptr, false), codes);
  }
  for (const std::string& name : SceneLoader::SceneNames()) {
    const auto file = Resources::FindFile("scenes", name, {".json"});
    if (!file) continue;
    std::ifstream in(*file);
    CollectCodes(nlohmann::json::parse(in, nullptr, false), codes);
  }
  EXPECT_FALSE(codes.empty());
  for (const std::string& code : codes)
    EXPECT_NE(t.GetText(LanguageCode::EN, code), code + " Key Not Found") << "code used but not in the table: " << code;
}

}  // namespace
}  // namespace casita::TextsParental
