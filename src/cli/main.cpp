// vantrel-decode: the decoder without a window, for batch work.
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "cli/follow_loop.h"
#include "cli/headless_host.h"
#include "cli/json_writer.h"
#include "cli/options.h"
#include "cli/quality_output.h"
#include "cli/stream_output.h"
#include "commands/commands.h"
#include "export/report_layout.h"
#include "state/channel_catalogue.h"
#include "state/orbit_sets.h"
#include "version.h"
#include "view/chart_stats.h"
#include "view/frame_view.h"
#include "view/load_presenter.h"
#include "view/load_summary.h"
#include "view/pass_quality.h"

// Clang's way of saying that AddressSanitizer (and its leak checker) is on.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREL_HAS_ASAN 1
#endif
#endif
#ifndef VANTREL_HAS_ASAN
#define VANTREL_HAS_ASAN 0
#endif

namespace {

using namespace vantrel;

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::string LocaleDecimalSeparator() {
  const std::lconv* conv = std::localeconv();
  return conv && conv->decimal_point && *conv->decimal_point ? conv->decimal_point : ".";
}

void PrintFrame(Session& session, int n) {
  cmd::ChooseFrame(session, n);
  std::printf("frame %s  %s  %s\n", session.view.frameCounter->c_str(), session.view.validityText->c_str(),
              session.view.timeLabel->c_str());
  for (int slot = 0; slot < kRealtimeSlots; ++slot) std::printf("%s\n", ReportChannelLine(session.view, slot).c_str());
}

// 1 when anything failed, standard output included: output that did not
// reach its file or pipe (a full disk) is a failure, not a success.
int ExitStatus(int failed) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "vantrel-decode: writing standard output failed: %s\n", std::strerror(errno));
    return 1;
  }
  return failed > 0 ? 1 : 0;
}

// The exit status of a finished run, whose output is out. Here the program
// ends, leaving the session to the system: the store of a large load is
// tens of megabytes in thousands of pieces, and taking them apart one by one
// costs more than the system takes to drop the whole process. Builds with
// the leak checker return instead, so that it sees every piece freed.
int Finish(int failed) {
  const int status = ExitStatus(failed);
#if !defined(__SANITIZE_ADDRESS__) && !VANTREL_HAS_ASAN
  std::exit(status);
#endif
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const cli::ParseResult parsed = cli::ParseOptions(argc, argv);
  if (!parsed.options) {
    if (parsed.version) {
      std::printf("%s\n", std::string(kVersionLine).c_str());
      return 0;
    }
    if (parsed.error.empty()) {  // --help
      std::fputs(cli::kUsage, stdout);
      return 0;
    }
    std::fprintf(stderr, "vantrel-decode: %s\n%s\n", parsed.error.c_str(), cli::kUsageHint);
    return 2;
  }
  const cli::Options& options = *parsed.options;

  HeadlessHost host(/*printMessages=*/true, LocaleDecimalSeparator());
  Session session(host);
  session.programFolder = ProgramFolder();
  InitChannelLabels(session.view);
  // No output of this program is a chart (--stats reads the store itself).
  session.charts.historyDrawn = false;
  if (options.follow) return cli::RunFollow(options, session);
  // Beside the store a load keeps only what this run prints: the fitter
  // messages for the JSON lines, the notes of the pass quality report for
  // the report.
  session.SetQualityNotes(options.quality);
  if (!options.json || options.quality)
    session.SetPresenter(std::make_unique<LoadPresenter>(session, /*keepMessages=*/false));

  // The notes of a load on its files (the window shows them in its status
  // line), each once: --raw reads the last file again.
  std::vector<std::string> notes;
  const auto printNotes = [&] {
    for (const std::string& note : session.view.loadNotes) {
      if (std::ranges::find(notes, note) != notes.end()) continue;
      std::fprintf(stderr, "vantrel-decode: %s\n", note.c_str());
      notes.push_back(note);
    }
  };
  // --stream plugs its listener in before the load and writes while it runs.
  std::optional<cli::StreamOutput> stream;
  if (options.stream) stream.emplace(session, options, stdout);
  int failed = cmd::OpenFiles(session, options.format, options.files);
  printNotes();
  if (stream) {
    failed += stream->Finish();
    return Finish(failed);
  }
  if (options.raw) {
    if (cmd::ShowRawValues(session) != cmd::RawValues::Shown) ++failed;
    printNotes();
  }

  // Day filter.
  if (options.day) {
    const cmd::DayChoice choice = cmd::ChooseDay(session, *options.day);
    if (!choice.shown()) ++failed;
    // A load that failed said why in its message; a refusal is said here.
    if (cmd::IsDayRefusal(choice.pick))
      std::fprintf(stderr, "vantrel-decode: %s\n", cmd::DayChoiceText(choice).c_str());
  }

  // A frame or set number beyond what was loaded: nothing is written or shown.
  const std::string frameError = cli::CheckNumbers(options, session.store);
  if (!frameError.empty()) {
    std::fprintf(stderr, "vantrel-decode: %s\n", frameError.c_str());
    return 1;
  }

  // Exports.
  const bool anySet = std::ranges::any_of(options.sets, [](const auto& n) { return n.has_value(); });
  if (options.csv || options.tlm || anySet) {
    // Each prints the text of its result, as the window's status line shows
    // it. With --json, standard output holds the JSON Lines alone.
    std::FILE* status = options.json ? stderr : stdout;
    const auto print = [&](const ExportResult& result) {
      std::fprintf(status, "%s\n", ExportResultText(result).c_str());
    };
    if (options.csv) {
      const ExportResult result = cmd::ExportTelemetryCsv(session);
      if (!result) ++failed;
      print(result);
    }
    if (options.tlm) {
      cmd::ChooseFrame(session, *options.tlm);
      const ExportResult result = cmd::ExportReport(session);
      if (!result) ++failed;
      print(result);
    }
    for (const OrbitSetKind* kind : kOrbitSetKinds) {
      const std::optional<int>& set = options.sets[KindIndex(*kind)];
      if (!set) continue;
      // The working directory, and the number as given: the export checks it.
      if (const ExportResult result = cmd::ExportOrbitSetCsv(session, *kind, *set, std::filesystem::path()))
        print(result);
      else
        ++failed;
    }
  }

  if (options.quality) {
    cli::WriteQuality(stdout, BuildPassQuality(session), options.json);
  } else if (options.json) {
    cli::WriteJson(stdout, session);
  } else if (options.show) {
    PrintFrame(session, *options.show);
  } else if (!options.stats.empty()) {
    std::string error;
    const OrbitSetKind* kind = KindOfSlot(options.stats[0]);
    const int set = kind ? SetCount(session.store, *kind) : 0;
    const std::optional<ChartRange> range =
        RangeOf(session.store, options.stats, set, /*preferTime=*/true, options.from, options.to, error);
    if (!range) {
      std::fprintf(stderr, "vantrel-decode: %s\n", error.c_str());
      return 1;
    }
    const std::vector<std::string> lines =
        StatisticsLines(session.store, options.stats, set, *range, ValidOnlyApplies(session));
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  } else if (options.days) {
    for (const std::string& day : session.view.dayList.items())
      if (day != kAllDays) std::printf("%s\n", day.c_str());
  } else {
    std::printf("%s\n", LoadSummaryText(session.store).c_str());
  }
  return Finish(failed);
}
