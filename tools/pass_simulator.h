#pragma once
// Simulated reception of both satellites over whole orbits: every frame's
// bytes together with what it was meant to carry, so tests can compare the
// decoded values with the intended ones.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frame_encoder.h"

namespace vantrel::gen {

struct SimConfig {
  std::uint64_t seed = 1;
  int frames = 240;                     // first-satellite frames
  int intervalSeconds = 15;             // between first-satellite frames
  std::int64_t startTime = 1773531000;  // 2026-03-14 23:30:00 UTC
  int secondSatelliteEvery = 0;         // one second-satellite frame after every K; 0: none
};

enum class PayloadKind { Wod, Hrd, Message, None };

struct SimFrame {
  FrameBytes bytes{};
  int satellite = 1;  // 1 or 2
  int frameType = 0;
  std::int64_t timeOfReception = 0;  // UTC seconds since 1970
  // First satellite: the intended physical values of slots 0..57 (58, 59 are
  // 0). Second satellite: the integers its raw decoding yields, all 60 slots.
  std::array<double, kAllSlots> values{};
  PayloadKind payload = PayloadKind::None;
  int chunk = 0;        // WOD piece 0..11 or HRD piece 1..3
  std::string message;  // the text of a message frame
};

// Intended samples of a set, as the calibrated decoding should store them:
// samples[channel][sample - 1].
struct SimWodSet {
  std::size_t completingFrame = 0;  // index into SimPass::frames of the type-11 frame
  std::array<std::array<double, kWodSampleCount>, kWodChannelCount> samples{};
};
struct SimHrdSet {
  std::size_t completingFrame = 0;  // index of the type-20 frame
  std::array<std::array<double, kHrdSampleCount>, kHrdChannelCount> samples{};
};

struct SimPass {
  std::vector<SimFrame> frames;    // in order of reception
  std::vector<SimWodSet> wodSets;  // first satellite, in order of completion
  std::vector<SimHrdSet> hrdSets;
};

// Deterministic for a given config: the same seed gives the same bytes.
SimPass SimulatePass(const SimConfig& config);

}  // namespace vantrel::gen
