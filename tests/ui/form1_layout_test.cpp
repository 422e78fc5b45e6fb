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
#include "ui/form1.h"

namespace vantrel::ui {
namespace {

struct MenuCase {
  const char* title;
  std::vector<std::pair<const char*, const char*>> commands;  // caption, object name
};

// Walks the menu bar against the table: the first four bar entries must be menus with these titles
// and exactly these commands in this order, captions and object names alike; the fifth is checked
// apart below.
TEST(Form1Layout, MenuBarHoldsEveryCommandInOrder) {
  Form1 form;
  const std::vector<MenuCase> menus = {
      {"File",
       {{"Open Binary File", "MenuFileOpen"},
        {"Open Log File", "MnuOpenLogFile"},
        {"Open CSV (SatNOGS)", "MnuOpenCSV"},
        {"Exit", "MenuFileExit"}}},
      {"TLM File",
       {{"Write CSV File", "WriteCSVFile"},
        {"Write TLM File", "WriteTLMFile"},
        {"Write WOD CSV File", "MnuWriteWODCSV"},
        {"Write HRD CSV File", "MnuWriteHRDCSVFile"}}},
      {"Graph", {{"Show only valid data", "MnuShowOnlyValidData"}}},
      {"Raw", {{"Show Raw Values", "MnuShowRawValues"}}},
  };
  const QList<QAction*> bar = form.menuBar()->actions();
  // Five entries for a four-menu table, because the last one, Info, is a command on the bar with
  // no menu of its own.
  ASSERT_EQ(bar.size(), 5);
  for (std::size_t m = 0; m < menus.size(); ++m) {
    SCOPED_TRACE(menus[m].title);
    QMenu* menu = bar[static_cast<int>(m)]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), menus[m].title);
    const QList<QAction*> items = menu->actions();
    // Asserted rather than expected, so the loop below never reads past the table's commands for
    // this menu.
    ASSERT_EQ(items.size(), static_cast<int>(menus[m].commands.size()));
    for (int i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i]->text(), menus[m].commands[static_cast<std::size_t>(i)].first);
      EXPECT_EQ(items[i]->objectName(), menus[m].commands[static_cast<std::size_t>(i)].second);
    }
  }
  // Info carries no menu and is the same action the form keeps as MnuInfo.
  EXPECT_EQ(bar[4]->text(), "Info");
  EXPECT_EQ(bar[4]->menu(), nullptr);
  EXPECT_EQ(bar[4], form.MnuInfo);
  // The valid-data filter is a toggle that starts ticked.
  EXPECT_TRUE(form.MnuShowOnlyValidData->isCheckable());
  EXPECT_TRUE(form.MnuShowOnlyValidData->isChecked());
}

TEST(Form1Layout, CaptionTabsAndStartingValues) {
  Form1 form;
  EXPECT_EQ(form.windowTitle(), "VANTrel-1 Telemetry Decoder");
  // Asserted first, so the tab captions below are read only from pages that exist.
  ASSERT_EQ(form.SSTab1->count(), 4);
  const char* tabs[] = {"Realtime Telemetry", "Fitter Messages", "WOD", "HRD"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(form.SSTab1->tabText(i), tabs[i]);
  EXPECT_EQ(form.SSTab1->currentIndex(), 0);
  EXPECT_EQ(form.Check1->text(), "B");
  EXPECT_TRUE(form.Check1->isChecked());
  EXPECT_EQ(form.Combo1->currentText(), "all days");
  EXPECT_TRUE(form.Text3->isReadOnly());
  EXPECT_EQ(form.Frame3->title(), "SOLAR");
  EXPECT_EQ(form.Frame4->title(), "RF / PA / ANT");
  EXPECT_EQ(form.Frame2->title(), "POW / EPS");
  EXPECT_EQ(form.Frame5->title(), "STATUS");
  EXPECT_EQ(form.MSChart1->toolTip(), "graphical value");
  // The client area keeps its size: the window cannot be resized.
  EXPECT_EQ(form.centralWidget()->minimumSize(), form.centralWidget()->maximumSize());
}

// The slots of the selector buttons in a container, column by column (left
// to right), each from top to bottom.
std::vector<int> SlotsInReadingOrder(const Form1& form, const QWidget* container) {
  // Each entry pairs a button's (x, y) with its slot; sorting the pairs orders by x, then by y, so
  // buttons of one column must share an x. Buttons at (10, 50), (10, 20) and (200, 20) come out as
  // the second, the first, then the third.
  std::vector<std::pair<std::pair<int, int>, int>> placed;
  for (int k = 0; k < kChannelSlots; ++k) {
    const QRadioButton* button = form.rows[k].Option1;
    // Slots without a button are skipped, and only buttons whose direct parent is the container
    // count.
    if (button && button->parentWidget() == container) placed.push_back({{button->x(), button->y()}, k});
  }
  std::sort(placed.begin(), placed.end());
  std::vector<int> order;
  for (const auto& p : placed) order.push_back(p.second);
  return order;
}

TEST(Form1Layout, FramesHoldTheirRowsInOrder) {
  Form1 form;
  // widget(2) is the WOD page and widget(3) the HRD page; a slot that has no button, such as 71,
  // is absent from its list.
  const std::vector<std::pair<QWidget*, std::vector<int>>> frames = {
      {form.Frame3, {15, 16, 17, 18, 19, 20, 21, 22, 0, 1, 2, 3}},
      {form.Frame4, {34, 35, 36, 37, 27, 29, 26, 30, 32, 33, 31, 28}},
      {form.Frame2, {23, 24, 25, 11, 4, 5, 6, 7, 8, 9, 10, 13, 12}},
      {form.Frame5, {42, 55, 56, 57, 45, 50, 46, 47, 48, 49, 43, 14, 51, 52, 53, 54, 44}},
      {form.SSTab1->widget(2), {60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 72, 73}},
      {form.SSTab1->widget(3), {85, 86, 87, 88, 89, 90, 91}},
  };
  for (const auto& [frame, order] : frames) {
    SCOPED_TRACE(frame->objectName().toStdString());
    EXPECT_EQ(SlotsInReadingOrder(form, frame), order);
  }
  // The empty place in the first column of STATUS: slot 55 stands two rows below 42.
  EXPECT_NEAR(form.rows[55].Option1->y() - form.rows[42].Option1->y(),
              2 * (form.rows[56].Option1->y() - form.rows[55].Option1->y()), 2);
}

TEST(Form1Layout, RowsShareTheirTopAndOnlyExistingControlsAreWidgets) {
  Form1 form;
  for (int k = 0; k < kChannelSlots; ++k) {
    SCOPED_TRACE(k);
    const ChannelRow& row = form.rows[k];
    // Slots with no selector on the window: 38 to 41, 58, 59, 71, 74 to 84, and 92 and up.
    const bool offWindow = (k >= 38 && k <= 41) || k == 58 || k == 59 || k == 71 || (k >= 74 && k <= 84) || k >= 92;
    EXPECT_EQ(row.Option1 == nullptr, offWindow);
    // Slot 80 is the one off-window slot that still keeps its label.
    EXPECT_EQ(row.Label1 == nullptr, offWindow && k != 80);
    // A value box exists only where HasText1 says so and the row is on the window.
    EXPECT_EQ(row.Text1 != nullptr, HasText1(k) && !offWindow);
    // The position checks below need a button to compare against.
    if (!row.Option1) continue;
    EXPECT_EQ(row.Label1->y(), row.Option1->y());
    if (row.Text1) {
      // A two-pixel tolerance lets the box and the label differ slightly in height while sharing
      // one centre line.
      EXPECT_NEAR(row.Text1->geometry().center().y(), row.Label1->geometry().center().y(), 2);
    }
    if (row.Label2 && row.Text1) {
      EXPECT_EQ(row.Label2->y(), row.Label1->y());
    }
    // Names follow the slot number, e.g. Option1_15 for slot 15.
    EXPECT_EQ(row.Option1->objectName(), QString("Option1_%1").arg(k));
  }
}

TEST(Form1Layout, EveryControlLiesWithinItsContainer) {
  Form1 form;
  // Showing the form lays its widgets out, so their geometries are real.
  form.show();
  // Only the page in front is laid out; the others take its size when shown.
  const QRect page = form.SSTab1->currentWidget()->rect();
  for (QWidget* w : form.centralWidget()->findChildren<QWidget*>()) {
    QWidget* parent = w->parentWidget();
    // Skips unnamed widgets, Qt's own qt_ parts, the tab pages themselves and whatever sits on the
    // tab bar.
    if (w->objectName().isEmpty() || w->objectName().startsWith("qt_") || w->objectName().startsWith("SSTab1_") ||
        qobject_cast<QTabBar*>(parent))
      continue;
    SCOPED_TRACE(w->objectName().toStdString());
    // Controls on any tab page are measured against the front page's rect, since pages not shown
    // yet have no size of their own.
    const bool onPage = parent->objectName().startsWith("SSTab1_");
    EXPECT_TRUE((onPage ? page : parent->rect()).contains(w->geometry()))
        << "in " << parent->objectName().toStdString();
  }
}

}  // namespace
}  // namespace vantrel::ui
