// Times a redraw of the history chart of a full store (50000 records), in bar
// or in line style: the chart state, the widget, painted into an image.
// Beside it, round by round, a plain QCustomPlot line graph of the same 50000
// points painted the same way.
//
//   chart_bench bars|lines
//
// prints the result line "ratio=R command_s=S baseline_s=S maxrss_kib=K"
// (medians of the rounds) on standard output, the details on standard error:
// the stages of a redraw, the same after the records changed, where every
// row is made again, and a redraw of another channel of the same records.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../bench_records.h"
#include "../bench_timing.h"
#include "chart_session.h"
#include "ui/chart_view.h"
#include "view/channel_chart.h"

namespace {

using namespace vantrel;
using namespace vantrel::bench;

constexpr int kWidth = 800;
constexpr int kHeight = 300;
constexpr int kRounds = 15;  // paired rounds: chart, then plain graph
constexpr int kSlot = 5;

// A battery voltage in millivolts over a day of records four seconds apart.
void FillStore(TelemetryStore& store) {
  bench::FillRecords(store, [](int n, RealtimeRecord& record) {
    record.values[kSlot] = std::round(3800 + 200 * std::sin(n / 700.0) + n % 37);
  });
}

}  // namespace

int main(int argc, char** argv) {
  const std::string style = argc == 2 ? argv[1] : "";
  if (style != "bars" && style != "lines") {
    std::fprintf(stderr, "usage: chart_bench bars|lines\n");
    return 2;
  }
  const bool bars = style == "bars";
  ChartSession chartSession(argc, argv);
  Session& session = chartSession.session;
  FillStore(session.store);
  session.view.chartBars = bars;

  ui::ChartView chart;
  chart.resize(kWidth, kHeight);
  chart.show();
  // The three stages of a redraw, timed apart for the details: the chart
  // state, its rendering into the widget's graphs, the painting.
  std::vector<double> stateS, renderS, paintS;
  auto redraw = [&] {
    const auto start = Clock::now();
    DrawChannelChart(session, kSlot);
    const auto drawn = Clock::now();
    chart.Render(session.charts.historyChart);
    const auto rendered = Clock::now();
    const QPixmap image = chart.toPixmap(kWidth, kHeight);
    if (image.isNull()) std::abort();
    stateS.push_back(Seconds(drawn - start));
    renderS.push_back(Seconds(rendered - drawn));
    paintS.push_back(Seconds(Clock::now() - rendered));
  };

  // The plain graph: the values the chart shows, keys 1..n.
  QCustomPlot plain;
  plain.resize(kWidth, kHeight);
  plain.show();
  QCPGraph* graph = plain.addGraph();
  graph->setAntialiased(false);
  plain.xAxis->setRange(0.5, kMaxRecords + 0.5);
  plain.yAxis->setRange(3500, 4100);
  redraw();  // first layout and caches, as a window has them
  const std::vector<double>& values = session.charts.historyChart.series[0].values;
  QVector<double> keys(kMaxRecords), shown(kMaxRecords);
  for (int i = 0; i < kMaxRecords; ++i) {
    keys[i] = i + 1;
    shown[i] = values[static_cast<std::size_t>(i)];
  }
  stateS.clear(), renderS.clear(), paintS.clear();
  auto plainRedraw = [&] {
    graph->setData(keys, shown, true);
    const QPixmap image = plain.toPixmap(kWidth, kHeight);
    if (image.isNull()) std::abort();
  };
  plainRedraw();

  PairedRounds rounds;
  for (int round = 0; round < kRounds; ++round) {
    const double chartS = Timed(redraw);
    rounds.Add(chartS, Timed(plainRedraw));
  }
  const double stateMs = Median(stateS) * 1e3, renderMs = Median(renderS) * 1e3, paintMs = Median(paintS) * 1e3;
  stateS.clear(), renderS.clear(), paintS.clear();
  // For the details: a redraw after the records changed (a record handed out
  // for writing), which makes every row again instead of keeping them.
  std::vector<double> remadeS;
  for (int round = 0; round < kRounds; ++round) {
    session.store.MutableRecord(1);
    remadeS.push_back(Timed(redraw));
  }
  const double remadeStateMs = Median(stateS) * 1e3, remadeRenderMs = Median(renderS) * 1e3,
               remadePaintMs = Median(paintS) * 1e3;
  // And a redraw of another channel of the same records, in turns: its
  // values are read, the rest of the records is known.
  std::vector<double> otherS, otherStateS;
  for (int round = 0; round < kRounds; ++round) {
    const int slot = round % 2 == 0 ? kSlot + 1 : kSlot;
    otherStateS.push_back(Timed([&] { DrawChannelChart(session, slot); }));
    otherS.push_back(otherStateS.back() + Timed([&] {
                       chart.Render(session.charts.historyChart);
                       if (chart.toPixmap(kWidth, kHeight).isNull()) std::abort();
                     }));
  }
  std::fprintf(stderr, "history chart of %d records in %s, %dx%d pixels: %.2f ms, plain line graph %.2f ms\n",
               kMaxRecords, style.c_str(), kWidth, kHeight, Median(rounds.command) * 1e3,
               Median(rounds.baseline) * 1e3);
  std::fprintf(stderr, "  chart state %.2f ms, render %.2f ms, paint %.2f ms\n", stateMs, renderMs, paintMs);
  std::fprintf(stderr, "  with every row made again: %.2f ms (chart state %.2f ms, render %.2f ms, paint %.2f ms)\n",
               Median(remadeS) * 1e3, remadeStateMs, remadeRenderMs, remadePaintMs);
  std::fprintf(stderr, "  another channel of the same records: %.2f ms (chart state %.2f ms)\n", Median(otherS) * 1e3,
               Median(otherStateS) * 1e3);
  rounds.PrintResult();
  return 0;
}
