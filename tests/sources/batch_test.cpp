/*
 * Tests the batch loader from the dialog's result to the session it fills: the dialog filters, the
 * format a set of paths or a name selects, splitting the dialog's NUL-separated name text, loading
 * the chosen files in sorted order, leaving everything as it was on cancel or an oversized choice,
 * refusing a load started from inside another, and the vantrel-decode command line. Most tests use
 * Fixture, a presented session on a headless host with a fresh folder. Each of its log files holds
 * one frame line whose time text is the file's own name, so Times shows which files were loaded
 * and in which order.
 */
#include "sources/batch.h"

#include <gtest/gtest.h>

#include "cli/cli_support.h"
#include "cli/headless_host.h"
#include "presented_session.h"
#include "sources/day_filter.h"
#include "sources/log_text.h"

namespace vantrel {
namespace {

using test::LogLine;
using test::LogText;
using namespace std::string_literals;

// host is declared before session, which is built from it, so the order of these members must
// stay.
struct Fixture {
  HeadlessHost host;
  test::PresentedSession session{host};
  std::filesystem::path dir = test::FreshDir("batch");
  // A log file whose one frame line has the time text NAME.
  std::string WriteLog(const std::string& name) {
    // Returns the written file's path, which tests pass to the loader.
    return test::WriteText(dir / name, LogText({LogLine("2021-03-04", name).Text()}));
  }
  std::vector<std::string> Times() const {
    std::vector<std::string> times;
    // Records are numbered from 1 to frameCount.
    for (int n = 1; n <= session.store.frameCount(); ++n) times.push_back(session.store.Record(n).time);
    return times;
  }
};

TEST(LoadFileBatch, DialogFilters) {
  // Each filter is pairs of a label and its pattern, all joined by vertical bars.
  EXPECT_EQ(FileDialogFilter(SourceFormat::Binary),
            "Bin Files (*.vantrelbin)|*.vantrelbin|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
  EXPECT_EQ(FileDialogFilter(SourceFormat::Log),
            "Log Files (*.log)|*.log|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
  EXPECT_EQ(FileDialogFilter(SourceFormat::Satnogs), "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*");
  // Following offers the formats that can be followed, together and alone.
  EXPECT_EQ(FollowDialogFilter(),
            "Recordings (*.vantrelbin *.log)|*.vantrelbin;*.log|Bin Files (*.vantrelbin)|*.vantrelbin|Log Files "
            "(*.log)|*.log|All Files (*.*)|*.*");
}

// Paths that all share one format give it; a mix of formats gives nullopt. Any path not ending in
// .log or .csv, whatever its case, counts as Binary, even one with no extension or a file named
// log.
TEST(RecordingFormats, ChosenByExtensionOrName) {
  struct Case {
    std::vector<std::string> paths;
    std::optional<SourceFormat> format;
  } cases[] = {
      {{"a.log", "B.LOG"}, SourceFormat::Log},
      {{"pass.csv", "x/y.Csv"}, SourceFormat::Satnogs},
      {{"pass.vantrelbin", "frames.bin", "noext", "log"}, SourceFormat::Binary},
      {{"a.log", "b.csv"}, std::nullopt},
      {{"a.log", "b.vantrelbin"}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatOfPaths(c.paths), c.format) << c.paths.front();
  // Every listed format is found again by its name, and FormatOf returns the very entry in the
  // list, compared by address.
  for (const RecordingFormat& f : RecordingFormats()) {
    EXPECT_EQ(FormatNamed(f.name), f.format);
    EXPECT_EQ(&FormatOf(f.format), &f);
  }
  // Binary is not one of the names FormatNamed knows.
  EXPECT_EQ(FormatNamed("Binary"), std::nullopt);
}

TEST(LoadFileBatch, SplitsTheDialogsNameText) {
  struct Case {
    std::string text;
    std::vector<std::string> paths;
  } cases[] = {
      {"/data/one.log", {"/data/one.log"}},
      {"/data\0c.log\0A.log\0b.log"s, {"/data/c.log", "/data/A.log", "/data/b.log"}},
      {"/\0a.log"s, {"//a.log"}},  // a directory ending in a separator gives two in a row
      {"/data/\0a.log\0b"s, {"/data//a.log", "/data//b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitDialogNames(c.text), c.paths) << c.text;
  EXPECT_EQ(DialogNameTextLength({"/data/one.log"}), 13u);
  // One path counts in full: 13. For several, /data (5), then a NUL with a.log (6), a NUL with
  // bb.log (7), and a NUL with all of /other/c.log (13), the one path outside /data.
  EXPECT_EQ(DialogNameTextLength({"/data/a.log", "/data/bb.log", "/other/c.log"}), 5u + 6 + 7 + 13);
}

TEST(LoadFileBatch, LoadsChosenFilesInSortedOrder) {
  Fixture fx;
  for (const char* name : {"c.log", "A.log", "b.log"}) fx.WriteLog(name);
  const std::string dir = fx.dir.string();
  const std::vector<std::string> sorted = {dir + "/A.log", dir + "/b.log", dir + "/c.log"};
  // Both kinds of dialog result, name text and path list, must give the same batch, records and
  // current path.
  for (const FileDialogResult& choice :
       {FileDialogResult(DialogNameText{dir + "\0c.log\0A.log\0b.log"s}),
        FileDialogResult(std::vector<std::string>{dir + "/c.log", dir + "/A.log", dir + "/b.log"})}) {
    // An old message is added before each load, so the reset is checked on both passes.
    fx.session.view.fitterMessages.Append("old messages");
    EXPECT_EQ(LoadFileBatch(fx.session, SourceFormat::Log, choice), 0);
    EXPECT_EQ(fx.session.batchPaths, sorted);
    EXPECT_EQ(fx.Times(), (std::vector<std::string>{"A.log UTC", "b.log UTC", "c.log UTC"}));
    EXPECT_EQ(fx.session.currentPath, sorted.back());
    EXPECT_EQ(fx.session.view.fitterMessages.text(), "");  // the log command's reset
  }
  // A name text with a single full path loads only that file, replacing the previous batch.
  EXPECT_EQ(LoadFileBatch(fx.session, SourceFormat::Log, DialogNameText{dir + "/b.log"}), 0);
  EXPECT_EQ(fx.session.batchPaths, std::vector<std::string>{dir + "/b.log"});
  EXPECT_EQ(fx.Times(), std::vector<std::string>{"b.log UTC"});
  EXPECT_TRUE(fx.host.messages.empty());
}

TEST(LoadFileBatch, CancelAndTooManyFilesChangeNothing) {
  Fixture fx;
  const std::string a = fx.WriteLog("a.log");
  // longName is sized so the directory, a NUL and the name fill kNameBufferSize exactly; tooLong
  // is one byte more.
  const std::string longName(kNameBufferSize - fx.dir.string().size() - 1, 'n');
  const std::string fits = fx.dir.string() + "\0"s + longName;
  ASSERT_EQ(fits.size(), kNameBufferSize);
  const std::string tooLong = fits + "x";
  // 300 copies of one path are a choice the loader refuses as too many.
  const std::vector<std::string> tooManyPaths(300, fx.dir.string() + "/abcdef.log");

  // The refusal is checked with each format, with a.log reloaded and the raw mode, message and
  // view state set anew before each pass.
  for (SourceFormat format : {SourceFormat::Binary, SourceFormat::Log, SourceFormat::Satnogs}) {
    ASSERT_EQ(LoadChosenFiles(fx.session, SourceFormat::Log, {a}), 0);
    fx.session.view.fitterMessages.Append("messages");
    fx.session.rawMode = true;
    fx.host.messages.clear();
    const ViewState view = fx.session.view;
    const std::vector<std::string> batchPaths = fx.session.batchPaths;
    for (const FileDialogResult& choice : {FileDialogResult(DialogCancelled{}),
                                           FileDialogResult(DialogNameText{tooLong}), FileDialogResult(tooManyPaths)}) {
      EXPECT_EQ(LoadFileBatch(fx.session, format, choice), 0);
      EXPECT_EQ(fx.Times(), std::vector<std::string>{"a.log UTC"});
      EXPECT_TRUE(fx.session.rawMode);
      EXPECT_EQ(fx.session.batchPaths, batchPaths);
      EXPECT_EQ(fx.session.view.valueBox, view.valueBox);
      EXPECT_EQ(fx.session.view.channelLabel, view.channelLabel);
      EXPECT_EQ(fx.session.view.fitterMessages.text(), view.fitterMessages.text());
      EXPECT_EQ(fx.session.view.statusLine, view.statusLine);
    }
    // Two messages per pass: the oversized name text and the 300 paths each give one, while cancel
    // shows none.
    ASSERT_EQ(fx.host.messages.size(), 2u);
    for (const HostMessage& m : fx.host.messages) {
      EXPECT_EQ(m.text, "Es wurden zu viele Dateien ausgewählt!");
      EXPECT_EQ(m.title, "VANTrel-1 Telemetry Decoder");
    }
  }

  // A choice that just fits is loaded (here: a file that does not exist).
  fx.host.messages.clear();
  // The exactly fitting choice is accepted; since its file does not exist, the load returns 1 with
  // a single Open Error and no records.
  EXPECT_EQ(LoadFileBatch(fx.session, SourceFormat::Log, DialogNameText{fits}), 1);
  EXPECT_EQ(fx.session.batchPaths, std::vector<std::string>{fx.dir.string() + "/" + longName});
  EXPECT_EQ(fx.session.store.frameCount(), 0);
  ASSERT_EQ(fx.host.messages.size(), 1u);
  EXPECT_EQ(fx.host.messages[0].title, "Open Error");

  // Cancel on first use: nothing loaded, the store stays empty.
  Fixture fresh;
  EXPECT_EQ(LoadFileBatch(fresh.session, SourceFormat::Binary, DialogCancelled{}), 0);
  EXPECT_EQ(fresh.session.store.frameCount(), 0);
  EXPECT_TRUE(fresh.session.batchPaths.empty());
  EXPECT_TRUE(fresh.host.messages.empty());
}

TEST(LoadFileBatch, ALoadStartedDuringALoadIsRefused) {
  Fixture fx;
  const std::string a = fx.WriteLog("a.log");
  const std::string b = fx.WriteLog("b.log");
  fx.session.currentPath = a;
  int pumps = 0;
  // onPump runs during the load; at its second call the reader of a.log is at work, and every
  // command started there must be refused.
  fx.host.onPump = [&] {
    if (pumps++ != 1) return;  // inside the reader of a.log
    EXPECT_EQ(LoadFileBatch(fx.session, SourceFormat::Log, std::vector<std::string>{b}), -1);
    EXPECT_EQ(LoadFileBatch(fx.session, SourceFormat::Satnogs, DialogNameText{b}), -1);
    EXPECT_NE(ApplyDayFilter(fx.session, "2021-03-04"), DayPick::Shown);
  };
  EXPECT_EQ(LoadFileBatch(fx.session, SourceFormat::Log, std::vector<std::string>{a}), 0);
  EXPECT_EQ(fx.Times(), std::vector<std::string>{"a.log UTC"});
  EXPECT_EQ(fx.session.batchPaths, std::vector<std::string>{a});
  // The day filter was refused, so no day is chosen.
  EXPECT_EQ(fx.session.view.chosenDay, "");
  EXPECT_EQ(fx.host.messages.size(), 3u);  // one "still being loaded" notice per refused command
}

// vantrel-decode as a user runs it on log and SatNOGS files.
TEST(LoadFileBatch, CommandLineLogDayAndSatnogs) {
  const auto dir = test::FreshDir("batch-cli");
  const std::string log = test::WriteText(
      dir / "pass.txt",
      LogText({LogLine("2021-03-04 10:00", "01 A").Set(5, "4321").Text(),
               LogLine("2021-03-05 10:00", "01 B").Set(5, "1234").Text(), LogLine("2021-03-05 11:00", "01 C").Text()}));
  // The path is put in single quotes, as RunCli passes the text to a shell.
  const auto all = test::RunCli("--format log '" + log + "'");
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out, "3 frames, 0 WOD sets, 0 HRD sets\n");

  const auto day = test::RunCli("--format log --day 2021-03-05 --json '" + log + "'");
  EXPECT_EQ(day.status, 0) << day.err;
  const auto lines = day.OutLines();
  ASSERT_EQ(lines.size(), 3u);  // two records and the (empty) messages
  // rfind at position 0 tests that the line starts with the text: record 1 is 01 B, the first line
  // of 2021-03-05, whose values begin with the 1234 set in its line.
  EXPECT_EQ(lines[0].rfind("{\"record\": 1, \"time\": \"01 B UTC\", \"values\": [1234, ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("{\"record\": 2, \"time\": \"01 C UTC\"", 0), 0u) << lines[1];

  // A missing file ends the program with status 1 and an Open Error on its error output.
  const auto missing = test::RunCli("--format log --day 2021-03-05 '" + (dir / "none.log").string() + "'");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("Open Error: The following error with"), std::string::npos);

  // The first line carries a frame of header 0x81 with 777 set at block bit 1, 16 bits wide; the
  // second a frame of header 0x40. No --format is given, so the .csv path alone has to lead to the
  // SatNOGS reader, and record 1's values begin with 777.
  test::Frame frame = test::MakeFrame(0x81);
  test::SetBlockBits(frame, 1, 16, 777);
  const std::string csv =
      test::WriteText(dir / "pass.csv", test::SatnogsLine("2021-03-04 10:00:01", frame) + "\n" +
                                            test::SatnogsLine("2021-03-04 10:00:02", test::MakeFrame(0x40)) + "\n");
  const auto satnogs = test::RunCli("--json '" + csv + "'");
  EXPECT_EQ(satnogs.status, 0) << satnogs.err;
  ASSERT_GE(satnogs.OutLines().size(), 1u);
  EXPECT_EQ(satnogs.OutLines()[0].rfind("{\"record\": 1, \"time\": \"2021-03-04 10:00:01\", \"values\": [777, ", 0), 0u)
      << satnogs.out;
}

}  // namespace
}  // namespace vantrel
