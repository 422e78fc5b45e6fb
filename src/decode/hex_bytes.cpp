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
  // Sixteen characters at a time while all of them are hexadecimal digits.
  const auto bytes = [](char c) { return _mm_set1_epi8(c); };
  for (; k + 8 <= pairs; k += 8) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hex.data() + 2 * k));
    const __m128i lower = _mm_or_si128(c, bytes(0x20));  // "A".."F" become "a".."f", digits stay
    const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(c, bytes('0' - 1)), _mm_cmplt_epi8(c, bytes('9' + 1)));
    const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(lower, bytes('a' - 1)), _mm_cmplt_epi8(lower, bytes('f' + 1)));
    if (_mm_movemask_epi8(_mm_or_si128(digit, letter)) != 0xFFFF) break;
    const __m128i value = _mm_or_si128(_mm_and_si128(digit, _mm_sub_epi8(c, bytes('0'))),
                                       _mm_andnot_si128(digit, _mm_sub_epi8(lower, bytes('a' - 10))));
    // A 16-bit lane holds a pair, its first digit in the low byte: first * 16 + second.
    const __m128i pair =
        _mm_or_si128(_mm_slli_epi16(_mm_and_si128(value, _mm_set1_epi16(0xFF)), 4), _mm_srli_epi16(value, 8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), _mm_packus_epi16(pair, pair));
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
