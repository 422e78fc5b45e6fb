// The typed results of the commands and the texts that word them: each kind
// of result has the status-line text the window shows and the CLI prints.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "cli/headless_host.h"
#include "commands/commands.h"
#include "export/export_result.h"
#include "export/export_test_support.h"
#include "export/orbit_set_csv.h"
#include "test_support.h"

namespace vantrel {
namespace {

// ExportResultText gives the status-line text for each result. written() must be true exactly when
// no refusal is set.
TEST(CommandResults, ExportResultsAreWordedForTheStatusLine) {
  struct Case {
    const char* name;
    ExportResult result;
    std::string text;
  };
  // A failed result carries the OS error text and its path. The status line leaves the error text
  // out, but the Write Error message box appends it after a colon.
  const auto failed = [](ExportRefusal why, const char* path, const char* error) {
    ExportResult result = Refused(why, path);
    result.error = error;
    result.errorPath = path;
    return result;
  };
  // The second argument is empty, so no existing file was kept. Bit 9 of missingChunks marks one
  // chunk as missing, which adds NoReceivedDataNote to the written text.
  ExportResult set = Written("vantrel2_wod.csv", "", 104);
  set.kind = &kWod;
  set.missingChunks = std::uint16_t(1u << 9);
  // The frame number asked for goes into the wording: "there is no frame 1".
  ExportResult noFrame = Refused(ExportRefusal::NoFrameShown);
  noFrame.number = 1;
  const Case cases[] = {
      {"written", Written("/d/pass.csv", "", 3), "/d/pass.csv has been written"},
      {"written beside a kept file", Written("/d/pass-telemetry.csv", "/d/pass.csv", 3),
       "/d/pass.csv was not written by this program and has been kept; /d/pass-telemetry.csv has been written"},
      {"a set whose chunk is missing", set,
       "vantrel2_wod.csv has been written" + NoReceivedDataNote(kWod, std::uint16_t(1u << 9))},
      {"no input", Refused(ExportRefusal::NoInputFile), "no input file"},
      {"no frame shown", noFrame, "there is no frame 1; the loaded files hold no frames"},
      {"no such set", NoSuchSetRefusal(kWod, 3, 1), "there is no WOD set 3; the loaded files hold 1 WOD set"},
      {"no free name", failed(ExportRefusal::NoFreeName, "/d/pass.csv", "taken"), "/d/pass.csv could not be written"},
      {"write failed", failed(ExportRefusal::WriteFailed, "/d/x.csv", "Permission denied"),
       "/d/x.csv could not be written"},
      {"foreign file kept", Refused(ExportRefusal::ForeignFileKept, "/d/rec.csv"),
       "/d/rec.csv has been kept; nothing was written"},
      {"cancelled", Refused(ExportRefusal::Cancelled), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExportResultText(c.result), c.text) << c.name;
    EXPECT_EQ(c.result.written(), !c.result.refusal) << c.name;
  }
  // The note must be non-empty, otherwise the set case would read the same as a plain written
  // file.
  EXPECT_NE(NoReceivedDataNote(kWod, std::uint16_t(1u << 9)), "");

  // Shown: the text in the status line, a "Write Error" message for a failed
  // write, and a cancel leaves the status line as it was.
  HeadlessHost host;
  // The session reports through a HeadlessHost, so questions and message boxes are recorded rather
  // than shown.
  Session session(host);
  session.view.statusLine = std::string("before");
  // cases[9] is the cancelled result. ShowExportResult returns false for it and leaves the status
  // line untouched.
  EXPECT_FALSE(ShowExportResult(session, cases[9].result));  // cancelled
  EXPECT_EQ(session.view.statusLine.get(), "before");
  // cases[7] is the failed write. It replaces the status line and raises exactly one message box.
  EXPECT_FALSE(ShowExportResult(session, cases[7].result));
  EXPECT_EQ(session.view.statusLine.get(), "/d/x.csv could not be written");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].title, "Write Error");
  EXPECT_EQ(host.messages[0].text, "/d/x.csv could not be written: Permission denied");
}

TEST(CommandResults, DayAndScreenshotResultsAreWordedForTheStatusLine) {
  using cmd::DayPick;
  // The NoDayLines text names the day asked for. Shown and ReadFailed give empty text, so nothing
  // is printed for them. The CLI test of a refused day expects these same texts.
  const std::pair<cmd::DayChoice, const char*> days[] = {
      {{DayPick::Following, "15.03.2026"}, "the day filter is off while a recording is followed; stop following first"},
      {{DayPick::NoLogFiles, "15.03.2026"}, "the day filter needs decoder log files; nothing changed"},
      {{DayPick::NoDayLines, "15.03.2026"}, "no line of the day 15.03.2026 in the loaded log files; nothing changed"},
      {{DayPick::Shown, "15.03.2026"}, ""},
      {{DayPick::ReadFailed, "15.03.2026"}, ""},
  };
  // The choice is cast to int so a failing case shows which pick it was.
  for (const auto& [choice, text] : days) EXPECT_EQ(cmd::DayChoiceText(choice), text) << static_cast<int>(choice.pick);

  using cmd::ScreenshotOutcome;
  // The fields are the outcome, the bitmap path asked for and the one written, then the same two
  // for the PNG. When the written path differs from the one asked for, the text says the first was
  // kept and names the second.
  const std::pair<cmd::ScreenshotResult, const char*> shots[] = {
      {{ScreenshotOutcome::Failed, "/s/a.bmp", "/s/a.bmp", "", ""}, "/s/a.bmp could not be written"},
      {{ScreenshotOutcome::BitmapKept, "/s/a.bmp", "/s/a.bmp", "", ""}, "/s/a.bmp saved"},
      {{ScreenshotOutcome::BitmapKept, "/s/a.bmp", "/s/a-2.bmp", "", ""},
       "/s/a.bmp was not written by this program and has been kept; /s/a-2.bmp saved"},
      {{ScreenshotOutcome::Converted, "/s/a.bmp", "/s/a.bmp", "/s/a.png", "/s/a.png"}, "/s/a.png converted and saved"},
      {{ScreenshotOutcome::Converted, "/s/a.bmp", "/s/a.bmp", "/s/a.png", "/s/a-2.png"},
       "/s/a.png was not written by this program and has been kept; /s/a-2.png converted and saved"},
  };
  for (const auto& [result, text] : shots) EXPECT_EQ(cmd::ScreenshotText(result), text);
}

// An export from the menu that cannot write into the input's folder asks
// whether to choose another place; Yes opens the "... to..." save dialog.
struct ReadOnlyFixture {
  // The example log is copied into dir/in. The program folder is dir, and the loaded log's folder
  // is where a plain export writes.
  ReadOnlyFixture() : dir(test::FreshDir("read-only-export")), input(dir / "in") {
    std::filesystem::create_directory(input);
    const std::filesystem::path examples = std::filesystem::path(VANTREL_SOURCE_DIR) / "examples";
    std::filesystem::copy_file(examples / "pass-vantrel.log", input / "pass-vantrel.log");
    session.programFolder = dir;
    cmd::StartUp(session);
    // OpenFiles returns 0 when the log loads.
    EXPECT_EQ(cmd::OpenFiles(session, SourceFormat::Log, {(input / "pass-vantrel.log").string()}), 0);
    // Messages from loading are cleared, so Check sees only those raised by the exports.
    host.messages.clear();
  }
  // Runs every plain export of the menu with the answer given; returns the
  // questions asked.
  void Check(bool yes) {
    const cmd::Export exports[] = {cmd::Export::TelemetryCsv, cmd::Export::Report, cmd::Export::WodCsv,
                                   cmd::Export::HrdCsv};
    // These are the paths the save dialog returns. They lie in dir, outside the input folder.
    const char* chosen[] = {"out.csv", "out.tlm", "wod.csv", "hrd.csv"};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(chosen[i]);
      // Host state is reset for each export, so the counts checked below cover that export alone.
      host.questions.clear();
      host.messages.clear();
      host.yesAnswer = yes;
      host.saveResult = (dir / chosen[i]).string();
      host.lastSuggestion.clear();
      const ExportResult result = cmd::ExportFromMenu(session, exports[i]);
      ASSERT_EQ(host.questions.size(), 1u);
      EXPECT_EQ(host.questions[0].title, "Write Error");
      const std::string& question = host.questions[0].text;
      // The question starts with the planned output path, which lies inside the input folder. It
      // also names the menu entry of the "... to..." form of the same export.
      EXPECT_EQ(question.find(input.string()), 0u) << question;
      EXPECT_NE(question.find(" could not be written: "), std::string::npos) << question;
      EXPECT_NE(question.find("The folder " + input.string() + " cannot be written."), std::string::npos) << question;
      EXPECT_NE(host.questions[0].text.find(std::string(cmd::ExportToEntry(exports[i]))), std::string::npos);
      EXPECT_TRUE(host.messages.empty());  // the question is the box
      if (yes) {
        // With Yes, the save dialog is opened with a suggestion and the file is written to the
        // path it returned.
        EXPECT_TRUE(result.written());
        EXPECT_EQ(result.path, (dir / chosen[i]).string());
        EXPECT_FALSE(host.lastSuggestion.empty());  // the save dialog was opened
        EXPECT_TRUE(std::filesystem::exists(dir / chosen[i]));
        EXPECT_EQ(session.view.statusLine.get(), ExportResultText(result));
      } else {
        // With No, no dialog opens and the result is a WriteFailed refusal worded in the status
        // line.
        EXPECT_EQ(result.refusal, ExportRefusal::WriteFailed);
        EXPECT_TRUE(host.lastSuggestion.empty());
        EXPECT_EQ(session.view.statusLine.get(), ExportResultText(result));
        EXPECT_NE(session.view.statusLine->find(" could not be written"), std::string::npos);
      }
    }
  }
  std::filesystem::path dir, input;
  HeadlessHost host;
  Session session{host};
};

TEST(ExportFromMenu, AReadOnlyFolderOffersTheToForm) {
  // Mode 0555 does not stop root from writing, so the question would never be asked.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a folder of mode 0555";
  ReadOnlyFixture f;
  // Removing write permission from the input folder makes every plain export fail there. Each
  // export then asks the question, answered No first and then Yes.
  ASSERT_EQ(::chmod(f.input.c_str(), 0555), 0);
  f.Check(false);
  f.Check(true);
  ::chmod(f.input.c_str(), 0755);
  // The mode is restored first. The input folder must still hold only the log, so no export wrote
  // into it.
  EXPECT_EQ(test::FolderEntries(f.input), (std::vector<std::string>{"pass-vantrel.log"}));
}

// A folder that is gone cannot be written into either (also as root).
TEST(ExportFromMenu, AFolderThatIsGoneOffersTheToForm) {
  ReadOnlyFixture f;
  // The input folder and the log inside it are removed, but the loaded session keeps its data to
  // export.
  std::filesystem::remove_all(f.input);
  f.Check(false);
  f.Check(true);
  // A folder that can be written into: the plain export asks nothing.
  const std::filesystem::path input = f.input;
  // The recreated folder is empty and writable. The plain telemetry export writes
  // pass-vantrel.csv, named after the loaded log, without asking.
  std::filesystem::create_directory(input);
  f.host.questions.clear();
  EXPECT_TRUE(cmd::ExportFromMenu(f.session, cmd::Export::TelemetryCsv).written());
  EXPECT_TRUE(f.host.questions.empty());
  EXPECT_TRUE(std::filesystem::exists(input / "pass-vantrel.csv"));
}

}  // namespace
}  // namespace vantrel
