// The CSV export writes millions of two-decimal texts through a fast path;
// it must give the very text of the exact conversion for every value.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "view/number_text.h"

namespace vantrel {
namespace {

// The exact rounding of the stored value, sign dropped when it rounds to zero.
std::string Reference(double v, const std::string& sep) {
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  std::string text(buf[0] == '-' && std::string(buf + 1, res.ptr) == "0.00" ? buf + 1 : buf, res.ptr);
  const auto dot = text.find('.');
  if (dot != std::string::npos) text.replace(dot, 1, sep);
  return text;
}

std::string Fast(double v, const std::string& sep) {
  char buf[kMaxTwoDecimalChars + 16];
  return std::string(buf, WriteTwoDecimalText(buf, v, sep));
}

TEST(ExportTwoDecimalText, Examples) {
  struct Case {
    double v;
    const char* point;
    const char* comma;
  };
  const Case cases[] = {
      {2.5, "2.50", "2,50"},
      {-0.5, "-0.50", "-0,50"},
      {0, "0.00", "0,00"},
      {-0.0, "0.00", "0,00"},
      {12, "12.00", "12,00"},
      {3.14159, "3.14", "3,14"},
      {-0.004, "0.00", "0,00"},
      {-0.005, "-0.01", "-0,01"},
      {0.05, "0.05", "0,05"},
      {0.125, "0.12", "0,12"},
      {0.375, "0.38", "0,38"},
      {2.675, "2.67", "2,67"},  // stored below the half
      {999999.999, "1000000.00", "1000000,00"},
      {-1234567.891, "-1234567.89", "-1234567,89"},
      {1e9, "1000000000.00", "1000000000,00"},
      {1e20, "100000000000000000000.00", "100000000000000000000,00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TwoDecimalText(c.v, "."), c.point) << c.v;
    EXPECT_EQ(TwoDecimalText(c.v, ","), c.comma) << c.v;
  }
}

TEST(ExportTwoDecimalText, FastPathEqualsExactConversion) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-6, 12);
  for (const std::string sep : {".", ",", "\xc2\xb7"}) {
    for (int i = 0; i < 50000; ++i) {
      const double v = mantissa(rng) * std::pow(10.0, exponent(rng));
      ASSERT_EQ(Fast(v, sep), Reference(v, sep)) << v;
    }
    // Values at and next to the halves of hundredths, where rounding decides.
    for (long k = -50000; k <= 50000; ++k) {
      const double v = (2.0 * static_cast<double>(k) + 1) / 200.0;  // x.xx5
      for (double w : {v, std::nextafter(v, -1e300), std::nextafter(v, 1e300), static_cast<double>(k) * 1234.5 / 1000})
        ASSERT_EQ(Fast(w, sep), Reference(w, sep)) << w;
    }
    // Whole numbers, on their own path, where their digit count changes.
    for (double power = 1; power <= 1e9; power *= 10)
      for (double w : {power, power - 1, -power, -(power - 1), 0.0, -0.0})
        ASSERT_EQ(Fast(w, sep), Reference(w, sep)) << w;
    // Where the number of digits changes.
    for (double power = 0.01; power < 1e7; power *= 10)
      for (double w : {power, power - 0.01, power - 0.004, power - 0.006, -power, power + 0.004})
        ASSERT_EQ(Fast(w, sep), Reference(w, sep)) << w;
    for (double w : {999999.989, 999999.99, 999999.994, 999999.996, 999999.999, 1000000.004, 99999999.995, 999999.995,
                     1e300, -1e300, 5e-324, HUGE_VAL, -HUGE_VAL})
      ASSERT_EQ(Fast(w, sep), Reference(w, sep)) << w;
  }
}

}  // namespace
}  // namespace vantrel
