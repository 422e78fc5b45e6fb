// Habits of the tabs: hints in empty charts (before a load, and on the WOD
// and HRD tabs until a group is drawn), the orbit tabs' channel buttons
// greyed while no set is held and the raw counts on a group's value axis;
// the antenna deployment flags and the WOD total solar current on the
// window; the fitter messages with the record and time of each, a find box
// and Ctrl+F on their tab; the whole list behind a Pass item's "and N more".
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <string>

#include "ui/chart_view.h"
#include "ui/hint_label.h"
#include "ui/message_view.h"
#include "ui/pass_view.h"
#include "view/chart_time.h"
#include "window_fixture.h"

namespace vantrel::ui::test {
namespace {

class TabHabitsTest : public WindowTest {
 protected:
  // Shows tab index and lets its widgets take their places.
  void ShowTab(int index) {
    window.tabs->setCurrentIndex(index);
    QCoreApplication::processEvents();
  }
  // A pass of n frames, of the kind its extension says, opened.
  void Open(const std::string& name, int frames) {
    binding.OpenFiles({QString::fromStdString(WritePass(name, frames).string())});
    ASSERT_GT(session.store.frameCount(), 0);
  }
  // Not hidden over its chart: shown whenever the chart's tab is.
  static bool Shown(QWidget* w) { return w->isVisibleTo(w->parentWidget()); }
};

TEST_F(TabHabitsTest, StartHintUntilSomethingIsLoadedAndAfterClose) {
  Start();
  window.show();
  ASSERT_TRUE(Shown(window.startHint));
  const QString hint = window.startHint->text();
  EXPECT_TRUE(hint.contains("drop its files on the window")) << hint.toStdString();
  // The shortcuts are those of the menu entries.
  for (const QAction* action : {window.openBinaryAction, window.openLogAction, window.openSatnogsAction,
                                window.reloadAction, window.closeAction})
    EXPECT_TRUE(hint.contains(action->shortcut().toString(QKeySequence::NativeText))) << action->text().toStdString();
  // It lets the chart beneath take the mouse.
  EXPECT_TRUE(window.startHint->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(window.startHint->geometry(), window.historyChart->rect());

  Open("p.vantrelbin", 48);
  EXPECT_FALSE(Shown(window.startHint));
  window.closeAction->trigger();
  EXPECT_TRUE(Shown(window.startHint));
}

TEST_F(TabHabitsTest, OrbitTabsGreyTheirButtonsAndHintUntilAGroupIsDrawn) {
  Start();
  window.show();
  ShowTab(2);
  struct Tab {
    const OrbitSetKind& kind;
    HintLabel* hint;
    ChartView* chart;
    int groupSlot, lonelySlot;
  };
  const Tab tabs[] = {{kWod, window.wodChartHint, window.wodChart, 64, 71},
                      {kHrd, window.hrdChartHint, window.hrdChart, 87, 90}};
  for (const Tab& tab : tabs) {
    SCOPED_TRACE(std::string(tab.kind.name));
    EXPECT_FALSE(window.rows[tab.groupSlot].channelButton->isEnabled());
    EXPECT_FALSE(window.rows[tab.lonelySlot].channelLabel->isEnabled());
    EXPECT_TRUE(Shown(tab.hint));
    EXPECT_TRUE(
        tab.hint->text().startsWith("No " + QString::fromStdString(std::string(tab.kind.name)) + " set is held."));
  }
  EXPECT_TRUE(window.hrdChartHint->text().contains("types 12, 16 and 20"));
  EXPECT_TRUE(window.wodChartHint->text().contains("types 0-11"));

  Open("p.vantrelbin", 48);
  for (const Tab& tab : tabs) {
    SCOPED_TRACE(std::string(tab.kind.name));
    EXPECT_TRUE(window.rows[tab.groupSlot].channelButton->isEnabled());
    EXPECT_TRUE(tab.hint->text().startsWith("Choose ")) << tab.hint->text().toStdString();
    EXPECT_TRUE(Shown(tab.hint));
    // A channel without a group leaves the hint; one of a group draws it.
    window.rows[tab.lonelySlot].channelButton->click();
    EXPECT_EQ(session.selectedChannel, tab.lonelySlot);
    EXPECT_TRUE(Shown(tab.hint));
    window.rows[tab.groupSlot].channelButton->click();
    EXPECT_FALSE(Shown(tab.hint));
  }
  // The panel temperatures are raw counts, the MSE temperatures and sun sensors not.
  window.wodChart->replot(QCustomPlot::rpImmediateRefresh);
  EXPECT_EQ(window.wodChart->yAxis->label(), "raw counts");
  window.rows[60].channelButton->click();
  EXPECT_EQ(window.wodChart->yAxis->label(), "");
  EXPECT_EQ(window.hrdChart->yAxis->label(), "");

  window.closeAction->trigger();
  for (const Tab& tab : tabs) {
    EXPECT_FALSE(window.rows[tab.groupSlot].channelButton->isEnabled());
    EXPECT_TRUE(Shown(tab.hint));
    EXPECT_TRUE(tab.hint->text().startsWith("No "));
  }
  EXPECT_EQ(window.wodChart->yAxis->label(), "");
}

// The WOD tab's total solar current draws its samples in the history chart;
// the antenna deployment flags show their values in a group of their own.
TEST_F(TabHabitsTest, AntennaFlagsAndTheWodSolarCurrentHaveTheirPlace) {
  Start();
  window.show();
  Open("p.vantrelbin", 48);
  for (int slot = 38; slot <= 41; ++slot) {
    const ChannelRow& row = window.rows[slot];
    ASSERT_NE(row.valueBox, nullptr);
    EXPECT_EQ(row.valueBox->parentWidget(), window.antennaGroup);
    EXPECT_TRUE(Shown(row.valueBox));
    EXPECT_EQ(row.valueBox->text().toStdString(), session.view.valueBox[slot].get());
    EXPECT_FALSE(row.valueBox->text().isEmpty());
  }
  QRadioButton* solarCurrent = window.rows[kWodSolarCurrentSlot].channelButton;
  ASSERT_NE(solarCurrent, nullptr);
  EXPECT_EQ(solarCurrent->parentWidget(), window.tabs->widget(2));
  solarCurrent->click();
  EXPECT_EQ(session.view.historyChartCaption.get(), "Total Solar Curr");
  const Chart& chart = session.charts.historyChart;
  ASSERT_EQ(chart.rowCount, kWodSamples);
  EXPECT_EQ(chart.series.at(0).values.at(0), session.store.Wod(1).samples[11][0]);
  EXPECT_EQ(window.rows[kWodSolarCurrentSlot].valueBox, nullptr);  // its value box stays off the tab
}

TEST_F(TabHabitsTest, MessagesCarryTheirRecordAndTimeAndCanBeSearched) {
  Start();
  window.resize(1340, 690);
  window.show();
  Open("p.log", 48);
  ShowTab(1);
  MessagesView* messages = window.fitterMessages;
  const std::span<const MessageMark> marks = session.view.fitterMessageMarks.Of(session.view.fitterMessages);
  ASSERT_GE(marks.size(), 4u);
  // Message i is block 2i; its margin names its record and time of day.
  EXPECT_EQ(messages->document()->findBlockByNumber(2).text().left(2), "FM");
  const MessageMark& second = marks[1];
  EXPECT_TRUE(second.timed);
  EXPECT_EQ(messages->MarkText(1),
            QString("#%1  %2").arg(second.record).arg(QString::fromStdString(MomentLabel(second.moment, false))));
  // Each mark's record is a message frame: a log's time text starts with the frame type.
  for (const MessageMark& mark : marks) {
    const int type = std::stoi(session.store.Record(mark.record).time.substr(0, 2));
    EXPECT_TRUE(type == 13 || type == 14 || type == 15 || type == 17 || type == 18 || type == 19 || type == 21 ||
                type == 22)
        << mark.record;
  }
  QWidget* margin = messages->findChild<QWidget*>("fitterMessageMargin");
  ASSERT_NE(margin, nullptr);
  EXPECT_GT(messages->marginWidth(), margin->fontMetrics().horizontalAdvance(messages->MarkText(1)));
  // The text stands right of the margin, as received.
  EXPECT_EQ(messages->viewport()->x(), messages->marginWidth() + messages->frameWidth());

  // A click on a record in the margin shows its frame.
  messages->verticalScrollBar()->setValue(0);
  QCoreApplication::processEvents();
  const QRectF first = messages->document()->findBlockByNumber(0).layout()->boundingRect();
  const QPointF at(10, first.height() / 2 + 1);
  EXPECT_EQ(messages->RecordAt(static_cast<int>(at.y())), marks[0].record);
  QMouseEvent release(QEvent::MouseButtonRelease, at, margin->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(margin, &release);
  EXPECT_EQ(session.view.frameSelector.value(), marks[0].record);

  // Find: each match in turn, Shift+Enter back, Escape leaves.
  const QString text = messages->toPlainText();
  const int count = static_cast<int>(text.count("fm2: ", Qt::CaseInsensitive));
  ASSERT_GE(count, 2);
  window.messageFind->setText("fm2: ");
  emit window.messageFind->textEdited("fm2: ");
  EXPECT_EQ(window.messageFindResult->text(), QString("1 of %1").arg(count));
  EXPECT_EQ(messages->textCursor().selectedText(), "FM2: ");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(window.messageFind, &enter);
  EXPECT_EQ(window.messageFindResult->text(), QString("2 of %1").arg(count));
  QKeyEvent back(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier);
  QApplication::sendEvent(window.messageFind, &back);
  QApplication::sendEvent(window.messageFind, &back);
  EXPECT_EQ(window.messageFindResult->text(), QString("%1 of %1").arg(count));
  // F3 steps on from anywhere on the tab, Shift+F3 back.
  window.findChild<QAction*>("findNextMessageAction")->trigger();
  EXPECT_EQ(window.messageFindResult->text(), QString("1 of %1").arg(count));
  window.findChild<QAction*>("findPreviousMessageAction")->trigger();
  EXPECT_EQ(window.messageFindResult->text(), QString("%1 of %1").arg(count));
  window.messageFind->setText("no such message");
  emit window.messageFind->textEdited("no such message");
  EXPECT_EQ(window.messageFindResult->text(), "not found");
  EXPECT_FALSE(messages->textCursor().hasSelection());
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(window.messageFind, &escape);
  EXPECT_EQ(window.messageFindResult->text(), "");

  // Ctrl+F finds on this tab and follows a recording on the others.
  EXPECT_TRUE(window.findMessageAction->isEnabled());
  EXPECT_EQ(window.findMessageAction->shortcut(), QKeySequence(QKeySequence::Find));
  EXPECT_TRUE(window.followAction->shortcut().isEmpty());
  ShowTab(0);
  EXPECT_FALSE(window.findMessageAction->isEnabled());
  EXPECT_EQ(window.followAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
}

// Binary frames have no time: the margin names their records alone.
TEST_F(TabHabitsTest, MessagesOfFramesWithoutTimeShowTheirRecords) {
  Start();
  window.show();
  Open("p.vantrelbin", 48);
  ShowTab(1);
  const std::span<const MessageMark> marks = session.view.fitterMessageMarks.Of(session.view.fitterMessages);
  ASSERT_FALSE(marks.empty());
  EXPECT_FALSE(marks[0].timed);
  EXPECT_EQ(window.fitterMessages->MarkText(0), QString("#%1").arg(marks[0].record));
}

// A Pass item that names three sets and counts the rest opens the whole
// list; an entry of it shows its record.
TEST_F(TabHabitsTest, AndNMoreOpensTheWholeList) {
  Start();
  window.show();
  gen::SimConfig config;
  config.frames = 120;
  gen::SimPass pass = gen::SimulatePass(config);
  for (int cycle = 0; cycle < 5; ++cycle) pass.frames[cycle * 24 + 3].dropped = true;  // type 3 of each
  gen::WriteSatnogsRecording(dir / "p.csv", pass);
  binding.OpenFiles({QString::fromStdString((dir / "p.csv").string())});
  window.tabs->setCurrentWidget(window.passPage);
  QCoreApplication::processEvents();
  QLabel* more = nullptr;
  for (QLabel* label : window.passPage->findChildren<QLabel*>())
    if (label->objectName().startsWith("passMore")) more = label;
  ASSERT_NE(more, nullptr);
  EXPECT_TRUE(more->text().contains(">and 2 more<")) << more->text().toStdString();
  emit more->linkActivated("more");
  QDialog* list = window.passReport->wholeList();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  auto* entries = list->findChild<QListWidget*>("passWholeEntries");
  ASSERT_NE(entries, nullptr);
  ASSERT_EQ(entries->count(), 5);
  EXPECT_TRUE(entries->item(4)->text().contains("type 3 missing"));
  const int record = entries->item(4)->data(Qt::UserRole).toInt();
  ASSERT_GT(record, 0);
  emit entries->itemActivated(entries->item(4));
  EXPECT_EQ(window.frameSelector->value(), record);
  // Opened again, one list stands.
  emit more->linkActivated("more");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window.findChildren<QDialog*>("passWholeList").size(), 1);
}

}  // namespace
}  // namespace vantrel::ui::test
