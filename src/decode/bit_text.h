#pragma once
// Bit texts ("0"/"1" characters, most significant bit first) and two-digit
// hexadecimal texts. The decoders work on packed bits (BitSeq); these are the
// text forms for interfaces and for callers that hold texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

std::string ByteToBits(std::uint8_t byte);
// 2^n for n = 0..30; the sign bit for n = 31; error 5 otherwise.
std::int32_t BitWeight(int n);
// Error 5 on a character other than '0'/'1' or a '1' at position 32 or beyond.
std::int32_t BitsToUnsigned(std::string_view text);
std::int32_t BitsToSigned8(std::string_view text);
std::int32_t BitsToSigned16(std::string_view text);
std::string ByteToHex(std::uint8_t byte);
// Reads leading hexadecimal digits (after an optional "0x" or "&H"); never fails.
std::int32_t HexToLong(std::string_view text);

// The S8 rule on an unsigned field value: x if x < 127, else x - 255. It is
// not two's complement (127 reads -128, 255 reads 0); the satellite's
// producers of these fields and every value exported so far agree on it, so
// it stays.
constexpr std::int32_t Signed8(std::uint32_t x) {
  return x < 127 ? static_cast<std::int32_t>(x) : static_cast<std::int32_t>(x) - 255;
}
// The 16-bit rule: u if u < 32767, else u - 65535; not two's complement
// either, for the same reason.
constexpr std::int32_t Signed16(std::uint32_t u) {
  return u < 32767 ? static_cast<std::int32_t>(u) : static_cast<std::int32_t>(u) - 65535;
}
// Value of one hexadecimal digit, or -1.
constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace vantrel
