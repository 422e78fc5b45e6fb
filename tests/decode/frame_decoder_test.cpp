/*
 * Tests DecodeFrame, PreparePayload and DecodeRealtimeBlock on built frames. Fixture puts a frame
 * into the session's decode context and calls DecodeFrame. For headers outside 0x80..0xBF,
 * DecodeFrame returns false and the session stays as it was. For headers inside that range, the
 * low six bits give the frame type and one real-time record is added. Bytes 1..55 hold the 440-bit
 * block and bytes 56..255 the payload, and slots are checked against Expected, which reads kLayout
 * and the bit text instead of the decoder's table.
 */
#include "decode/frame_decoder.h"

#include <gtest/gtest.h>

#include <random>

#include "cli/headless_host.h"
#include "decode/bit_text.h"
#include "decode/curves.h"
#include "presented_session.h"
#include "test_support.h"

namespace vantrel {
namespace {

using test::Frame;
using test::MakeFrame;
using test::SetBlockBits;

struct Fixture {
  HeadlessHost host;
  test::PresentedSession session{host};
  bool Decode(const Frame& f, const ProgressStep& progress = {}) {
    session.decode.frameBytes = f;
    return DecodeFrame(session, progress);
  }
};

TEST(DecodeFrame, PassesOverFramesOfOtherHeadersUnchanged) {
  // These headers lie just outside and far outside 0x80..0xBF, the range the other tests decode.
  for (std::uint8_t header : {0x00, 0x3F, 0x40, 0x7F, 0xC0, 0xFF}) {
    Fixture fx;
    Frame f = MakeFrame(header);
    // A printable payload byte, set so the test can show that fitterText is not refreshed for a
    // skipped frame.
    f[100] = 'A';
    fx.session.decode.fitterText = "before";
    fx.session.decode.frameType = 5;
    EXPECT_FALSE(fx.Decode(f));
    EXPECT_EQ(fx.session.store.frameCount(), 0);
    EXPECT_EQ(fx.session.decode.fitterText, "before");
    EXPECT_EQ(fx.session.decode.frameType, 5);
    EXPECT_TRUE(fx.session.decode.bitBuffer.empty());
  }
}

TEST(DecodeFrame, ReadsFrameTypeAndAddsRecordForAnyType) {
  Fixture fx;
  EXPECT_TRUE(fx.Decode(MakeFrame(0x8B)));
  // 0x8B keeps its low six bits, 0x0B = 11, and 0xBF gives 63.
  EXPECT_EQ(fx.session.decode.frameType, 11);
  EXPECT_TRUE(fx.Decode(MakeFrame(0xBF)));
  EXPECT_EQ(fx.session.decode.frameType, 63);
  EXPECT_EQ(fx.session.store.frameCount(), 2);
  // Slots 58 and 59 are not filled from the block and stay 0.
  EXPECT_EQ(fx.session.store.Record(2).values[58], 0);
  EXPECT_EQ(fx.session.store.Record(2).values[59], 0);
}

// The progress step runs after the record is stored, with its values and the frame's time text
// already in place.
TEST(DecodeFrame, ProgressRunsOnceTheRecordIsComplete) {
  Fixture fx;
  Frame f = MakeFrame(0x80);
  f[1] = 0x12;  // slot 0 high byte
  fx.session.decode.frameTimeText = "2026-03-14 12:00:00";
  int calls = 0;
  fx.Decode(f, [&] {
    ++calls;
    EXPECT_EQ(fx.session.store.frameCount(), 1);
    EXPECT_EQ(fx.session.store.Record(1).values[0], 0x1200);  // window events see a whole record
    EXPECT_EQ(fx.session.store.Record(1).time, "2026-03-14 12:00:00");
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(fx.session.store.Record(1).values[0], 0x1200);
  EXPECT_EQ(fx.session.decode.bitBuffer.size(), 440u);  // the real-time bits of the frame
}

TEST(PreparePayload, KeepsPrintableBytesAndAllBits) {
  DecodeContext store;
  store.frameBytes.fill(0);
  PreparePayload(store);
  EXPECT_EQ(store.fitterText, "");
  EXPECT_EQ(store.bitBuffer.ToText(), std::string(1600, '0'));

  // Bytes 56..255 are the payload, so filling them with 'A' yields 200 characters of fitter text.
  for (int i = 56; i < 256; ++i) store.frameBytes[i] = 0x41;
  PreparePayload(store);
  EXPECT_EQ(store.fitterText, std::string(200, 'A'));

  // Only payload bytes 20..126 count as text, so 19, 127 and zeros are dropped. bitBuffer keeps
  // every payload bit, so bits 8..15 read byte 57, which is 20.
  store.frameBytes.fill(0);
  store.frameBytes[55] = 'X';  // real-time block, not payload
  store.frameBytes[56] = 19;
  store.frameBytes[57] = 20;
  store.frameBytes[58] = 126;
  store.frameBytes[59] = 127;
  store.frameBytes[255] = 'z';
  PreparePayload(store);
  EXPECT_EQ(store.fitterText, std::string("\x14~z"));
  EXPECT_EQ(store.bitBuffer.Read(8, 8), 20u);
}

// Field positions of the real-time block as the frame layout lists them,
// independent of the decoder's own table: slot, first bit, width.
struct Layout {
  int slot, bit, width;
};
// The fields follow each other without gaps. Each first bit is the previous first bit plus its
// width, running from bit 1 (the top bit of byte 1) to slot 57 at bit 440. The index equals the
// slot.
constexpr Layout kLayout[] = {
    {0, 1, 16},    {1, 17, 16},   {2, 33, 16},   {3, 49, 16},   {4, 65, 16},   {5, 81, 16},   {6, 97, 16},
    {7, 113, 16},  {8, 129, 8},   {9, 137, 8},   {10, 145, 8},  {11, 153, 8},  {12, 161, 8},  {13, 169, 8},
    {14, 177, 8},  {15, 185, 8},  {16, 193, 10}, {17, 203, 10}, {18, 213, 10}, {19, 223, 10}, {20, 233, 10},
    {21, 243, 10}, {22, 253, 10}, {23, 263, 10}, {24, 273, 10}, {25, 283, 10}, {26, 293, 8},  {27, 301, 8},
    {28, 309, 8},  {29, 317, 8},  {30, 325, 8},  {31, 333, 8},  {32, 341, 8},  {33, 349, 8},  {34, 357, 8},
    {35, 365, 8},  {36, 373, 8},  {37, 381, 8},  {38, 389, 1},  {39, 390, 1},  {40, 391, 1},  {41, 392, 1},
    {42, 393, 24}, {43, 417, 6},  {44, 423, 5},  {45, 428, 1},  {46, 429, 1},  {47, 430, 1},  {48, 431, 1},
    {49, 432, 1},  {50, 433, 1},  {51, 434, 1},  {52, 435, 1},  {53, 436, 1},  {54, 437, 1},  {55, 438, 1},
    {56, 439, 1},  {57, 440, 1},
};

// Gives the value a slot must hold for its raw bits. Slots 8..11 use the signed rule, 16..18 lux,
// 32..33 power, 34 PA and 36..37 antenna, and all others the raw value. For example, slot 19 with
// raw 1023 gives 158.239 - 212.0679 = -53.8289.
double Expected(int slot, const std::string& bits) {
  const double x = BitsToUnsigned(bits);
  switch (slot) {
    case 8:
    case 9:
    case 10:
    case 11:
      return BitsToSigned8(bits);
    case 16:
    case 17:
    case 18:
      return LuxFromRaw(x);
    case 19:
      return 158.239 - 0.2073 * x;
    case 20:
      return 159.227 - 0.2083 * x;
    case 21:
      return 158.656 - 0.2076 * x;
    case 22:
      return 159.045 - 0.2087 * x;
    case 23:
      return 4 * x;
    case 25:
      return 6 * x;
    case 28:
      return 193.672 - 0.857 * x;
    case 29:
    case 30:
      return 0.636 * x;
    case 31:
      return 1.272 * x;
    case 32:
    case 33:
      return 0.005 * std::pow(x, 2.0629);
    case 34:
      return PaTempFromRaw(x);
    case 35:
      return 0.5496 * x + 2.5435;
    case 36:
    case 37:
      return AntennaTempFromRaw(x);
    default:
      return x;
  }
}

// The fixed seed gives the same 50 frames on every run. EXPECT_EQ compares doubles exactly, so
// each curve must match Expected to the bit.
TEST(DecodeRealtimeBlock, MatchesTheBitTextReadingOfRandomFrames) {
  std::mt19937 rng(42);
  for (int round = 0; round < 50; ++round) {
    Fixture fx;
    Frame f = MakeFrame(0x80);
    for (int i = 1; i < 256; ++i) f[i] = static_cast<std::uint8_t>(rng());
    ASSERT_TRUE(fx.Decode(f));
    std::string block;
    // The block text comes from bytes 1..55 only, so substr(bit - 1, width) picks out each field.
    for (int i = 1; i <= 55; ++i) block += ByteToBits(f[i]);
    const RealtimeRecord& r = fx.session.store.Record(1);
    for (const Layout& l : kLayout)
      EXPECT_EQ(r.values[l.slot], Expected(l.slot, block.substr(l.bit - 1, l.width))) << "slot " << l.slot;
  }
}

TEST(DecodeRealtimeBlock, EdgeValues) {
  struct Case {
    int slot;
    std::uint32_t raw;
    double value;
  };
  const Case cases[] = {
      {8, 0x7F, -128},
      {8, 0xFF, 0},
      {8, 0x7E, 126},
      {11, 200, -55},
      {16, 0, 0},
      {36, 0, 183.899609267},
      {19, 1023, 158.239 - 0.2073 * 1023},
      {42, 0xABCDEF, 0xABCDEF},
      {57, 1, 1},
      {44, 31, 31},
  };
  for (const Case& c : cases) {
    Fixture fx;
    Frame f = MakeFrame(0x80);
    // kLayout is indexed by slot, so this finds the field's first bit and width.
    const Layout& l = kLayout[c.slot];
    SetBlockBits(f, l.bit, l.width, c.raw);
    fx.Decode(f);
    EXPECT_DOUBLE_EQ(fx.session.store.Record(1).values[c.slot], c.value) << "slot " << c.slot;
  }
}

}  // namespace
}  // namespace vantrel
