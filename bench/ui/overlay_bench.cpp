// Times the history chart with the four panel temperatures overlaid, over a
// full store (50000 records, line style unless bars are asked for), against
// four plain QCustomPlot line graphs of the same points, both offscreen,
// round by round:
//
//   overlay_bench redraw|pan [lines|bars]
//
//   redraw   the widget's Render of a new chart state and a replot, against
//            setData of the four graphs and a replot;
//   pan      one pan step of a view of a fifth of the rows: the x range
//            shifted by a tenth of its width and a replot, on both, back and
//            forth across the rows.
//
// prints the result line "ratio=R command_s=S baseline_s=S command_ms=M
// baseline_ms=M maxrss_kib=K" (medians of the rounds) on standard output, the
// details on standard error.
#include <cstdio>
#include <string>
#include <vector>

#include "../bench_records.h"
#include "../bench_timing.h"
#include "chart_session.h"
#include "ui/chart_view.h"
#include "view/channel_chart.h"
#include "view/frame_view.h"

namespace {

using namespace vantrel;
using namespace vantrel::bench;

constexpr int kWidth = 800;
constexpr int kHeight = 300;
constexpr int kRedrawRounds = 15;
constexpr int kPanRounds = 41;
constexpr double kPanView = kMaxRecords / 5.0;  // rows in view while panning

void Replot(QCustomPlot& plot) { plot.replot(QCustomPlot::rpImmediateRefresh); }

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc >= 2 ? argv[1] : "";
  const std::string style = argc == 3 ? argv[2] : "lines";
  if ((mode != "redraw" && mode != "pan") || (style != "lines" && style != "bars") || argc > 3) {
    std::fprintf(stderr, "usage: overlay_bench redraw|pan [lines|bars]\n");
    return 2;
  }
  ChartSession chartSession(argc, argv);
  Session& session = chartSession.session;
  FillPanelTemperatures(session.store);
  session.view.chartBars = style == "bars";
  SelectChannel(session, kPanelTemperatureSlots[0]);
  for (int k = 1; k < 4; ++k) ToggleChartChannel(session, kPanelTemperatureSlots[k]);
  const Chart& state = session.charts.historyChart;
  if (state.series.size() != 4 || state.rowCount != kMaxRecords) {
    std::fprintf(stderr, "overlay_bench: the chart holds %zu channels of %d rows\n", state.series.size(),
                 state.rowCount);
    return 1;
  }

  ui::ChartView chart;
  chart.resize(kWidth, kHeight);
  chart.show();
  chart.Render(state);
  Replot(chart);  // first layout and caches, as a window has them

  // The plain graphs: the values the chart shows, keys 1..n, its value range.
  QCustomPlot plain;
  plain.resize(kWidth, kHeight);
  plain.show();
  QVector<double> keys(kMaxRecords);
  for (int i = 0; i < kMaxRecords; ++i) keys[i] = i + 1;
  std::vector<QVector<double>> values;
  for (const ChartSeries& series : state.series) {
    values.emplace_back(series.values.begin(), series.values.end());
    plain.addGraph()->setAntialiased(false);
  }
  plain.xAxis->setRange(chart.xAxis->range());
  plain.yAxis->setRange(chart.yAxis->range());
  auto setData = [&] {
    for (int k = 0; k < plain.graphCount(); ++k)
      plain.graph(k)->setData(keys, values[static_cast<std::size_t>(k)], true);
  };
  setData();
  Replot(plain);

  PairedRounds rounds;
  auto pair = [&](auto&& chartStep, auto&& plainStep) {
    const double chartS = Timed(chartStep);
    rounds.Add(chartS, Timed(plainStep));
  };
  if (mode == "redraw") {
    double stateS = 0;
    for (int round = 0; round < kRedrawRounds; ++round) {
      // A record handed out for writing: the rows are made again (the same
      // records unchanged would keep them), as after a change of the data.
      session.store.MutableRecord(1);
      stateS += Timed([&] { DrawChannelChart(session, kPanelTemperatureSlots[0]); });  // a new revision
      pair(
          [&] {
            chart.Render(state);
            Replot(chart);
          },
          [&] {
            setData();
            Replot(plain);
          });
    }
    std::fprintf(stderr, "chart state of the overlay (DrawChannelChart, untimed in the ratio): %.2f ms\n",
                 stateS / kRedrawRounds * 1e3);
  } else {
    // Steps of a tenth of the view to the last row, then back.
    double step = kPanView / 10;
    double lower = 0.5;
    chart.xAxis->setRange(lower, lower + kPanView);
    plain.xAxis->setRange(lower, lower + kPanView);
    Replot(chart);
    Replot(plain);
    for (int round = 0; round < kPanRounds; ++round) {
      if (lower + step < 0.5 || lower + step + kPanView > kMaxRecords + 0.5) step = -step;
      lower += step;
      pair(
          [&] {
            chart.xAxis->setRange(lower, lower + kPanView);
            Replot(chart);
          },
          [&] {
            plain.xAxis->setRange(lower, lower + kPanView);
            Replot(plain);
          });
    }
    if (chart.xAxis->range() != plain.xAxis->range()) {
      std::fprintf(stderr, "overlay_bench: the chart kept another range than the plain graphs\n");
      return 1;
    }
  }
  std::fprintf(stderr,
               "history chart, 4 channels of %d records in %s, %s, %dx%d pixels: %.2f ms, 4 plain graphs %.2f ms\n",
               kMaxRecords, style.c_str(), mode.c_str(), kWidth, kHeight, Median(rounds.command) * 1e3,
               Median(rounds.baseline) * 1e3);
  rounds.PrintResult(true);
  return 0;
}
