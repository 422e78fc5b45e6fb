#include "sources/log_number.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace vantrel {
namespace {

TEST(ReadLogNumber, ReadsTheNumberAtTheStart) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12", 12},
      {" -1 2.5 ", -12.5},
      {"+3", 3},
      {"1.5e3", 1500},
      {"1.5E-2", 0.015},
      {"2 e 2", 200},
      {"1e", 1},
      {"1e+", 1},
      {"2.5.3", 2.5},
      {".5", 0.5},
      {"-.25", -0.25},
      {"1\t0\n0", 100},
      {"7 V", 7},
      {"12,5", 12},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {".", 0},
      {"-0", 0},
      {"1e400", 0},
      {"0.1", 0.1},
      {"183.899609267", 183.899609267},
      {"0.30000000000000004", 0.30000000000000004},
      {"12345678901234567890", 12345678901234567890.0},
      {"0.000000000000000000000000123", 1.23e-25},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadLogNumber(c.text), c.value) << c.text;
  EXPECT_FALSE(std::signbit(ReadLogNumber("-0")));
}

TEST(ReadLogNumber, DecimalPointWhateverTheLocale) {
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* name : {"de_DE.UTF-8", "de_DE", "fr_FR.UTF-8"}) {
    if (!std::setlocale(LC_NUMERIC, name)) continue;
    EXPECT_EQ(ReadLogNumber("1.5"), 1.5) << name;
    EXPECT_EQ(ReadLogNumber("1,5"), 1) << name;
    EXPECT_EQ(ReadLogNumber("0.30000000000000004"), 0.30000000000000004) << name;
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// Numbers without blanks and "+" are converted where they stand, the others
// from a copy without them: both must give the same value.
TEST(ReadLogNumber, BlanksAndPlusSignsChangeNoValueOnRandomNumbers) {
  std::mt19937 rng(20260314);
  auto below = [&rng](unsigned n) { return static_cast<unsigned>(rng() % n); };
  auto digits = [&](unsigned count) {
    std::string d;
    for (unsigned i = 0; i < count; ++i) d += static_cast<char>('0' + below(10));
    return d;
  };
  for (int round = 0; round < 3000; ++round) {
    std::string number = below(4) == 0 ? "-" : "";
    number += digits(1 + below(25));
    if (below(2)) number += "." + digits(below(20));
    if (below(3) == 0) number += std::string(below(2) ? "e-" : "E") + digits(1 + below(3));
    std::size_t read = 0;
    const double value = ReadLogNumber(number, read);
    ASSERT_EQ(read, number.size()) << number;
    std::string spaced = number;
    spaced.insert(below(static_cast<unsigned>(number.size()) + 1), below(2) ? " " : "\t");
    ASSERT_EQ(ReadLogNumber(spaced), value) << number << " / " << spaced;
    if (number[0] != '-') ASSERT_EQ(ReadLogNumber("+" + number), value) << number;
  }
}

// A text read whole holds nothing but a number: no letter of the log's words.
TEST(ReadLogNumber, ATextReadWholeHoldsOnlyANumberOnRandomTexts) {
  std::mt19937 rng(20260315);
  const std::string alphabet = "0123456789.+-eE \tWMODKx";
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (unsigned i = rng() % 8; i > 0; --i) text += alphabet[rng() % alphabet.size()];
    std::size_t read = 0;
    const double value = ReadLogNumber(text, read);
    ASSERT_LE(read, text.size()) << text;
    ASSERT_EQ(value, ReadLogNumber(text)) << text;
    if (read == text.size()) ASSERT_EQ(text.find_first_not_of("0123456789.+-eE \t"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace vantrel
