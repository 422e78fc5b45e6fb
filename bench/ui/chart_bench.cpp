// Times a redraw of the history chart of a full store (50000 records), in bar
// and in line style: the chart state, the widget, painted into an image.
// Beside it, in the same run, a plain QCustomPlot line graph of the same
// 50000 points painted the same way.
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "state/channel_catalogue.h"
#include "cli/headless_host.h"
#include "ui/chart_view.h"
#include "view/channel_chart.h"

namespace {

using namespace vantrel;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 800;
constexpr int kHeight = 300;
constexpr int kRounds = 15;
constexpr int kSlot = 5;

// A battery voltage in millivolts over a day of records four seconds apart.
void FillStore(TelemetryStore& store) {
  for (int n = 1; n <= kMaxRecords; ++n) {
    RealtimeRecord& record = store.AppendRecord();
    const int seconds = 12 * 3600 + n * 4;
    char time[32];
    std::snprintf(time, sizeof time, "20.06.2014 %02d:%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
    record.time = time;
    record.values[kSlot] = std::round(3800 + 200 * std::sin(n / 700.0) + n % 37);
    record.values[47] = record.values[48] = n % 50 != 0;
  }
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The fastest round: other work on the machine only ever adds time.
template <class F>
double Fastest(F&& round) {
  double best = 1e300;
  for (int i = 0; i < kRounds; ++i) {
    const auto start = Clock::now();
    round();
    best = std::min(best, Milliseconds(Clock::now() - start));
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  HeadlessHost host;
  Session session(host);
  InitChannelLabels(session.view);
  FillStore(session.store);

  ui::ChartView chart;
  chart.resize(kWidth, kHeight);
  chart.show();
  auto redraw = [&](bool bars) {
    session.view.Check1 = bars;
    DrawChannelChart(session, kSlot);
    chart.Render(session.charts.MSChart1);
    const QPixmap image = chart.toPixmap(kWidth, kHeight);
    if (image.isNull()) std::abort();
  };
  redraw(true);  // first layout and caches, as a window has them
  const double barMs = Fastest([&] { redraw(true); });
  const double lineMs = Fastest([&] { redraw(false); });

  // The plain graph: the same values as the chart shows, keys 1..n.
  QCustomPlot plain;
  plain.resize(kWidth, kHeight);
  plain.show();
  QCPGraph* graph = plain.addGraph();
  graph->setAntialiased(false);
  plain.xAxis->setRange(0.5, kMaxRecords + 0.5);
  const std::vector<double>& values = session.charts.MSChart1.series[0].values;
  QVector<double> keys(kMaxRecords), shown(kMaxRecords);
  for (int i = 0; i < kMaxRecords; ++i) {
    keys[i] = i + 1;
    shown[i] = values[static_cast<std::size_t>(i)];
  }
  plain.yAxis->setRange(3500, 4100);
  auto plainRedraw = [&] {
    graph->setData(keys, shown, true);
    const QPixmap image = plain.toPixmap(kWidth, kHeight);
    if (image.isNull()) std::abort();
  };
  plainRedraw();
  const double plainMs = Fastest(plainRedraw);

  std::printf("%d records, %dx%d pixels\n", kMaxRecords, kWidth, kHeight);
  std::printf("history chart redraw: bars %.1f ms, lines %.1f ms, plain line graph %.1f ms, ratio bars %.2f, "
              "ratio lines %.2f (target <= 3)\n",
              barMs, lineMs, plainMs, barMs / plainMs, lineMs / plainMs);
  return 0;
}
