// The history chart's overlays, readout, marker and click, with the window.
#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleHints>
#include <deque>
#include <functional>
#include <utility>

#include "state/slots.h"
#include "ui/chart_view.h"
#include "ui/main_window.h"
#include "view/chart_time.h"
#include "view/frame_view.h"
#include "window_fixture.h"

namespace vantrel::ui::test {
namespace {

class ChartLinkTest : public WindowTest {
 protected:
  // A click on the chart acts once the double-click interval has passed: a
  // short one keeps the tests quick.
  ChartLinkTest() : interval_(QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(kInterval);
  }
  ~ChartLinkTest() override { QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval_); }
  static constexpr int kInterval = 60;

  // Lets the window's events run for ms milliseconds, or until done holds.
  static void RunEvents(
      int ms, const std::function<bool()>& done = [] { return false; }) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  void LoadLog(int frames) {
    window.resize(1340, 690);
    window.show();
    Start();
    Choose({WritePass("pass.log", frames)});
    window.openLogAction->trigger();
    ASSERT_EQ(session.store.frameCount(), frames);
  }
  void Click(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
  }
  void ClickButton(int slot, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QAbstractButton* button = window.channelButtons->button(slot);
    // The indicator at the left: a button without a text takes clicks there only.
    Click(button, QPoint(button->height() / 2, button->height() / 2), modifiers);
  }
  void DoubleClick(QWidget* widget, QPoint at) {
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    Click(widget, at);
    QMouseEvent second(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &second);
    QCoreApplication::sendEvent(widget, &release);
  }
  void Move(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
  }
  // The pixel of a key on the history chart's x axis, halfway up the plot.
  QPoint PixelOf(double key) {
    ChartView* chart = window.historyChart;
    chart->replot(QCustomPlot::rpImmediateRefresh);
    return {static_cast<int>(std::lround(chart->xAxis->coordToPixel(key))), chart->axisRect()->center().y()};
  }

 private:
  int interval_;
};

TEST_F(ChartLinkTest, CtrlClickOverlaysChannelsAndAPlainClickChoosesOne) {
  LoadLog(30);
  ClickButton(kFirstWodSlot + 1);  // a WOD channel: a chart of its own
  ClickButton(4);
  ClickButton(0, Qt::ControlModifier);
  ClickButton(11, Qt::ControlModifier);
  EXPECT_EQ(session.chartChannels, (std::vector<int>{4, 0, 11}));
  EXPECT_EQ(window.historyChart->graphCount(), 3);
  EXPECT_TRUE(window.historyChart->yAxis2->visible());  // mV on the left, C on the right
  EXPECT_EQ(window.historyChart->yAxis2->label(), "C");
  EXPECT_EQ(window.chartStatistics->text().count('\n'), 2);  // a line per channel
  ClickButton(0, Qt::ControlModifier);                       // out again
  EXPECT_EQ(session.chartChannels, (std::vector<int>{4, 11}));
  ClickButton(5);
  EXPECT_EQ(session.chartChannels, (std::vector<int>{5}));
  EXPECT_EQ(window.historyChart->graphCount(), 1);
  EXPECT_FALSE(window.historyChart->yAxis2->visible());
}

// The marker of the shown frame stands on the chart after a load, also when
// the frame was shown before the chart had rows (the load's first pumps).
TEST_F(ChartLinkTest, MarkerStandsAfterALoad) {
  LoadLog(40);
  EXPECT_EQ(window.historyChart->markerKey(), 1);
  window.reloadAction->trigger();
  EXPECT_EQ(window.historyChart->markerKey(), 1);
}

TEST_F(ChartLinkTest, TimeAxisReadoutMarkerAndClick) {
  LoadLog(40);
  ASSERT_TRUE(window.timeAxisAction->isEnabled());
  window.timeAxisAction->trigger();
  ASSERT_TRUE(session.view.timeAxis.get());
  ChartView* chart = window.historyChart;
  const double t10 = static_cast<double>(*RecordSeconds(session.store.Record(10)));

  // The readout names the time and shows the value as the value box does.
  const QString readout = chart->ReadoutAt(t10);
  EXPECT_TRUE(readout.startsWith(QString::fromStdString(MomentLabel(static_cast<std::int64_t>(t10), false))))
      << readout.toStdString();
  EXPECT_TRUE(readout.endsWith(
      QString::fromStdString(ChannelDisplayText(5, session.store.Record(10).values[5], false, ".") + " mA")))
      << readout.toStdString();

  // The marker follows the frame selector.
  window.frameSelector->setValue(10);
  EXPECT_EQ(chart->markerKey(), t10);

  // A click moves the frame view to the record nearest to it; a drag does not.
  const double t25 = static_cast<double>(*RecordSeconds(session.store.Record(25)));
  Click(chart, PixelOf(t25));
  RunEvents(5000, [this] { return window.frameSelector->value() == 25; });
  EXPECT_EQ(window.frameSelector->value(), 25);
  EXPECT_EQ(chart->markerKey(), t25);

  // The CSV holds the rows in view: records 20 to 25 after a zoom.
  const double t20 = static_cast<double>(*RecordSeconds(session.store.Record(20)));
  chart->xAxis->setRange(t20 - 0.5, t25 + 0.5);
  const std::string csv = chart->VisibleCsv();
  EXPECT_EQ(csv.rfind("Time;Total system Curr (mA)\r\n" + MomentLabel(static_cast<std::int64_t>(t20), true) + ";", 0),
            0u)
      << csv;
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 7);
  // The statistics follow the range in view.
  EXPECT_NE(window.chartStatistics->text().indexOf("(6 values)"), -1) << window.chartStatistics->text().toStdString();
}

// A plain click after an overlay leaves nothing of it on the chart: no
// legend, no second axis, the values as they are; through other files and
// raw values too.
TEST_F(ChartLinkTest, APlainClickAfterAnOverlayLeavesNoLegend) {
  LoadLog(30);
  ClickButton(4);
  ClickButton(5, Qt::ControlModifier);
  ClickButton(11, Qt::ControlModifier);  // a third unit: every channel scaled
  ASSERT_EQ(window.historyChart->legend->itemCount(), 3);
  ClickButton(0);
  ChartView* chart = window.historyChart;
  EXPECT_EQ(chart->graphCount(), 1);
  EXPECT_EQ(chart->legend->itemCount(), 0);
  EXPECT_FALSE(chart->yAxis2->visible());
  EXPECT_EQ(chart->graph(0)->data()->at(0)->value, session.store.Record(1).values[0]);
  EXPECT_EQ(chart->VisibleCsv().substr(0, chart->VisibleCsv().find('\r')), "Record;Time;Solar voltage X (mV)");

  Choose({WritePass("pass.vantrelbin", 30, 3)});
  window.openBinaryAction->trigger();
  EXPECT_EQ(chart->legend->itemCount(), 0);
  window.showRawAction->trigger();
  ASSERT_TRUE(session.rawMode);
  EXPECT_EQ(chart->legend->itemCount(), 0);
}

// A ninth channel is refused, and so is its button: the chart's first
// channel keeps the only chosen button, as after every Ctrl+click.
TEST_F(ChartLinkTest, ARefusedChannelLeavesItsButtonClear) {
  LoadLog(30);
  ClickButton(4);
  for (const int slot : {0, 1, 2, 3, 6, 7, 8}) {
    ClickButton(slot, Qt::ControlModifier);
    EXPECT_EQ(window.channelButtons->checkedButton(), window.rows[4].channelButton) << slot;
  }
  ASSERT_EQ(session.chartChannels.size(), 8u);
  ClickButton(9, Qt::ControlModifier);
  EXPECT_EQ(session.chartChannels.size(), 8u);
  EXPECT_EQ(window.statusLine->fullText().toStdString(), kChartFullText);
  EXPECT_FALSE(window.rows[9].channelButton->isChecked());
  EXPECT_EQ(window.channelButtons->checkedButton(), window.rows[4].channelButton);
}

// A double click shows all rows and is no click: the frame view stays, and
// the readout of the row that was under the pointer goes.
TEST_F(ChartLinkTest, DoubleClickShowsAllRowsAndMovesNoFrame) {
  LoadLog(40);
  ChartView* chart = window.historyChart;
  chart->xAxis->setRange(20.5, 30.5);
  ASSERT_EQ(window.frameSelector->value(), 1);
  Move(chart, PixelOf(25));
  ASSERT_TRUE(chart->shownReadout().startsWith("Record 25,"));
  DoubleClick(chart, PixelOf(25));
  EXPECT_EQ(chart->shownReadout(), QString());
  RunEvents(kInterval * 5);
  EXPECT_EQ(window.frameSelector->value(), 1);
  EXPECT_EQ(chart->VisibleKeys().lower, 0.5);
  EXPECT_EQ(chart->VisibleKeys().upper, 40.5);
  // A single click then moves it, once the interval has passed.
  Click(chart, PixelOf(12));
  EXPECT_EQ(window.frameSelector->value(), 1);
  RunEvents(5000, [this] { return window.frameSelector->value() == 12; });
  EXPECT_EQ(window.frameSelector->value(), 12);
}

// On the record axis the readout gives the record's time where it has one,
// and every value with its unit; it follows a zoom under a still pointer.
TEST_F(ChartLinkTest, ReadoutGivesTimeAndUnitOnTheRecordAxis) {
  LoadLog(40);
  ChartView* chart = window.historyChart;
  ASSERT_TRUE(chart->xAxis->ticker() != nullptr);
  const std::string time10 = MomentLabel(*RecordSeconds(session.store.Record(10)), false);
  const std::string value10 = ChannelDisplayText(5, session.store.Record(10).values[5], false, ".");
  EXPECT_EQ(chart->ReadoutAt(10).toStdString(), "Record 10,  " + time10 + " UTC\n" + value10 + " mA");

  ClickButton(4);
  ClickButton(5, Qt::ControlModifier);
  const QStringList lines = chart->ReadoutAt(10).split('\n');
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[1].toStdString(),
            "Battery Voltage: " + ChannelDisplayText(4, session.store.Record(10).values[4], false, ".") + " mV");
  EXPECT_EQ(lines[2].toStdString(), "Total system Curr: " + value10 + " mA");

  // Zoomed under a still pointer, the readout names the record now under it.
  const QPoint at = PixelOf(10);
  Move(chart, at);
  ASSERT_TRUE(chart->shownReadout().startsWith("Record 10,")) << chart->shownReadout().toStdString();
  chart->xAxis->setRange(0.5, 10.5);
  chart->replot(QCustomPlot::rpImmediateRefresh);
  const long under = std::lround(chart->xAxis->pixelToCoord(at.x()));
  ASSERT_NE(under, 10);
  EXPECT_TRUE(chart->shownReadout().startsWith(QString("Record %1,").arg(under)))
      << chart->shownReadout().toStdString();
}

// Overlaid channels are lines whatever the style box says, a single one the
// style box's bars; at the smallest size, eight channels keep their
// statistics in view beside the legend.
TEST_F(ChartLinkTest, EightOverlaidChannelsAreLinesBesideTheirStatistics) {
  LoadLog(40);
  ASSERT_TRUE(window.chartBars->isChecked());
  ClickButton(4);
  for (const int slot : {0, 1, 2, 3, 5, 6, 7}) ClickButton(slot, Qt::ControlModifier);
  ASSERT_EQ(session.chartChannels.size(), 8u);
  ChartView* chart = window.historyChart;
  for (int k = 0; k < chart->graphCount(); ++k) EXPECT_EQ(chart->graph(k)->lineStyle(), QCPGraph::lsLine) << k;
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.chartStatistics->isVisible());
  EXPECT_EQ(window.chartStatistics->text().count('\n'), 7);
  const auto* statistics = static_cast<const StatisticsLabel*>(window.chartStatistics);
  EXPECT_LE(statistics->RowsAt(statistics->width()), 4);  // two columns
  chart->replot(QCustomPlot::rpImmediateRefresh);
  EXPECT_GE(chart->axisRect()->height(), 100);
  // The legend's entries leave the style box in the corner uncovered.
  EXPECT_LT(chart->geometry().left() + chart->legend->outerRect().right(), window.chartBars->geometry().left());
  ClickButton(5);
  EXPECT_EQ(chart->graph(0)->lineStyle(), QCPGraph::lsImpulse);
}

// The save dialogs propose "caption - input.ext" beside the input and add
// the extension of the filter chosen; the status line says what was copied
// or where the file went.
TEST_F(ChartLinkTest, CopiesAndSavesSayWhatWasDone) {
  LoadLog(40);
  ChartView* chart = window.historyChart;
  QStringList suggested;
  std::deque<std::pair<QString, QString>> chosen = {
      {QString::fromStdString((dir / "image").string()), "SVG image (*.svg)"},
      {QString::fromStdString((dir / "rows").string()), "CSV file (*.csv)"},
      {QString(), QString()}};  // cancelled
  chart->saveDialog = [&](const QString&, const QString&,
                          const QString& start) -> std::optional<std::pair<QString, QString>> {
    suggested << start;
    const std::pair<QString, QString> answer = chosen.front();
    chosen.pop_front();
    if (answer.first.isEmpty()) return std::nullopt;
    return answer;
  };
  chart->SaveImage();
  ASSERT_EQ(suggested.size(), 1);
  EXPECT_EQ(suggested[0].toStdString(), (dir / "Total system Curr (mA) - pass.png").string());
  const std::filesystem::path svg = dir / "image.svg";
  EXPECT_EQ(vantrel::test::ReadFile(svg).rfind("<?xml", 0), 0u);
  EXPECT_EQ(window.statusLine->fullText().toStdString(), svg.string() + " has been written");

  chart->SaveCsv();
  EXPECT_EQ(suggested[1].toStdString(), (dir / "Total system Curr (mA) - pass.csv").string());
  EXPECT_EQ(vantrel::test::ReadFile(dir / "rows.csv").rfind("Record;Time;Total system Curr (mA)\r\n", 0), 0u);
  EXPECT_EQ(window.statusLine->fullText().toStdString(), (dir / "rows.csv").string() + " has been written");

  session.view.statusLine = "before";
  binding.Render();
  chart->SaveImage();  // cancelled: nothing said
  EXPECT_EQ(window.statusLine->fullText(), "before");

  chart->CopyImage();
  EXPECT_EQ(window.statusLine->fullText(), "the image of \"Total system Curr (mA)\" has been copied to the clipboard");
  chart->CopyData();
  EXPECT_EQ(window.statusLine->fullText(),
            "the rows in view of \"Total system Curr (mA)\" have been copied to the clipboard as CSV");
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Record;Time;Total system Curr (mA)"));
}

}  // namespace
}  // namespace vantrel::ui::test
