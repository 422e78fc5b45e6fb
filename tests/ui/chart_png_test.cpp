// vantrel-decoder --chart: charts written as PNG images without a window, and
// the other modes that need no display.
#include "app/chart_png.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/headless_host.h"
#include "commands/commands.h"
#include "test_support.h"
#include "ui/chart_view.h"
#include "version.h"
#include "view/chart_stats.h"

namespace vantrel::app {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs the program in folder as a user would; args go through the shell.
Outcome RunDecoder(const std::string& args, const fs::path& folder, const std::string& env = "") {
  const fs::path capture = test::FreshDir("decoder-capture");
  const std::string command = "cd '" + folder.string() + "' && " + env + " '" VANTREL_DECODER_BIN "' " + args + " >'" +
                              (capture / "out").string() + "' 2>'" + (capture / "err").string() + "'";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::ReadFile(capture / "out"), test::ReadFile(capture / "err")};
}

// The program's own lines on standard error (the toolkit may add warnings).
int OwnLines(const std::string& err) {
  int lines = 0;
  for (std::size_t at = 0; (at = err.find("vantrel-decoder: ", at)) != std::string::npos; ++at) ++lines;
  return lines;
}

class ChartPngTest : public ::testing::Test {
 protected:
  ChartPngTest() : dir(test::FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::copy_file(fs::path(VANTREL_SOURCE_DIR) / "examples/pass-vantrel.vantrelbin", dir / "pass.vantrelbin");
  }
  // The names in the folder besides the recording.
  std::vector<std::string> Written() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().filename() != "pass.vantrelbin") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir;
};

TEST_F(ChartPngTest, WritesTheChartsOfTheRequestedSize) {
  const Outcome run =
      RunDecoder("--chart 85 --set 8 --size 640x240 --png c.png --group-png g.png pass.vantrelbin", dir);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Written(), (std::vector<std::string>{"c.png", "g.png"}));  // no temporary file is left
  for (const char* name : {"c.png", "g.png"}) {
    const QImage image(QString::fromStdString((dir / name).string()), "PNG");
    ASSERT_FALSE(image.isNull()) << name;
    EXPECT_EQ(image.size(), QSize(640, 240)) << name;
  }
  const Outcome history = RunDecoder("--chart 5 --style lines --png h.png pass.vantrelbin", dir);
  ASSERT_EQ(history.status, 0) << history.err;
  EXPECT_EQ(QImage(QString::fromStdString((dir / "h.png").string()), "PNG").size(), QSize(800, 300));
}

// Two channels overlaid over time, as PNG and SVG, and their statistics: the
// same lines as vantrel-decode --stats prints for the range.
TEST_F(ChartPngTest, OverlaidTimeAxisChartWithStatistics) {
  fs::copy_file(fs::path(VANTREL_SOURCE_DIR) / "examples/pass-vantrel.log", dir / "pass.log");
  const std::string range = " --from 23:40:00 --to '2026-03-15 00:10:00' ";
  const Outcome run = RunDecoder("--chart 37,38 --x time --png c.png --svg c.svg --stats" + range + "pass.log", dir);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(QImage(QString::fromStdString((dir / "c.png").string()), "PNG").size(), QSize(800, 300));
  EXPECT_EQ(test::ReadFile(dir / "c.svg").rfind("<?xml", 0), 0u);
  // The core's lines for the same channels and range, as vantrel-decode prints them.
  HeadlessHost host;
  Session session(host);
  cmd::PresentLoads(session);
  ASSERT_EQ(cmd::OpenFiles(session, SourceFormat::Log, {(dir / "pass.log").string()}), 0);
  std::string error;
  const std::optional<ChartRange> bounds =
      RangeOf(session.store, {37, 38}, 0, true, "23:40:00", "2026-03-15 00:10:00", error);
  ASSERT_TRUE(bounds) << error;
  std::string expected;
  for (const std::string& line : StatisticsLines(session.store, {37, 38}, 0, *bounds, session.view.validOnly))
    expected += line + "\n";
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
  EXPECT_EQ(run.out, expected);
  EXPECT_NE(run.out.find("\t2026-03-1"), std::string::npos) << run.out;  // times, not record numbers
}

TEST_F(ChartPngTest, FailuresWriteNothingAndSaySo) {
  std::ofstream(dir / "keep.png") << "an earlier picture";
  struct Case {
    const char* args;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"--chart 5 --png keep.png missing.vantrelbin", 1, "missing.vantrelbin"},
      {"--chart 5 --png no-such-folder/x.png pass.vantrelbin", 1, "could not be written"},
      {"--chart 85 --set 11 --png keep.png pass.vantrelbin", 1, "there is no HRD set 11; the loaded files hold 10"},
      {"--chart 5 --png keep.png --size 20x20 pass.vantrelbin", 2, "--size"},
      {"--chart 5 --png pass.vantrelbin pass.vantrelbin", 2, "would replace the input file"},
      {"--png keep.png pass.vantrelbin", 2, "go with --chart"},
  };
  for (const Case& c : cases) {
    const Outcome run = RunDecoder(c.args, dir);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << "\n" << run.err;
    if (c.status == 2) {
      EXPECT_EQ(OwnLines(run.err), 1) << c.args << "\n" << run.err;
    }
    EXPECT_EQ(test::ReadFile(dir / "keep.png"), "an earlier picture") << c.args;
    EXPECT_EQ(Written(), std::vector<std::string>{"keep.png"}) << c.args;
  }
}

TEST_F(ChartPngTest, VersionAndHelpNeedNoDisplay) {
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";
  const Outcome version = RunDecoder("--version", dir, noDisplay);
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, std::string(kVersionLine) + "\n");
  const Outcome help = RunDecoder("--help", dir, noDisplay);
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.out, kAppUsage);
}

// Dark pixels in the top rows of an image, where its caption stands.
int DarkInTopRows(const QImage& image) {
  int dark = 0;
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 100;
  return dark;
}

// The caption stands above the plot, so that the image says what it shows.
TEST(ChartImageTest, CaptionIsDrawnAboveThePlot) {
  Chart chart;
  chart.rowCount = 3;
  ChartSeries& series = chart.series.emplace_back();
  series.colour = {70, 130, 180};
  series.values = {1, 2, 3};
  const QImage plain = ChartImage(chart, 400, 200);
  chart.caption = "Total system Curr (mA)";
  const QImage titled = ChartImage(chart, 400, 200);
  EXPECT_EQ(titled.size(), QSize(400, 200));
  EXPECT_GT(DarkInTopRows(titled), 50);
  EXPECT_LT(DarkInTopRows(plain), DarkInTopRows(titled) / 5);
}

// An image saved or copied from the window's chart is the chart alone with
// its caption: the readout under the pointer, its line and the frame marker
// are left out, and the widget shows them again afterwards.
TEST(ChartImageTest, WindowImagesCarryTheCaptionAndNoReadout) {
  Chart chart;
  chart.rowCount = 20;
  chart.caption = "Battery Voltage (mV)";
  ChartSeries& series = chart.series.emplace_back();
  series.colour = {70, 130, 180};
  for (int i = 0; i < 20; ++i) series.values.push_back(8000 + 10 * i);
  ui::ChartView view;
  view.resize(500, 250);
  view.show();
  view.Render(chart);
  view.replot(QCustomPlot::rpImmediateRefresh);
  const QImage clean = view.Image();
  const QImage widget = view.toPixmap().toImage();

  // The pointer over row 10 and the frame marker on row 5.
  view.SetMarker(5);
  const QPoint at(static_cast<int>(view.xAxis->coordToPixel(10)), view.axisRect()->center().y());
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(view.mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &move);
  ASSERT_FALSE(view.ReadoutAt(10).isEmpty());
  const QImage pointed = view.toPixmap().toImage();
  ASSERT_NE(pointed, widget);  // the widget shows the readout and the marker

  const QImage image = view.Image();
  EXPECT_EQ(image.size(), QSize(500, 250));
  EXPECT_EQ(image, clean);
  EXPECT_GT(DarkInTopRows(image), 50);  // the caption
  EXPECT_EQ(view.markerKey(), 5);       // the marker is back on the widget
  EXPECT_EQ(view.toPixmap().toImage(), pointed);
}

}  // namespace
}  // namespace vantrel::app
