#include "state/bit_seq.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vantrel {
namespace {

// A field read from the "0"/"1" text, bit by bit: the bits that are there
// from pos on, at most width of them.
std::uint32_t ReadFromText(const std::string& text, std::size_t pos, unsigned width) {
  std::uint32_t value = 0;
  for (std::size_t i = pos; i < pos + width && i < text.size(); ++i) value = value << 1 | (text[i] == '1');
  return value;
}

// Read and ReadEvery read word-wise where they can; they must read what the
// bits say, also near and past the end and for lengths of odd bits.
TEST(BitSeq, WordWiseReadsEqualBitwiseReadsOnRandomBits) {
  std::mt19937 rng(20260313);
  auto below = [&rng](unsigned n) { return static_cast<unsigned>(rng() % n); };
  for (int round = 0; round < 2000; ++round) {
    BitSeq seq;
    const unsigned bits = below(700);
    for (unsigned i = 0; i < bits; ++i) seq.AppendBits(below(2), 1);
    const std::size_t pos = below(bits + 40);
    const std::size_t step = below(200);
    const unsigned width = below(33);
    std::vector<std::uint32_t> every(below(30));
    seq.ReadEvery(pos, step, width, every);
    const std::string text = seq.ToText();
    for (std::size_t i = 0; i < every.size(); ++i) {
      const std::uint32_t expected = ReadFromText(text, pos + i * step, width);
      ASSERT_EQ(seq.Read(pos + i * step, width), expected)
          << "bits " << bits << " pos " << pos + i * step << " width " << width;
      ASSERT_EQ(every[i], expected) << "bits " << bits << " pos " << pos << " step " << step << " width " << width
                                    << " field " << i;
    }
  }
}

}  // namespace
}  // namespace vantrel
