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

}  // namespace vantrel::test
