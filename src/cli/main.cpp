// vantrel-decode: the decoder without a window, for batch work.
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "cli/json_writer.h"
#include "cli/options.h"
#include "export/report_layout.h"
#include "sources/batch.h"
#include "sources/raw_reader.h"
#include "state/channel_catalogue.h"
#include "state/headless_host.h"
#include "view/frame_view.h"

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
  session.view.HScroll1.SetValue(n);
  ShowCurrentFrame(session);
  std::printf("frame %s  %s  %s\n", session.view.Text2.c_str(), session.view.Label3.c_str(),
              session.view.Label8.c_str());
  for (int k = 0; k < kRealtimeSlots; ++k) std::printf("%s\n", ReportChannelLine(session.view, k).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const cli::ParseResult parsed = cli::ParseOptions(argc, argv);
  if (!parsed.options) {
    if (!parsed.error.empty()) std::fprintf(stderr, "vantrel-decode: %s\n", parsed.error.c_str());
    std::fputs(cli::kUsage, parsed.error.empty() ? stdout : stderr);
    return parsed.error.empty() ? 0 : 2;
  }
  const cli::Options& options = *parsed.options;

  HeadlessHost host(/*printMessages=*/true, LocaleDecimalSeparator());
  Session session(host);
  session.programFolder = ProgramFolder();
  InitChannelLabels(session.view);

  int failed = LoadChosenFiles(session, *options.format, options.files);
  if (options.raw && !LoadRawFrames(session)) ++failed;

  // Day filter.
  if (options.day) {
  }

  // Exports.
  if (options.csv || options.tlm || options.wod || options.hrd) {
  }

  if (options.json) {
    cli::WriteJson(stdout, session);
  } else if (options.show) {
    PrintFrame(session, *options.show);
  } else {
    const TelemetryStore& store = session.store;
    std::printf("%d frames, %d WOD sets, %d HRD sets\n", store.frameCount(), store.wodCount(), store.hrdCount());
  }
  return failed > 0 ? 1 : 0;
}
