// The generator's frames decoded by the core give back what the generator meant.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "cli/headless_host.h"
#include "frame_encoder.h"
#include "pass_simulator.h"
#include "presented_session.h"
#include "recording_writers.h"
#include "sources/batch.h"
#include "sources/raw_reader.h"
#include "state/orbit_sets.h"
#include "test_support.h"

namespace vantrel {
namespace {

using gen::SimFrame;

// Seed 7, with one second-satellite frame per five first-satellite frames. The 240 first-satellite
// frames therefore come with 48 second-satellite frames.
gen::SimConfig PassConfig() {
  gen::SimConfig config;
  config.seed = 7;
  config.frames = 240;
  config.secondSatelliteEvery = 5;
  return config;
}

// The host and a presented session for one loaded recording, plus the path of the file written.
struct Loaded {
  HeadlessHost host;
  test::PresentedSession session{host};
  std::string path;
};

// Writes the pass as a binary file and loads it as "Open Binary File" does.
void LoadBinary(const gen::SimPass& pass, const std::string& name, Loaded& out) {
  // Each name gets its own scratch folder, so the two tests' files never collide.
  out.path = (test::FreshDir(name) / "pass.vantrelbin").string();
  gen::WriteBinaryRecording(out.path, pass);
  ASSERT_EQ(LoadChosenFiles(out.session, SourceFormat::Binary, {out.path}), 0);
}

// Pointers into pass.frames, in pass order, for frames of the given satellite. They stay valid
// only while pass lives.
std::vector<const SimFrame*> FramesOf(const gen::SimPass& pass, int satellite) {
  std::vector<const SimFrame*> frames;
  for (const SimFrame& f : pass.frames)
    if (f.satellite == satellite) frames.push_back(&f);
  return frames;
}

// Record i + 1 is compared with the i-th first-satellite frame. Only first-satellite frames become
// records in a binary load.
TEST(GeneratorRoundTrip, RealtimeValuesDecodeWithinHalfARawStep) {
  const gen::SimPass pass = gen::SimulatePass(PassConfig());
  Loaded loaded;
  LoadBinary(pass, "gen-realtime", loaded);
  const TelemetryStore& store = loaded.session.store;
  const auto first = FramesOf(pass, 1);
  ASSERT_EQ(store.frameCount(), 240);
  ASSERT_EQ(first.size(), 240u);

  const auto& layout = gen::FirstSatelliteLayout();
  int eclipse = 0, sunlit = 0, invalid = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    const SimFrame& meant = *first[i];
    const RealtimeRecord& record = store.Record(static_cast<int>(i) + 1);
    // Binary loading leaves every record's time empty.
    EXPECT_EQ(record.time, "");
    for (int slot = 0; slot < gen::kFirstSatelliteSlots; ++slot) {
      // The tolerance is half a raw step of the slot's encoding at the intended value. A NaN
      // half-step would make the comparison meaningless, so it fails first.
      const double half = gen::HalfStep(layout[slot], meant.values[slot]);
      ASSERT_FALSE(std::isnan(half)) << "frame " << i << " slot " << slot << " meant " << meant.values[slot];
      EXPECT_NEAR(record.values[slot], meant.values[slot], half + 1e-9) << "frame " << i << " slot " << slot;
    }
    // Slots 58 and 59 stay 0 in every record.
    EXPECT_EQ(record.values[58], 0);
    EXPECT_EQ(record.values[59], 0);
    if (i > 0) {
      // Slot 42 rises by exactly 1 from each record to the next.
      EXPECT_EQ(record.values[42], store.Record(static_cast<int>(i)).values[42] + 1);
    }
    // Plausibility of the simulation: no sunlight on the sensors in eclipse.
    if (record.values[53] == 1) {
      ++eclipse;
      EXPECT_EQ(record.values[16] + record.values[17] + record.values[18], 0) << "frame " << i;
    } else {
      ++sunlit;
    }
    // Slots 47 or 48 at 0 mark a frame as invalid. The pass must contain some such frames, but
    // fewer than 30.
    if (record.values[47] == 0 || record.values[48] == 0) ++invalid;
  }
  EXPECT_GT(eclipse, 20);
  EXPECT_GT(sunlit, 20);
  EXPECT_GT(invalid, 0);
  EXPECT_LT(invalid, 30);

  // The second satellite's frames come back as the intended integers.
  const auto second = FramesOf(pass, 2);
  ASSERT_EQ(second.size(), 48u);
  // LoadRawFrames re-reads the loaded file's second-satellite frames and replaces the 240 records
  // with 48. Each value must equal the intended integer exactly.
  ASSERT_TRUE(LoadRawFrames(loaded.session));
  ASSERT_EQ(store.frameCount(), 48);
  for (std::size_t i = 0; i < second.size(); ++i)
    for (int slot = 0; slot < kRealtimeSlots; ++slot)
      ASSERT_EQ(store.Record(static_cast<int>(i) + 1).values[slot], second[i]->values[slot])
          << "frame " << i << " slot " << slot;
}

TEST(GeneratorRoundTrip, SetsAndMessagesDecodeAsIntended) {
  const gen::SimPass pass = gen::SimulatePass(PassConfig());
  Loaded loaded;
  LoadBinary(pass, "gen-sets", loaded);
  const TelemetryStore& store = loaded.session.store;

  ASSERT_EQ(pass.wodSets.size(), 10u);
  ASSERT_EQ(store.wodCount(), 10);
  for (std::size_t n = 0; n < pass.wodSets.size(); ++n) {
    const OrbitSetView<const double> got = SetOf(store, kWod, static_cast<int>(n) + 1);
    for (int c = 0; c < kWodChannels; ++c)
      for (int s = 0; s < kWodSamples; ++s) {
        const double meant = pass.wodSets[n].samples[c][s];
        // The first four WOD channels are 12-bit temperatures with a raw step of 0.024, so 0.012
        // is half a step. All other WOD channels must match exactly.
        const double tolerance = c < 4 ? 0.012 + 1e-9 : 0;  // 12-bit MSE temperatures: 0.024 C per raw step
        ASSERT_NEAR(got.channel[c][s], meant, tolerance) << "set " << n << " channel " << c << " sample " << s;
      }
  }

  ASSERT_EQ(pass.hrdSets.size(), 10u);
  ASSERT_EQ(store.hrdCount(), 10);
  const gen::RealtimeField& sunSensor = gen::FirstSatelliteLayout()[16];
  bool sawLight = false;
  for (std::size_t n = 0; n < pass.hrdSets.size(); ++n) {
    const OrbitSetView<const double> got = SetOf(store, kHrd, static_cast<int>(n) + 1);
    for (int c = 0; c < kHrdChannels; ++c)
      for (int s = 0; s < kHrdSamples; ++s) {
        const double meant = pass.hrdSets[n].samples[c][s];
        // The lux channels are checked against half a raw step of realtime field 16's encoding.
        // All other HRD channels must match exactly.
        const double tolerance = c < gen::kHrdLuxChannelCount ? gen::HalfStep(sunSensor, meant) + 1e-9 : 0;
        ASSERT_NEAR(got.channel[c][s], meant, tolerance) << "set " << n << " channel " << c << " sample " << s;
        if (c < gen::kHrdLuxChannelCount && meant > 0) sawLight = true;
      }
  }
  EXPECT_TRUE(sawLight);

  std::string messages;
  for (const SimFrame* f : FramesOf(pass, 1)) {
    if (f->payload != gen::PayloadKind::Message) continue;
    // Each message frame type maps to its prefix, and each message is followed by a blank line.
    // Joined in frame order, they must equal the text the load built.
    static const std::map<int, std::string> kPrefix = {{13, "FM1: "}, {14, "FM2: "}, {15, "FM3: "}, {17, "FM4: "},
                                                       {18, "FM5: "}, {19, "FM6: "}, {21, "FM7: "}, {22, "FM8: "}};
    messages += kPrefix.at(f->frameType) + f->message + "\r\n\r\n";
  }
  EXPECT_NE(messages.find("FM1: "), std::string::npos);
  EXPECT_EQ(loaded.session.view.fitterMessages.text(), messages);
}

// The same seed must give the same bytes frame by frame. Seed 8 must change at least one frame.
TEST(GeneratorRoundTrip, DeterministicBySeedWithTheFrameTypeCycle) {
  gen::SimConfig config = PassConfig();
  config.frames = 50;
  const gen::SimPass a = gen::SimulatePass(config), b = gen::SimulatePass(config);
  config.seed = 8;
  const gen::SimPass c = gen::SimulatePass(config);
  // 50 first-satellite frames plus one second-satellite frame per five makes 60.
  ASSERT_EQ(a.frames.size(), 60u);
  bool differs = false;
  int firstType = 0, secondType = 0;
  for (std::size_t i = 0; i < a.frames.size(); ++i) {
    EXPECT_EQ(a.frames[i].bytes, b.frames[i].bytes) << "frame " << i;
    differs |= a.frames[i].bytes != c.frames[i].bytes;
    const SimFrame& f = a.frames[i];
    const int expectedType = f.satellite == 1 ? firstType++ % 24 : secondType++ % 24;
    // Byte 0 is the satellite bit (0x80 first, 0x40 second) ORed with a frame type. Each satellite
    // cycles its own types 0..23.
    EXPECT_EQ(f.bytes[0], (f.satellite == 1 ? 0x80 : 0x40) | expectedType) << "frame " << i;
    if (i > 0) {
      EXPECT_GE(f.timeOfReception, a.frames[i - 1].timeOfReception);
    }
  }
  EXPECT_TRUE(differs);
  // The first two frames are received 15 apart.
  EXPECT_EQ(a.frames[1].timeOfReception - a.frames[0].timeOfReception, 15);
}

}  // namespace
}  // namespace vantrel
