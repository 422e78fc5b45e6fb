/*
 * Checks the two number readers of the log: ReadLogNumber reads the number at the start of a text
 * leniently, and ReadPlainLogNumber reads only the log's usual plain forms. Where the plain reader
 * accepts a text, its value must equal the lenient reader's. A third test confirms that the
 * decimal point stays a point under locales that write a comma.
 */
#include "sources/log_number.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace vantrel {
namespace {

// The cases trace the rules: blanks, tabs and newlines inside a number are dropped ("1\t0\n0"
// gives 100), an "e" or "e+" without digits is ignored, reading stops at a second point or a
// comma, and no digits or an overflowing "1e400" give 0.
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
  // "-0" is read as positive zero.
  EXPECT_FALSE(std::signbit(ReadLogNumber("-0")));
}

// Leading or trailing blanks, a plus sign, words and a second point are refused.
TEST(ReadPlainLogNumber, ReadsTheLogsUsualFormsAndLeavesTheOthers) {
  struct Case {
    const char* text;
    bool read;
  } cases[] = {
      {"4656", true},
      {"-12.5", true},
      {"3.168143227939151", true},
      {"14.165500000000009", true},
      {"-0", true},
      {"0.25e1", false},
      {"1.5e-2", false},
      {"-1234567890.12345e-3", true},
      {" 1", false},
      {"+1", false},
      {"1 ", false},
      {"OK", false},
      {"", false},
      {"-", false},
      {"2.5.3", false},
      {"-infinity-and-more", false},
      {"00000000000000000000", false},
  };
  for (const Case& c : cases) {
    double value = -1;
    EXPECT_EQ(ReadPlainLogNumber(c.text, value), c.read) << c.text;
    if (c.read) {
      // The values are compared exactly.
      EXPECT_EQ(value, ReadLogNumber(c.text)) << c.text;
    }
  }
  double zero = -1;
  ASSERT_TRUE(ReadPlainLogNumber("-0.0", zero));
  EXPECT_FALSE(std::signbit(zero));
}

TEST(ReadLogNumber, DecimalPointWhateverTheLocale) {
  // The current name is copied into a string before any other setlocale call, so that it can be
  // restored at the end.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* name : {"de_DE.UTF-8", "de_DE", "fr_FR.UTF-8"}) {
    // Locales that are not installed are skipped.
    if (!std::setlocale(LC_NUMERIC, name)) continue;
    EXPECT_EQ(ReadLogNumber("1.5"), 1.5) << name;
    EXPECT_EQ(ReadLogNumber("1,5"), 1) << name;
    EXPECT_EQ(ReadLogNumber("0.30000000000000004"), 0.30000000000000004) << name;
  }
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace vantrel
