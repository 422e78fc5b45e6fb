#pragma once
// Timing helpers of the benchmarks that pair their own rounds.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace vantrel::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The middle value (the upper one of an even count).
inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Seconds that f() takes.
template <class F>
double Timed(F&& f) {
  const auto start = Clock::now();
  f();
  return Seconds(Clock::now() - start);
}

// The seconds of a program's rounds and of its baseline's, pair by pair.
struct PairedRounds {
  std::vector<double> command, baseline, ratios;

  void Add(double commandS, double baselineS) {
    command.push_back(commandS);
    baseline.push_back(baselineS);
    ratios.push_back(commandS / baselineS);
  }
  // The result line of bench/run.sh on standard output: "ratio=R command_s=S
  // baseline_s=S [command_ms=M baseline_ms=M] maxrss_kib=K", medians of the
  // pairs and the peak memory of this process.
  void PrintResult(bool withMilliseconds = false) const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("ratio=%.3f command_s=%.6f baseline_s=%.6f", Median(ratios), Median(command), Median(baseline));
    if (withMilliseconds)
      std::printf(" command_ms=%.2f baseline_ms=%.2f", Median(command) * 1e3, Median(baseline) * 1e3);
    std::printf(" maxrss_kib=%ld\n", usage.ru_maxrss);
  }
};

}  // namespace vantrel::bench
