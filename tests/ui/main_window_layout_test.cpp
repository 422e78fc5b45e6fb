// The main window's controls: every menu command reaches a command, tabs,
// the rows of each frame in order, and nothing placed outside its container.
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
#include <filesystem>
#include <map>
#include <vector>

#include "ui/about_box.h"
#include "ui/chart_view.h"
#include "ui/main_window.h"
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
            form.isVisible(),
            static_cast<int>(form.findChildren<AboutBox*>().size())};
  }
};

TEST_F(MenuBarTest, EveryMenuCommandRunsACommand) {
  Start();
  form.show();
  const std::filesystem::path pass = WritePass("pass.vantrelbin", 40, 4);
  Choose({pass});
  form.openBinaryAction->trigger();
  ASSERT_EQ(session.store.frameCount(), 40);

  std::vector<QAction*> commands;
  for (QAction* entry : form.menuBar()->actions()) {
    if (!entry->menu()) {
      commands.push_back(entry);  // a command on the menu bar itself
      continue;
    }
    EXPECT_FALSE(entry->menu()->title().isEmpty());
    for (QAction* item : entry->menu()->actions()) commands.push_back(item);
  }
  ASSERT_GE(commands.size(), 11u);
  // Exit last: it closes the window.
  std::stable_partition(commands.begin(), commands.end(), [&](QAction* a) { return a != form.exitAction; });
  for (QAction* command : commands) {
    SCOPED_TRACE(command->text().toStdString());
    EXPECT_FALSE(command->text().isEmpty());
    EXPECT_TRUE(command->isEnabled());
    Cancel();  // an open command's dialog is cancelled
    const Footprint before = Now();
    command->trigger();
    EXPECT_FALSE(Now() == before);
  }
  EXPECT_TRUE(form.validOnlyAction->isCheckable());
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

// Every channel row on the window shows what the catalogue says of its slot,
// on one line, and a real-time row has a value box.
TEST_F(MenuBarTest, EveryRowShowsItsCatalogueChannel) {
  Start();
  int shown = 0;
  for (int k = 0; k < kChannelSlots; ++k) {
    SCOPED_TRACE(k);
    const ChannelRow& row = form.rows[k];
    if (!row.channelButton) {
      EXPECT_EQ(row.valueBox, nullptr);
      continue;
    }
    ++shown;
    EXPECT_EQ(form.channelButtons->id(row.channelButton), k);
    ASSERT_NE(row.channelLabel, nullptr);
    EXPECT_FALSE(row.channelLabel->text().isEmpty());
    EXPECT_EQ(row.channelLabel->text().toStdString(), ChannelName(k));
    EXPECT_EQ(row.channelLabel->y(), row.channelButton->y());
    EXPECT_EQ(row.valueBox != nullptr, k < kFirstWodSlot);
    if (row.valueBox) {
      EXPECT_NEAR(row.valueBox->geometry().center().y(), row.channelLabel->geometry().center().y(), 2);
    }
    if (row.unitLabel) {
      EXPECT_EQ(row.unitLabel->text().toStdString(), ChannelUnit(k));
      // The WOD tab's two unit labels stand apart from their rows.
      if (row.valueBox) EXPECT_EQ(row.unitLabel->y(), row.channelLabel->y());
    }
  }
  EXPECT_EQ(form.channelButtons->buttons().size(), shown);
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
