/*
 * Checks the names given to chart files and where chart files are saved. ChartFileName joins a
 * cleaned caption and the input's stem beside the input. FileNameSafe does the cleaning under a
 * byte limit, and WithChosenExtension adds a filter's extension. The cmd functions write a chart
 * through a Session and report on its status line.
 */
#include "export/chart_file_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/headless_host.h"
#include "commands/chart_commands.h"
#include "state/session.h"
#include "test_support.h"

namespace vantrel {
namespace {

// The stem stops at the first dot, so pass1.2014.vantrelbin gives pass1. Runs of spaces become
// one, and slash and colon become a hyphen. Each of *?"<>| becomes an underscore and a backslash
// becomes a hyphen. An empty caption becomes chart, and an empty input leaves the caption alone,
// with no folder or stem.
TEST(ChartFileName, CaptionAndInputBesideTheInput) {
  struct Case {
    const char* input;
    const char* caption;
    const char* extension;
    const char* name;
  } cases[] = {
      {"/data/pass1.log", "Battery Voltage (mV)", ".png", "/data/Battery Voltage (mV) - pass1.png"},
      {"/data/rx.old/pass1.2014.vantrelbin", "Total system Curr (mA)", ".csv",
       "/data/rx.old/Total system Curr (mA) - pass1.csv"},
      {"/data/pass1.log", "MSE Temp BC   (WOD set 3/12, 2026-03-14 12:00:00)", ".svg",
       "/data/MSE Temp BC (WOD set 3-12, 2026-03-14 12-00-00) - pass1.svg"},
      {"/data/pass1.log", "", ".png", "/data/chart - pass1.png"},
      {"pass1.csv", "a*b?\"c\"<d>|e\\f", ".csv", "a_b__c__d__e-f - pass1.csv"},
      {"", "Battery Voltage (mV)", ".png", "Battery Voltage (mV).png"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChartFileName(c.input, c.caption, c.extension), c.name) << c.caption;
}

TEST(ChartFileName, SafeNamesKeepCharactersWholeAndShowNothingHidden) {
  EXPECT_EQ(FileNameSafe("..hidden. "), "hidden");
  EXPECT_EQ(FileNameSafe("  \t\r\n "), "chart");
  EXPECT_EQ(FileNameSafe("a\tb\nc"), "a b c");
  // A limit of 6 bytes ends after the first byte of the two-byte degree sign, so that byte is
  // dropped and then the trailing space, leaving Temp; a limit of 7 keeps the whole sign.
  EXPECT_EQ(FileNameSafe("Temp \xC2\xB0"
                         "C",
                         6),
            "Temp");  // the cut falls inside the degree sign
  EXPECT_EQ(FileNameSafe("Temp \xC2\xB0"
                         "C",
                         7),
            "Temp \xC2\xB0");
  // A 400-character caption is shortened so the file name fits in 255 bytes, while the twelve-byte
  // ending with the stem and extension stays whole.
  const std::string name = ChartFileName("/data/pass1.log", std::string(400, 'x'), ".png");
  EXPECT_LE(std::filesystem::path(name).filename().string().size(), 255u);
  EXPECT_EQ(name.substr(name.size() - 12), " - pass1.png");
}

// The filter's extension is added only when the name lacks one of the listed extensions, compared
// without case. pass 1.5 ends in .5, which is not listed, so .svg follows it.
TEST(ChartFileName, TheChosenFiltersExtensionWhereTheNameHasNone) {
  const std::vector<std::string_view> images = {".png", ".svg"};
  struct Case {
    const char* chosen;
    const char* filter;
    const char* path;
  } cases[] = {
      {"/out/chart", ".svg", "/out/chart.svg"},       {"/out/chart", ".png", "/out/chart.png"},
      {"/out/chart.PNG", ".svg", "/out/chart.PNG"},   {"/out/chart.svg", ".png", "/out/chart.svg"},
      {"/out/pass 1.5", ".svg", "/out/pass 1.5.svg"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithChosenExtension(c.chosen, c.filter, images), c.path) << c.chosen;
  EXPECT_EQ(WithChosenExtension("/out/rows", ".csv", {".csv"}), "/out/rows.csv");
}

// A chart's file goes where it was chosen, whole; a loaded input is kept and
// the file takes a name of its own beside it. The status line says where it
// went, and after a copy what was copied.
TEST(ChartFileName, SavingWritesWholeKeepsInputsAndSaysWhere) {
  const std::filesystem::path dir = test::FreshDir("chart-save");
  HeadlessHost host;
  Session session(host);
  const std::string input = (dir / "pass1.log").string();
  { std::ofstream(input) << "recording\r\n"; }
  session.currentPath = input;
  session.batchPaths = {input};

  const std::string png = (dir / "chart.png").string();
  EXPECT_TRUE(cmd::SaveChartFile(session, png, "image bytes"));
  EXPECT_EQ(test::ReadFile(png), "image bytes");
  EXPECT_EQ(session.view.statusLine.get(), png + " has been written");

  // Saving onto the loaded input leaves it byte for byte and writes pass1-chart.log beside it
  // instead. The status line is only searched, because it says more than this.
  EXPECT_TRUE(cmd::SaveChartFile(session, input, "rows"));
  EXPECT_EQ(test::ReadFile(input), "recording\r\n");
  const std::string beside = (dir / "pass1-chart.log").string();
  EXPECT_EQ(test::ReadFile(beside), "rows");
  EXPECT_NE(session.view.statusLine.get().find(beside + " has been written"), std::string::npos);

  // The suggestion takes the folder and stem of currentPath, as ChartFileName does.
  EXPECT_EQ(cmd::ChartFileSuggestion(session, "Battery Voltage (mV)", ".csv"),
            (dir / "Battery Voltage (mV) - pass1.csv").string());
  cmd::NoteChartCopied(session, ChartCopy::Image, "Battery Voltage (mV)");
  EXPECT_EQ(session.view.statusLine.get(), "the image of \"Battery Voltage (mV)\" has been copied to the clipboard");
}

}  // namespace
}  // namespace vantrel
