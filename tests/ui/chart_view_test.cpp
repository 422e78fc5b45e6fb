#include "ui/chart_view.h"

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QToolTip>
#include <cmath>
#include <cstdio>

#include "cli/headless_host.h"
#include "state/channel_catalogue.h"
#include "view/channel_chart.h"

namespace vantrel::ui {
namespace {

struct Fixture {
  HeadlessHost host;
  Session session{host};
  ChartView view;

  Fixture() {
    InitChannelLabels(session.view);
    view.resize(800, 300);
    view.show();
  }
  // Records with a time text a second apart from 00:00:00 and value i in slot 5.
  void History(int records) {
    for (int i = 1; i <= records; ++i) {
      RealtimeRecord& r = session.store.AppendRecord();
      char time[32];
      std::snprintf(time, sizeof time, "2026-03-14 %02d:%02d:%02d UTC", i / 3600 % 24, i / 60 % 60, i % 60);
      r.time = time;
      r.values[5] = i;
      r.values[47] = r.values[48] = 1;
    }
  }
  void Show(const Chart& chart) {
    view.Render(chart);
    view.replot(QCustomPlot::rpImmediateRefresh);
  }
};

// Labels shown on the category axis do not overlap and name their rows.
void ExpectReadableLabels(const ChartView& view) {
  const QVector<double> ticks = view.xAxis->tickVector();
  const QVector<QString> labels = view.xAxis->tickVectorLabels();
  ASSERT_EQ(ticks.size(), labels.size());
  const QFontMetrics metrics(view.xAxis->tickLabelFont());
  for (int i = 0; i < ticks.size(); ++i) {
    EXPECT_EQ(labels[i], view.RowLabelText(static_cast<int>(ticks[i])));
    if (i == 0) continue;
    const double gap = view.xAxis->coordToPixel(ticks[i]) - view.xAxis->coordToPixel(ticks[i - 1]);
    EXPECT_GE(gap, (metrics.horizontalAdvance(labels[i]) + metrics.horizontalAdvance(labels[i - 1])) / 2.0)
        << labels[i - 1].toStdString() << " " << labels[i].toStdString();
  }
}

TEST(ChartView, LongHistoryAsImpulsesWithThinnedLabels) {
  Fixture fx;
  fx.History(50000);
  DrawChannelChart(fx.session, 5);
  fx.Show(fx.session.charts.historyChart);

  ASSERT_EQ(fx.view.graphCount(), 1);
  const QCPGraph* g = fx.view.graph(0);
  EXPECT_EQ(g->data()->size(), 50000);
  EXPECT_EQ(g->data()->at(49999)->value, 50000);
  EXPECT_EQ(g->lineStyle(), QCPGraph::lsImpulse);
  EXPECT_EQ(g->pen().color(), QColor(70, 130, 180));
  EXPECT_EQ(g->pen().width(), 1);  // rows narrower than a pixel
  EXPECT_FALSE(fx.view.legend->layout()->visible());

  // The spacing rule gives a label every 1000 rows; as wide as the labels
  // need, a multiple of it.
  const QVector<double> ticks = fx.view.xAxis->tickVector();
  ASSERT_GE(ticks.size(), 4);
  EXPECT_EQ(ticks[0], 1);
  EXPECT_EQ(static_cast<int>(ticks[1] - ticks[0]) % 1000, 0);
  EXPECT_LE(ticks.size(), 50);
  EXPECT_EQ(fx.view.xAxis->tickVectorLabels()[0], "00:00:01");
  ExpectReadableLabels(fx.view);
}

TEST(ChartView, ZoomShowsDenserLabelsAndDoubleClickShowsAll) {
  Fixture fx;
  fx.History(50000);
  DrawChannelChart(fx.session, 5);
  fx.Show(fx.session.charts.historyChart);

  fx.view.xAxis->setRange(20000, 20100);
  fx.view.replot(QCustomPlot::rpImmediateRefresh);
  const QVector<double> ticks = fx.view.xAxis->tickVector();
  ASSERT_GE(ticks.size(), 2);
  EXPECT_LT(ticks[1] - ticks[0], 1000);
  ExpectReadableLabels(fx.view);
  EXPECT_GT(fx.view.penWidth(), 1);  // bars as wide as the zoomed rows allow

  fx.view.xAxis->setRange(-500, 10);  // panned past the first row: held at it
  EXPECT_DOUBLE_EQ(fx.view.xAxis->range().lower, 0.5);

  // Another channel over the same records keeps the zoom.
  fx.view.xAxis->setRange(20000, 20100);
  DrawChannelChart(fx.session, 6);
  fx.view.Render(fx.session.charts.historyChart);
  EXPECT_DOUBLE_EQ(fx.view.xAxis->range().lower, 20000);

  QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(400, 150), QPointF(400, 150), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&fx.view, &click);
  EXPECT_DOUBLE_EQ(fx.view.xAxis->range().lower, 0.5);
  EXPECT_DOUBLE_EQ(fx.view.xAxis->range().upper, 50000.5);
}

TEST(ChartView, WheelZoomsAroundThePointerAndDragPans) {
  Fixture fx;
  fx.History(50000);
  DrawChannelChart(fx.session, 5);
  fx.Show(fx.session.charts.historyChart);

  const QPointF at(fx.view.xAxis->coordToPixel(30000), 150);
  for (int step = 0; step < 10; ++step) {
    QWheelEvent wheel(at, fx.view.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&fx.view, &wheel);
  }
  const QCPRange zoomed = fx.view.xAxis->range();
  EXPECT_LT(zoomed.size(), 25000);
  EXPECT_NEAR(fx.view.xAxis->pixelToCoord(at.x()), 30000, zoomed.size() / 100);

  auto mouse = [&](QEvent::Type type, QPointF pos, Qt::MouseButtons buttons) {
    QMouseEvent event(type, pos, fx.view.mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&fx.view, &event);
  };
  mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
  mouse(QEvent::MouseMove, at + QPointF(100, 0), Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, at + QPointF(100, 0), Qt::NoButton);
  EXPECT_LT(fx.view.xAxis->range().lower, zoomed.lower);  // dragged right: earlier rows in view
  EXPECT_NEAR(fx.view.xAxis->range().size(), zoomed.size(), 1e-6);
}

TEST(ChartView, ToolTipNamesRowAndValue) {
  Fixture fx;
  fx.History(100);
  DrawChannelChart(fx.session, 5);
  fx.Show(fx.session.charts.historyChart);
  const int x = static_cast<int>(fx.view.xAxis->coordToPixel(42));
  const int y = static_cast<int>(fx.view.yAxis->coordToPixel(10));
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(fx.view.ToolTipAt(QPoint(x, y)).toStdString(), "00:00:42 (row 42)\n42.00");  // two decimals alone
  fx.view.valueText = [](int, double v) { return QString("v%1").arg(v); };               // as the window gives it
  EXPECT_EQ(fx.view.ToolTipAt(QPoint(x, y)).toStdString(), "00:00:42 (row 42)\nv42");
  fx.view.valueText = nullptr;
  EXPECT_EQ(fx.view.ToolTipAt(QPoint(2, 2)), QString());  // outside the plot

  // Shown over the chart: the row's values, or the chart's own tool tip
  // where no row is under the pointer.
  fx.view.setToolTip("graphical value");
  for (const auto& [pos, expected] : {std::pair{QPoint(x, y), QString("00:00:42 (row 42)\n42.00")},
                                      std::pair{QPoint(2, 2), QString("graphical value")}}) {
    QHelpEvent help(QEvent::ToolTip, pos, fx.view.mapToGlobal(pos));
    QApplication::sendEvent(&fx.view, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), expected);
    QToolTip::hideText();
  }

  HrdSet& set = fx.session.store.AppendHrdSet();
  for (int c = 0; c < kHrdChannels; ++c) set.samples[c][2] = static_cast<std::uint16_t>(c + 10);
  QLocale::setDefault(QLocale::c());
  DrawChannelChart(fx.session, 87);  // a sun sensor: five series, numbered rows
  fx.Show(fx.session.charts.hrdChart);
  const int x3 = static_cast<int>(fx.view.xAxis->coordToPixel(3));
  EXPECT_EQ(fx.view.ToolTipAt(QPoint(x3, y)).toStdString(),
            "Row 3\nSun Sensor +X: 10.00\nSun Sensor +Y: 11.00\nSun Sensor -Y: 12.00\nSun Sensor +Z: 13.00\n"
            "Sun Sensor -Z: 14.00");
}

TEST(ChartView, GroupChartLinesWithLegend) {
  Fixture fx;
  WodSet& set = fx.session.store.AppendWodSet();
  for (int c = 0; c < kWodChannels; ++c)
    for (int i = 0; i < kWodSamples; ++i) set.samples[c][i] = static_cast<std::uint16_t>(c * 10 + i % 7);
  DrawChannelChart(fx.session, 69);
  fx.Show(fx.session.charts.wodChart);

  const std::vector<std::pair<QString, QColor>> expected = {{"Panel Volt 1", QColor(70, 130, 180)},
                                                            {"Panel Volt 2", QColor(176, 48, 96)},
                                                            {"Panel Volt 3", QColor(34, 139, 34)}};
  ASSERT_EQ(fx.view.graphCount(), 3);
  ASSERT_EQ(fx.view.legend->itemCount(), 3);
  EXPECT_TRUE(fx.view.legend->layout()->visible());
  for (int k = 0; k < 3; ++k) {
    const QCPGraph* g = fx.view.graph(k);
    EXPECT_EQ(g->name(), expected[k].first);
    EXPECT_EQ(g->pen().color(), expected[k].second);
    EXPECT_EQ(g->lineStyle(), QCPGraph::lsLine);
    EXPECT_EQ(g->data()->size(), 104);
    EXPECT_EQ(g->data()->at(8)->value, (8 + k) * 10 + 1);
    auto* item = qobject_cast<QCPPlottableLegendItem*>(fx.view.legend->item(k));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->plottable(), g);
  }
  // Every entry shows its whole name: in one row where they fit, else in
  // more rows.
  for (const int width : {800, 330, 160}) {
    SCOPED_TRACE(width);
    fx.view.resize(width, 300);
    fx.view.replot(QCustomPlot::rpImmediateRefresh);
    EXPECT_EQ(fx.view.legend->rowCount() > 1, width < 800);
    for (int k = 0; k < 3; ++k) {
      const QCPLayoutElement* item = fx.view.legend->item(k);
      EXPECT_GE(item->outerRect().width(), item->minimumOuterSizeHint().width());
      EXPECT_TRUE(fx.view.rect().contains(item->outerRect()));
    }
  }
  fx.view.resize(800, 300);
  fx.view.replot(QCustomPlot::rpImmediateRefresh);

  // 104 rows labelled every second row where that fits, never overlapping.
  const QVector<double> ticks = fx.view.xAxis->tickVector();
  ASSERT_GE(ticks.size(), 2);
  EXPECT_EQ(static_cast<int>(ticks[1] - ticks[0]) % 2, 0);
  ExpectReadableLabels(fx.view);
}

TEST(ChartView, LineStyleKeepsTheDataVisible) {
  Fixture fx;
  fx.History(50);
  fx.session.view.chartBars = false;  // line chart, width 30
  DrawChannelChart(fx.session, 5);
  fx.Show(fx.session.charts.historyChart);
  EXPECT_EQ(fx.view.graph(0)->lineStyle(), QCPGraph::lsLine);
  EXPECT_GT(fx.view.penWidth(), 1);
  EXPECT_LE(fx.view.penWidth(), 3);

  fx.History(5000);  // denser than pixels: one pixel
  DrawChannelChart(fx.session, 5);
  fx.Show(fx.session.charts.historyChart);
  EXPECT_EQ(fx.view.penWidth(), 1);
}

// Pixels of the first series' colour in the plot's column at row: its bar,
// or its line passing.
int SeriesPixelsAt(ChartView& view, double row) {
  const QImage image = view.toPixmap().toImage();
  const int x = static_cast<int>(std::lround(view.xAxis->coordToPixel(row)));
  const QRect plot = view.axisRect()->rect();
  int pixels = 0;
  for (int y = plot.top(); y <= plot.bottom(); ++y) {
    const QColor c = image.pixelColor(x, y);
    pixels += c.blue() - c.red() > 40;  // the chart's steel blue, also where blended
  }
  return pixels;
}

// Records left out as invalid are gaps: no bar, a break in the line, "no
// value" in the tool tip; they do not pull the value axis to zero.
TEST(ChartView, GapsShowNoBarAndBreakTheLine) {
  Fixture fx;
  fx.History(6);
  for (int n : {3, 4}) fx.session.store.MutableRecord(n).values[47] = 0;
  QLocale::setDefault(QLocale::c());
  for (const bool bars : {true, false}) {
    SCOPED_TRACE(bars ? "bars" : "lines");
    fx.session.view.chartBars = bars;
    DrawChannelChart(fx.session, 5);
    fx.Show(fx.session.charts.historyChart);
    EXPECT_GT(SeriesPixelsAt(fx.view, 2), 0);
    EXPECT_EQ(SeriesPixelsAt(fx.view, 3), 0);
    EXPECT_EQ(SeriesPixelsAt(fx.view, 3.5), 0);
    EXPECT_EQ(SeriesPixelsAt(fx.view, 4), 0);
    EXPECT_GT(SeriesPixelsAt(fx.view, 5), 0);
    const int x = static_cast<int>(fx.view.xAxis->coordToPixel(3));
    const int y = fx.view.axisRect()->center().y();
    EXPECT_EQ(fx.view.ToolTipAt(QPoint(x, y)).toStdString(), "00:00:03 (row 3)\nno value");
  }
  EXPECT_GT(fx.view.yAxis->range().lower, 0.5);  // lines: the values 1..6 only
}

// Bars of rows narrower than a pixel are filled as one area: a single
// sample far above or below the rest still reaches its height in its
// column, and the other columns keep their short bars.
TEST(ChartView, DenseBarsLoseNoSample) {
  Fixture fx;
  fx.History(50000);
  for (int n = 1; n <= 50000; ++n) fx.session.store.MutableRecord(n).values[5] = 10;
  fx.session.store.MutableRecord(20000).values[5] = 100;
  fx.session.store.MutableRecord(35000).values[5] = -100;
  DrawChannelChart(fx.session, 5);
  fx.Show(fx.session.charts.historyChart);
  ASSERT_EQ(fx.view.penWidth(), 1);
  const QImage image = fx.view.toPixmap().toImage();
  const QRect plot = fx.view.axisRect()->rect();
  // The highest and the lowest pixel of the series' colour in a column.
  const auto extent = [&](int x) {
    int top = plot.bottom() + 1, bottom = plot.top() - 1;
    for (int y = plot.top(); y <= plot.bottom(); ++y) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() - c.red() > 40) top = std::min(top, y), bottom = std::max(bottom, y);
    }
    return std::pair(top, bottom);
  };
  const auto around = [&](double row, auto better) {
    const int x = static_cast<int>(fx.view.xAxis->coordToPixel(row));
    int best = better(extent(x - 1));
    for (const int dx : {0, 1}) best = std::min(best, better(extent(x + dx)));
    return best;
  };
  const int zero = static_cast<int>(fx.view.yAxis->coordToPixel(0));
  const int ten = static_cast<int>(fx.view.yAxis->coordToPixel(10));
  const int hundred = static_cast<int>(fx.view.yAxis->coordToPixel(100));
  const int minusHundred = static_cast<int>(fx.view.yAxis->coordToPixel(-100));
  EXPECT_LE(around(20000, [](auto e) { return e.first; }), hundred + 1);
  EXPECT_GE(-around(35000, [](auto e) { return -e.second; }), minusHundred - 1);
  const auto [top, bottom] = extent(static_cast<int>(fx.view.xAxis->coordToPixel(10000)));
  EXPECT_NEAR(top, ten, 1);
  EXPECT_NEAR(bottom, zero, 1);
}

// A draw that keeps the rows keeps the graphs' points; one in another style
// takes them again (bars leave gaps out, lines keep them as breaks).
TEST(ChartView, KeptRowsKeepThePoints) {
  Fixture fx;
  fx.History(10);
  fx.session.store.MutableRecord(4).values[47] = 0;  // invalid: a gap
  DrawChannelChart(fx.session, 5);
  fx.Show(fx.session.charts.historyChart);
  EXPECT_EQ(fx.view.graph(0)->data()->size(), 9);
  fx.session.view.historyChartCaption = std::string("Caption");
  DrawChannelChart(fx.session, 5);
  ASSERT_NE(fx.session.charts.historyChart.sameRowsSince, 0u);
  fx.Show(fx.session.charts.historyChart);
  EXPECT_EQ(fx.view.caption(), "Caption");
  EXPECT_EQ(fx.view.graph(0)->data()->size(), 9);
  EXPECT_EQ(fx.view.RowLabelText(2), "00:00:02");
  fx.session.view.chartBars = false;
  DrawChannelChart(fx.session, 5);
  ASSERT_NE(fx.session.charts.historyChart.sameRowsSince, 0u);
  fx.Show(fx.session.charts.historyChart);
  EXPECT_EQ(fx.view.graph(0)->lineStyle(), QCPGraph::lsLine);
  EXPECT_EQ(fx.view.graph(0)->data()->size(), 10);
}

TEST(ChartView, RedrawsOnlyNewRevisions) {
  Fixture fx;
  fx.History(10);
  DrawChannelChart(fx.session, 5);
  fx.Show(fx.session.charts.historyChart);
  Chart& chart = fx.session.charts.historyChart;
  chart.series[0].values[0] = 99;  // changed without a draw: not shown
  fx.view.Render(chart);
  EXPECT_EQ(fx.view.graph(0)->data()->at(0)->value, 1);
  ++chart.revision;
  fx.view.Render(chart);
  EXPECT_EQ(fx.view.graph(0)->data()->at(0)->value, 99);
}

TEST(ChartView, EmptyChartShowsNoRows) {
  Fixture fx;
  DrawChannelChart(fx.session, 5);
  fx.Show(fx.session.charts.historyChart);
  EXPECT_EQ(fx.view.graph(0)->data()->size(), 0);
  EXPECT_TRUE(fx.view.xAxis->tickVector().isEmpty());
  EXPECT_EQ(fx.view.ToolTipAt(QPoint(400, 150)), QString());
}

}  // namespace
}  // namespace vantrel::ui
