#include "decode/hex_bytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantrel {

bool HexPairBytes(std::string_view hex, std::uint8_t* out) {
  const std::size_t pairs = hex.size() / 2;
  std::size_t k = 0;
  int digits = 0;  // negative once a character is no hexadecimal digit
#if defined(__SSE2__)
  // Thirty-two characters at a time while all of them are hexadecimal digits.
  // In bytes: d = c - "0" is a digit's value, and l = c - "a" with "A".."F"
  // made "a".."f" a letter's value less 10; each is below 10 or 6 only for
  // its own kind, as the other kind wraps around or stays large, so the
  // smaller of d and l + 10 is the value of either.
  const auto bytes = [](char c) { return _mm_set1_epi8(c); };
  const auto values = [&](const char* at, int& valid) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i d = _mm_sub_epi8(c, bytes('0'));
    const __m128i l = _mm_sub_epi8(_mm_or_si128(c, bytes(0x20)), bytes('a'));
    // A byte is a digit or a letter where d <= 9 or l <= 5 (unsigned).
    const __m128i over = _mm_min_epu8(_mm_subs_epu8(d, bytes(9)), _mm_subs_epu8(l, bytes(5)));
    valid = _mm_movemask_epi8(_mm_cmpeq_epi8(over, _mm_setzero_si128()));
    const __m128i value = _mm_min_epu8(d, _mm_add_epi8(l, bytes(10)));
    // A 16-bit lane holds a pair, its first digit in the low byte: first * 16 + second.
    return _mm_or_si128(_mm_slli_epi16(_mm_and_si128(value, _mm_set1_epi16(0xFF)), 4), _mm_srli_epi16(value, 8));
  };
  for (; k + 16 <= pairs; k += 16) {
    int validFirst = 0, validSecond = 0;
    const __m128i first = values(hex.data() + 2 * k, validFirst);
    const __m128i second = values(hex.data() + 2 * k + 16, validSecond);
    if ((validFirst & validSecond) != 0xFFFF) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(first, second));
  }
#endif
  for (; k < pairs; ++k) {
    digits |= kHexDigitValue[static_cast<unsigned char>(hex[2 * k])] |
              kHexDigitValue[static_cast<unsigned char>(hex[2 * k + 1])];
    out[k] = HexPairByte(hex[2 * k], hex[2 * k + 1]);
  }
  return digits >= 0;
}

bool HexTextBytes(std::string_view hex, std::uint8_t* out) {
  const std::size_t pairs = hex.size() / 2;
  bool allHex = HexPairBytes(hex, out);
  if (hex.size() % 2) {
    allHex = allHex && kHexDigitValue[static_cast<unsigned char>(hex.back())] >= 0;
    out[pairs] = HexSingleByte(hex.back());
  }
  return allHex;
}

}  // namespace vantrel
