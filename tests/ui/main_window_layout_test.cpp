// The main window's controls: every menu command reaches a command, with its
// mnemonic and shortcut; tabs, the rows of each frame in order; at the
// smallest size every control within its container and the history plot tall
// enough; the place and size kept for the next start.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "ui/about_box.h"
#include "ui/chart_view.h"
#include "ui/main_window.h"
#include "ui/user_guide.h"
#include "window_fixture.h"

namespace vantrel::ui {
namespace {

// What a user can reach from the menu bar: every command in a menu has a
// caption, and choosing it runs a command (something the user can see or find
// changes: a dialog, a message, a control, a chart, a file, the window).
class MenuBarTest : public test::WindowTest {
 protected:
  struct Footprint {
    std::size_t dialogs, messages, files;
    std::uint64_t controls, charts;
    bool windowShown;
    int aboutBoxes;
    int helpWindows;  // the user guide and the shortcut list
    bool operator==(const Footprint&) const = default;
  };

  Footprint Now() const {
    std::uint64_t controls = 0;
    for (int g = 0; g < kViewGroupCount; ++g) controls += session.view.Revision(static_cast<ViewGroup>(g));
    const ChartState& charts = session.charts;
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
    return {dialogFilters.size(),
            messages.size(),
            files,
            controls,
            charts.historyChart.revision + charts.wodChart.revision + charts.hrdChart.revision,
            window.isVisible(),
            Visible<AboutBox>(),
            Visible<UserGuide>() + Visible<ShortcutList>()};
  }
  template <typename T>
  int Visible() const {
    int shown = 0;
    for (const T* open : window.findChildren<T*>()) shown += open->isVisible() ? 1 : 0;
    return shown;
  }
};

TEST_F(MenuBarTest, EveryMenuCommandRunsACommand) {
  Start();
  window.show();
  const std::filesystem::path pass = WritePass("pass.vantrelbin", 40, 4);
  Choose({pass});
  window.openBinaryAction->trigger();
  ASSERT_EQ(session.store.frameCount(), 40);

  std::vector<QAction*> commands;
  for (QAction* entry : window.menuBar()->actions()) {
    if (!entry->menu()) {
      commands.push_back(entry);  // a command on the menu bar itself
      continue;
    }
    EXPECT_FALSE(entry->menu()->title().isEmpty());
    for (QAction* item : entry->menu()->actions()) {
      if (!item->menu()) {
        commands.push_back(item);
        continue;
      }
      EXPECT_FALSE(item->menu()->actions().isEmpty()) << item->text().toStdString();  // the recent files
      for (QAction* subItem : item->menu()->actions())
        if (!subItem->isSeparator()) commands.push_back(subItem);
    }
  }
  ASSERT_GE(commands.size(), 11u);
  // Close and Exit last: they empty and close the window.
  std::stable_partition(commands.begin(), commands.end(),
                        [&](QAction* a) { return a != window.closeAction && a != window.exitAction; });
  for (QAction* command : commands) {
    SCOPED_TRACE(command->text().toStdString());
    EXPECT_FALSE(command->text().isEmpty());
    if (command == window.timeAxisAction) {
      EXPECT_FALSE(command->isEnabled()) << "a binary recording has no times";
      continue;
    }
    if (command == window.stopFollowingAction || command == window.newestAction) {
      EXPECT_FALSE(command->isEnabled()) << "nothing is followed";
      continue;
    }
    EXPECT_TRUE(command->isEnabled());
    Cancel();                               // an open command's dialog is cancelled
    if (command == window.helpAboutAction)  // Info showed the box: About shows it again once it was closed
      for (AboutBox* box : window.findChildren<AboutBox*>()) box->close();
    const Footprint before = Now();
    command->trigger();
    EXPECT_FALSE(Now() == before);
  }
  EXPECT_TRUE(window.validOnlyAction->isCheckable());
}

TEST(MainWindowLayout, CaptionTabsAndStartingValues) {
  MainWindow window;
  EXPECT_EQ(window.windowTitle(), "VANTrel-1 Telemetry Decoder");
  ASSERT_EQ(window.tabs->count(), 5);
  const char* tabs[] = {"Realtime Telemetry", "Fitter Messages", "WOD", "HRD", "Pass"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(window.tabs->tabText(i), tabs[i]);
  EXPECT_EQ(window.tabs->currentIndex(), 0);
  EXPECT_EQ(window.chartBars->text(), "B");
  EXPECT_TRUE(window.chartBars->isChecked());
  EXPECT_EQ(window.dayList->currentText(), "all days");
  EXPECT_TRUE(window.fitterMessages->isReadOnly());
  EXPECT_EQ(window.solarGroup->title(), "SOLAR");
  EXPECT_EQ(window.rfGroup->title(), "RF / PA / ANT");
  EXPECT_EQ(window.powerGroup->title(), "POW / EPS");
  EXPECT_EQ(window.statusGroup->title(), "STATUS");
  EXPECT_EQ(window.historyChart->toolTip(), "graphical value");
  for (const QWidget* w : {static_cast<QWidget*>(window.timeLabel), static_cast<QWidget*>(window.screenshotButton),
                           static_cast<QWidget*>(window.chartBars)})
    EXPECT_FALSE(w->toolTip().isEmpty()) << w->objectName().toStdString();
  // The window can be resized and maximised.
  EXPECT_NE(window.minimumSize(), window.maximumSize());
  EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
}

// The menu bar's mnemonics underline a letter of the captions; the open
// commands, Reload and Exit have shortcuts of their own.
TEST(MainWindowLayout, MenusHaveMnemonicsAndShortcuts) {
  MainWindow window;
  const std::vector<std::pair<QAction*, const char*>> mnemonics = {{window.fileMenu->menuAction(), "Alt+F"},
                                                                   {window.exportMenu->menuAction(), "Alt+T"},
                                                                   {window.graphMenu->menuAction(), "Alt+G"},
                                                                   {window.rawMenu->menuAction(), "Alt+R"},
                                                                   {window.aboutAction, "Alt+I"},
                                                                   {window.helpMenu->menuAction(), "Alt+H"}};
  const char* captions[] = {"File", "TLM File", "Graph", "Raw", "Info", "Help"};
  ASSERT_EQ(window.menuBar()->actions().size(), static_cast<qsizetype>(mnemonics.size()));
  for (std::size_t i = 0; i < mnemonics.size(); ++i) {
    QAction* entry = mnemonics[i].first;
    EXPECT_EQ(window.menuBar()->actions()[static_cast<qsizetype>(i)], entry);
    EXPECT_EQ(QKeySequence::mnemonic(entry->text()).toString(), mnemonics[i].second);
    EXPECT_EQ(QString(entry->text()).remove('&'), captions[i]);
  }
  const std::vector<std::pair<QAction*, const char*>> shortcuts = {
      {window.openBinaryAction, "Ctrl+O"}, {window.openLogAction, "Ctrl+L"}, {window.openSatnogsAction, "Ctrl+Shift+O"},
      {window.followAction, "Ctrl+F"},     {window.newestAction, "End"},     {window.reloadAction, "F5"},
      {window.closeAction, "Ctrl+W"},      {window.exitAction, "Ctrl+Q"},    {window.userGuideAction, "F1"}};
  std::set<QString> taken;
  for (QAction* entry : window.menuBar()->actions())
    if (entry->menu())
      for (QAction* item : entry->menu()->actions())
        if (!item->shortcut().isEmpty()) {
          EXPECT_TRUE(taken.insert(item->shortcut().toString()).second);
        }
  EXPECT_EQ(taken.size(), shortcuts.size());
  for (const auto& [action, keys] : shortcuts) EXPECT_EQ(action->shortcut().toString(), keys);
}

// Every menu entry underlines a letter of its own within its menu; the
// entries that open a dialog say so with "...", and the others do not.
TEST(MainWindowLayout, MenuEntriesHaveMnemonicsAndDialogsEndInDots) {
  MainWindow window;
  struct Entry {
    QAction* action;
    const char* caption;  // as shown
    bool opensDialog;
  };
  const Entry entries[] = {
      {window.openBinaryAction, "Open Binary File", true},
      {window.openLogAction, "Open Log File", true},
      {window.openSatnogsAction, "Open CSV (SatNOGS)", true},
      {window.followAction, "Follow recording...", true},
      {window.stopFollowingAction, "Stop following", false},
      {window.newestAction, "Show newest", false},
      {window.reloadAction, "Reload", false},
      {window.recentMenu->menuAction(), "Recent files", false},
      {window.clearRecentAction, "Clear list", false},
      {window.closeAction, "Close", false},
      {window.exitAction, "Exit", false},
      {window.exportCsvAction, "Write CSV File", false},
      {window.exportCsvToAction, "Write CSV File to...", true},
      {window.exportReportAction, "Write TLM File", false},
      {window.exportReportToAction, "Write TLM File to...", true},
      {window.exportWodAction, "Write WOD CSV File", false},
      {window.exportWodToAction, "Write WOD CSV File to...", true},
      {window.exportHrdAction, "Write HRD CSV File", false},
      {window.exportHrdToAction, "Write HRD CSV File to...", true},
      {window.validOnlyAction, "Show only valid data", false},
      {window.timeAxisAction, "Time axis", false},
      {window.showRawAction, "Show Raw Values", false},
      {window.userGuideAction, "User guide...", true},
      {window.shortcutsAction, "Keyboard shortcuts...", true},
      {window.helpAboutAction, "About...", true},
  };
  std::set<QAction*> listed;
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.caption);
    listed.insert(entry.action);
    EXPECT_EQ(QString(entry.action->text()).remove('&'), entry.caption);
    EXPECT_FALSE(QKeySequence::mnemonic(entry.action->text()).isEmpty());
    // The open commands keep their captions, without dots.
    const bool ownCaption = entry.action != window.openBinaryAction && entry.action != window.openLogAction &&
                            entry.action != window.openSatnogsAction;
    if (ownCaption) {
      EXPECT_EQ(entry.action->text().endsWith("..."), entry.opensDialog);
    }
  }
  // Every entry of every menu is in the table, and no two of a menu share a
  // letter; the recent batches' entries are named after their files.
  std::vector<QMenu*> menus = {window.recentMenu};
  for (QAction* bar : window.menuBar()->actions())
    if (bar->menu()) menus.push_back(bar->menu());
  for (QMenu* menu : menus) {
    std::set<QString> letters;
    for (QAction* item : menu->actions()) {
      if (item->isSeparator()) continue;
      EXPECT_TRUE(listed.count(item)) << item->text().toStdString();
      EXPECT_TRUE(letters.insert(QKeySequence::mnemonic(item->text()).toString()).second) << item->text().toStdString();
    }
  }
}

// The slots of the selector buttons in a container, column by column (left
// to right), each from top to bottom.
std::vector<int> SlotsInReadingOrder(const MainWindow& window, const QWidget* container) {
  std::vector<std::pair<std::pair<int, int>, int>> placed;
  for (int k = 0; k < kChannelSlots; ++k) {
    const QRadioButton* button = window.rows[k].channelButton;
    if (button && button->parentWidget() == container) placed.push_back({{button->x(), button->y()}, k});
  }
  std::sort(placed.begin(), placed.end());
  std::vector<int> order;
  for (const auto& p : placed) order.push_back(p.second);
  return order;
}

TEST(MainWindowLayout, FramesHoldTheirRowsInOrder) {
  MainWindow window;
  window.show();
  const std::vector<std::pair<QWidget*, std::vector<int>>> frames = {
      {window.solarGroup, {15, 16, 17, 18, 19, 20, 21, 22, 0, 1, 2, 3}},
      {window.rfGroup, {34, 35, 36, 37, 27, 29, 26, 30, 32, 33, 31, 28}},
      {window.powerGroup, {23, 24, 25, 11, 4, 5, 6, 7, 8, 9, 10, 13, 12}},
      {window.statusGroup, {42, 55, 56, 57, 45, 50, 46, 47, 48, 49, 43, 14, 51, 52, 53, 54, 44}},
      {window.antennaGroup, {38, 39, 40, 41}},
      {window.tabs->widget(2), {60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73}},
      {window.tabs->widget(3), {85, 86, 87, 88, 89, 90, 91}},
  };
  for (const auto& [frame, order] : frames) {
    SCOPED_TRACE(frame->objectName().toStdString());
    EXPECT_EQ(SlotsInReadingOrder(window, frame), order);
  }
  // The empty place in the first column of STATUS: slot 55 stands two rows below 42.
  EXPECT_NEAR(window.rows[55].channelButton->y() - window.rows[42].channelButton->y(),
              2 * (window.rows[56].channelButton->y() - window.rows[55].channelButton->y()), 2);
}

// Every channel row on the window shows what the catalogue says of its slot,
// on one line, and a real-time row has a value box.
TEST_F(MenuBarTest, EveryRowShowsItsCatalogueChannel) {
  Start();
  window.show();
  int shown = 0;
  for (int k = 0; k < kChannelSlots; ++k) {
    SCOPED_TRACE(k);
    const ChannelRow& row = window.rows[k];
    if (!row.channelButton) {
      EXPECT_EQ(row.valueBox, nullptr);
      continue;
    }
    ++shown;
    EXPECT_EQ(window.channelButtons->id(row.channelButton), k);
    ASSERT_NE(row.channelLabel, nullptr);
    EXPECT_FALSE(row.channelLabel->text().isEmpty());
    EXPECT_EQ(row.channelLabel->text().toStdString(), ChannelName(k));
    EXPECT_NEAR(row.channelLabel->geometry().center().y(), row.channelButton->geometry().center().y(), 2);
    EXPECT_EQ(row.valueBox != nullptr, k < kFirstWodSlot);
    if (row.valueBox) {
      EXPECT_NEAR(row.valueBox->geometry().center().y(), row.channelLabel->geometry().center().y(), 2);
    }
    if (row.unitLabel) {
      EXPECT_EQ(row.unitLabel->text().toStdString(), ChannelUnit(k));
      // The WOD tab's two unit labels stand apart from their rows.
      if (row.valueBox) {
        EXPECT_EQ(row.unitLabel->geometry().center().y(), row.channelLabel->geometry().center().y());
      }
    }
  }
  EXPECT_EQ(window.channelButtons->buttons().size(), shown);
}

// At the smallest size it is made for and maximised on a large screen, on
// every tab: each control lies within its container, the history plot is at
// least 160 pixels high, and the charts take the room the window gains.
TEST(MainWindowLayout, FitsALaptopAndGrowsTheCharts) {
  MainWindow window;
  window.resize(1340, 690);
  window.show();
  ASSERT_EQ(window.size(), QSize(1340, 690)) << "the smallest size is larger";
  std::map<int, int> plotHeights;
  for (const QSize size : {QSize(1340, 690), QSize(1920, 1050)}) {
    SCOPED_TRACE(size.width());
    window.resize(size);
    for (int tab = 0; tab < window.tabs->count(); ++tab) {
      window.tabs->setCurrentIndex(tab);
      QCoreApplication::processEvents();
      for (QWidget* w : window.centralWidget()->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
            << "in " << w->parentWidget()->objectName().toStdString();
      }
    }
    window.historyChart->replot(QCustomPlot::rpImmediateRefresh);
    plotHeights[size.width()] = window.historyChart->axisRect()->height();
    EXPECT_GE(window.historyChart->axisRect()->height(), 160);
  }
  EXPECT_GT(plotHeights[1920], plotHeights[1340] + 300);
}

// The frame selector is a slider long enough to grab and drag at the
// smallest size, and takes a share of the room a larger window gives.
TEST(MainWindowLayout, FrameSelectorGrowsWithTheWindow) {
  MainWindow window;
  window.resize(1340, 690);
  window.show();
  QCoreApplication::processEvents();
  const int small = window.frameSelector->width();
  EXPECT_GE(small, 300);
  window.resize(1920, 1050);
  QCoreApplication::processEvents();
  EXPECT_GT(window.frameSelector->width(), small + 150);
  EXPECT_GT(window.statusLine->width(), window.frameSelector->width());  // the status line keeps the most room
}

// The window's background is one grey, on the tab pages and inside the
// frames as well, so that the screenshot's transparent colour covers it all.
TEST(MainWindowLayout, OneGreyBehindEveryControl) {
  MainWindow window;
  window.resize(1340, 690);
  window.show();
  QWidget* client = window.centralWidget();
  struct Spot {
    int tab;
    QWidget* widget;
    QPoint at;  // from the widget's lower right corner when negative
  };
  const Spot spots[] = {
      {0, window.tabs->widget(0), {2, -3}},     {0, window.solarGroup, {40, -6}},
      {0, window.statusGroup, {40, -6}},        {0, window.statusStrip, {-300, 8}},
      {0, window.historyChartCaption, {2, 40}}, {0, client, {-2, -2}},
      {2, window.tabs->widget(2), {10, -10}},   {3, window.tabs->widget(3), {10, -10}},
      {1, window.tabs->widget(1), {2, 2}},      {4, window.tabs->widget(4), {10, -10}},
  };
  for (const Spot& spot : spots) {
    window.tabs->setCurrentIndex(spot.tab);
    QCoreApplication::processEvents();
    const QImage image = client->grab().toImage();
    const QPoint at(spot.at.x() < 0 ? spot.widget->width() + spot.at.x() : spot.at.x(),
                    spot.at.y() < 0 ? spot.widget->height() + spot.at.y() : spot.at.y());
    const QPoint inClient = spot.widget->mapTo(client, at) * image.devicePixelRatio();
    EXPECT_EQ(QColor(image.pixel(inClient)), QColor(240, 240, 240)) << spot.widget->objectName().toStdString();
  }
}

}  // namespace
}  // namespace vantrel::ui
