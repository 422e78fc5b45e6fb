// The main window's controls: menus, tabs, the rows of each frame in order,
// and nothing placed outside its container.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <map>
#include <vector>

#include "ui/chart_view.h"
#include "ui/main_window.h"

namespace vantrel::ui {
namespace {

struct MenuCase {
  const char* title;
  std::vector<std::pair<const char*, const char*>> commands;  // caption, object name
};

TEST(MainWindowLayout, MenuBarHoldsEveryCommandInOrder) {
  MainWindow form;
  const std::vector<MenuCase> menus = {
      {"File",
       {{"Open Binary File", "openBinaryAction"},
        {"Open Log File", "openLogAction"},
        {"Open CSV (SatNOGS)", "openSatnogsAction"},
        {"Exit", "exitAction"}}},
      {"TLM File",
       {{"Write CSV File", "exportCsvAction"},
        {"Write TLM File", "exportReportAction"},
        {"Write WOD CSV File", "exportWodAction"},
        {"Write HRD CSV File", "exportHrdAction"}}},
      {"Graph", {{"Show only valid data", "validOnlyAction"}}},
      {"Raw", {{"Show Raw Values", "showRawAction"}}},
  };
  const QList<QAction*> bar = form.menuBar()->actions();
  ASSERT_EQ(bar.size(), 5);
  for (std::size_t m = 0; m < menus.size(); ++m) {
    SCOPED_TRACE(menus[m].title);
    QMenu* menu = bar[static_cast<int>(m)]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), menus[m].title);
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), static_cast<int>(menus[m].commands.size()));
    for (int i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i]->text(), menus[m].commands[static_cast<std::size_t>(i)].first);
      EXPECT_EQ(items[i]->objectName(), menus[m].commands[static_cast<std::size_t>(i)].second);
    }
  }
  EXPECT_EQ(bar[4]->text(), "Info");
  EXPECT_EQ(bar[4]->menu(), nullptr);
  EXPECT_EQ(bar[4], form.aboutAction);
  EXPECT_TRUE(form.validOnlyAction->isCheckable());
  EXPECT_TRUE(form.validOnlyAction->isChecked());
}

TEST(MainWindowLayout, CaptionTabsAndStartingValues) {
  MainWindow form;
  EXPECT_EQ(form.windowTitle(), "VANTrel-1 Telemetry Decoder");
  ASSERT_EQ(form.tabs->count(), 4);
  const char* tabs[] = {"Realtime Telemetry", "Fitter Messages", "WOD", "HRD"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(form.tabs->tabText(i), tabs[i]);
  EXPECT_EQ(form.tabs->currentIndex(), 0);
  EXPECT_EQ(form.barStyle->text(), "B");
  EXPECT_TRUE(form.barStyle->isChecked());
  EXPECT_EQ(form.dayList->currentText(), "all days");
  EXPECT_TRUE(form.fitterMessages->isReadOnly());
  EXPECT_EQ(form.solarGroup->title(), "SOLAR");
  EXPECT_EQ(form.rfGroup->title(), "RF / PA / ANT");
  EXPECT_EQ(form.powerGroup->title(), "POW / EPS");
  EXPECT_EQ(form.statusGroup->title(), "STATUS");
  EXPECT_EQ(form.historyChart->toolTip(), "graphical value");
  // The client area keeps its size: the window cannot be resized.
  EXPECT_EQ(form.centralWidget()->minimumSize(), form.centralWidget()->maximumSize());
}

// The slots of the selector buttons in a container, column by column (left
// to right), each from top to bottom.
std::vector<int> SlotsInReadingOrder(const MainWindow& form, const QWidget* container) {
  std::vector<std::pair<std::pair<int, int>, int>> placed;
  for (int k = 0; k < kChannelSlots; ++k) {
    const QRadioButton* button = form.rows[k].channelButton;
    if (button && button->parentWidget() == container) placed.push_back({{button->x(), button->y()}, k});
  }
  std::sort(placed.begin(), placed.end());
  std::vector<int> order;
  for (const auto& p : placed) order.push_back(p.second);
  return order;
}

TEST(MainWindowLayout, FramesHoldTheirRowsInOrder) {
  MainWindow form;
  const std::vector<std::pair<QWidget*, std::vector<int>>> frames = {
      {form.solarGroup, {15, 16, 17, 18, 19, 20, 21, 22, 0, 1, 2, 3}},
      {form.rfGroup, {34, 35, 36, 37, 27, 29, 26, 30, 32, 33, 31, 28}},
      {form.powerGroup, {23, 24, 25, 11, 4, 5, 6, 7, 8, 9, 10, 13, 12}},
      {form.statusGroup, {42, 55, 56, 57, 45, 50, 46, 47, 48, 49, 43, 14, 51, 52, 53, 54, 44}},
      {form.tabs->widget(2), {60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 72, 73}},
      {form.tabs->widget(3), {85, 86, 87, 88, 89, 90, 91}},
  };
  for (const auto& [frame, order] : frames) {
    SCOPED_TRACE(frame->objectName().toStdString());
    EXPECT_EQ(SlotsInReadingOrder(form, frame), order);
  }
  // The empty place in the first column of STATUS: slot 55 stands two rows below 42.
  EXPECT_NEAR(form.rows[55].channelButton->y() - form.rows[42].channelButton->y(),
              2 * (form.rows[56].channelButton->y() - form.rows[55].channelButton->y()), 2);
}

TEST(MainWindowLayout, RowsShareTheirTopAndOnlyExistingControlsAreWidgets) {
  MainWindow form;
  for (int k = 0; k < kChannelSlots; ++k) {
    SCOPED_TRACE(k);
    const ChannelRow& row = form.rows[k];
    const bool offWindow = (k >= 38 && k <= 41) || k == 58 || k == 59 || k == 71 || (k >= 74 && k <= 84) || k >= 92;
    EXPECT_EQ(row.channelButton == nullptr, offWindow);
    EXPECT_EQ(row.channelLabel == nullptr, offWindow && k != 80);
    EXPECT_EQ(row.valueBox != nullptr, HasValueBox(k) && !offWindow);
    if (!row.channelButton) continue;
    EXPECT_EQ(row.channelLabel->y(), row.channelButton->y());
    if (row.valueBox) {
      EXPECT_NEAR(row.valueBox->geometry().center().y(), row.channelLabel->geometry().center().y(), 2);
    }
    if (row.unitLabel && row.valueBox) {
      EXPECT_EQ(row.unitLabel->y(), row.channelLabel->y());
    }
    EXPECT_EQ(row.channelButton->objectName(), QString("channelButton_%1").arg(k));
  }
}

TEST(MainWindowLayout, EveryControlLiesWithinItsContainer) {
  MainWindow form;
  form.show();
  // Only the page in front is laid out; the others take its size when shown.
  const QRect page = form.tabs->currentWidget()->rect();
  for (QWidget* w : form.centralWidget()->findChildren<QWidget*>()) {
    QWidget* parent = w->parentWidget();
    if (w->objectName().isEmpty() || w->objectName().startsWith("qt_") || w->objectName().startsWith("tabs_") ||
        qobject_cast<QTabBar*>(parent))
      continue;
    SCOPED_TRACE(w->objectName().toStdString());
    const bool onPage = parent->objectName().startsWith("tabs_");
    EXPECT_TRUE((onPage ? page : parent->rect()).contains(w->geometry()))
        << "in " << parent->objectName().toStdString();
  }
}

}  // namespace
}  // namespace vantrel::ui
