// Numbers as the game's saved texts write and read them. Floats are written in one fixed form
// (point as decimal separator, up to 7 significant digits, exponent for very large or small
// values) and read back from that form and from texts a comma-decimal device wrote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace casita {

// Every piece between `separator`s (n separators give n + 1 pieces, empty ones included).
std::vector<std::string_view> SplitText(std::string_view text, char separator);

// A decimal integer in 32 bits with optional blanks around it and at most one sign.
bool ParseDecimalInt(std::string_view text, int& out);

// The general form of a 32-bit float, 7 significant digits: "1.5", "-0.25", "1E+10", "1.5E-05".
std::string FormatFloatG7(float value);
// The longest text FormatFloatG7 writes ("-1.234568E-38" and the like), with room to spare.
inline constexpr int kFloatG7MaxChars = 24;
// The same text written at `out`, which has room for kFloatG7MaxChars; answers its end. For the
// records written many times a frame, without a string per number.
char* WriteFloatG7(char* out, float value);
// One decimal, point separator: "1.0", "-2.5".
std::string FormatFixed1(float value);

// Reads a float written by FormatFloatG7 or by a device whose decimal separator is a comma:
// blanks around it, a sign (also the typographic minus), a decimal separator, an exponent and
// group separators are accepted. With both '.' and ',' present the last one is the decimal
// separator; a single ',' alone is a decimal comma; repeated ones are group separators. Only
// finite values read: "NaN", "Infinity" and overflowing exponents do not.
bool ParseCultureFloat(std::string_view text, float& out);

}  // namespace casita
