// vantrel-decode's export options, run as a program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "export/export_test_support.h"
#include "test_support.h"

namespace vantrel {
namespace {

// status is -1 when the pipe could not be opened or the program did not exit normally.
struct RunResult {
  int status;
  std::string out;
};

// Runs vantrel-decode in folder with the given arguments.
RunResult RunDecode(const std::filesystem::path& folder, const std::string& args) {
  // LC_ALL=C fixes the locale, and stderr is discarded so that out holds standard output alone.
  const std::string command =
      "cd '" + folder.string() + "' && LC_ALL=C '" VANTREL_DECODE_BIN "' " + args + " 2>/dev/null";
  RunResult result{-1, {}};
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buf[4096];
  // Reads until fread returns zero, which happens at end of output or on error.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) result.out.append(buf, n);
  const int status = ::pclose(pipe);
  // WEXITSTATUS is read only after a normal exit; a program ended by a signal gives -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(ExportCli, WritesTheCsvBesideTheInputAndTheWodSetIntoTheWorkingFolder) {
  const auto dir = test::FreshDir("cli-export");
  std::filesystem::create_directory(dir / "rx.old");
  const auto input = dir / "rx.old" / "pass1.vantrelbin";
  std::vector<test::Frame> frames;
  for (std::uint8_t type = 0; type <= 11; ++type) frames.push_back(test::MakeFrame(0x80 | type));  // one WOD set
  frames.push_back(test::MakeFrame(0x40));
  test::WriteBytes(input, frames);

  // Run from dir, the CSV lands beside the input in rx.old, while the WOD file goes into dir, the
  // working folder.
  const RunResult run = RunDecode(dir, "--csv --wod 1 '" + input.string() + "'");
  EXPECT_EQ(run.status, 0);
  const auto csv = dir / "rx.old" / "pass1.csv";
  EXPECT_NE(run.out.find(csv.string() + " has been written\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("vantrel2_wod.csv has been written\n"), std::string::npos) << run.out;

  const auto csvLines = test::CrLfLines(test::ReadFile(csv));
  ASSERT_EQ(csvLines.size(), 13u);  // the header and the twelve first-satellite frames
  EXPECT_EQ(csvLines[0].substr(0, 21), "time;Solar voltage X;");
  // Every line, header included, holds 61 separators, so all rows have the same columns.
  for (const std::string& line : csvLines) EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 61) << line;
  const auto wodLines = test::CrLfLines(test::ReadFile(dir / "vantrel2_wod.csv"));
  ASSERT_EQ(wodLines.size(), 105u);
  EXPECT_EQ(wodLines[104], "0;0;0;0;0;0;0;0;0;0;0;0;0;0");
}

TEST(ExportCli, AFailedExportEndsWithStatusOne) {
  const auto dir = test::FreshDir("cli-export-fail");
  const auto input = dir / "pass1.vantrelbin";
  test::WriteBytes(input, {test::MakeFrame(0x80)});
  // --wod 0 on a file with one frame fails: the status is 1, nothing is printed and no file is
  // added beside the input.
  const RunResult run = RunDecode(dir, "--wod 0 '" + input.string() + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(test::FolderEntries(dir), (std::vector<std::string>{"pass1.vantrelbin"}));
}

TEST(ExportCli, KeepsARecordingThatBearsTheCsvName) {
  const auto dir = test::FreshDir("cli-export-keep");
  const auto input = dir / "pass1.vantrelbin";
  test::WriteBytes(input, {test::MakeFrame(0x80)});
  const std::string satnogs = "2014-06-20 12:00:04|800000\r\n";
  // A pass1.csv not made by this program sits where the CSV would go.
  std::ofstream(dir / "pass1.csv", std::ios::binary) << satnogs;
  const RunResult run = RunDecode(dir, "--csv '" + input.string() + "'");
  EXPECT_EQ(run.status, 0);
  // The export goes to pass1-telemetry.csv instead, and the summary line counts one frame and no
  // sets.
  EXPECT_EQ(run.out, (dir / "pass1.csv").string() + " was not written by this program and has been kept; " +
                         (dir / "pass1-telemetry.csv").string() +
                         " has been written\n1 frames, 0 WOD sets, 0 HRD sets\n");
  EXPECT_EQ(test::ReadFile(dir / "pass1.csv"), satnogs);
  // The file holds the header plus the one frame.
  EXPECT_EQ(test::CrLfLines(test::ReadFile(dir / "pass1-telemetry.csv")).size(), 2u);
}

}  // namespace
}  // namespace vantrel
