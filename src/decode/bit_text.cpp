/*
 * Converts between bytes, bit texts and hexadecimal texts. Bad input raises VantrelError with
 * kErrInvalidArgument.
 */
#include "decode/bit_text.h"

#include <array>

#include "state/errors.h"

namespace vantrel {
namespace {

[[noreturn]] void InvalidArgument() { throw VantrelError(kErrInvalidArgument, "Invalid procedure call or argument"); }

}  // namespace

std::string ByteToBits(std::uint8_t byte) {
  std::string bits(8, '0');
  for (int i = 0; i < 8; ++i)
    if (byte & (0x80u >> i)) bits[i] = '1';
  return bits;
}

std::int32_t BitWeight(int n) {
  static const std::array<std::int32_t, 32> kTable = [] {
    std::array<std::int32_t, 32> table{};
    table[0] = 1;
    for (int i = 1; i <= 30; ++i) table[i] = table[i - 1] * 2;
    // Bit 31 is INT32_MIN, so OR-ing it in sets the sign bit; table[30] is 2^30.
    table[31] = INT32_MIN;
    return table;
  }();
  if (n < 0 || n > 31) InvalidArgument();
  return kTable[n];
}

std::int32_t BitsToUnsigned(std::string_view text) {
  std::uint32_t r = 0;
  int p = 0;
  // p counts positions from the rightmost character. Only a '1' calls BitWeight, so extra leading
  // '0's never raise the error.
  for (auto it = text.rbegin(); it != text.rend(); ++it, ++p) {
    if (*it == '1')
      r |= static_cast<std::uint32_t>(BitWeight(p));
    else if (*it != '0')
      InvalidArgument();
  }
  return static_cast<std::int32_t>(r);
}

std::int32_t BitsToSigned8(std::string_view text) {
  const std::int32_t u = BitsToUnsigned(text);
  // "11111111" reads 255 - 255 = 0.
  return u < 127 ? u : u - 255;
}

std::int32_t BitsToSigned16(std::string_view text) {
  const std::int32_t u = BitsToUnsigned("0000" + std::string(text));
  return u < 32767 ? u : u - 65535;
}

std::string ByteToHex(std::uint8_t byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // High nibble first: 0xAF gives "AF".
  return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

std::int32_t HexToLong(std::string_view text) {
  if (text.size() >= 2) {
    const char a = text[0];
    // Only the second character is lower-case folded, so "0x1f" and "&h10" read 31 and 16.
    const char b = static_cast<char>(text[1] == 'x' ? 'X' : text[1] == 'h' ? 'H' : text[1]);
    if ((a == '0' && b == 'X') || (a == '&' && b == 'H')) text.remove_prefix(2);
  }
  std::uint64_t value = 0;
  int digits = 0;
  for (char c : text) {
    const int d = HexDigit(c);
    // Reading stops at the first non-digit, so "1G" gives 1 and a text without digits gives 0.
    if (d < 0) break;
    value = (value << 4) | static_cast<unsigned>(d);
    // Leading zeros count toward the limit too, so "000000001" gives 0.
    if (++digits > 8) return 0;  // does not fit 32 bits: a failed conversion
  }
  // "FFFFFFFF" gives -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace vantrel
