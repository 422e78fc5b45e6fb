// Seeded random checks of the log reader's fast paths against plain readings.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "decode/hex_bytes.h"
#include "sources/log_number.h"
#include "sources/log_reader.h"
#include "sources/text_file.h"

namespace vantrel {
namespace {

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
    if (number[0] != '-') {
      ASSERT_EQ(ReadLogNumber("+" + number), value) << number;
    }
  }
}

// Eight digits are read at once where they can be: the numbers must be those
// the C library reads, exactly rounded.
TEST(ReadLogNumber, EqualsStrtodOnRandomNumbers) {
  std::mt19937 rng(20260317);
  auto below = [&rng](unsigned n) { return static_cast<unsigned>(rng() % n); };
  for (int round = 0; round < 5000; ++round) {
    std::string number = below(4) == 0 ? "-" : "";
    for (unsigned i = below(26); i > 0; --i) number += static_cast<char>('0' + below(10));
    number += ".";
    for (unsigned i = 1 + below(25); i > 0; --i) number += static_cast<char>('0' + below(10));
    if (below(3) == 0) number += "e" + std::to_string(static_cast<int>(below(60)) - 30);
    ASSERT_EQ(ReadLogNumber(number), std::strtod(number.c_str(), nullptr)) << number;
  }
}

// The fast reading of plain numbers gives ReadLogNumber's value to the bit,
// and only for texts that ReadLogNumber reads whole.
TEST(ReadPlainLogNumber, EqualsReadLogNumberOnRandomTexts) {
  std::mt19937 rng(20261213);
  auto below = [&rng](unsigned n) { return static_cast<unsigned>(rng() % n); };
  auto digits = [&](unsigned count) {
    std::string d;
    for (unsigned i = 0; i < count; ++i) d += static_cast<char>('0' + (below(3) ? below(10) : 0));
    return d;
  };
  std::vector<std::string> texts = {"-0",
                                    "0.000",
                                    "-0.00000000000000000",
                                    "inf",
                                    "-inf",
                                    "nan",
                                    "infinity",
                                    "-nan",
                                    "1e5",
                                    "1234567890123456e-999",
                                    "1e999999",
                                    "-",
                                    ".",
                                    "",
                                    "-.5",
                                    "5.",
                                    "0x10",
                                    "1.5e",
                                    "+1",
                                    " 1",
                                    "12345678901234567890123"};
  for (int round = 0; round < 30000; ++round) {
    std::string text = below(3) == 0 ? "-" : "";
    text += digits(below(12));
    if (below(3)) text += "." + digits(below(20));
    if (below(6) == 0) text += std::string(below(2) ? "e" : "E") + (below(2) ? "-" : "") + digits(1 + below(3));
    if (below(8) == 0) text.insert(below(static_cast<unsigned>(text.size()) + 1), 1, " +-.eEinfa,"[below(11)]);
    texts.push_back(text);
  }
  int read = 0;
  for (const std::string& text : texts) {
    double fast = 42;
    std::size_t whole = 0;
    const double value = ReadLogNumber(text, whole);
    if (!ReadPlainLogNumber(text, fast)) {
      ASSERT_EQ(fast, 42) << text;
      continue;
    }
    ++read;
    ASSERT_EQ(whole, text.size()) << text;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(value)) << text;
  }
  EXPECT_GT(read, 15000);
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
    if (read == text.size()) {
      ASSERT_EQ(text.find_first_not_of("0123456789.+-eE \t"), std::string::npos) << text;
    }
  }
}

// HexPairBytes reads sixteen characters at a time where it can; it must read
// what HexPairByte reads pair by pair, also around characters of no digit.
// HexTextBytes adds an odd last character as HexSingleByte reads it, and says
// whether every character was a digit.
TEST(HexPairBytes, EqualsHexPairByteOnRandomTexts) {
  std::mt19937 rng(20260316);
  const std::string digits = "0123456789abcdefABCDEF";
  for (int round = 0; round < 3000; ++round) {
    std::string hex(rng() % 70, ' ');
    for (char& c : hex) c = rng() % 50 ? digits[rng() % digits.size()] : static_cast<char>(rng() % 256);
    std::vector<std::uint8_t> got(hex.size() / 2 + 1, 0x5A);
    HexPairBytes(hex, got.data());
    for (std::size_t k = 0; k < hex.size() / 2; ++k) ASSERT_EQ(got[k], HexPairByte(hex[2 * k], hex[2 * k + 1])) << hex;
    ASSERT_EQ(got[hex.size() / 2], 0x5A) << "written past the pairs: " << hex;

    std::vector<std::uint8_t> whole((hex.size() + 1) / 2 + 1, 0x5A);
    const bool allHex = HexTextBytes(hex, whole.data());
    ASSERT_TRUE(std::equal(got.begin(), got.begin() + hex.size() / 2, whole.begin())) << hex;
    if (hex.size() % 2) {
      ASSERT_EQ(whole[hex.size() / 2], HexSingleByte(hex.back())) << hex;
    }
    ASSERT_EQ(whole[(hex.size() + 1) / 2], 0x5A) << "written past the text: " << hex;
    ASSERT_EQ(allHex, hex.find_first_not_of(digits) == std::string::npos) << hex;
  }
  // Every byte value at every place of a text of digits read many at a time.
  std::string hex(64, ' ');
  for (std::size_t i = 0; i < hex.size(); ++i) hex[i] = digits[i % digits.size()];
  for (int c = 0; c < 256; ++c) {
    for (std::size_t at = 0; at < hex.size(); ++at) {
      std::string text = hex;
      text[at] = static_cast<char>(c);
      std::uint8_t got[32];
      const bool allHex = HexPairBytes(text, got);
      for (std::size_t k = 0; k < 32; ++k)
        ASSERT_EQ(got[k], HexPairByte(text[2 * k], text[2 * k + 1])) << c << " at " << at;
      ASSERT_EQ(allHex, text.find_first_not_of(digits) == std::string::npos) << c << " at " << at;
    }
  }
}

}  // namespace
}  // namespace vantrel
