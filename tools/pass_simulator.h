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
  // Faults of reception, each first-satellite frame by chance (0..1), drawn
  // from a stream of the seed's own, so that without them the pass is the
  // same: lost on the way, received twice in a row, damaged in the
  // recording (the writers damage it each in a way of their format), and a
  // reboot of the satellite before the frame (reboot count up, sequence
  // number from 0). A frame is lost, received twice or damaged, one at most.
  double dropRate = 0;
  double duplicateRate = 0;
  double corruptRate = 0;
  double resetRate = 0;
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
  int chunk = 0;            // WOD piece 0..11 or HRD piece 1..3
  std::string message;      // the text of a message frame
  bool dropped = false;     // lost on the way: in no recording
  bool duplicated = false;  // recorded twice in a row
  int damage = -1;          // damaged in the recording: the how-manieth damaged frame (from 0); -1 for none
  bool received() const { return !dropped; }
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
  std::vector<SimFrame> frames;    // in order of reception, the lost ones too
  std::vector<SimWodSet> wodSets;  // first satellite, in order of completion
  std::vector<SimHrdSet> hrdSets;
  // What the faults did.
  int dropped = 0, duplicated = 0, damaged = 0, resets = 0;
};

// Deterministic for a given config: the same seed gives the same bytes.
SimPass SimulatePass(const SimConfig& config);

}  // namespace vantrel::gen
