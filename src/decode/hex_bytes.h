#pragma once
// Hexadecimal texts of frames and payloads read into bytes: each pair of
// characters as HexToLong reads it (its leading hexadecimal digits, 0 when
// there are none), without a call per pair.
#include <array>
#include <cstdint>
#include <string_view>

#include "decode/bit_text.h"

namespace vantrel {

// Value of each character as a hexadecimal digit, -1 for the others.
inline constexpr std::array<std::int8_t, 256> kHexDigitValue = [] {
  std::array<std::int8_t, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = static_cast<std::int8_t>(HexDigit(static_cast<char>(c)));
  return t;
}();

// The byte of a pair of characters.
inline std::uint8_t HexPairByte(char a, char b) {
  const int high = kHexDigitValue[static_cast<unsigned char>(a)];
  const int low = kHexDigitValue[static_cast<unsigned char>(b)];
  if ((high | low) >= 0) return static_cast<std::uint8_t>(high * 16 + low);
  return static_cast<std::uint8_t>(high < 0 ? 0 : high);
}

// The same for a last single character.
inline std::uint8_t HexSingleByte(char a) {
  const int d = kHexDigitValue[static_cast<unsigned char>(a)];
  return static_cast<std::uint8_t>(d < 0 ? 0 : d);
}

// The bytes of the pairs of characters of a hexadecimal text, as HexPairByte
// reads each pair, into out[0 .. hex.size() / 2 - 1]; an odd last character
// is left alone. Returns whether every character of the pairs is a
// hexadecimal digit.
bool HexPairBytes(std::string_view hex, std::uint8_t* out);

// The bytes of a whole hexadecimal text: its pairs, then an odd last
// character as HexSingleByte reads it, into out[0 .. (hex.size() + 1) / 2 - 1].
// Returns whether every character is a hexadecimal digit.
bool HexTextBytes(std::string_view hex, std::uint8_t* out);

}  // namespace vantrel
