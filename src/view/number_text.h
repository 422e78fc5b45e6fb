#pragma once
// Number texts of the frame view and the exports.
#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

// Nearest whole number, halves to the even neighbour: 2.5 -> "2", -2.5 -> "-2".
std::string IntegerText(double v);
// Exactly two decimals ("0.00" pattern): 3.14159 -> "3.14", -0.5 -> "-0.50".
// The value is rounded exactly as stored; a negative value that rounds to
// zero loses its sign ("0.00").
std::string TwoDecimalText(double v, std::string_view decimalSeparator);
// Up to 15 significant digits, no trailing zeros, exponent form for very large
// or small magnitudes: 12 -> "12", 0.25 -> "0.25", 1e20 -> "1E+20".
std::string GeneralNumberText(double v, std::string_view decimalSeparator);

// The same texts appended to out, for writers of many values.
void AppendTwoDecimalText(std::string& out, double v, std::string_view decimalSeparator);
void AppendGeneralNumberText(std::string& out, double v, std::string_view decimalSeparator);

// Most characters of a two-decimal text besides its decimal separator
// (sign, 309 integer digits, two decimals).
inline constexpr std::size_t kMaxTwoDecimalChars = 312;
// Writes the two-decimal text at out, which must have room for
// kMaxTwoDecimalChars plus the separator; returns the end of the text.
char* WriteTwoDecimalText(char* out, double v, std::string_view decimalSeparator);

}  // namespace vantrel
