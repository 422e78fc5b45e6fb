/*
 * Runs the chart mode without a window: a Session whose host prints its message boxes to standard
 * error loads the files and takes the chart options through the same commands the window's
 * controls call. It then writes the channel chart as PNG or SVG, the statistics lines and the
 * group chart. The range from --from and --to is resolved before anything is written, and the
 * channel images are drawn with the view narrowed to it. A failed write does not stop the later
 * outputs; it only makes the status 1, while a bad overlaid channel or range gives 2.
 */
#include "app/chart_png.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QPixmap>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "commands/commands.h"
#include "export/orbit_set_csv.h"
#include "state/channel_catalogue.h"
#include "state/orbit_sets.h"
#include "state/output_file.h"
#include "ui/chart_view.h"
#include "ui/qt_host.h"
#include "view/channel_chart.h"
#include "view/chart_stats.h"
#include "view/frame_view.h"

namespace vantrel::app {
namespace {

void PrintError(const std::string& text) { std::fprintf(stderr, "vantrel-decoder: %s\n", text.c_str()); }

// The chosen set of the kind, through its scroll bar's handler as the window
// moves it. False (with a message) when no such set is loaded.
bool ShowSet(Session& session, const OrbitSetKind& kind, int set) {
  // The requested number is checked only against the count of sets held, so a number above that
  // count is refused before the command runs.
  const int held = SetCount(session.store, kind);
  if (set > held) {
    PrintError("--set " + std::to_string(set) + ": " + NoSuchSetText(kind, set, held));
    return false;
  }
  cmd::ChooseSet(session, kind, set);
  return true;
}

// The bytes become the file only through Commit; a failed write or commit reports OutputFile's
// error and returns false.
bool WriteWhole(const QByteArray& bytes, const std::string& path) {
  OutputFile out{std::filesystem::path(path)};
  if (!out.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))) || !out.Commit()) {
    PrintError(path + " could not be written: " + out.error());
    return false;
  }
  return true;
}

// The image is encoded into memory first, so an encoding failure never reaches the path.
bool WritePng(const QImage& image, const std::string& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    PrintError(path + " could not be written: the image could not be encoded");
    return false;
  }
  return WriteWhole(bytes, path);
}

}  // namespace

namespace {

// The chart widget that draws the images: the chart and its range.
std::unique_ptr<ui::ChartView> DrawnChart(const Chart& chart, int width, int height,
                                          std::optional<std::pair<double, double>> keys) {
  auto view = std::make_unique<ui::ChartView>();
  view->SetZoomable(false);
  view->resize(width, height);
  view->Render(chart);
  if (keys) {
    const QCPRange all = view->VisibleKeys();
    // The requested keys are clamped to what the chart shows: with keys 0..500 shown and 100..900
    // asked, the axis becomes 100..500.
    view->xAxis->setRange(std::max(all.lower, keys->first), std::min(all.upper, keys->second));
  }
  return view;
}

}  // namespace

QImage ChartImage(const Chart& chart, int width, int height, std::optional<std::pair<double, double>> keys) {
  return DrawnChart(chart, width, height, keys)->Image(width, height);
}

int WriteChartImages(const ChartOptions& options) {
  ui::QtHost host;
  // Nobody could answer a message box: the messages go to standard error.
  host.messageBox = [](const QString& text, const QString& title, MessageIcon) {
    std::fprintf(stderr, "%s: %s\n", title.toLocal8Bit().constData(), text.toLocal8Bit().constData());
  };
  Session session(host);
  session.programFolder = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
  InitChannelLabels(session.view);

  // The load reports its own failures, so a positive result only ends with status 1.
  if (cmd::OpenFiles(session, options.format, options.files) > 0) return 1;  // the load said which, and why
  if (options.bars) cmd::ChooseChartStyle(session, *options.bars);
  if (options.timeAxis) cmd::ChooseTimeAxis(session, true);
  cmd::ChooseChannel(session, options.slot);
  for (const int slot : options.overlaid) {
    // Every overlaid channel must share the first slot's chart range, or nothing is drawn and the
    // status is 2.
    if (!SameChartRange(options.slot, slot)) {
      PrintError("--chart " + std::to_string(slot) +
                 ": the channels of one chart are all real-time slots (0 to 59) "
                 "or channels of one kind of orbit set");
      return 2;
    }
    cmd::ToggleChartChannel(session, slot);
  }
  const OrbitSetKind* kind = KindOfSlot(options.slot);
  // --set applies only when the slot belongs to a kind of orbit set; for other slots it is
  // ignored.
  if (options.set && kind && !ShowSet(session, *kind, *options.set)) return 1;

  const ViewState& view = session.view;
  const Chart& chart = session.charts.historyChart;
  // Only a warning: the chart is still drawn, over record counts.
  if (options.timeAxis && chart.x.empty()) PrintError("the records have no time: the chart counts records");
  std::vector<int> channels = {options.slot};
  channels.insert(channels.end(), options.overlaid.begin(), options.overlaid.end());
  // The set actually shown after the commands, or 0 for a slot of no set kind.
  const int set = kind ? OrbitSetSelector(view, *kind).value() : 0;
  std::string error;
  const std::optional<ChartRange> range =
      RangeOf(session.store, channels, set, !chart.x.empty(), options.from, options.to, error);
  if (!range) {
    PrintError(error);
    return 2;
  }
  bool ok = true;
  if (options.png || options.svg) {
    const std::unique_ptr<ui::ChartView> drawn =
        DrawnChart(chart, options.width, options.height, std::pair(range->from, range->to));
    // ok is kept on the right, so each output is still attempted after an earlier one failed.
    if (options.png) ok = WritePng(drawn->Image(options.width, options.height), *options.png) && ok;
    if (options.svg) ok = WriteWhole(drawn->SvgImage(options.width, options.height), *options.svg) && ok;
  }
  if (options.stats)
    for (const std::string& line : StatisticsLines(session.store, channels, set, *range, ValidOnlyApplies(session)))
      std::printf("%s\n", line.c_str());
  if (options.groupPng && kind) {
    // The group chart is drawn over its whole range, without the keys of --from and --to.
    const QImage image = ChartImage(GroupChart(session.charts, *kind), options.width, options.height);
    ok = WritePng(image, *options.groupPng) && ok;
  }
  return ok ? 0 : 1;
}

}  // namespace vantrel::app
