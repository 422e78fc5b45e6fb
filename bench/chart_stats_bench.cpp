// Times the statistics of the history chart: RecordStatistics of the four
// panel temperatures over a full store (50000 records, on the record axis,
// valid records only as the window starts), against a plain loop that sums
// the same four channels over the same records, read the same way
// (store.Record(n).values[slot]). Rounds in pairs, which of the two goes
// first alternating; prints the result line
//   ratio=<median of statistics/loop over the pairs> command_s=<median> baseline_s=<median> maxrss_kib=<peak>
#include <cstdio>
#include <iterator>
#include <vector>

#include "bench_records.h"
#include "bench_timing.h"
#include "view/chart_stats.h"

namespace {

using namespace vantrel;
using namespace vantrel::bench;

constexpr int kRounds = 201;

}  // namespace

int main() {
  TelemetryStore store;
  FillPanelTemperatures(store);
  const std::vector<int> slots(std::begin(kPanelTemperatureSlots), std::end(kPanelTemperatureSlots));

  double sink = 0;  // keeps both sides' results alive
  auto statistics = [&] {
    for (const ChannelStatistics& s : RecordStatistics(store, slots, ChartAxis::Record, 1, kMaxRecords, true))
      sink += s.mean;
  };
  auto loop = [&] {
    std::vector<double> sums(slots.size());
    for (int n = 1; n <= store.frameCount(); ++n) {
      const RealtimeRecord& record = store.Record(n);
      for (std::size_t c = 0; c < slots.size(); ++c) sums[c] += record.values[slots[c]];
    }
    for (const double sum : sums) sink += sum;
  };
  statistics();  // a first round of each, untimed
  loop();

  PairedRounds rounds;
  for (int round = 0; round < kRounds; ++round) {
    double statsS, loopS;
    if (round % 2 == 0) {
      statsS = Timed(statistics);
      loopS = Timed(loop);
    } else {
      loopS = Timed(loop);
      statsS = Timed(statistics);
    }
    rounds.Add(statsS, loopS);
  }
  std::fprintf(stderr, "statistics of 4 channels over %d records: %.3f ms, plain sum %.3f ms (%g)\n",
               store.frameCount(), Median(rounds.command) * 1e3, Median(rounds.baseline) * 1e3, sink);
  rounds.PrintResult();
  return 0;
}
