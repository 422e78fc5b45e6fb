#include "view/number_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vantrel {
namespace {

char* CopyWithSeparator(char* out, const char* first, const char* last, std::string_view sep) {
  for (const char* p = first; p != last; ++p) {
    if (*p == '.') {
      std::memcpy(out, sep.data(), sep.size());
      out += sep.size();
    } else {
      *out++ = *p == 'e' ? 'E' : *p;
    }
  }
  return out;
}

void AppendWithSeparator(std::string& out, const char* first, const char* last, std::string_view sep) {
  char buf[kMaxTwoDecimalChars + 64];
  if (sep.size() > 16) {  // an odd separator: no fixed buffer
    for (const char* p = first; p != last; ++p) {
      if (*p == '.')
        out.append(sep);
      else
        out.push_back(*p == 'e' ? 'E' : *p);
    }
    return;
  }
  out.append(buf, CopyWithSeparator(buf, first, last, sep));
}

// The exact two-decimal text by the general conversion: slow, but right for
// every double (halves of the stored binary value go to the even neighbour).
char* WriteTwoDecimalExact(char* out, double v, std::string_view sep) {
  char buf[kMaxTwoDecimalChars + 8];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  const char* first = buf;
  if (buf[0] == '-' && std::string_view(buf + 1, res.ptr) == "0.00") ++first;
  return CopyWithSeparator(out, first, res.ptr, sep);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Two digit characters of n < 100 as the low 16 bits, first digit lowest.
inline std::uint64_t Pair(std::uint32_t n) {
  return static_cast<std::uint64_t>(static_cast<unsigned char>(kDigitPairs[2 * n])) |
         static_cast<std::uint64_t>(static_cast<unsigned char>(kDigitPairs[2 * n + 1])) << 8;
}

// Writes the decimal digits of n (below 1e18) at out; returns their end.
char* WriteDigits(char* out, std::uint64_t n) {
  int length = 1;
  for (std::uint64_t m = n; m >= 10; m /= 10) ++length;
  char* end = out + length;
  char* p = end;
  while (n >= 100) {
    const unsigned pair = static_cast<unsigned>(n % 100);
    n /= 100;
    *--p = kDigitPairs[2 * pair + 1];
    *--p = kDigitPairs[2 * pair];
  }
  if (n >= 10) {
    *--p = kDigitPairs[2 * n + 1];
    *--p = kDigitPairs[2 * n];
  } else {
    *--p = static_cast<char>('0' + n);
  }
  return end;
}

}  // namespace

char* WriteTwoDecimalText(char* out, double v, std::string_view sep) {
  // Fast path: the hundredths as a whole number. 100 * |v| is computed with an
  // error far below 1e-4 for |v| < 1e9, so unless its fraction lies within
  // 1e-4 of one half, the nearest whole number is that of the exact value.
  const double scaled = std::fabs(v) * 100.0;
  if (!(scaled < 1e11)) return WriteTwoDecimalExact(out, v, sep);  // also NaN and infinities
  auto whole = static_cast<std::int64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);
  if (std::fabs(fraction - 0.5) < 1e-4) return WriteTwoDecimalExact(out, v, sep);
  whole += fraction > 0.5;
  *out = '-';  // kept only for a negative value that does not round to zero
  out += (v < 0) & (whole != 0);
  const auto hundredths = static_cast<std::uint64_t>(whole);
  if (std::endian::native == std::endian::little && hundredths < 100000000) {
    // Eight digits built in a register (byte i = digit i), then as many of the
    // last ones as the number has, at least three (0.05).
    const auto h = static_cast<std::uint32_t>(hundredths);
    const std::uint32_t high = h / 10000, low = h % 10000;
    const std::uint64_t digits = Pair(high / 100) | Pair(high % 100) << 16 | Pair(low / 100) << 32 |
                                 Pair(low % 100) << 48;
    const int length = 3 + (h >= 1000) + (h >= 10000) + (h >= 100000) + (h >= 1000000) + (h >= 10000000);
    const std::uint64_t shown = digits >> (8 * (8 - length));
    std::memcpy(out, &shown, 8);  // the bytes after the integer part are overwritten below
    out += length - 2;
  } else {
    out = WriteDigits(out, hundredths / 100);
  }
  if (sep.size() == 1) {
    *out++ = sep[0];
  } else {
    std::memcpy(out, sep.data(), sep.size());
    out += sep.size();
  }
  const unsigned cents = static_cast<unsigned>(hundredths % 100);
  out[0] = kDigitPairs[2 * cents];
  out[1] = kDigitPairs[2 * cents + 1];
  return out + 2;
}

std::string IntegerText(double v) {
  double r = std::nearbyint(v);  // the default rounding mode sends halves to even
  if (r == 0) r = 0;             // no "-0"
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, 0);
  return std::string(buf, res.ptr);
}

void AppendTwoDecimalText(std::string& out, double v, std::string_view sep) {
  if (sep.size() > 16) {
    char buf[kMaxTwoDecimalChars + 8];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    const char* first = buf;
    if (buf[0] == '-' && std::string_view(buf + 1, res.ptr) == "0.00") ++first;
    AppendWithSeparator(out, first, res.ptr, sep);
    return;
  }
  char buf[kMaxTwoDecimalChars + 16];
  out.append(buf, WriteTwoDecimalText(buf, v, sep));
}

void AppendGeneralNumberText(std::string& out, double v, std::string_view sep) {
  if (v == 0) v = 0;  // no "-0"
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  AppendWithSeparator(out, buf, res.ptr, sep);
}

std::string TwoDecimalText(double v, std::string_view sep) {
  std::string out;
  AppendTwoDecimalText(out, v, sep);
  return out;
}

std::string GeneralNumberText(double v, std::string_view sep) {
  std::string out;
  AppendGeneralNumberText(out, v, sep);
  return out;
}

}  // namespace vantrel
