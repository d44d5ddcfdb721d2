// The texts table's reader: how fields are split, stripped and typed, which lines are skipped,
// and the line breaks of the texts.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "parental/CSVReader.h"
#include "parental/TextsParental.h"
#include "platform/log/Log.h"

namespace casita::TextsParental {
namespace {

// Returns marker text instead of failing when the column is absent or the value was typed as a
// number, so a failed comparison shows which of the two happened.
std::string StringAt(const CsvRow& row, const std::string& column) {
  const CsvValue* v = row.Find(column);
  if (!v) return "<no column " + column + ">";
  if (const auto* s = std::get_if<std::string>(v)) return *s;
  return "<not a string>";
}

// Lists the names in the order the row stores them, so callers can check both the column order and
// which columns a row lacks.
std::vector<std::string> Columns(const CsvRow& row) {
  std::vector<std::string> names;
  for (const auto& [name, value] : row.fields) names.push_back(name);
  return names;
}

struct FieldCase {
  const char* name;
  const char* line;   // one data line under the header "Code,A,B"
  const char* code;   // expected values
  const char* a;
  const char* b;
};

// Every expected value here is something that doesn't read as a number. A field such as 42 would
// be stored as an int, and StringAt would return its marker instead of the text.
TEST(CsvReaderTest, FieldsAreSplitOutsideQuotesAndStripped) {
  const FieldCase cases[] = {
      {"plain", "K1,hello,world", "K1", "hello", "world"},
      {"a quoted comma stays and the quotes go", R"(K2,"Hello, friend",third)", "K2", "Hello, friend", "third"},
      {"two pairs of quotes lose all four", R"(K3,""twice"",x)", "K3", "twice", "x"},
      {"quotes inside stay as they are", R"(K4,"say ""hi"" now",x)", "K4", R"(say ""hi"" now)", "x"},
      {"the backslash is dropped", R"(K5,a\b,c\\d)", "K5", "ab", "cd"},
      {"markup in a text is kept", "K6,<b>bold</b>,<link=web>site</link>", "K6", "<b>bold</b>", "<link=web>site</link>"},
      {"an empty field stays empty", "K7,,x", "K7", "", "x"},
      {"trailing empty fields are kept", "K8,x,", "K8", "x", ""},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rows = CSVReader::Read(std::string("Code,A,B\n") + c.line);
    // Guards the rows[0] accesses below. A failure here leaves the whole test, so later cases
    // don't run, while the EXPECT checks let the loop go on.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(StringAt(rows[0], "Code"), c.code);
    EXPECT_EQ(StringAt(rows[0], "A"), c.a);
    EXPECT_EQ(StringAt(rows[0], "B"), c.b);
  }
}

TEST(CsvReaderTest, EmptyAndCodelessLinesAreSkippedInAnyMixOfLineEndings) {
  // Mixes all the break styles, some doubled. The line ",orphan" has text but an empty first
  // field, so it is dropped like a blank line, and D ends the data without any break.
  const std::string data = "Code,EN\r\nA,one\n\nB,two\r\r\n,orphan\n\rC,three\rD,four";
  const auto rows = CSVReader::Read(data);
  std::vector<std::string> codes;
  for (const auto& r : rows) codes.push_back(StringAt(r, "Code"));
  EXPECT_EQ(codes, (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(StringAt(rows[3], "EN"), "four");
}

TEST(CsvReaderTest, NumberLookingFieldsAreReadAsNumbers) {
  const auto rows = CSVReader::Read("Code,N\nINT,42\nNEG, -7 \nDEC,3.5\nEXP,1e3\nBIG,2147483648\nWORD,42 apples\n");
  ASSERT_EQ(rows.size(), 6u);
  // std::get throws if the variant holds another type, so these lines check the chosen type as
  // well as the value. The spaces around -7 don't stop it from being an int.
  EXPECT_EQ(std::get<int>(*rows[0].Find("N")), 42);
  EXPECT_EQ(std::get<int>(*rows[1].Find("N")), -7);
  EXPECT_FLOAT_EQ(std::get<float>(*rows[2].Find("N")), 3.5f);
  EXPECT_FLOAT_EQ(std::get<float>(*rows[3].Find("N")), 1000.0f);
  // Too big for a 32-bit integer, still a number: a float.
  EXPECT_FLOAT_EQ(std::get<float>(*rows[4].Find("N")), 2147483648.0f);
  EXPECT_EQ(StringAt(rows[5], "N"), "42 apples");
}

TEST(CsvReaderTest, NumberReadings) {
  struct Case {
    const char* text;
    bool isInt, isFloat;
  };
  // The two readings are judged separately. -2147483648 is the lowest 32-bit int, while 2147483648
  // is one past the highest and only reads as a float. A thousands comma, as in "1,000", suits the
  // float reading alone, and a leading comma suits neither. Text that passes as an int also passes
  // as a float here, so a reader must prefer the int reading to keep 42 whole.
  const Case cases[] = {
      {"0", true, true},      {"+12", true, true},   {"-2147483648", true, true}, {"2147483648", false, true},
      {"1,000", false, true}, {".5", false, true},   {"5.", false, true},         {"1e", false, false},
      {"NaN", false, true},   {"-Infinity", false, true}, {"", false, false},     {"12a", false, false},
      {",5", false, false},   {"1 2", false, false}, {"--1", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CSVReader::ParseInt(c.text).has_value(), c.isInt);
    EXPECT_EQ(CSVReader::ParseFloat(c.text).has_value(), c.isFloat);
  }
  // Beyond the float range the result is infinity, not an empty optional.
  EXPECT_TRUE(std::isinf(*CSVReader::ParseFloat("1e60")));
}

TEST(CsvReaderTest, HeaderOnlyOrEmptyTextGivesNoRows) {
  EXPECT_TRUE(CSVReader::Read("").empty());
  EXPECT_TRUE(CSVReader::Read("Code,EN,ES").empty());
  EXPECT_TRUE(CSVReader::Read("Code,EN,ES\n").empty());  // the second piece is empty: skipped
}

TEST(CsvReaderTest, RowsKeepHeaderOrderAndARepeatedColumnKeepsTheLaterValue) {
  // The second EN overwrites the value but adds no column, so four header names give three fields
  // and EN keeps its first position.
  const auto rows = CSVReader::Read("Code,EN,ES,EN\nK,first,dos,last");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(Columns(rows[0]), (std::vector<std::string>{"Code", "EN", "ES"}));
  EXPECT_EQ(StringAt(rows[0], "EN"), "last");
}

TEST(CsvReaderTest, ShortAndLongRowsTakeWhatBothHave) {
  // SHORT has no B entry at all, unlike an empty field, which is present with an empty string. The
  // z in LONG has no header name and is dropped.
  const auto rows = CSVReader::Read("Code,A,B\nSHORT,x\nLONG,x,y,z");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Columns(rows[0]), (std::vector<std::string>{"Code", "A"}));
  EXPECT_EQ(Columns(rows[1]), (std::vector<std::string>{"Code", "A", "B"}));
}

TEST(CsvReaderTest, AByteOrderMarkIsNotPartOfTheFirstColumnName) {
  // The literal is split after \xBF because C is a hex digit and would otherwise be taken into the
  // escape.
  const auto rows = CSVReader::Read("\xEF\xBB\xBF" "Code,EN\nK,v");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(StringAt(rows[0], "Code"), "K");
}

TEST(CsvReaderTest, AnOverlongLineIsSkippedWithALogLineInsteadOfExhaustingTheStack) {
  // Clears earlier messages so that only this read can satisfy the Contains check below.
  Log::Clear();
  const std::string huge = "BIG," + std::string(CSVReader::kMaxLineLength, 'x');
  const auto rows = CSVReader::Read("Code,EN\nA,one\n" + huge + "\nB,two");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(StringAt(rows[1], "Code"), "B");
  EXPECT_TRUE(Log::Contains("line 3 of the table is too long"));
}

TEST(CsvReaderTest, LinesUpToTheLimitWithManyCommasAndQuotesStillSplit) {
  // The lookahead runs to the end of the line from every comma: the worst case the limit allows.
  std::string text;
  while (text.size() + 8 < CSVReader::kMaxLineLength) text += R"("a,b",)";
  const auto fields = CSVReader::SplitFields(text);
  // Each piece is six characters and ends in a comma, so the text ends with one extra empty field:
  // three pieces, 18 characters, give four fields.
  EXPECT_EQ(fields.size(), text.size() / 6 + 1);
  // The quotes are still there because SplitFields only cuts; Read's results have them stripped.
  EXPECT_EQ(fields.front(), R"("a,b")");
}

// The hand-made matching of the two patterns against the regular-expression engine itself, on
// random lines made of the characters that matter. Wrapping a pattern in a non-capturing group
// keeps its meaning but sends it down the regular-expression path.
TEST(CsvReaderTest, SplittingMatchesThePatternsExactly) {
  // A fixed seed gives the same lines on every run, so a mismatch can be reproduced.
  std::mt19937 random(2024);
  const std::string alphabet = "ab,,\"\"\r\n \\";
  for (int round = 0; round < 3000; ++round) {
    // Lengths run from 0 to 39, so empty text is covered too.
    std::string text(random() % 40, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    ASSERT_EQ(CSVReader::Split(text, CSVReader::LINE_SPLIT_RE), CSVReader::Split(text, "(?:" + CSVReader::LINE_SPLIT_RE + ")"))
        << text;
    // Must come after the line comparison above, which needs the breaks in the same text.
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });  // the field pattern sees one line
    ASSERT_EQ(CSVReader::SplitFields(text), CSVReader::Split(text, "(?:" + CSVReader::SPLIT_RE + ")")) << text;
  }
}

// Adjacent tags each give their own break, so an empty line survives, and other markup passes
// through unchanged.
TEST(CsvReaderTest, BreakTagsBecomeCrLf) {
  EXPECT_EQ(TextsParental::FormatText("one<br>two<br><br>three"), "one\r\ntwo\r\n\r\nthree");
  EXPECT_EQ(TextsParental::FormatText("no break <b>bold</b>"), "no break <b>bold</b>");
}

}  // namespace
}  // namespace casita::TextsParental
