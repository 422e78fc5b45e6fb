// Times a redraw of the history chart of a full store (50000 records), in bar
// or in line style: the chart state, the widget, painted into an image.
// Beside it, round by round, a plain QCustomPlot line graph of the same 50000
// points painted the same way.
//
//   chart_bench bars|lines
//
// prints the result line "ratio=R command_s=S baseline_s=S maxrss_kib=K"
// (medians of the rounds) on standard output, the details on standard error.
#include <QApplication>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../bench_records.h"
#include "cli/headless_host.h"
#include "state/channel_catalogue.h"
#include "ui/chart_view.h"
#include "view/channel_chart.h"

namespace {

using namespace vantrel;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 800;
constexpr int kHeight = 300;
constexpr int kRounds = 15;  // paired rounds: chart, then plain graph
constexpr int kSlot = 5;

// A battery voltage in millivolts over a day of records four seconds apart.
void FillStore(TelemetryStore& store) {
  for (int n = 1; n <= kMaxRecords; ++n) {
    RealtimeRecord& record = store.AppendRecord();
    record.time = bench::RecordTime(n);
    record.values[kSlot] = std::round(3800 + 200 * std::sin(n / 700.0) + n % 37);
    record.values[47] = record.values[48] = n % 50 != 0;
  }
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <class F>
double Timed(F&& f) {
  const auto start = Clock::now();
  f();
  return Seconds(Clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string style = argc == 2 ? argv[1] : "";
  if (style != "bars" && style != "lines") {
    std::fprintf(stderr, "usage: chart_bench bars|lines\n");
    return 2;
  }
  const bool bars = style == "bars";
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  HeadlessHost host;
  Session session(host);
  InitChannelLabels(session.view);
  FillStore(session.store);
  session.view.barStyle = bars;

  ui::ChartView chart;
  chart.resize(kWidth, kHeight);
  chart.show();
  auto redraw = [&] {
    DrawChannelChart(session, kSlot);
    chart.Render(session.charts.historyChart);
    const QPixmap image = chart.toPixmap(kWidth, kHeight);
    if (image.isNull()) std::abort();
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
  auto plainRedraw = [&] {
    graph->setData(keys, shown, true);
    const QPixmap image = plain.toPixmap(kWidth, kHeight);
    if (image.isNull()) std::abort();
  };
  plainRedraw();

  std::vector<double> chartS, plainS, ratios;
  for (int round = 0; round < kRounds; ++round) {
    chartS.push_back(Timed(redraw));
    plainS.push_back(Timed(plainRedraw));
    ratios.push_back(chartS.back() / plainS.back());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::fprintf(stderr, "history chart of %d records in %s, %dx%d pixels: %.2f ms, plain line graph %.2f ms\n",
               kMaxRecords, style.c_str(), kWidth, kHeight, Median(chartS) * 1e3, Median(plainS) * 1e3);
  std::printf("ratio=%.3f command_s=%.6f baseline_s=%.6f maxrss_kib=%ld\n", Median(ratios), Median(chartS),
              Median(plainS), usage.ru_maxrss);
  return 0;
}
