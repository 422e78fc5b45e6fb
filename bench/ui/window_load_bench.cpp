// Times loading a binary recording through the window: the main window with
// its binding and Qt host, as vantrel-decoder builds them, on the offscreen
// platform, from the command to the moment the frame view shows the first
// frame and the pending repaints have run. Beside it, round by round and in
// turns of which goes first, the headless load of the same file through the
// same command.
//
//   window_load_bench FILE [ROUNDS]
//
// prints the result line "ratio=R command_s=S baseline_s=S maxrss_kib=K
// command_ms=M baseline_ms=M own_ms=M" (medians of the rounds; the peak memory
// of this process, which held the window with the loaded store; own_ms is the
// median of window minus headless, the window's own cost of a load) on
// standard output, the details on standard error.
#include <sys/resource.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_window.h"
#include "cli/headless_host.h"
#include "commands/commands.h"
#include "state/channel_catalogue.h"
#include "ui/binding.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"

namespace {

using namespace vantrel;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultRounds = 7;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "window_load_bench: %s\n", what.c_str());
  std::exit(1);
}

using Window = bench::BenchWindow;

// Seconds from the command to the first frame shown by the window.
double WindowLoad(const QString& file, int& frames) {
  auto program = std::make_unique<Window>();
  const auto start = Clock::now();
  program->binding.OpenFiles({file});
  // The repaints the load left pending: the frame view, the counter, the charts.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  const double seconds = Seconds(Clock::now() - start);
  frames = program->session.store.frameCount();
  const QLineEdit* first = program->window.rows[0].valueBox;
  if (program->session.view.frameSelector.value() != 1 ||
      first->text().toStdString() != program->session.view.valueBox[0].get())
    Fail("the window does not show the first frame after the load");
  return seconds;
}

double HeadlessLoad(const std::string& file, int& frames) {
  HeadlessHost host;
  Session session(host);
  InitChannelLabels(session.view);
  const auto start = Clock::now();
  const int failed = cmd::OpenFiles(session, SourceFormat::Binary, {file});
  const double seconds = Seconds(Clock::now() - start);
  if (failed > 0) Fail(file + " could not be read");
  frames = session.store.frameCount();
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = kDefaultRounds;
  if (argc == 3) {
    const std::string_view text = argv[2];
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), rounds);
    if (ec != std::errc() || ptr != text.data() + text.size() || rounds < 1) argc = 0;
  }
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: window_load_bench FILE [ROUNDS]\n");
    return 2;
  }
  const std::string file = argv[1];
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  const QString qfile = QFile::decodeName(file.c_str());

  int windowFrames = 0, headlessFrames = 0;
  WindowLoad(qfile, windowFrames);  // first layout, fonts and caches, as a running window has them
  HeadlessLoad(file, headlessFrames);
  if (windowFrames != headlessFrames || windowFrames == 0)
    Fail("the window loaded " + std::to_string(windowFrames) + " frames, the headless load " +
         std::to_string(headlessFrames));

  std::vector<double> windowS, headlessS, ratios, ownS;
  for (int round = 0; round < rounds; ++round) {
    double w = 0, h = 0;
    if (round % 2 == 0) {
      w = WindowLoad(qfile, windowFrames);
      h = HeadlessLoad(file, headlessFrames);
    } else {
      h = HeadlessLoad(file, headlessFrames);
      w = WindowLoad(qfile, windowFrames);
    }
    windowS.push_back(w);
    headlessS.push_back(h);
    ratios.push_back(w / h);
    ownS.push_back(w - h);  // the window's own cost of the load
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::fprintf(stderr,
               "load of %d frames: window %.1f ms, headless %.1f ms (medians of %d rounds), peak memory %.1f MiB\n",
               windowFrames, Median(windowS) * 1e3, Median(headlessS) * 1e3, rounds, usage.ru_maxrss / 1024.0);
  std::printf("ratio=%.3f command_s=%.6f baseline_s=%.6f maxrss_kib=%ld command_ms=%.2f baseline_ms=%.2f own_ms=%.2f\n",
              Median(ratios), Median(windowS), Median(headlessS), usage.ru_maxrss, Median(windowS) * 1e3,
              Median(headlessS) * 1e3, Median(ownS) * 1e3);
  return 0;
}
