// vantrel-decode's frame numbers and day list, checked against what was loaded.
#include <gtest/gtest.h>

#include "cli/cli_support.h"
#include "export/export_test_support.h"
#include "sources/log_text.h"

namespace vantrel {
namespace {

using test::MakeFrame;
using test::RunCli;

// three.vantrelbin counts as 3 frames although it holds four, because the 0x40 frame is not
// counted, as none.vantrelbin shows by holding no frames at all; frame numbers start at 1.
TEST(CliFrames, AFrameNumberOutsideTheLoadedFramesIsRefusedAndNothingWritten) {
  const auto dir = test::FreshDir("cli-frames");
  test::WriteBytes(dir / "three.vantrelbin", {MakeFrame(0x80), MakeFrame(0x81), MakeFrame(0x40), MakeFrame(0x82)});
  test::WriteBytes(dir / "one.vantrelbin", {MakeFrame(0x80)});
  test::WriteBytes(dir / "none.vantrelbin", {MakeFrame(0x40)});
  // A snapshot of the folder, compared after each refused run so that a refused frame number is
  // shown to write neither a CSV nor a TLM file.
  const auto inputs = test::FolderEntries(dir);
  struct Case {
    const char* args;
    const char* error;
  };
  // Zero and negative numbers are refused like numbers past the end, and the message says "1
  // frame, frame 1" or "no frames" as the count needs; with both --wod 1 and --tlm 4 out of range,
  // the --tlm error is the one reported.
  const Case cases[] = {
      {"--show 4 three.vantrelbin", "--show 4: there is no frame 4; the loaded files hold 3 frames, numbered 1 to 3"},
      {"--show 0 three.vantrelbin", "--show 0: there is no frame 0; the loaded files hold 3 frames, numbered 1 to 3"},
      {"--csv --wod 1 --tlm 4 three.vantrelbin",
       "--tlm 4: there is no frame 4; the loaded files hold 3 frames, numbered 1 to 3"},
      {"--csv --tlm -1 three.vantrelbin",
       "--tlm -1: there is no frame -1; the loaded files hold 3 frames, numbered 1 to 3"},
      {"--show 2 one.vantrelbin", "--show 2: there is no frame 2; the loaded files hold 1 frame, frame 1"},
      {"--tlm 1 --csv none.vantrelbin", "--tlm 1: there is no frame 1; the loaded files hold no frames"},
      {"--csv --wod 1 three.vantrelbin", "--wod 1: there is no WOD set 1; the loaded files hold no WOD sets"},
      {"--hrd 0 --tlm 1 three.vantrelbin", "--hrd 0: there is no HRD set 0; the loaded files hold no HRD sets"},
  };
  for (const Case& c : cases) {
    const auto r = RunCli(c.args, dir);
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    // The error must be the last line of standard error, so the check compares the suffix and
    // leaves the earlier loader messages free.
    const std::string line = std::string("vantrel-decode: ") + c.error + "\n";  // after the loaders' messages
    EXPECT_TRUE(r.err.size() >= line.size() && r.err.substr(r.err.size() - line.size()) == line) << r.err;
    EXPECT_EQ(test::FolderEntries(dir), inputs) << c.args;
  }
  // The last frame is still there to be shown and reported.
  const auto last = RunCli("--tlm 3 --show 3 three.vantrelbin", dir);
  EXPECT_EQ(last.status, 0) << last.err;
  // The TLM file takes the input's stem and is reported before frame 3 of 3 is shown; rfind at 0
  // checks only the prefix.
  EXPECT_EQ(last.out.rfind("three.tlm has been written\nframe #3 / 3", 0), 0u) << last.out;
}

// Days appear in the order they are first met, with repeats dropped: a.log gives 03-05 and 03-04,
// and B.log adds only 03-06; a.log is loaded before B.log although 'B' sorts before 'a' in ASCII.
TEST(CliFrames, DaysListsTheDaysOfTheLogFilesInTheirListOrder) {
  const auto dir = test::FreshDir("cli-days");
  test::WriteText(dir / "a.log", test::LogText({test::LogLine("2021-03-05 23:59:00").Text(),
                                                test::LogLine("2021-03-04 10:00:00").Text(),
                                                test::LogLine("2021-03-05 00:01:00").Text()}));
  test::WriteText(dir / "B.log", test::LogText({test::LogLine("2021-03-04 11:00:00").Text(),
                                                test::LogLine("2021-03-06 09:00:00").Text()}));
  const auto r = RunCli("--days B.log a.log", dir);  // loaded as a.log, B.log
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "2021-03-05\n2021-03-04\n2021-03-06\n");

  // A binary recording has no log days, so --days succeeds and prints nothing.
  test::WriteBytes(dir / "pass.vantrelbin", {MakeFrame(0x80)});
  const auto binary = RunCli("--days pass.vantrelbin", dir);
  EXPECT_EQ(binary.status, 0);
  EXPECT_EQ(binary.out, "");
}

// A pass across midnight: slot 4 (field 9) and slot 5 (field 10) of four
// records, one minute apart from 23:58:00.
TEST(CliFrames, StatsOfChannelsOverATimeRange) {
  const auto dir = test::FreshDir("cli-stats");
  std::vector<std::string> lines;
  const char* dates[] = {"14.03.2026", "14.03.2026", "15.03.2026", "15.03.2026"};
  const char* times[] = {"23:58:00", "23:59:00", "00:00:00", "00:01:00"};
  const char* volts[] = {"8100", "8050", "7990", "8010"};
  const char* amps[] = {"170", "190", "150", "150"};
  for (int i = 0; i < 4; ++i) {
    test::LogLine line(dates[i], std::string(" 5 1204001 ") + times[i]);
    lines.push_back(line.Set(9, volts[i]).Set(10, amps[i]).Text());
  }
  test::WriteText(dir / "p.log", test::LogText(lines));

  // Each line is name, unit, minimum, its time, maximum, its time and mean; volts
  // 8100+8050+7990+8010 = 32150, /4 = 8037.50; the minimum current of 150 occurs twice and takes
  // the earlier time, 00:00:00.
  const auto all = RunCli("--stats 4,5 p.log", dir);
  EXPECT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.out,
            "Battery Voltage\tmV\t7990\t2026-03-15 00:00:00\t8100\t2026-03-14 23:58:00\t8037.50\n"
            "Total system Curr\tmA\t150\t2026-03-15 00:00:00\t190\t2026-03-14 23:59:00\t165.00\n");

  // hh:mm:ss counts on from the first record, across midnight.
  const auto late = RunCli("--stats 5 --from 00:00:30 --to '2026-03-15 00:05:00' p.log", dir);
  // 00:00:30 falls on 15.03 after the first record at 23:58:00 on 14.03, so only the 00:01:00
  // record is in range; its 150 is minimum, maximum and mean.
  EXPECT_EQ(late.out, "Total system Curr\tmA\t150\t2026-03-15 00:01:00\t150\t2026-03-15 00:01:00\t150.00\n");

  // Slot 60 is one past the range 0 to 59, so the whole --stats list is refused.
  const auto bad = RunCli("--stats 5,60 p.log", dir);
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("real-time slots (0 to 59) or channels of one kind"), std::string::npos) << bad.err;
  // 25:00:00 is refused as a time rather than carried over into the next day.
  const auto badTime = RunCli("--stats 5 --from 25:00:00 p.log", dir);
  EXPECT_EQ(badTime.status, 1);
  EXPECT_NE(badTime.err.find("--from 25:00:00: not a time"), std::string::npos) << badTime.err;
}

}  // namespace
}  // namespace vantrel
