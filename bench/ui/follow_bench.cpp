// Times following a recording in the window, as vantrel-decoder builds it, on
// the offscreen platform:
//
//   follow_bench watcher   the median time from the append of one frame to
//                          its record in the store, over 200 appends, woken
//                          by the file system watcher alone (target 300 ms)
//   follow_bench poll      the same woken by the 250 ms poll alone
//   follow_bench idle      the CPU time (user and system, getrusage) of
//                          following a file that does not grow for 10 s,
//                          watcher and poll both on (target 50 ms)
//
// A writer thread appends first-satellite frames 5 to 15 ms apart, noting
// when each append starts. Prints the result line of bench/run.sh, "ratio=R
// command_ms=M baseline_ms=T maxrss_kib=K", where R is M against the target
// T; the details go to standard error.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../bench_timing.h"
#include "bench_window.h"
#include "commands/commands.h"
#include "ui/file_follower.h"

namespace {

using namespace vantrel;
using bench::Clock;

constexpr int kAppends = 200;
constexpr double kLatencyTargetMs = 300;
constexpr double kIdleCpuTargetMs = 50;
constexpr int kIdleMilliseconds = 10000;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "follow_bench: %s\n", what.c_str());
  std::exit(1);
}

using Window = bench::BenchWindow;

// A first-satellite frame of type n % 24, its other bytes n.
std::string Frame(int n) {
  std::string frame(kFrameBytes, static_cast<char>(n));
  frame[0] = static_cast<char>(0x80 | (n % 24));
  return frame;
}

double CpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

void PrintResult(double milliseconds, double target) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("ratio=%.3f command_ms=%.2f baseline_ms=%.0f maxrss_kib=%ld\n", milliseconds / target, milliseconds,
              target, usage.ru_maxrss);
}

// Median milliseconds from an append to its record in the store.
double AppendLatency(Window& window, ui::FileFollower& follower, const std::string& path) {
  const int base = window.session.store.frameCount();
  std::vector<std::atomic<std::int64_t>> sentAt(kAppends);
  std::vector<double> latencies;
  follower.stepped = [&] {
    const std::int64_t now = Clock::now().time_since_epoch().count();
    const int count = window.session.store.frameCount();
    for (int n = base + static_cast<int>(latencies.size()) + 1; n <= count; ++n)
      latencies.push_back(static_cast<double>(now - sentAt[n - base - 1].load(std::memory_order_acquire)));
    if (latencies.size() >= kAppends) QCoreApplication::quit();
  };
  std::thread writer([&] {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) Fail("cannot append to " + path);
    std::mt19937 random(1);
    for (int i = 0; i < kAppends; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 11));
      const std::string frame = Frame(i);
      sentAt[i].store(Clock::now().time_since_epoch().count(), std::memory_order_release);
      if (::write(fd, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size())) Fail("append failed");
    }
    ::close(fd);
  });
  QTimer::singleShot(60000, [] { Fail("the appended frames did not all arrive within a minute"); });
  QCoreApplication::exec();
  writer.join();
  const double ms = bench::Median(latencies) * Clock::period::num * 1e3 / Clock::period::den;
  std::fprintf(stderr, "%d appends: median %.2f ms, slowest %.2f ms from the append to the record in the store\n",
               kAppends, ms,
               *std::max_element(latencies.begin(), latencies.end()) * 1e3 * Clock::period::num / Clock::period::den);
  return ms;
}

double IdleCpu(const std::string& path) {
  const double before = CpuMilliseconds();
  QTimer::singleShot(kIdleMilliseconds, [] { QCoreApplication::quit(); });
  QCoreApplication::exec();
  const double ms = CpuMilliseconds() - before;
  std::fprintf(stderr, "following the idle %s for %d s took %.2f ms of CPU time\n",
               std::filesystem::path(path).filename().c_str(), kIdleMilliseconds / 1000, ms);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 2 ? argv[1] : "";
  if (mode != "watcher" && mode != "poll" && mode != "idle") {
    std::fprintf(stderr, "usage: follow_bench watcher|poll|idle\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication app(qtArgc, argv);

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("follow-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "pass.vantrelbin").string();
  {
    std::string start;
    for (int n = 0; n < 10; ++n) start += Frame(n);
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out || std::fwrite(start.data(), 1, start.size(), out) != start.size() || std::fclose(out) != 0)
      Fail("cannot write " + path);
  }

  Window window;
  const ui::FileFollower::Wakes wakes = mode == "watcher" ? ui::FileFollower::kWatcher
                                        : mode == "poll"  ? ui::FileFollower::kPoll
                                                          : ui::FileFollower::kWatcherAndPoll;
  ui::FileFollower follower(
      window.session, [&window] { window.binding.Render(); }, wakes);
  follower.Follow(cmd::FollowFile(window.session, path, SourceFormat::Binary));
  window.binding.Render();
  if (!follower.active()) Fail("the file is not followed");

  if (mode == "idle")
    PrintResult(IdleCpu(path), kIdleCpuTargetMs);
  else
    PrintResult(AppendLatency(window, follower, path), kLatencyTargetMs);
  std::filesystem::remove_all(dir);
  return 0;
}
