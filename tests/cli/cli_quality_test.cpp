// vantrel-decode --quality: the report of each file and of all of them, as
// text or as JSON Lines, with the counts of the faults the generator made.
#include <gtest/gtest.h>

#include "cli/cli_support.h"
#include "faulty_pass.h"
#include "recording_writers.h"

namespace vantrel {
namespace {

using test::RunCli;

// Each test simulates its own pass from test::FaultyPassConfig().
gen::SimPass FaultyPass() { return gen::SimulatePass(test::FaultyPassConfig()); }

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  // A line must match whole, with its padding, so a change in column widths fails these tests.
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(CliQuality, TextReportOfALog) {
  const gen::SimPass pass = FaultyPass();
  // Guards the fault counts the expected report lines below rest on: 8 dropped, 8 duplicated, 7
  // damaged and 2 resets.
  ASSERT_EQ(pass.dropped + pass.duplicated + pass.damaged + pass.resets, 8 + 8 + 7 + 2);
  const auto dir = test::FreshDir("cli-quality");
  gen::WriteDecoderLog(dir / "pass.log", pass);
  const auto r = RunCli("--quality '" + (dir / "pass.log").string() + "'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = r.OutLines();
  ASSERT_FALSE(lines.empty());
  // The report opens with the file's path on a line of its own.
  EXPECT_EQ(lines[0], (dir / "pass.log").string());
  for (const char* line : {
           "  FRAMES",
           "    frames read                     480",
           "    duplicates                        8  first: record 27",
           "    resets                            2  reboot count 57 to 58 at record 269 (sequence 0)",
           "    first                       2026-03-14 23:30:00",
           "    span                        1 h 59 min 45 s",
           "    lines with a bad number           2",
           "    lines without payload             3",
       })
    EXPECT_TRUE(Has(lines, line)) << line << "\n" << r.out;
}

// The same faulty pass is written twice, so the second file repeats every frame of the first.
TEST(CliQuality, JsonLinesOfEachFileAndOfAll) {
  const gen::SimPass pass = FaultyPass();
  const auto dir = test::FreshDir("cli-quality-json");
  gen::WriteBinaryRecording(dir / "a.vantrelbin", pass);
  gen::WriteBinaryRecording(dir / "b.vantrelbin", pass);
  const auto r =
      RunCli("--quality --json '" + (dir / "a.vantrelbin").string() + "' '" + (dir / "b.vantrelbin").string() + "'");
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> lines = r.OutLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("{\"file\": \"a.vantrelbin\", \"path\": \"" + (dir / "a.vantrelbin").string() + "\", ", 0),
            0u);
  // The third line sums both files: 1080 frames read, 540 from each copy.
  EXPECT_EQ(lines[2].rfind("{\"file\": \"all 2 files\", \"path\": null, \"frames\": {\"read\": {\"count\": 1080, ", 0),
            0u);
  for (const std::string& line : lines) {
    // The combined line also shows 2 resets, not the 4 of both files added together.
    EXPECT_NE(line.find("\"resets\": {\"count\": 2, \"record\": "), std::string::npos) << line;
    // A binary recording carries no times, so every line reports its times as "none".
    EXPECT_NE(line.find("\"time\": {\"times\": {\"value\": \"none\"}}"), std::string::npos) << line;
    EXPECT_EQ(line.back(), '}');
  }
  // The frames received twice in the first file, and the whole second file again.
  EXPECT_NE(lines[2].find("\"duplicates\": {\"count\": 548, \"record\": 26, \"detail\": \"first: record 26\"}"),
            std::string::npos)
      << lines[2];
}

}  // namespace
}  // namespace vantrel
