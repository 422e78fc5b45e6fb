#include "decode/payload_assembler.h"

#include <gtest/gtest.h>

#include <map>

#include "cli/headless_host.h"
#include "decode/curves.h"
#include "decode/frame_decoder.h"
#include "presented_session.h"
#include "state/errors.h"
#include "test_support.h"

namespace vantrel {
namespace {

using test::Frame;
using test::MakeFrame;

// Payloads of one whole WOD cycle (types 0..11) or HRD cycle (12, 16, 20),
// with fields set at positions of the joined bit text.
struct Cycle {
  explicit Cycle(int chunks) : payloads(chunks) {}
  void Set(int joinedPos, int width, std::uint32_t value) {
    for (int i = 0; i < width; ++i) {
      const int p = joinedPos + i;
      const bool one = (value >> (width - 1 - i)) & 1u;
      std::uint8_t& byte = payloads[p / 1600][(p % 1600) / 8];
      const std::uint8_t mask = static_cast<std::uint8_t>(0x80u >> (p % 8));
      byte = one ? (byte | mask) : (byte & ~mask);
    }
  }
  std::vector<std::array<std::uint8_t, 200>> payloads;
};

struct Fixture {
  explicit Fixture(int setCapacity = kMaxSets) : session(host, setCapacity) {}
  HeadlessHost host;
  test::PresentedSession session;
  void Feed(int type, const std::array<std::uint8_t, 200>& payload, const std::string& time = "") {
    Frame f = MakeFrame(static_cast<std::uint8_t>(0x80 | type));
    std::copy(payload.begin(), payload.end(), f.begin() + 56);
    session.decode.frameBytes = f;
    session.decode.frameTimeText = time;
    DecodeFrame(session, {});
  }
  void FeedText(int type, const std::string& text) {
    std::array<std::uint8_t, 200> payload{};
    std::copy(text.begin(), text.end(), payload.begin());
    Feed(type, payload);
  }
};

TEST(AssemblePayload, CompletesWodSetFromTypes0To11) {
  Fixture fx;
  Cycle c(12);
  c.Set(0, 12, 1);                     // sample 1, MSE temp BC raw 1
  c.Set(184 + 0, 12, 4095);            // sample 2, channel 0 raw 4095
  c.Set(184 + 12, 12, 0);              // sample 2, channel 1 raw 0 stays 0
  c.Set(184 * 8 + 48, 10, 1023);       // sample 9 straddles the first chunk boundary
  c.Set(184 * 103 + 168, 16, 0xBEEF);  // sample 104, total system current
  c.Set(19136, 32, 0xFFFFFFFF);        // the 64 bits after sample 104 are not read
  c.Set(19168, 32, 0xFFFFFFFF);
  for (int t = 0; t <= 11; ++t) fx.Feed(t, c.payloads[t], "2026-03-14 10:00:" + std::to_string(10 + t));
  const TelemetryStore& s = fx.session.store;
  ASSERT_EQ(s.wodCount(), 1);
  // The set keeps the integers and reads them through the channels' curves,
  // to the same doubles as the expressions of the curves.
  const OrbitSetView<const double> set = SetOf(s, kWod, 1);
  EXPECT_EQ(*set.time, "2026-03-14 10:00:21");
  EXPECT_EQ(set.channel[0][0], -0.024 * 1 + 75.244);
  EXPECT_NEAR(set.channel[0][0], 75.22, 1e-9);
  EXPECT_EQ(set.channel[0][1], -0.024 * 4095 + 75.244);
  EXPECT_NEAR(set.channel[0][1], -23.036, 1e-9);
  EXPECT_EQ(set.channel[1][1], 0);
  EXPECT_EQ(set.channel[1][0], 0);  // raw 0 is kept as 0, not 74.75
  EXPECT_EQ(set.channel[4][8], 1023);
  EXPECT_EQ(set.channel[13][103], 0xBEEF);
  EXPECT_EQ(s.Wod(1).samples[0][1], 4095);
  EXPECT_EQ(fx.session.view.wodSetPosition, "1/1");
  EXPECT_EQ(s.frameCount(), 12);
}

TEST(AssemblePayload, TypeZeroClearsPiecesThatDoNotArrive) {
  Fixture fx;
  std::array<std::uint8_t, 200> ones;
  ones.fill(0xFF);
  for (int t = 0; t <= 11; ++t) fx.Feed(t, ones);
  fx.Feed(0, ones);
  fx.Feed(11, ones);  // types 1..10 missing: bits 1600..17599 are the reset's zeros
  const WodSet& second = fx.session.store.Wod(2);
  for (int s = 10; s <= 95; ++s)
    for (int ch = 0; ch < kWodChannels; ++ch) ASSERT_EQ(second.samples[ch][s - 1], 0) << s << " " << ch;
  EXPECT_NE(second.samples[0][8], 0);  // sample 9 begins in chunk 0
  EXPECT_NE(fx.session.store.Wod(1).samples[5][50], 0);
  EXPECT_EQ(fx.session.view.wodSetPosition, "1/2");
}

TEST(AssemblePayload, CompletesHrdSetWithoutLettingEventsRun) {
  Fixture fx;
  Cycle c(3);
  c.Set(0, 10, 0);                  // sample 1 sun +X raw 0 -> 0 lux
  c.Set(10, 10, 512);               // sample 1 sun +Y
  c.Set(59 * 80 + 65, 15, 0x7FFF);  // sample 60 battery voltage
  fx.Feed(12, c.payloads[0]);
  // type 16 missing: samples 21..40 are zeros
  fx.Feed(20, c.payloads[2], "2026-03-14 12:00:00");
  EXPECT_EQ(fx.host.pumps, 0);  // the reader's progress step pumps, once the frame is whole
  EXPECT_EQ(fx.session.store.hrdCount(), 1);
  EXPECT_EQ(fx.session.view.hrdSetPosition, "1/1");
  const OrbitSetView<const double> set = SetOf(fx.session.store, kHrd, 1);
  EXPECT_EQ(*set.time, "2026-03-14 12:00:00");
  EXPECT_EQ(set.channel[0][0], 0);
  EXPECT_EQ(set.channel[1][0], LuxFromRaw(512));
  EXPECT_EQ(set.channel[6][59], 0x7FFF);
  for (int s = 21; s <= 40; ++s)
    for (int ch = 0; ch < kHrdChannels; ++ch) EXPECT_EQ(set.channel[ch][s - 1], 0);
}

TEST(AssemblePayload, FitterMessages) {
  Fixture fx;
  fx.FeedText(13, "Hello");
  fx.FeedText(22, "Hello");
  fx.FeedText(14, "");    // empty text: nothing
  fx.FeedText(23, "No");  // type 23 carries nothing
  fx.FeedText(63, "No");
  fx.FeedText(17, "Hello");
  EXPECT_EQ(fx.session.view.fitterMessages.text(), "FM1: Hello\r\n\r\nFM8: Hello\r\n\r\nFM4: Hello\r\n\r\n");
}

TEST(AssemblePayload, MessagePrefixOfEveryFrameType) {
  const std::map<int, std::string_view> messages = {{13, "FM1: "}, {14, "FM2: "}, {15, "FM3: "}, {17, "FM4: "},
                                                    {18, "FM5: "}, {19, "FM6: "}, {21, "FM7: "}, {22, "FM8: "}};
  for (int type = -1; type <= 64; ++type) {
    const auto it = messages.find(type);
    EXPECT_EQ(FitterPrefix(type), it == messages.end() ? "" : it->second) << type;
    EXPECT_EQ(IsMessageFrameType(type), it != messages.end()) << type;
  }
}

TEST(AssemblePayload, RefusedSetChangesNothing) {
  Fixture fx(/*setCapacity=*/2);
  TelemetryStore& s = fx.session.store;
  for (int i = 0; i < 2; ++i) s.AppendWodSet();
  fx.session.view.wodSetSelector.SetMax(2);
  fx.session.view.wodSetPosition = "1/2";
  fx.session.decode.frameType = 11;
  fx.session.decode.bitBuffer = BitSeq::Zeros(1600);
  try {
    AssemblePayload(fx.session);
    FAIL() << "a third set was accepted";
  } catch (const VantrelError& e) {
    EXPECT_EQ(e.number(), kErrStoreFull);
  }
  EXPECT_EQ(s.wodCount(), 2);
  EXPECT_EQ(fx.session.view.wodSetPosition, "1/2");
  EXPECT_EQ(fx.session.view.wodSetSelector.max(), 2);
}

TEST(AssemblePayload, ChunksOfOtherLengthsShiftLaterBits) {
  Fixture fx;
  TelemetryStore& s = fx.session.store;
  fx.session.decode.frameType = 0;
  fx.session.decode.bitBuffer = BitSeq::FromText("1111");  // a short chunk 0
  AssemblePayload(fx.session);
  fx.session.decode.frameType = 11;
  fx.session.decode.bitBuffer = BitSeq::FromText("1");
  AssemblePayload(fx.session);
  const WodSet& set = s.Wod(1);
  EXPECT_EQ(set.samples[0][0], 0xF00);  // 1111 then zeros
  // the joined text holds 4 + 10 * 1600 + 1 bits: fields beyond it read 0
  EXPECT_EQ(set.samples[13][103], 0);
}

}  // namespace
}  // namespace vantrel
