/*
 * Checks WriteTelemetryCsv together with ShowExportResult, which reports the outcome on the status
 * line and in host messages and returns whether the export succeeded. CsvFixture gives each test a
 * fresh folder and a Session whose loaded input is pass1.vantrelbin there, so the CSV is expected
 * as pass1.csv beside it. Records are appended to the session's store before the export. The tests
 * cover the decimal separator, replacing an earlier file, record order in a large store, a missing
 * input, a CSV input, an unusable folder and a write that fails partway.
 */
#include <gtest/gtest.h>

#include "cli/headless_host.h"
#include "export/csv_export.h"
#include "export/export_test_support.h"
#include "state/channel_catalogue.h"
#include "test_support.h"
#include "view/number_text.h"

namespace vantrel {
namespace {

// A time column comes first, then one column per channel, each ended by a semicolon. Some labels
// end in a space, and the line must match byte for byte, CRLF included.
const std::string kHeader =
    "time;Solar voltage X;Solar voltage Y;Solar voltage Z;Total Solar Curr;Battery Voltage;Total system Curr;"
    "Reboot count;EPS software errors;Boost conv temp 1;Boost conv temp 2;Boost con temp 3;Battery temp;"
    "Latch up cnt 5v;Latch up cnt 3v3;Reset cause;PPT mode;Sun Sensor X+;Sun Sensor Y+;Sun Sensor Z+;"
    "Solar panel temp X+;Solar panel temp X-;Solar panel temp Y+;Solar panel temp Y-;3v3 bus voltage;3v3 bus Curr;"
    "5v0 bus voltage ;Receiver Doppler;Receiver RSSI;RF Temperature;RX Curr;TX Curr 3.3V bus;TX Curr 5.0V bus;"
    "Reverse power;Forward power;PA Board Temp;PA Board Curr;Antenna temp 0;Antenna temp 1;Ant deployment 0;"
    "Ant deployment 1;Ant deployment 2;Ant deployment 3;Sequence number;DTMF cmd count;DTMF last cmd;"
    "DTMF cmd success;valid ASIB;valid EPS;valid PA;valid RF;valid MSE;valid ANTS bus-B;valid ANTS bus-A;"
    "In eclipse mode;In safe mode;Hardware ABF ;Software ABF ;Deploy next boot;;;\r\n";

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

struct CsvFixture {
  // The view's channel labels are set up before any export. session is built with host, which is
  // declared before it.
  explicit CsvFixture(const std::string& name) : dir(test::FreshDir(name)), session(host) {
    InitChannelLabels(session.view);
    session.currentPath = (dir / "pass1.vantrelbin").string();
    session.batchPaths = {session.currentPath};
  }
  // Values are written with two decimals: 3.14159 gives 3.14, -0.004 gives 0.00 with no sign,
  // 12345.678 gives 12345.68 and 1e9 gives 1000000000.00. The second record has no time, so its
  // line begins with an empty field.
  void AddTwoRecords() {
    RealtimeRecord& first = session.store.AppendRecord();
    first.time = "20.06.2014 12:00:04";
    first.values[0] = 2.5;
    first.values[1] = -0.5;
    first.values[3] = 12;
    first.values[4] = 3.14159;
    first.values[5] = -0.004;
    first.values[16] = 12345.678;
    first.values[59] = 1e9;
    session.store.AppendRecord().values[58] = -20;  // no time
  }
  std::filesystem::path dir;
  HeadlessHost host;
  Session session;
};

TEST(ExportCsv, WritesHeaderAndOneLinePerRecord) {
  for (const std::string sep : {".", ","}) {
    CsvFixture f("csv-golden");
    // The separator comes from the host, so each run expects its own separator in every value.
    f.host.SetDecimalSeparator(sep);
    f.AddTwoRecords();
    ASSERT_TRUE(ShowExportResult(f.session, WriteTelemetryCsv(f.session)));
    const std::string zero = "0" + sep + "00;";
    const std::string expected = kHeader + "20.06.2014 12:00:04;2" + sep + "50;-0" + sep + "50;" + zero + "12" + sep +
                                 "00;3" + sep + "14;" + zero + Repeat(zero, 10) + "12345" + sep + "68;" +
                                 Repeat(zero, 42) + "1000000000" + sep + "00;\r\n" + ";" + Repeat(zero, 58) + "-20" +
                                 sep + "00;" + zero + "\r\n";
    EXPECT_EQ(test::ReadFile(f.dir / "pass1.csv"), expected) << "separator " << sep;
    EXPECT_EQ(f.session.view.statusLine, (f.dir / "pass1.csv").string() + " has been written");
    EXPECT_TRUE(f.host.messages.empty());
  }
}

TEST(ExportCsv, ASecondExportReplacesTheFirst) {
  CsvFixture f("csv-twice");
  f.AddTwoRecords();
  ASSERT_TRUE(ShowExportResult(f.session, WriteTelemetryCsv(f.session)));
  // An empty store leaves only the header, which replaces the two record lines of the first
  // export.
  f.session.store.ClearRecords();  // a file without frames
  ASSERT_TRUE(ShowExportResult(f.session, WriteTelemetryCsv(f.session)));
  EXPECT_EQ(test::ReadFile(f.dir / "pass1.csv"), kHeader);
  EXPECT_EQ(test::FolderEntries(f.dir), (std::vector<std::string>{"pass1.csv"}));  // no temporary file left
}

TEST(ExportCsv, ALargeStoreKeepsItsRecordOrder) {
  CsvFixture f("csv-large");
  constexpr int kCount = 5001;  // large enough to be formatted by two threads
  for (int n = 1; n <= kCount; ++n) {
    RealtimeRecord& record = f.session.store.AppendRecord();
    record.time = std::to_string(n);
    record.values[0] = n / 100.0;
    record.values[59] = -n;
  }
  ASSERT_TRUE(ShowExportResult(f.session, WriteTelemetryCsv(f.session)));
  const auto lines = test::CrLfLines(test::ReadFile(f.dir / "pass1.csv"));
  ASSERT_EQ(lines.size(), kCount + 1u);
  for (int n = 1; n <= kCount; ++n) {
    const std::string& line = lines[n];
    // For n = 5001 the line must start 5001;50.01;0.00; and end ;-5001.00;. This fails if lines
    // from the two threads come out of order.
    const std::string start = std::to_string(n) + ";" + TwoDecimalText(n / 100.0, ".") + ";0.00;";
    const std::string end = ";" + std::to_string(-n) + ".00;";
    ASSERT_EQ(line.substr(0, start.size()), start) << n;
    ASSERT_EQ(line.substr(line.size() - end.size()), end) << n;
  }
}

TEST(ExportCsv, WithoutInputWritesNothing) {
  CsvFixture f("csv-no-input");
  // Without a current path there is nowhere beside the input to write, so the export fails with no
  // input file and the folder stays empty.
  f.session.currentPath.clear();
  f.AddTwoRecords();
  EXPECT_FALSE(ShowExportResult(f.session, WriteTelemetryCsv(f.session)));
  EXPECT_EQ(f.session.view.statusLine, "no input file");
  EXPECT_TRUE(test::FolderEntries(f.dir).empty());
}

TEST(ExportCsv, NeverOverwritesACsvInput) {
  CsvFixture f("csv-satnogs");
  const auto input = f.dir / "pass1.csv";
  test::WriteBytes(input, {}, 3);
  f.session.currentPath = input.string();
  f.session.batchPaths = {input.string()};
  f.AddTwoRecords();
  // The input itself is pass1.csv; it must keep its three bytes while the export takes the
  // -telemetry name.
  ASSERT_TRUE(ShowExportResult(f.session, WriteTelemetryCsv(f.session)));
  EXPECT_EQ(test::ReadFile(input), "\x55\x55\x55");
  EXPECT_EQ(f.session.view.statusLine, (f.dir / "pass1-telemetry.csv").string() + " has been written");
  EXPECT_EQ(test::ReadFile(f.dir / "pass1-telemetry.csv").substr(0, kHeader.size()), kHeader);
}

TEST(ExportCsv, AFolderThatCannotHoldTheFileGivesAMessage) {
  CsvFixture f("csv-no-folder");
  // A regular file named rx blocks the folder the CSV would go into, so the write fails with one
  // Write Error message naming the target.
  test::WriteBytes(f.dir / "rx", {});  // a regular file where the folder should be
  f.session.currentPath = (f.dir / "rx" / "pass1.log").string();
  f.AddTwoRecords();
  EXPECT_FALSE(ShowExportResult(f.session, WriteTelemetryCsv(f.session)));
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].title, "Write Error");
  EXPECT_NE(f.host.messages[0].text.find((f.dir / "rx" / "pass1.csv").string() + " could not be written"),
            std::string::npos);
  EXPECT_EQ(f.session.view.statusLine, (f.dir / "rx" / "pass1.csv").string() + " could not be written");
}

TEST(ExportCsv, AFailedWriteLeavesTheEarlierFileWhole) {
  CsvFixture f("csv-disk-full");
  const std::string earlier = kHeader + "earlier export;\r\n";
  std::ofstream(f.dir / "pass1.csv", std::ios::binary) << earlier;
  for (int n = 0; n < 1100; ++n) f.AddTwoRecords();  // far more than the limit below, and two threads
  {
    // The limit lasts only to the end of this block, so the reads below are not limited. The 2200
    // records go far beyond 4096 bytes.
    test::FileSizeLimit limit(4096);
    EXPECT_FALSE(ShowExportResult(f.session, WriteTelemetryCsv(f.session)));
  }
  // The earlier file is untouched, and no partial or temporary file remains.
  EXPECT_EQ(test::ReadFile(f.dir / "pass1.csv"), earlier);
  EXPECT_EQ(test::FolderEntries(f.dir), (std::vector<std::string>{"pass1.csv"}));
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_EQ(f.host.messages[0].title, "Write Error");
  EXPECT_EQ(f.session.view.statusLine->find("has been written"), std::string::npos);
}

}  // namespace
}  // namespace vantrel
