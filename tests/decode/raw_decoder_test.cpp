/*
 * Checks the raw realtime decoder field by field and the assembly of raw payload frames into WOD
 * and HRD sets. DecodeRaw puts a frame into a fresh DecodeContext and returns the record that
 * DecodeRawRealtimeBlock fills. RawFixture feeds typed frames through AssembleRawPayload into a
 * PresentedSession, and the payload tests then read that session's store and view.
 */
#include "decode/raw_decoder.h"

#include <gtest/gtest.h>

#include "cli/headless_host.h"
#include "presented_session.h"
#include "test_support.h"

namespace vantrel {
namespace {

using test::Frame;
using test::MakeFrame;
using test::SetBlockBits;

RealtimeRecord DecodeRaw(const Frame& f) {
  DecodeContext context;
  context.frameBytes = f;
  RealtimeRecord r;
  DecodeRawRealtimeBlock(context, r);
  return r;
}

TEST(RawRealtimeBlock, FieldsAsIntegers) {
  struct Case {
    int firstBit, width;
    std::uint32_t raw;
    int slot;
    double value;
  };
  // Each case writes raw into width bits starting at firstBit and expects value in slot. Slot 13
  // is the odd one: it reads 127 as -128 and 255 as 0.
  const Case cases[] = {
      {1, 1, 1, 0, 1},         {2, 10, 1023, 1, 1023},
      {112, 10, 517, 12, 517}, {122, 8, 127, 13, -128},
      {122, 8, 255, 13, 0},    {214, 12, 4095, 28, 4095},
      {306, 8, 200, 39, 200},  {317, 12, 4095, 41, 4095},
      {314, 3, 7, 40, 7},      {353, 1, 1, 58, 1},
      {354, 1, 1, 59, 1},      {355, 3, 5, 42, 5},
      {359, 2, 3, 44, 3},      {405, 24, 0xABCDEF, 51, 0xABCDEF},
      {435, 5, 31, 53, 31},    {440, 1, 1, 54, 1},
  };
  for (const Case& c : cases) {
    // Each case uses a fresh frame, so only one field differs from the empty frame.
    Frame f = MakeFrame(0x40);
    SetBlockBits(f, c.firstBit, c.width, c.raw);
    EXPECT_EQ(DecodeRaw(f).values[c.slot], c.value) << "slot " << c.slot;
  }
}

TEST(RawRealtimeBlock, MagnitudeAndUnreadBits) {
  Frame f = MakeFrame(0x40);
  SetBlockBits(f, 317, 12, 3);
  SetBlockBits(f, 329, 12, 4);
  SetBlockBits(f, 341, 12, 12);
  const RealtimeRecord r = DecodeRaw(f);
  // Slot 57 is derived from the three 12-bit fields 3, 4 and 12: the square root of 9 + 16 + 144
  // is 13.
  EXPECT_EQ(r.values[57], 13);
  Frame g = MakeFrame(0x40);
  // All twenty bits from 385 are set, yet every slot stays zero, so no slot reads them.
  SetBlockBits(g, 385, 20, 0xFFFFF);
  const RealtimeRecord zero = DecodeRaw(g);
  for (double v : zero.values) EXPECT_EQ(v, 0);
}

// host is declared before session, so it already exists when session is built with it.
struct RawFixture {
  HeadlessHost host;
  test::PresentedSession session{host};
  void Feed(int type, std::uint8_t fill) {
    Frame f = MakeFrame(static_cast<std::uint8_t>(0x40 | type));
    std::fill(f.begin() + 56, f.end(), fill);
    session.decode.frameBytes = f;
    session.decode.frameType = static_cast<std::int16_t>(type);
    AssembleRawPayload(session);
  }
};

TEST(RawPayload, SetsCompleteWhenTheNextCycleBegins) {
  RawFixture fx;
  fx.Feed(0, 0x00);  // completes a set of the reset's zeros at once
  EXPECT_EQ(fx.session.store.wodCount(), 1);
  for (int t = 1; t <= 11; ++t) fx.Feed(t, 0x01);
  fx.Feed(0, 0x00);
  const WodSet& set = fx.session.store.Wod(2);
  EXPECT_EQ(set.time, "");
  EXPECT_EQ(set.samples[0][0], 0);      // chunk 0 was reset: no temperature formula for raw 0 either
  EXPECT_EQ(set.samples[0][9], 0x010);  // sample 10 starts at chunk 1, bit 56: 00000001 0000
  EXPECT_EQ(fx.session.view.wodSetPosition, "1/2");

  // A marker value: if HRD assembly wrote this position, the check further down would fail.
  fx.session.view.hrdSetPosition = "unchanged";
  fx.Feed(12, 0xFF);
  fx.Feed(12, 0x00);
  EXPECT_EQ(fx.session.store.hrdCount(), 2);
  EXPECT_EQ(fx.session.store.Hrd(2).samples[0][0], 1023);  // no lux curve
  EXPECT_EQ(fx.session.view.hrdSetPosition, "unchanged");
  EXPECT_EQ(fx.host.pumps, 0);
}

TEST(RawPayload, FitterMessagesAsHex) {
  RawFixture fx;
  fx.session.decode.fitterText = "kept";
  fx.Feed(13, 0x41);
  fx.Feed(23, 0x41);
  std::string hex;
  // The two hundred bytes of 0x41 are expected as hex pairs.
  for (int i = 0; i < 200; ++i) hex += "41";
  EXPECT_EQ(fx.session.view.fitterMessages.text(), "FM1: " + hex + "\r\n\r\n");
  EXPECT_EQ(fx.session.decode.fitterText, "kept");
}

}  // namespace
}  // namespace vantrel
