/*
 * Tests of the .tlm text report written beside the loaded input. It opens with a title line, a
 * rule of 55 "=", blank lines, a File line with the input path and a Time line with the reported
 * frame's time. Then comes one CR LF line per realtime channel: two-digit index, name, value-box
 * text and unit, each padded to a column. The report is built from the view's shown texts, not
 * from the stored values. Failures write nothing and report themselves through ShowExportResult.
 */
#include <gtest/gtest.h>

#include "cli/headless_host.h"
#include "export/export_test_support.h"
#include "export/report_layout.h"
#include "export/tlm_report.h"
#include "presented_session.h"
#include "sources/batch.h"
#include "state/channel_catalogue.h"
#include "test_support.h"
#include "view/frame_view.h"

namespace vantrel {
namespace {

// The status line starts out holding the input path, so a report header that copied it would not
// be caught by the File line alone.
struct ReportFixture {
  explicit ReportFixture(const std::string& name) : dir(test::FreshDir(name)), session(host) {
    InitChannelLabels(session.view);
    session.currentPath = (dir / "pass1.log").string();
    session.view.statusLine = session.currentPath;
  }
  // The report's name comes from pass1.log, so it is always pass1.tlm in the fixture folder.
  std::string Report() const { return test::ReadFile(dir / "pass1.tlm"); }
  std::filesystem::path dir;
  HeadlessHost host;
  test::PresentedSession session;
};

// The lines of channels 0 to 59 when every value box shows text.
std::string ChannelLines(const std::array<const char*, kRealtimeSlots>& values) {
  std::string lines;
  for (int k = 0; k < kRealtimeSlots; ++k) {
    // Builds the two-digit index by hand, so channel 7 gives "07".
    char index[3] = {static_cast<char>('0' + k / 10), static_cast<char>('0' + k % 10), 0};
    // The name is padded to 32 columns and the value and unit to 10 each, 57 characters in all.
    lines += std::string(index) + " | " + PadRight(ChannelName(k), 32) + PadRight(values[k], 10) +
             PadRight(ChannelUnit(k), 10) + "\r\n";
  }
  return lines;
}

// Given the "," separator, 3812.5 shows as "3812", 12.3456 as "12,35", and channel 14's 3 as
// "Watchdog". Channel 47's 1 shows as "True", 55's -1 as "ON", and 56's 0 as "OFF". Channels never
// set show their texts for 0.
TEST(ExportReport, WritesTheShownFrame) {
  ReportFixture f("report-golden");
  f.host.SetDecimalSeparator(",");
  RealtimeRecord& record = f.session.store.AppendRecord();
  record.time = "20.06.2014 12:00:04";
  record.values[4] = 3812.5;
  record.values[7] = 3;
  record.values[14] = 3;
  record.values[21] = 12.3456;
  record.values[47] = 1;
  record.values[55] = -1;
  f.session.view.frameSelector.SetMax(1);
  // Showing the frame fills the value boxes, which are what the report writes.
  ShowCurrentFrame(f.session);
  ASSERT_TRUE(ShowExportResult(f.session, WriteTelemetryReport(f.session)));

  std::array<const char*, kRealtimeSlots> values;
  values.fill("0");
  for (int k : {16, 17, 18, 19, 20, 22, 28, 32, 33, 34, 35, 36, 37}) values[k] = "0,00";
  for (int k = 46; k <= 54; ++k) values[k] = "False";
  values[4] = "3812";
  values[7] = "3";
  values[14] = "Watchdog";
  values[21] = "12,35";
  values[47] = "True";
  values[55] = "ON";
  values[56] = "OFF";
  const std::string expected = "VANTrel-1 Telemetry Decoder\r\n" + std::string(55, '=') +
                               "\r\n\r\nFile: " + (f.dir / "pass1.log").string() +
                               "\r\nTime: 20.06.2014 12:00:04\r\n\r\n" + ChannelLines(values);
  EXPECT_EQ(f.Report(), expected);
  // A shown success puts "<path> has been written" in the status line.
  EXPECT_EQ(f.session.view.statusLine, (f.dir / "pass1.tlm").string() + " has been written");
}

TEST(ExportReport, ColumnsWidenForLongTextsOnly) {
  ViewState view;
  InitChannelLabels(view);
  view.valueBox[7] = "3";
  const std::string line7 = ReportChannelLine(view, 7);
  EXPECT_EQ(line7,
            "07 | EPS software errors" + std::string(13, ' ') + "3" + std::string(9, ' ') + std::string(10, ' '));
  EXPECT_EQ(line7.size(), 57u);
  // A value longer than its 10 columns is written whole with no padding, so the unit starts one
  // column later and the line is 58 characters.
  view.valueBox[16] = "12345678,50";  // 11 characters: written whole, the unit one column later
  EXPECT_EQ(ReportChannelLine(view, 16),
            "16 | Sun Sensor X+" + std::string(19, ' ') + "12345678,50lux" + std::string(7, ' '));
  view.valueBox[4] = std::string();  // before any frame is shown
  // An empty value box still takes its 10 columns.
  EXPECT_EQ(ReportChannelLine(view, 4),
            "04 | Battery Voltage" + std::string(17, ' ') + std::string(10, ' ') + "mV" + std::string(8, ' '));
  // Channel 58 has neither name nor unit, so its line is all padding: 32 + 10 + 10 spaces.
  EXPECT_EQ(ReportChannelLine(view, 58), "58 | " + std::string(52, ' '));
}

TEST(ExportReport, HasNoTimeLineAfterABinaryFile) {
  ReportFixture f("report-binary");
  const auto input = f.dir / "pass1.vantrelbin";
  test::WriteBytes(input, {test::MakeFrame(0x80)});
  // A time left from an earlier load must not appear after a binary load.
  f.session.decode.frameTimeText = "left from an earlier load";
  ASSERT_EQ(LoadChosenFiles(f.session, SourceFormat::Binary, {input.string()}), 0);
  ASSERT_TRUE(ShowExportResult(f.session, WriteTelemetryReport(f.session)));
  const auto lines = test::CrLfLines(f.Report());
  ASSERT_EQ(lines.size(), 65u);  // 4 header lines, the empty line, 60 channels
  EXPECT_EQ(lines[3], "File: " + input.string());
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5].substr(0, 20), "00 | Solar voltage X");
}

// The header names the loaded input and the reported frame's own time, not
// the status line left by an earlier export or the last decoded frame's time.
TEST(ExportReport, HeaderNamesTheInputAndTheReportedFramesTime) {
  ReportFixture f("report-header");
  // The second frame has an empty time, which gives an empty line instead of "Time: ".
  for (const char* time : {"01.02.2026 10:00:00 UTC", "", "01.02.2026 10:00:30 UTC"})
    f.session.store.AppendRecord().time = time;
  // The last decoded frame's time matches frame 3 only, so frame 1's line shows the report uses
  // the reported frame's own time.
  f.session.decode.frameTimeText = "01.02.2026 10:00:30 UTC";
  f.session.view.frameSelector.SetMax(3);
  const std::string file = "File: " + (f.dir / "pass1.log").string();
  const std::pair<int, const char*> cases[] = {
      {1, "Time: 01.02.2026 10:00:00 UTC"}, {2, ""}, {3, "Time: 01.02.2026 10:00:30 UTC"}};
  for (const auto& [frame, timeLine] : cases) {
    f.session.view.frameSelector.SetValue(frame);
    ASSERT_TRUE(ShowExportResult(f.session,
                                 WriteTelemetryReport(f.session)));  // the second and later see the first's status line
    const auto lines = test::CrLfLines(f.Report());
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[3], file) << frame;
    EXPECT_EQ(lines[4], timeLine) << frame;
  }
  // Each later report replaces the earlier pass1.tlm as the program's own file, so no alternative
  // name appears.
  EXPECT_EQ(test::FolderEntries(f.dir), (std::vector<std::string>{"pass1.tlm"}));
}

TEST(ExportReport, FailuresWriteNothingAndSaySo) {
  ReportFixture f("report-fail");
  // With no input there is no report path: the status line says so and no message box appears.
  f.session.currentPath.clear();
  EXPECT_FALSE(ShowExportResult(f.session, WriteTelemetryReport(f.session)));
  EXPECT_EQ(f.session.view.statusLine, "no input file");
  EXPECT_TRUE(f.host.messages.empty());

  // A regular file "rx" where the input's folder should be makes the write fail. That gives one
  // "Write Error" message, a status line naming the intended path, and nothing else in the folder.
  test::WriteBytes(f.dir / "rx", {});  // a regular file where the folder should be
  f.session.currentPath = (f.dir / "rx" / "pass1.log").string();
  EXPECT_FALSE(ShowExportResult(f.session, WriteTelemetryReport(f.session)));
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].title, "Write Error");
  EXPECT_EQ(f.session.view.statusLine, (f.dir / "rx" / "pass1.tlm").string() + " could not be written");
  EXPECT_EQ(test::FolderEntries(f.dir), (std::vector<std::string>{"rx"}));
}

}  // namespace
}  // namespace vantrel
