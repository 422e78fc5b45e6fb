// Command line of vantrel-decoder: modes, chart options and usage errors.
#include "app/app_options.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "state/channel_catalogue.h"

namespace vantrel::app {
namespace {

using Mode = AppOptions::Mode;

// Splits at any run of whitespace; an empty line gives no words, so the first case parses an empty
// argument list.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Each case is a command line, how options of the toolkit are handled, the mode expected, and a
// piece of the error message, which is empty when no error is expected.
TEST(AppOptionsTest, ModesAndErrors) {
  struct Case {
    const char* line;
    ForeignOptions foreign;
    Mode mode;
    const char* error;  // part of the message
  };
  // With Ignore, "-style fusion" passes in window mode, but a chart command line still rejects it
  // as an unknown option; "--" ends the options, so "--bogus" after it is a file name.
  const ForeignOptions kIgnore = ForeignOptions::Ignore;
  const ForeignOptions kRefuse = ForeignOptions::Refuse;
  // Slots with a channel are 0..57, 60..73 and 85..91; every slot in the gaps, and 94 above them,
  // is rejected by number. --group-png is accepted for 70 and 89 but not for 5, 71 or 90. An
  // output file may not name an input file, and two outputs may not name the same file even when
  // spelled differently ("x.png" against "./x.png").
  const Case cases[] = {
      {"", kRefuse, Mode::Window, ""},
      {"a.vantrelbin b.log", kRefuse, Mode::Window, ""},
      {"--version a.bin", kRefuse, Mode::Version, ""},
      {"a.bin --help", kRefuse, Mode::Help, ""},
      {"-h", kRefuse, Mode::Help, ""},
      // The toolkit's own options before it took them out, and after.
      {"-style fusion a.bin", kIgnore, Mode::Window, ""},
      {"--bogus a.bin", kRefuse, Mode::Error, "unknown option --bogus"},
      {"-- --bogus", kRefuse, Mode::Window, ""},
      {"--png x.png a.bin", kIgnore, Mode::Error, "go with --chart"},
      {"--chart 5 --png x.png a.vantrelbin", kIgnore, Mode::Chart, ""},
      {"--chart 5 --png x.png -style fusion a.bin", kIgnore, Mode::Error, "unknown option -style"},
      {"--chart 94 --png x.png a.bin", kRefuse, Mode::Error, "slot numbers of channels (0..57, 60..73, 85..91)"},
      // Rows of the window that hold no channel.
      {"--chart 58 --png x.png a.bin", kRefuse, Mode::Error,
       "slot 58 has no channel; channels are 0..57, 60..73, 85..91"},
      {"--chart 5,59 --png x.png a.bin", kRefuse, Mode::Error, "slot 59 has no channel"},
      {"--chart 74 --png x.png a.bin", kRefuse, Mode::Error, "slot 74 has no channel"},
      {"--chart 84 --png x.png a.bin", kRefuse, Mode::Error, "slot 84 has no channel"},
      {"--chart 92 --png x.png a.bin", kRefuse, Mode::Error, "slot 92 has no channel"},
      {"--chart 93 --png x.png a.bin", kRefuse, Mode::Error, "slot 93 has no channel"},
      {"--chart 57 --png x.png a.bin", kRefuse, Mode::Chart, ""},
      {"--chart 60,73 --png x.png a.bin", kRefuse, Mode::Chart, ""},
      {"--chart 85,91 --png x.png a.bin", kRefuse, Mode::Chart, ""},
      {"--chart five --png x.png a.bin", kRefuse, Mode::Error, "slot number"},
      {"--chart 5 a.bin", kRefuse, Mode::Error, "needs --png OUT, --svg OUT, --group-png OUT or --stats"},
      {"--chart 5 --png x.png", kRefuse, Mode::Error, "no input file"},
      {"--chart 5 --png", kRefuse, Mode::Error, "--png takes a file name"},
      {"--chart 5 --group-png g.png a.bin", kRefuse, Mode::Error, "WOD or HRD group"},
      {"--chart 71 --group-png g.png a.bin", kRefuse, Mode::Error, "WOD or HRD group"},
      {"--chart 90 --group-png g.png a.bin", kRefuse, Mode::Error, "WOD or HRD group"},
      {"--chart 70 --group-png g.png a.bin", kRefuse, Mode::Chart, ""},
      {"--chart 89 --group-png g.png a.bin", kRefuse, Mode::Chart, ""},
      {"--chart 60 --png x.png --group-png ./x.png a.bin", kRefuse, Mode::Error, "name the same file"},
      {"--chart 5 --png a.bin a.bin", kRefuse, Mode::Error, "would replace the input file a.bin"},
      {"--chart 5 --png x.png --size 640x480 a.bin", kRefuse, Mode::Chart, ""},
      {"--chart 5 --png x.png --size 640 a.bin", kRefuse, Mode::Error, "WIDTHxHEIGHT"},
      {"--chart 5 --png x.png --size 99x300 a.bin", kRefuse, Mode::Error, "WIDTHxHEIGHT"},
      {"--chart 5 --png x.png --size 800x4001 a.bin", kRefuse, Mode::Error, "WIDTHxHEIGHT"},
      {"--chart 5 --png x.png --size 800x300x2 a.bin", kRefuse, Mode::Error, "WIDTHxHEIGHT"},
      {"--chart 5 --png x.png --style dots a.bin", kRefuse, Mode::Error, "bars or lines"},
      {"--chart 5 --png x.png --set 2 a.bin", kRefuse, Mode::Error, "--set goes with a WOD or HRD slot"},
      {"--chart 85 --png x.png --set 0 a.bin", kRefuse, Mode::Error, "set number from 1"},
      {"--chart 5 --png x.png a.log b.csv", kRefuse, Mode::Chart, ""},  // each file read by its extension
  };
  for (const Case& c : cases) {
    const AppOptions options = ParseAppOptions(Words(c.line), c.foreign);
    EXPECT_EQ(options.mode, c.mode) << c.line << ": " << options.error;
    // std::string::find of an empty piece returns 0, so cases whose error is "" pass this check
    // whatever the message says.
    EXPECT_NE(options.error.find(c.error), std::string::npos) << c.line << ": " << options.error;
    // A message must be present exactly when the mode is Error, which covers the cases that expect
    // no error.
    EXPECT_EQ(options.error.empty(), c.mode != Mode::Error) << c.line;
  }
}

TEST(AppOptionsTest, ChartOptionsAreKept) {
  const AppOptions options = ParseAppOptions(
      Words("--chart 85 --png c.png --group-png g.png --size 640x480 --style lines --set 8 a.log b.log"),
      ForeignOptions::Refuse);
  ASSERT_EQ(options.mode, Mode::Chart) << options.error;
  const ChartOptions& chart = options.chart;
  EXPECT_EQ(chart.slot, 85);
  EXPECT_EQ(chart.png, "c.png");
  EXPECT_EQ(chart.groupPng, "g.png");
  EXPECT_EQ(chart.width, 640);
  EXPECT_EQ(chart.height, 480);
  // "--style lines" leaves bars false; the accepted styles are bars and lines.
  EXPECT_EQ(chart.bars, false);
  EXPECT_EQ(chart.set, 8);
  // Both inputs end in .log, so the batch has the log reader as its one format.
  EXPECT_EQ(chart.format, SourceFormat::Log);
  EXPECT_EQ(chart.files, (std::vector<std::string>{"a.log", "b.log"}));

  // Without --size, --style or --set the chart is 800 by 300 in lines with no set chosen, and a
  // .bin file gives the binary reader.
  const ChartOptions defaults = ParseAppOptions(Words("--chart 0 --png c.png a.bin"), ForeignOptions::Refuse).chart;
  EXPECT_EQ(defaults.width, 800);
  EXPECT_EQ(defaults.height, 300);
  EXPECT_FALSE(defaults.bars);
  EXPECT_FALSE(defaults.set);
  EXPECT_EQ(defaults.format, SourceFormat::Binary);

  const ChartOptions mixed = ParseAppOptions(Words("--chart 0 --png c.png a.log b.csv"), ForeignOptions::Refuse).chart;
  // Inputs of two kinds leave format empty, and each file is read by the reader of its own
  // extension.
  EXPECT_FALSE(mixed.format);  // each file with the reader of its extension
}

TEST(AppOptionsTest, WindowFilesInOrder) {
  // Window mode keeps the files in the order given, and after "--" a name starting with '-' is
  // taken as a file.
  const AppOptions options = ParseAppOptions(Words("b.bin a.bin -- -c.bin"), ForeignOptions::Refuse);
  ASSERT_EQ(options.mode, Mode::Window);
  EXPECT_EQ(options.files, (std::vector<std::string>{"b.bin", "a.bin", "-c.bin"}));
}

// Every range "a..b" in the usage text must name only slots that the catalogue knows, so the help
// lists no slot without a channel.
TEST(AppOptionsTest, HelpNamesOnlySlotsThatHaveAChannel) {
  const std::string help = kAppUsage;
  const std::regex range(R"((\d+)\.\.(\d+))");
  int ranges = 0;
  // Each regex match is one range; the counter rises with the iterator, so it ends as the number
  // of ranges found.
  for (auto it = std::sregex_iterator(help.begin(), help.end(), range); it != std::sregex_iterator(); ++it, ++ranges)
    for (int slot = std::stoi((*it)[1]); slot <= std::stoi((*it)[2]); ++slot)
      EXPECT_TRUE(CatalogueNamesSlot(slot)) << (*it)[0] << " names slot " << slot;
  EXPECT_GE(ranges, 3);
  // Besides the count of at least three ranges, the three channel ranges must each appear word for
  // word.
  for (const char* named : {"0..57", "60..73", "85..91"}) EXPECT_NE(help.find(named), std::string::npos) << named;
}

}  // namespace
}  // namespace vantrel::app
