#pragma once
// Number texts of the frame view and the exports.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
// kMaxTwoDecimalChars plus the separator; returns the end of the text. Bytes
// of that room after the end may be overwritten. Inline: writers of millions
// of values call it in their inner loop.
inline char* WriteTwoDecimalText(char* out, double v, std::string_view decimalSeparator);

namespace number_text_detail {

// The exact conversion, for values the fast path leaves alone.
char* WriteTwoDecimalExact(char* out, double v, std::string_view decimalSeparator);

// The four digit characters of n < 10000 ("0042" for 42), first digit in the
// lowest byte.
extern const std::array<std::uint32_t, 10000> kDigitQuads;

}  // namespace number_text_detail

// The decimal digits of n below 10^8, on a little-endian machine: built in a
// register (byte i = digit i), shifted past their leading zeros and stored
// whole, so out must have room for eight bytes. Returns the end of the digits.
inline char* WriteWholeDigits(char* out, std::uint32_t n) {
  using number_text_detail::kDigitQuads;
  const std::uint64_t digits = kDigitQuads[n / 10000] | std::uint64_t{kDigitQuads[n % 10000]} << 32;
  const int zeroBits = std::min(std::countr_zero(digits - 0x3030303030303030u), 56) & ~7;
  const std::uint64_t shown = digits >> zeroBits;
  std::memcpy(out, &shown, 8);
  return out + 8 - zeroBits / 8;
}

inline char* WriteTwoDecimalText(char* out, double v, std::string_view sep) {
  using namespace number_text_detail;
  // Whole numbers (most values of a pass: counts, millivolts, flags) are
  // their digits and ".00": no rounding to decide. Eight digits at most, as
  // below; -0 is whole and gets no sign.
  if (std::endian::native == std::endian::little && sep.size() == 1 && v > -1e8 && v < 1e8) {
    const auto whole = static_cast<std::int32_t>(v);
    if (whole == v) {
      *out = '-';
      out += whole < 0;
      out = WriteWholeDigits(out, static_cast<std::uint32_t>(whole < 0 ? -whole : whole));
      const std::uint32_t tail =
          static_cast<unsigned char>(sep[0]) | std::uint32_t{'0'} << 8 | std::uint32_t{'0'} << 16;
      std::memcpy(out, &tail, 4);
      return out + 3;
    }
  }
  // The hundredths as a whole number. 100 * |v| is computed with an error far
  // below 1e-4 for |v| < 1e6, so unless its fraction lies within 1e-4 of one
  // half, its nearest whole number is that of the exact value.
  const double scaled = std::fabs(v) * 100.0;
  // At most eight digits after rounding; NaN and infinities go the exact way.
  if (std::endian::native != std::endian::little || !(scaled < 99999999.0)) return WriteTwoDecimalExact(out, v, sep);
  auto hundredths = static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled));
  const double fraction = scaled - static_cast<double>(hundredths);
  if (std::fabs(fraction - 0.5) < 1e-4) return WriteTwoDecimalExact(out, v, sep);
  hundredths += fraction > 0.5;
  *out = '-';  // kept only for a negative value that does not round to zero
  out += (v < 0) & (hundredths != 0);
  // Eight digits built in a register (byte i = digit i), shifted past their
  // leading zeros but for the last three (0.05) and stored whole; the bytes
  // after the integer part are overwritten by the separator and the cents.
  const std::uint32_t lowQuad = kDigitQuads[hundredths % 10000];
  const std::uint64_t digits = kDigitQuads[hundredths / 10000] | std::uint64_t{lowQuad} << 32;
  const int zeroBits = std::min(std::countr_zero(digits - 0x3030303030303030u), 40) & ~7;
  const std::uint64_t shown = digits >> zeroBits;
  std::memcpy(out, &shown, 8);
  out += 6 - zeroBits / 8;
  const std::uint32_t cents = lowQuad >> 16;  // the last two digits
  if (sep.size() == 1) {
    const std::uint32_t tail = static_cast<unsigned char>(sep[0]) | cents << 8;
    std::memcpy(out, &tail, 4);
    return out + 3;
  }
  std::memcpy(out, sep.data(), sep.size());
  out += sep.size();
  std::memcpy(out, &cents, 2);
  return out + 2;
}

}  // namespace vantrel
