/*
 * Tests the helpers that turn bytes into bit or hex strings and bit strings into numbers, and
 * reads from BitSeq. Bit strings put the most significant bit first. Malformed input throws
 * VantrelError with kErrInvalidArgument, which ErrorNumberOf turns into a number.
 */
#include "decode/bit_text.h"

#include <gtest/gtest.h>

#include "state/bit_seq.h"
#include "state/errors.h"

namespace vantrel {
namespace {

// Returns 0 when f throws nothing; exceptions other than VantrelError pass through.
int ErrorNumberOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const VantrelError& e) {
    return e.number();
  }
  return 0;
}

TEST(BitText, ByteToBitsAndHex) {
  EXPECT_EQ(ByteToBits(0x00), "00000000");
  EXPECT_EQ(ByteToBits(0x8B), "10001011");
  EXPECT_EQ(ByteToBits(0xFF), "11111111");
  EXPECT_EQ(ByteToHex(0x0A), "0A");
  EXPECT_EQ(ByteToHex(0xF3), "F3");
}

TEST(BitText, BitsToUnsigned) {
  EXPECT_EQ(BitsToUnsigned(""), 0);
  EXPECT_EQ(BitsToUnsigned("1011"), 11);
  EXPECT_EQ(BitsToUnsigned(std::string(39, '0') + "1"), 1);  // zeros beyond bit 31 are accepted
  // The result is a 32-bit signed int, so a set bit 31 reads as INT32_MIN, and a one beyond bit 31
  // throws.
  EXPECT_EQ(BitsToUnsigned("1" + std::string(31, '0')), INT32_MIN);
  EXPECT_EQ(ErrorNumberOf([] { BitsToUnsigned("102"); }), kErrInvalidArgument);
  EXPECT_EQ(ErrorNumberOf([] { BitsToUnsigned("1" + std::string(32, '0')); }), kErrInvalidArgument);
  EXPECT_EQ(ErrorNumberOf([] { BitWeight(32); }), kErrInvalidArgument);
  EXPECT_EQ(BitWeight(30), 1 << 30);
}

TEST(BitText, SignedRules) {
  struct Case {
    const char* bits;
    int s8;
  };
  // Signed rule: a value below 127 is kept and any other has 255 subtracted, so 11001000 = 200
  // gives -55. Signed8 applies the same rule to a number.
  for (const Case& c : {Case{"01111110", 126}, Case{"01111111", -128}, Case{"11001000", -55}, Case{"11111111", 0}}) {
    EXPECT_EQ(BitsToSigned8(c.bits), c.s8) << c.bits;
    EXPECT_EQ(Signed8(static_cast<std::uint32_t>(BitsToUnsigned(c.bits))), c.s8) << c.bits;
  }
  EXPECT_EQ(BitsToSigned16("111111111111"), 4095);
  EXPECT_EQ(BitsToSigned16("0111111111111110"), 32766);
  EXPECT_EQ(BitsToSigned16("0111111111111111"), -32768);
  EXPECT_EQ(BitsToSigned16("1111111111111110"), -1);
}

// The prefixes 0x and &h are skipped and letters may be lower case. Reading stops at the first
// non-hex character, so "7z" gives 7, while "zz" and "" give 0.
TEST(BitText, HexToLong) {
  EXPECT_EQ(HexToLong("0x1F"), 31);
  EXPECT_EQ(HexToLong("&h1f"), 31);
  EXPECT_EQ(HexToLong("1F"), 31);
  EXPECT_EQ(HexToLong("zz"), 0);
  EXPECT_EQ(HexToLong("7z"), 7);
  EXPECT_EQ(HexToLong(""), 0);
  EXPECT_EQ(HexToLong("F"), 15);
}

TEST(BitSeq, ReadsFieldsAcrossBytesAndPastTheEnd) {
  const BitSeq seq = BitSeq::FromText("1011001110001111");
  EXPECT_EQ(seq.Read(0, 4), 0b1011u);
  // Read takes a 0-based start and a width, so this reads bits 3..9 of the text, 1001110.
  EXPECT_EQ(seq.Read(3, 7), 0b1001110u);
  EXPECT_EQ(seq.Read(13, 10), 0b111u);  // only three bits are there
  EXPECT_EQ(seq.Read(16, 8), 0u);
  // Append joins sequences whose lengths are not multiples of eight, and reads may span the join.
  BitSeq odd = BitSeq::FromText("101");
  odd.Append(BitSeq::FromText("11110000"));
  EXPECT_EQ(odd.ToText(), "10111110000");
  EXPECT_EQ(odd.Read(1, 10), BitsToUnsigned("0111110000") + 0u);
  EXPECT_EQ(ErrorNumberOf([] { BitSeq::FromText("0120"); }), kErrInvalidArgument);
}

}  // namespace
}  // namespace vantrel
