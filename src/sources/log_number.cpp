#include "sources/log_number.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>

namespace vantrel {
namespace {

// Digits are gathered while the mantissa stays below this (no overflow of 64 bits).
constexpr std::uint64_t kMantissaLimit = 1'000'000'000'000'000'000ull;
// Every whole number up to 2^53 is an exact double.
constexpr std::uint64_t kExactMantissa = 1ull << 53;

constexpr bool IsIgnoredInNumber(char c) { return c == ' ' || c == '\t' || c == '\n'; }

constexpr std::array<double, 23> kPow10 = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The exactly rounded number of the characters; 0 beyond the range of a double.
double FromChars(const char* first, const char* last) {
  double value = 0;
  const auto result = std::from_chars(first, last, value);
  return result.ec == std::errc() ? value : 0.0;
}

// The number's characters without the ignored ones, for the exact conversion.
double ReadNumberExactly(const char* p, const char* expEnd) {
  char small[64];
  std::string large;
  char* out = small;
  if (expEnd - p > static_cast<std::ptrdiff_t>(sizeof small)) {
    large.resize(static_cast<std::size_t>(expEnd - p));
    out = large.data();
  }
  char* const first = out;
  for (; p < expEnd; ++p)
    if (!IsIgnoredInNumber(*p) && *p != '+') *out++ = *p;
  return FromChars(first, out);
}

// Plain numbers of up to this many characters are read by our own loop:
// their digits make a whole number below 2^53 and their fraction a power of
// ten that is an exact double. Longer ones go to from_chars whole, which
// reads them faster than a scan of ours before it would.
constexpr std::size_t kShortNumberChars = 15;

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ReadPlainLogNumber(std::string_view text, double& value) {
  const char* p = text.data();
  const char* const last = p + text.size();
  if (text.size() > kShortNumberChars) {
    // A sign and a digit or point first: from_chars would also read "inf"
    // and "nan". A zero goes the long way, for ReadLogNumber's sign of zero.
    const char first = *p == '-' ? p[1] : *p;
    if (!IsDigit(first) && first != '.') return false;
    double number = 0;
    const auto [end, error] = std::from_chars(p, last, number);
    if (end != last || error != std::errc() || number == 0) return false;
    value = number;
    return true;
  }
  const bool negative = p < last && *p == '-';
  p += negative;
  std::uint64_t mantissa = 0;
  const char* point = nullptr;
  bool anyDigit = false;
  for (; p < last; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
    if (digit < 10) {
      mantissa = mantissa * 10 + digit;
      anyDigit = true;
    } else if (*p == '.' && !point) {
      point = p;
    } else {
      return false;
    }
  }
  if (!anyDigit) return false;
  // Both factors are exact doubles, so one operation rounds correctly; a
  // whole number needs none.
  double m = static_cast<double>(mantissa);
  if (point) m /= kPow10[last - point - 1];
  value = mantissa == 0 ? 0.0 : negative ? -m : m;  // "-0" is 0, as ReadLogNumber reads it
  return true;
}

double ReadLogNumber(std::string_view text) {
  std::size_t read = 0;
  return ReadLogNumber(text, read);
}

double ReadLogNumber(std::string_view text, std::size_t& read) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const auto finish = [&](double value) {
    read = static_cast<std::size_t>(p - text.data());
    return value;
  };
  // plain: the number's characters hold no ignored ones and no "+", so that
  // the exact conversion can read them where they stand.
  bool plain = true;
  const auto skip = [&] {
    for (; p < end && IsIgnoredInNumber(*p); ++p) plain = false;
  };
  while (p < end && IsIgnoredInNumber(*p)) ++p;
  const char* const start = p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    if (*p == '+') plain = false;
    ++p;
  }
  std::uint64_t mantissa = 0;
  int exp10 = 0;
  int point = 0;  // 1 once the decimal point has been read
  bool anyDigit = false, exact = true;
  for (; p < end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
    if (digit < 10) {
      anyDigit = true;
      if (mantissa < kMantissaLimit) {
        mantissa = mantissa * 10 + digit;
        exp10 -= point;
      } else {
        exact = false;  // the exact conversion below reads every digit
      }
    } else if (*p == '.' && !point) {
      point = 1;
    } else if (IsIgnoredInNumber(*p)) {
      plain = false;
    } else {
      break;
    }
  }
  if (!anyDigit) return finish(0.0);

  // Exponent: only when digits follow the marker.
  const char* expEnd = p;
  long exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    skip();
    bool expNegative = false;
    if (p < end && (*p == '+' || *p == '-')) {
      expNegative = *p == '-';
      if (*p == '+') plain = false;
      ++p;
    }
    bool expDigits = false;
    for (skip(); p < end && *p >= '0' && *p <= '9'; skip()) {
      if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
      expDigits = true;
      ++p;
    }
    if (expDigits) {
      expEnd = p;
      if (expNegative) exponent = -exponent;
    } else {
      exponent = 0;
    }
  }

  if (mantissa == 0 && exact) return finish(0.0);
  const long total = exp10 + exponent;
  if (exact && mantissa <= kExactMantissa && total >= -22 && total <= 22) {
    // Both factors are exact doubles, so one operation rounds correctly.
    const double m = static_cast<double>(mantissa);
    const double value = total >= 0 ? m * kPow10[total] : m / kPow10[-total];
    return finish(negative ? -value : value);
  }
  return finish(plain ? FromChars(start, expEnd) : ReadNumberExactly(start, expEnd));
}

}  // namespace vantrel
