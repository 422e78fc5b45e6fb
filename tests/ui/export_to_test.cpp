// "Write ... to...": each export to a file chosen in a save dialog.
#include <QAction>

#include "export/export_test_support.h"
#include "window_fixture.h"

namespace vantrel::ui::test {
namespace {

class ExportToTest : public WindowTest {
 protected:
  void SetUp() override {
    Start();
    input = WritePass("pass.vantrelbin", 240);  // with WOD and HRD sets
    Choose({input});
    window.openBinaryAction->trigger();
    ASSERT_GT(session.store.hrdCount(), 0);
    out = dir / "elsewhere";
    std::filesystem::create_directories(out);
  }
  // Answers the save dialog with path, then runs the command.
  void ExportTo(QAction* command, const std::filesystem::path& path) {
    saveAnswers.push_back(QString::fromStdString(path.string()));
    command->trigger();
  }
  std::string Status() const { return window.statusLine->fullText().toStdString(); }
  static std::string FirstLine(const std::filesystem::path& file) {
    const std::string text = vantrel::test::ReadFile(file);
    return text.substr(0, text.find("\r\n"));
  }

  std::filesystem::path input, out;
};

TEST_F(ExportToTest, EachExportGoesWhereChosen) {
  struct Case {
    QAction* command;
    const char* suggested;  // beside the input: what the plain entry would write
    const char* filter;
    const char* chosen;  // in another folder
    std::string firstLine;
  };
  const std::string csv = "CSV Files (*.csv);;All Files (*)";
  const Case cases[] = {
      {window.exportCsvToAction, "pass.csv", csv.c_str(), "t.csv", "time;" + session.view.channelLabel[0].get() + ";"},
      {window.exportReportToAction, "pass.tlm", "TLM Files (*.tlm);;All Files (*)", "r.tlm",
       "VANTrel-1 Telemetry Decoder"},
      {window.exportWodToAction, "vantrel2_wod.csv", csv.c_str(), "w.csv", std::string(kWod.csvHeader)},
      {window.exportHrdToAction, "vantrel2_hrd.csv", csv.c_str(), "h.csv", std::string(kHrd.csvHeader)},
  };
  for (const Case& c : cases) {
    ExportTo(c.command, out / c.chosen);
    EXPECT_EQ(saveSuggestions.back().toStdString(), (dir / c.suggested).string());
    EXPECT_EQ(dialogFilters.back(), c.filter);
    EXPECT_EQ(FirstLine(out / c.chosen).rfind(c.firstLine, 0), 0u) << c.chosen;
    EXPECT_EQ(Status(), (out / c.chosen).string() + " has been written");
  }
  EXPECT_EQ(vantrel::test::FolderEntries(dir), (std::vector<std::string>{"conf.ini", "elsewhere", "pass.vantrelbin"}));
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(questions.empty());
}

TEST_F(ExportToTest, CancelWritesNothing) {
  const std::string status = Status();
  for (QAction* command :
       {window.exportCsvToAction, window.exportReportToAction, window.exportWodToAction, window.exportHrdToAction}) {
    ExportTo(command, "");
    EXPECT_EQ(Status(), status) << command->text().toStdString();
  }
  EXPECT_EQ(vantrel::test::FolderEntries(dir), (std::vector<std::string>{"conf.ini", "elsewhere", "pass.vantrelbin"}));
  EXPECT_TRUE(std::filesystem::is_empty(out));
}

// The dialog asked before an existing file could be chosen: a regular file is
// replaced (another program's after a second Yes); an input or a folder is
// kept, and the export takes a name beside it.
TEST_F(ExportToTest, ChosenExistingFileIsReplacedUnlessItIsAnInput) {
  struct Case {
    std::filesystem::path chosen;
    std::filesystem::path written;
  };
  vantrel::test::WriteText(out / "notes.csv", "notes of another program\r\n");
  std::filesystem::create_directories(out / "folder.csv");
  const std::string recording = vantrel::test::ReadFile(input);
  const Case cases[] = {
      {out / "notes.csv", out / "notes.csv"},
      {input, dir / "pass-telemetry.vantrelbin"},
      {out / "folder.csv", out / "folder-telemetry.csv"},
  };
  answerYes = true;
  for (const Case& c : cases) {
    ExportTo(window.exportCsvToAction, c.chosen);
    EXPECT_EQ(FirstLine(c.written).rfind("time;", 0), 0u) << c.chosen;
    const std::string kept =
        c.chosen == c.written ? "" : c.chosen.string() + " was not written by this program and has been kept; ";
    EXPECT_EQ(Status(), kept + c.written.string() + " has been written");
  }
  EXPECT_EQ(vantrel::test::ReadFile(input), recording);
  EXPECT_TRUE(std::filesystem::is_empty(out / "folder.csv"));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(questions.size(), 1u);  // for notes.csv alone
}

// A SatNOGS export pass.csv beside pass.vantrelbin is a recording: no "... to..."
// dialog proposes its name, and choosing it asks a second question, whose
// default No keeps it. Files this program wrote are replaced without one.
TEST_F(ExportToTest, ARecordingChosenIsReplacedOnlyAfterASecondYes) {
  const std::filesystem::path satnogs = WritePass("pass.csv", 3);
  const std::string recording = vantrel::test::ReadFile(satnogs);
  window.exportCsvAction->trigger();  // the plain entry passes over pass.csv
  ASSERT_TRUE(std::filesystem::exists(dir / "pass-telemetry.csv"));
  window.exportReportAction->trigger();
  ASSERT_TRUE(std::filesystem::exists(dir / "pass.tlm"));

  struct Case {
    QAction* command;
    std::filesystem::path chosen;
    bool yes;
    bool asked;
    bool replaced;
  };
  const Case cases[] = {
      {window.exportCsvToAction, satnogs, false, true, false},
      {window.exportReportToAction, satnogs, false, true, false},
      {window.exportWodToAction, satnogs, false, true, false},
      {window.exportCsvToAction, dir / "pass-telemetry.csv", false, false, true},  // the plain entry's file
      {window.exportCsvToAction, dir / "pass.tlm", false, false, true},            // the report's
      {window.exportCsvToAction, satnogs, true, true, true},
  };
  for (const Case& c : cases) {
    const std::string label = c.command->text().toStdString() + " " + c.chosen.filename().string();
    questions.clear();
    answerYes = c.yes;
    ExportTo(c.command, c.chosen);
    if (c.command == window.exportCsvToAction) {
      EXPECT_EQ(saveSuggestions.back().toStdString(), (dir / "pass-telemetry.csv").string()) << label;
    }
    ASSERT_EQ(questions.size(), c.asked ? 1u : 0u) << label;
    if (c.asked) {
      EXPECT_TRUE(questions[0].text.contains("may be a recording")) << label;
      EXPECT_TRUE(questions[0].text.startsWith(QString::fromStdString(c.chosen.string()))) << label;
    }
    if (c.replaced) {
      EXPECT_EQ(FirstLine(c.chosen).rfind("time;", 0), 0u) << label;
      EXPECT_EQ(Status(), c.chosen.string() + " has been written") << label;
    } else {
      EXPECT_EQ(vantrel::test::ReadFile(c.chosen), recording) << label;
      EXPECT_EQ(Status(), c.chosen.string() + " has been kept; nothing was written") << label;
    }
  }
  EXPECT_EQ(FirstLine(satnogs).rfind("time;", 0), 0u);
  EXPECT_EQ(vantrel::test::FolderEntries(dir), (std::vector<std::string>{"conf.ini", "elsewhere", "pass-telemetry.csv",
                                                                         "pass.csv", "pass.tlm", "pass.vantrelbin"}));
  EXPECT_TRUE(messages.empty());
}

// A plain entry that cannot write into the input's folder (here: the folder
// is gone) asks whether to choose another place; Yes opens its save dialog.
TEST_F(ExportToTest, APlainEntryOffersItsToFormWhenTheFolderCannotBeWritten) {
  const std::filesystem::path gone = dir / "gone";
  std::filesystem::create_directories(gone);
  std::filesystem::copy_file(input, gone / "pass.vantrelbin");
  Choose({(gone / "pass.vantrelbin").string()});
  window.openBinaryAction->trigger();
  std::filesystem::remove_all(gone);
  for (const bool yes : {false, true}) {
    questions.clear();
    answerYes = yes;
    if (yes) saveAnswers.push_back(QString::fromStdString((out / "t.csv").string()));
    const std::size_t dialogs = saveSuggestions.size();
    window.exportCsvAction->trigger();
    ASSERT_EQ(questions.size(), 1u) << yes;
    EXPECT_EQ(questions[0].title, "Write Error");
    EXPECT_TRUE(questions[0].text.contains("Write CSV File to...")) << questions[0].text.toStdString();
    EXPECT_EQ(saveSuggestions.size(), dialogs + (yes ? 1 : 0));
    EXPECT_EQ(Status(), yes ? (out / "t.csv").string() + " has been written"
                            : (gone / "pass.csv").string() + " could not be written");
  }
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace vantrel::ui::test
