// Saved-text numbers: the fixed float form, and reading it back together with texts a
// comma-decimal device wrote.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "common/NumberText.h"

namespace casita {
namespace {

TEST(NumberText, FloatsAreWrittenWithSevenSignificantDigits) {
  // Trailing zeros are dropped, and the exponent form starts where seven digits no longer hold the
  // whole part (12345678) or below 0.0001.
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0"},          {1.5f, "1.5"},           {-0.25f, "-0.25"},       {0.1f, "0.1"},
      {3.14159274f, "3.141593"}, {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"},
      {1e10f, "1E+10"},     {0.0001f, "0.0001"},     {0.00001f, "1E-05"},     {-1.5e-5f, "-1.5E-05"},
      {100.0f, "100"},      {-7.125f, "-7.125"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatFloatG7(value), text) << value;
}

TEST(NumberText, FixedOneDecimal) {
  EXPECT_EQ(FormatFixed1(1.26f), "1.3");
  EXPECT_EQ(FormatFixed1(7), "7.0");
  EXPECT_EQ(FormatFixed1(-2.55f), "-2.5");  // -2.5499999 as a float
}

TEST(NumberText, ReadsBothDecimalSeparatorsSignsBlanksExponentsAndGroups) {
  // A lone separator marks the decimals. When both kinds occur the last one does and the others
  // group, so "1.234,5" is 1234.5; one kind repeated only groups. The UTF-8 minus sign is a
  // literal of its own because a hex escape would swallow the digit after it.
  const std::pair<const char*, float> cases[] = {
      {"1.5", 1.5f},          {" 1.5 ", 1.5f},       {"+1.5", 1.5f},        {"-1,5", -1.5f},
      {"1,5E-05", 1.5e-5f},   {"1.5E+10", 1.5e10f},  {"1e3", 1000.0f},      {"1.234,5", 1234.5f},
      {"1,234.5", 1234.5f},   {"1.234.567", 1234567.0f}, {"1,234,567", 1234567.0f}, {"\xE2\x88\x92" "2.5", -2.5f},
      {"0", 0.0f},            {"-0", 0.0f},          {".5", 0.5f},          {"5.", 5.0f}};
  for (const auto& [text, expected] : cases) {
    float v = -99;
    ASSERT_TRUE(ParseCultureFloat(text, v)) << text;
    EXPECT_FLOAT_EQ(v, expected) << text;
  }
}

TEST(NumberText, RefusesWhatIsNotANumber) {
  for (const char* text : {"", " ", "abc", "1.5x", "--1", "+-1", "1..5", "1,,5", "1.5.", ",5,", "1.2,3.4", "1e", "e5"}) {
    // The preset value shows that a refused text leaves the output untouched.
    float v = -99;
    EXPECT_FALSE(ParseCultureFloat(text, v)) << '"' << text << '"';
    EXPECT_EQ(v, -99) << text;
  }
}

TEST(NumberText, WrittenFloatsReadBackToSevenDigits) {
  float x = 1e-6f;
  // The factor flips the sign each time and carries the size from 1e-6 to about 3e10, through both
  // exponent forms and the plain one between.
  for (int i = 0; i < 400; ++i, x *= -1.1f) {
    float back = 0;
    ASSERT_TRUE(ParseCultureFloat(FormatFloatG7(x), back)) << FormatFloatG7(x);
    // Rounding to seven digits costs at most 5e-7 of the value; the remainder of the tolerance
    // covers float rounding.
    EXPECT_NEAR(back, x, std::abs(x) * 6e-7f) << FormatFloatG7(x);
  }
}

TEST(NumberText, IntegersWithBlanksAndSigns) {
  const std::pair<const char*, int> ok[] = {{"0", 0}, {"-1", -1}, {" 42 ", 42}, {"+7", 7}, {"2147483647", 2147483647}};
  for (const auto& [text, expected] : ok) {
    int v = -99;
    ASSERT_TRUE(ParseDecimalInt(text, v)) << text;
    EXPECT_EQ(v, expected);
  }
  // Blanks are accepted around a number but not inside it, and 2147483648 is one more than an int
  // holds.
  for (const char* text : {"", "-", "1.0", "x1", "1x", "2147483648", "1 2"}) {
    int v = -99;
    EXPECT_FALSE(ParseDecimalInt(text, v)) << text;
  }
}

// The edges of 32 bits, and signs that a hand-edited or damaged record may double: one sign at
// most, and no value is negated outside the range that holds it.
TEST(NumberText, IntegersRefuseDoubledSignsAndEveryValueBeyond32Bits) {
  // The lowest value has no positive counterpart in 32 bits, so its digits can't be read as an int
  // and then negated. Leading zeros don't mean octal.
  const std::pair<const char*, int> ok[] = {{"-2147483648", INT32_MIN}, {"\xE2\x88\x92" "12", -12}, {"007", 7}};
  for (const auto& [text, expected] : ok) {
    int v = -99;
    ASSERT_TRUE(ParseDecimalInt(text, v)) << text;
    EXPECT_EQ(v, expected) << text;
  }
  // Some of these would pass if 64-bit arithmetic wrapped: 18446744073709551616 would become 0,
  // and -18446744073709551615 would become 1.
  for (const char* text : {"--5", "+-5", "-+5", "++5", "- 5", "\xE2\x88\x92-5", "-2147483649", "9223372036854775807",
                           "-9223372036854775808", "--9223372036854775808", "+-9223372036854775808",
                           "18446744073709551616", "-18446744073709551615"}) {
    int v = -99;
    EXPECT_FALSE(ParseDecimalInt(text, v)) << text;
    EXPECT_EQ(v, -99) << text;
  }
}

TEST(NumberText, FloatsRefuseNotANumberAndInfinity) {
  // 1e39 is a well-formed number but beyond the largest float, so it is refused instead of turning
  // into infinity.
  for (const char* text : {"nan", "NaN", "-nan", "inf", "-inf", "+INF", "infinity", "-Infinity", "1e39", "-1E+40",
                           "nan(0x1)"}) {
    float v = -99;
    EXPECT_FALSE(ParseCultureFloat(text, v)) << text;
    EXPECT_EQ(v, -99) << text;
  }
}

TEST(NumberText, SplitKeepsEmptyPieces) {
  // Three separators give four pieces, and an empty text gives one empty piece, not none. The
  // pieces are views and don't own their characters.
  EXPECT_EQ(SplitText("a##b#", '#'), (std::vector<std::string_view>{"a", "", "b", ""}));
  EXPECT_EQ(SplitText("", '#'), (std::vector<std::string_view>{""}));
}

}  // namespace
}  // namespace casita
