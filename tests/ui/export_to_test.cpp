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
    form.openBinaryAction->trigger();
    ASSERT_GT(session.store.hrdCount(), 0);
    out = dir / "elsewhere";
    std::filesystem::create_directories(out);
  }
  // Answers the save dialog with path, then runs the command.
  void ExportTo(QAction* command, const std::filesystem::path& path) {
    saveAnswers.push_back(QString::fromStdString(path.string()));
    command->trigger();
  }
  std::string Status() const { return form.statusLine->fullText().toStdString(); }
  static std::string FirstLine(const std::filesystem::path& file) {
    const std::string text = vantrel::test::ReadFile(file);
    return text.substr(0, text.find("\r\n"));
  }

  std::filesystem::path input, out;
};

TEST_F(ExportToTest, EachExportGoesWhereChosen) {
  struct Case {
    QAction* command;
    const char* suggested;  // the first dialog beside the input, the others in the folder of the last save
    const char* filter;
    const char* chosen;  // in another folder
    std::string firstLine;
  };
  const std::string csv = "CSV Files (*.csv);;All Files (*)";
  const Case cases[] = {
      {form.exportCsvToAction, "pass.csv", csv.c_str(), "t.csv", "time;" + session.view.channelLabel[0].get() + ";"},
      {form.exportReportToAction, "pass.tlm", "TLM Files (*.tlm);;All Files (*)", "r.tlm",
       "VANTrel-1 Telemetry Decoder"},
      {form.exportWodToAction, "vantrel2_wod.csv", csv.c_str(), "w.csv", std::string(kWod.csvHeader)},
      {form.exportHrdToAction, "vantrel2_hrd.csv", csv.c_str(), "h.csv", std::string(kHrd.csvHeader)},
  };
  for (const Case& c : cases) {
    ExportTo(c.command, out / c.chosen);
    EXPECT_EQ(saveSuggestions.back().toStdString(), ((&c == cases ? dir : out) / c.suggested).string());
    EXPECT_EQ(dialogFilters.back(), c.filter);
    EXPECT_EQ(FirstLine(out / c.chosen).rfind(c.firstLine, 0), 0u) << c.chosen;
    EXPECT_EQ(Status(), (out / c.chosen).string() + " has been written");
  }
  EXPECT_EQ(vantrel::test::FolderEntries(dir), (std::vector<std::string>{"conf.ini", "elsewhere", "pass.vantrelbin"}));
  EXPECT_TRUE(messages.empty());
}

TEST_F(ExportToTest, CancelWritesNothing) {
  const std::string status = Status();
  for (QAction* command :
       {form.exportCsvToAction, form.exportReportToAction, form.exportWodToAction, form.exportHrdToAction}) {
    ExportTo(command, "");
    EXPECT_EQ(Status(), status) << command->text().toStdString();
  }
  EXPECT_EQ(vantrel::test::FolderEntries(dir), (std::vector<std::string>{"conf.ini", "elsewhere", "pass.vantrelbin"}));
  EXPECT_TRUE(std::filesystem::is_empty(out));
}

// The dialog asked before an existing file could be chosen: a regular file is
// replaced; an input or a folder is kept, and the export takes a name beside it.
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
  for (const Case& c : cases) {
    ExportTo(form.exportCsvToAction, c.chosen);
    EXPECT_EQ(FirstLine(c.written).rfind("time;", 0), 0u) << c.chosen;
    const std::string kept =
        c.chosen == c.written ? "" : c.chosen.string() + " was not written by this program and has been kept; ";
    EXPECT_EQ(Status(), kept + c.written.string() + " has been written");
  }
  EXPECT_EQ(vantrel::test::ReadFile(input), recording);
  EXPECT_TRUE(std::filesystem::is_empty(out / "folder.csv"));
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace vantrel::ui::test
