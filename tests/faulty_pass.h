#pragma once
// A generated pass with faults of reception of every kind, for the tests of
// the pass quality report: 480 first-satellite frames and 60 of the second,
// of which 8 are lost, 8 received twice and 7 damaged, with 2 reboots.
#include "pass_simulator.h"

namespace vantrel::test {

inline gen::SimConfig FaultyPassConfig() {
  gen::SimConfig config;
  config.seed = 3;
  config.frames = 480;
  config.secondSatelliteEvery = 8;
  config.dropRate = 0.03;
  config.duplicateRate = 0.02;
  config.corruptRate = 0.02;
  config.resetRate = 0.004;
  return config;
}

// Two cycles of 24 frames, the second without its frames of types 9 (a WOD
// chunk) and 16 (an HRD chunk): both its sets complete incomplete.
inline gen::SimPass PassWithLostChunks() {
  gen::SimConfig config;
  config.frames = 48;
  gen::SimPass pass = gen::SimulatePass(config);
  pass.frames[24 + 9].dropped = true;
  pass.frames[24 + 16].dropped = true;
  return pass;
}

}  // namespace vantrel::test
