#pragma once
// Records of a day's pass for the benchmarks: record n is 4 s after 12:00:00.
#include <cstdio>
#include <string>

namespace vantrel::bench {

inline std::string RecordTime(int n) {
  const int seconds = 12 * 3600 + n * 4;
  char time[32];
  std::snprintf(time, sizeof time, "20.06.2014 %02d:%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
  return time;
}

}  // namespace vantrel::bench
