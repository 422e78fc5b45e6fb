// Window events that run while a file loads: they see whole records only,
// and the commands they may run leave the store and the files whole.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/headless_host.h"
#include "commands/commands.h"
#include "test_support.h"

namespace vantrel {
namespace {

std::size_t CountLines(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++n;
  return n;
}

struct LoadRun {
  explicit LoadRun(const char* name) : dir(test::FreshDir(std::string("pump-") + name)) {
    const auto examples = std::filesystem::path(VANTREL_SOURCE_DIR) / "examples";
    for (const char* file : {"pass-vantrel.vantrelbin", "pass-vantrel.log", "pass-vantrel.csv"})
      std::filesystem::copy_file(examples / file, dir / file);
    session.programFolder = dir;
  }
  std::filesystem::path dir;
  HeadlessHost host;
  Session session{host};
};

TEST(PumpContract, CommandsDuringALoadSeeWholeRecordsAndLeaveWholeFiles) {
  struct Case {
    SourceFormat format;
    const char* file;
    const char* csvName;  // the telemetry CSV beside the input (pass-vantrel.csv is a recording)
  };
  for (const Case& c : {Case{SourceFormat::Binary, "pass-vantrel.vantrelbin", "pass-vantrel-telemetry.csv"},
                        Case{SourceFormat::Log, "pass-vantrel.log", "pass-vantrel-telemetry.csv"},
                        Case{SourceFormat::Satnogs, "pass-vantrel.csv", "pass-vantrel-telemetry.csv"}}) {
    LoadRun quiet("quiet");
    ASSERT_EQ(cmd::OpenFiles(quiet.session, c.format, {(quiet.dir / c.file).string()}), 0);

    LoadRun busy("busy");
    Session& s = busy.session;
    int pumps = 0, lastCount = -1;
    busy.host.onPump = [&] {
      ++pumps;
      const int count = s.store.frameCount();
      EXPECT_LE(count, lastCount + 1) << c.file << ": more than one frame between two pumps";
      // The newest record is whole: its battery voltage is decoded.
      if (count > 0) {
        EXPECT_NE(s.store.Record(count).values[4], 0) << c.file << " record " << count;
      }
      if (count == lastCount) return;  // a line passed over
      lastCount = count;
      cmd::ChooseFrame(s, count);
      cmd::ChooseChannel(s, pumps % 94);
      cmd::ChooseChartStyle(s, pumps % 2);
      cmd::ChooseWodSet(s, pumps);
      if (count % 50 == 1) {
        EXPECT_TRUE(cmd::ExportTelemetryCsv(s));
        // The file holds a header and the records held at that moment.
        EXPECT_EQ(CountLines(test::ReadFile(busy.dir / c.csvName)), static_cast<std::size_t>(count) + 1) << c.file;
        // The set shown, when the store holds it yet.
        const bool held = s.view.wodSetSelector.value() <= s.store.wodCount();
        EXPECT_EQ(cmd::ExportWodCsv(s).written(), held);
        // A second load is refused (a log has no raw values in any case).
        EXPECT_EQ(cmd::ShowRawValues(s),
                  c.format == SourceFormat::Log ? cmd::RawValues::DecoderLog : cmd::RawValues::LoadRunning);
      }
    };
    ASSERT_EQ(cmd::OpenFiles(s, c.format, {(busy.dir / c.file).string()}), 0);
    busy.host.onPump = nullptr;

    EXPECT_GT(pumps, 0);
    ASSERT_EQ(s.store.frameCount(), quiet.session.store.frameCount()) << c.file;
    ASSERT_EQ(s.store.wodCount(), quiet.session.store.wodCount()) << c.file;
    for (int n = 1; n <= s.store.frameCount(); ++n) {
      ASSERT_EQ(s.store.Record(n).values, quiet.session.store.Record(n).values) << c.file << " record " << n;
      ASSERT_EQ(s.store.Record(n).time, quiet.session.store.Record(n).time);
    }
    for (int n = 1; n <= s.store.wodCount(); ++n)
      ASSERT_EQ(s.store.Wod(n).samples, quiet.session.store.Wod(n).samples) << c.file << " set " << n;
    EXPECT_EQ(s.view.fitterMessages.text(), quiet.session.view.fitterMessages.text());
    // The only messages: the refused loads.
    for (const HostMessage& m : busy.host.messages) EXPECT_EQ(m.title, "Confirm") << m.text;
  }
}

TEST(PumpContract, AtMostOnePumpPerFrame) {
  for (SourceFormat format : {SourceFormat::Binary, SourceFormat::Log, SourceFormat::Satnogs}) {
    LoadRun run("count");
    const char* file = format == SourceFormat::Binary ? "pass-vantrel.vantrelbin"
                       : format == SourceFormat::Log  ? "pass-vantrel.log"
                                                      : "pass-vantrel.csv";
    const auto path = run.dir / file;
    ASSERT_EQ(cmd::OpenFiles(run.session, format, {path.string()}), 0);
    // One pump as the batch starts the file, then at most one per frame or line.
    const std::string text = test::ReadFile(path);
    const long frames =
        format == SourceFormat::Binary ? static_cast<long>(text.size() / 256) : static_cast<long>(CountLines(text));
    EXPECT_LE(run.host.pumps, frames + 1) << file;
    EXPECT_GE(run.host.pumps, run.session.store.frameCount()) << file;
  }
}

}  // namespace
}  // namespace vantrel
