// Times the telemetry CSV export of a full store (50000 records) against one
// large write of a buffer of the same size, in pairs run back to back, and
// prints the result line of bench/run.sh:
//   ratio=<median of export/write over the pairs> command_s=<median> baseline_s=<median> maxrss_kib=<peak>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "bench_records.h"
#include "cli/headless_host.h"
#include "export/csv_export.h"
#include "state/channel_catalogue.h"

namespace {

using namespace vantrel;
using Clock = std::chrono::steady_clock;

// Values of the kind a pass holds: millivolts and milliamps as whole numbers,
// temperatures and light levels with decimals, flags, counters.
void FillStore(TelemetryStore& store) {
  std::mt19937_64 rng(20140620);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int n = 1; n <= kMaxRecords; ++n) {
    RealtimeRecord& record = store.AppendRecord();
    record.time = bench::RecordTime(n);
    for (int slot = 0; slot < kRealtimeSlots; ++slot) {
      double v;
      if (slot <= 5 || slot == 23 || slot == 25)
        v = std::round(3000 + 1500 * unit(rng));  // mV, mA
      else if ((slot >= 8 && slot <= 11) || (slot >= 19 && slot <= 22) || slot == 28 || (slot >= 34 && slot <= 37))
        v = -40 + 100 * unit(rng);  // temperatures
      else if (slot >= 16 && slot <= 18)
        v = 100000 * unit(rng);  // lux
      else if (slot >= 46 && slot <= 57)
        v = unit(rng) < 0.9 ? 1 : 0;  // flags
      else
        v = std::floor(300 * unit(rng));  // counters
      record.values[slot] = v;
    }
  }
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main() {
  const auto dir = std::filesystem::temp_directory_path() / ("vantrel-csv-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);

  HeadlessHost host;
  Session session(host);
  InitChannelLabels(session.view);
  FillStore(session.store);
  session.currentPath = (dir / "pass1.vantrelbin").string();
  const auto csvPath = dir / "pass1.csv";
  const auto plainPath = dir / "plain.csv";

  if (const ExportResult result = WriteTelemetryCsv(session); !result) {
    std::fprintf(stderr, "csv export failed: %s\n", ExportResultText(result).c_str());
    return 1;
  }
  const auto size = std::filesystem::file_size(csvPath);
  const std::string buffer(size, 'x');

  constexpr int kRounds = 9;
  std::vector<double> exportMs, writeMs, ratios;
  for (int round = 0; round < kRounds; ++round) {
    auto start = Clock::now();
    WriteTelemetryCsv(session);
    exportMs.push_back(Milliseconds(Clock::now() - start));

    start = Clock::now();
    std::FILE* f = std::fopen(plainPath.c_str(), "wb");
    if (!f || std::fwrite(buffer.data(), 1, buffer.size(), f) != buffer.size() || std::fclose(f) != 0) {
      std::fprintf(stderr, "plain write failed\n");
      return 1;
    }
    writeMs.push_back(Milliseconds(Clock::now() - start));
    ratios.push_back(exportMs.back() / writeMs.back());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::fprintf(stderr, "%d records, %.1f MB\n", session.store.frameCount(), size / 1e6);
  std::printf("ratio=%.3f command_s=%.6f baseline_s=%.6f maxrss_kib=%ld\n", Median(ratios), Median(exportMs) / 1e3,
              Median(writeMs) / 1e3, usage.ru_maxrss);
  std::filesystem::remove_all(dir);
  return 0;
}
