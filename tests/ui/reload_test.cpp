// Loading again: "Reload" (F5) and the "Recent files" submenu, kept in the
// window's settings.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QScrollBar>
#include <QSettings>

#include "ui/recent_files.h"
#include "window_fixture.h"

namespace vantrel::ui::test {
namespace {

class LoadAgainTest : public WindowTest {
 protected:
  void SetUp() override { Start(); }
  void Open(QAction* command, const std::filesystem::path& file) {
    Choose({file});
    command->trigger();
  }
  QStringList RecentTexts() const {
    QStringList texts;
    for (const QAction* entry : window.RecentEntries()) texts << entry->text();
    return texts;
  }
  QAction* Recent(int i) const { return window.RecentEntries().at(i); }
};

TEST_F(LoadAgainTest, ReloadReadsTheFilesAgainFromAnEmptyStore) {
  EXPECT_FALSE(window.reloadAction->isEnabled());  // nothing loaded yet
  const auto pass = WritePass("pass.vantrelbin", 20);
  Open(window.openBinaryAction, pass);
  window.frameSelector->setValue(5);
  WritePass("pass.vantrelbin", 30);  // the recording grew on disk
  ASSERT_TRUE(window.reloadAction->isEnabled());
  window.reloadAction->trigger();
  EXPECT_EQ(session.store.frameCount(), 30);
  EXPECT_EQ(window.frameCounter->text(), "#1 / 30");

  // A SatNOGS batch adds to the store when opened, but reloads alone.
  Open(window.openSatnogsAction, WritePass("pass.csv", 4));
  EXPECT_EQ(session.store.frameCount(), 34);
  window.reloadAction->trigger();
  EXPECT_EQ(session.store.frameCount(), 4);
  EXPECT_EQ(window.frameCounter->text(), "#1 / 4");

  // A file that is gone: a message, and the window keeps what it shows.
  std::filesystem::remove(dir / "pass.csv");
  window.reloadAction->trigger();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text.toStdString(), (dir / "pass.csv").string() + " no longer exists; nothing was reloaded.");
  EXPECT_EQ(session.store.frameCount(), 4);
}

TEST_F(LoadAgainTest, ReloadChoosesTheDayAndRawValuesAgain) {
  // 23:30 on, a frame every 15 s: 120 frames on the first day, the rest on the next.
  Open(window.openLogAction, WritePass("pass.log", 200));
  ASSERT_EQ(session.view.dayList.items().size(), 3u);
  const std::string nextDay = session.view.dayList.items()[2];
  window.dayList->activated(2);
  ASSERT_EQ(session.store.frameCount(), 80);
  WritePass("pass.log", 160);
  window.reloadAction->trigger();
  EXPECT_EQ(session.store.frameCount(), 40);
  EXPECT_EQ(window.dayList->currentText().toStdString(), nextDay);

  Open(window.openBinaryAction, WritePass("pass.vantrelbin", 30, 3));
  window.showRawAction->trigger();
  ASSERT_TRUE(session.rawMode);
  const int rawFrames = session.store.frameCount();
  window.reloadAction->trigger();
  EXPECT_TRUE(session.rawMode);
  EXPECT_EQ(session.store.frameCount(), rawFrames);
  EXPECT_EQ(window.windowTitle(), "pass.vantrelbin (Vantrel-2 raw values) - VANTrel-1 Telemetry Decoder");
  EXPECT_TRUE(window.showRawAction->isChecked());
  EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

TEST_F(LoadAgainTest, RecentFilesNewestFirstEachOnceAtMostEight) {
  EXPECT_FALSE(window.recentMenu->isEnabled());  // none yet
  for (int i = 0; i < 9; ++i)
    binding.OpenFiles({QString::fromStdString(WritePass(std::to_string(i) + ".vantrelbin", 2).string())});
  EXPECT_EQ(RecentTexts(), QStringList({"8.vantrelbin (binary)", "7.vantrelbin (binary)", "6.vantrelbin (binary)",
                                        "5.vantrelbin (binary)", "4.vantrelbin (binary)", "3.vantrelbin (binary)",
                                        "2.vantrelbin (binary)", "1.vantrelbin (binary)"}));
  // Opened again: to the top, not twice.
  binding.OpenFiles({QString::fromStdString((dir / "3.vantrelbin").string())});
  EXPECT_EQ(RecentTexts().size(), 8);
  EXPECT_EQ(RecentTexts().front(), "3.vantrelbin (binary)");
  EXPECT_EQ(RecentTexts().count("3.vantrelbin (binary)"), 1);
  // A batch of two log files under names the binary reader would pick.
  auto logAs = [this](const char* name) {
    std::filesystem::rename(WritePass("log.log", 6), dir / name);
    return dir / name;
  };
  const auto a = logAs("a & b.txt"), c = logAs("c.txt");
  Choose({c, a});
  window.openLogAction->trigger();
  EXPECT_EQ(RecentTexts().front(), "a && b.txt +1 (log)");
  EXPECT_EQ(Recent(0)->toolTip().toStdString(), a.string() + "\n" + c.string());

  // Chosen: that batch with its reader, to the top.
  Recent(1)->trigger();
  EXPECT_EQ(session.batchPaths, std::vector<std::string>{(dir / "3.vantrelbin").string()});
  EXPECT_EQ(RecentTexts().front(), "3.vantrelbin (binary)");
  Recent(1)->trigger();
  EXPECT_EQ(session.batchFormat, SourceFormat::Log);
  EXPECT_EQ(session.store.frameCount(), 12);

  // Gone: a message, off the list, nothing else changes.
  std::filesystem::remove(dir / "8.vantrelbin");
  const std::vector<std::string> shown = session.batchPaths;
  Recent(2)->trigger();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.endsWith("8.vantrelbin no longer exists; it has been taken off the recent files."));
  EXPECT_FALSE(RecentTexts().contains("8.vantrelbin (binary)"));
  EXPECT_EQ(RecentTexts().size(), 7);
  EXPECT_EQ(session.batchPaths, shown);
  EXPECT_EQ(session.store.frameCount(), 12);
}

// An entry's tool tip names its files with their whole folder, also when they
// were given by a relative path; "Clear list" ends the submenu and empties it.
TEST_F(LoadAgainTest, RecentEntriesShowTheirFolderAndClearListEmptiesThem) {
  WritePass("pass.log", 12);
  {
    struct InFolder {  // the working directory, back at the end of the scope
      std::filesystem::path start = std::filesystem::current_path();
      ~InFolder() { std::filesystem::current_path(start); }
    } inDir;
    std::filesystem::current_path(dir);
    binding.OpenFiles({"pass.log"});
    ASSERT_EQ(RecentTexts(), QStringList({"pass.log (log)"}));
    EXPECT_EQ(Recent(0)->toolTip().toStdString(), (std::filesystem::current_path() / "pass.log").string());
  }

  EXPECT_EQ(window.recentMenu->actions().back(), window.clearRecentAction);
  window.clearRecentAction->trigger();
  EXPECT_TRUE(RecentTexts().isEmpty());
  EXPECT_TRUE(session.view.recentMenu.entries().empty());
  EXPECT_FALSE(window.recentMenu->isEnabled());
  EXPECT_EQ(session.store.frameCount(), 12);  // what the window shows stays
}

TEST_F(LoadAgainTest, RecentFilesAreKeptForTheNextStart) {
  QSettings settings(QString::fromStdString((dir / "window.conf").string()), QSettings::IniFormat);
  binding.recentFilesChanged = [&] { WriteRecentFiles(session.view.recentMenu, settings); };
  const auto log = WritePass("pass.log", 3), bin = WritePass("pass.vantrelbin", 3);
  binding.OpenFiles({QString::fromStdString(log.string())});
  binding.OpenFiles({QString::fromStdString(bin.string())});
  settings.sync();

  RecentBatches next;
  ReadRecentFiles(settings, next);
  ASSERT_EQ(next.entries().size(), 2u);
  EXPECT_EQ(next.entries()[0].paths, std::vector<std::string>{bin.string()});
  EXPECT_EQ(next.entries()[0].format, SourceFormat::Binary);
  EXPECT_EQ(next.entries()[1].paths, std::vector<std::string>{log.string()});
  EXPECT_EQ(next.entries()[1].format, SourceFormat::Log);
}

}  // namespace
}  // namespace vantrel::ui::test
