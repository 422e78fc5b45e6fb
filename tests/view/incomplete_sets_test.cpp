// Sets completed while one of their chunk types was not received: the
// samples that read its bits are gaps in the charts and the statistics, the
// tab says which type is missing, the JSON line names it and the CSV
// export's status line names the rows.
#include <gtest/gtest.h>

#include <cmath>

#include "cli/cli_support.h"
#include "cli/headless_host.h"
#include "commands/commands.h"
#include "faulty_pass.h"
#include "pass_simulator.h"
#include "recording_writers.h"
#include "state/chart_state.h"
#include "state/orbit_sets.h"
#include "view/chart_stats.h"
#include "view/orbit_charts.h"

namespace vantrel {
namespace {

using test::Frame;
using test::MakeFrame;

constexpr int kBattVoltSlot = 72;  // WOD channel 12
constexpr int kSunPlusXSlot = 85;  // HRD channel 0
// WOD samples 79..87 read bits 14352..16007 of the joined chunks: those of
// chunk 9 (bits 14400..15999) and the edges of chunks 8 and 10.
constexpr int kFirstGap = 79, kLastGap = 87;

// A generated pass of two cycles, its second without the frames of types 9
// (a WOD chunk) and 16 (an HRD chunk), as a decoder log. Loaded.
struct LostChunkPass {
  LostChunkPass() : dir(test::FreshDir("incomplete-sets")) {
    const gen::SimPass pass = test::PassWithLostChunks();
    gen::WriteDecoderLog(dir / "pass.log", pass);
    intended = pass.wodSets[1].samples[kBattVoltSlot - kWod.firstSlot];
    session.programFolder = dir;
    cmd::StartUp(session);
    EXPECT_EQ(cmd::OpenFiles(session, SourceFormat::Log, {(dir / "pass.log").string()}), 0);
  }
  std::filesystem::path dir;
  HeadlessHost host;
  Session session{host};
  std::array<double, kWodSamples> intended{};  // battery voltage of the second set, as sent
};

bool IsGap(int sample) { return sample >= kFirstGap && sample <= kLastGap; }

TEST(IncompleteSets, MissingChunksOfEachSetFollowWhatWasReceived) {
  LostChunkPass p;
  const TelemetryStore& store = p.session.store;
  ASSERT_EQ(store.wodCount(), 2);
  ASSERT_EQ(store.hrdCount(), 2);
  EXPECT_EQ(store.Wod(1).missingChunks, 0);
  EXPECT_EQ(store.Wod(2).missingChunks, 1u << 9);
  EXPECT_EQ(store.Hrd(1).missingChunks, 0);
  EXPECT_EQ(store.Hrd(2).missingChunks, 1u << 1);  // type 16, the second HRD chunk
  // The store keeps the samples as decoded: the lost chunk's zero fill.
  EXPECT_EQ(store.Wod(2).samples[kBattVoltSlot - kWod.firstSlot][82], 0);
}

// Chart rows, group chart, statistics and the tab's note and time.
TEST(IncompleteSets, SamplesOfAMissingChunkAreGapsAndTheTabSaysWhy) {
  LostChunkPass p;
  Session& s = p.session;
  cmd::ChooseChannel(s, kBattVoltSlot);
  cmd::ChooseWodSet(s, 2);
  EXPECT_EQ(s.view.wodSetPosition, "2/2");
  EXPECT_EQ(s.view.wodSetNote, "incomplete: chunk type 9 missing");
  EXPECT_EQ(s.view.wodSetTime, s.store.Wod(2).time);
  EXPECT_FALSE(s.view.wodSetTime->empty());
  EXPECT_EQ(s.view.timeLabel, s.store.Wod(2).time);  // the time beside the lamp as well

  const std::vector<double>& values = s.charts.historyChart.series.at(0).values;
  ASSERT_EQ(values.size(), static_cast<std::size_t>(kWodSamples));
  for (int i = 1; i <= kWodSamples; ++i) {
    if (IsGap(i)) {
      EXPECT_TRUE(IsNoValue(values[i - 1])) << "sample " << i;
    } else {
      EXPECT_EQ(values[i - 1], p.intended[i - 1]) << "sample " << i;
    }
  }
  cmd::ChooseChannel(s, 60);  // the MSE temperatures' group chart
  for (const ChartSeries& series : s.charts.wodChart.series)
    for (int i = 1; i <= kWodSamples; ++i) EXPECT_EQ(IsNoValue(series.values[i - 1]), IsGap(i)) << "sample " << i;

  double min = INFINITY, sum = 0;
  for (int i = 1; i <= kWodSamples; ++i)
    if (!IsGap(i)) min = std::min(min, p.intended[i - 1]), sum += p.intended[i - 1];
  cmd::ChooseChannel(s, kBattVoltSlot);
  const std::vector<ChannelStatistics> stats = ChartStatistics(s, 1, kWodSamples);
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(stats[0].count, kWodSamples - (kLastGap - kFirstGap + 1));
  EXPECT_EQ(stats[0].min, min);
  EXPECT_NEAR(stats[0].mean, sum / stats[0].count, 1e-9);

  cmd::ChooseWodSet(s, 1);
  EXPECT_EQ(s.view.wodSetNote, "");
  EXPECT_EQ(s.view.wodSetTime, s.store.Wod(1).time);
  EXPECT_TRUE(std::ranges::none_of(s.charts.historyChart.series.at(0).values, IsNoValue));

  cmd::ChooseHrdSet(s, 2);
  EXPECT_EQ(s.view.hrdSetNote, "incomplete: chunk type 16 missing");
  cmd::ChooseChannel(s, kSunPlusXSlot);
  const std::vector<double>& sun = s.charts.historyChart.series.at(0).values;
  for (int i = 1; i <= kHrdSamples; ++i) EXPECT_EQ(IsNoValue(sun[i - 1]), i >= 21 && i <= 40) << "sample " << i;
}

// The CSV file keeps the samples as stored; its status line names the rows.
TEST(IncompleteSets, CsvStatusLineNamesTheRowsWithoutReceivedData) {
  LostChunkPass p;
  ASSERT_TRUE(cmd::ExportWodCsv(p.session, 2));
  const std::string path = (p.dir / "vantrel2_wod.csv").string();
  EXPECT_EQ(p.session.view.statusLine,
            path + " has been written; rows 79 to 87 hold no received data (chunk type 9 missing)");
  const std::vector<std::string> lines = test::SplitLines(test::ReadFile(path), "\r\n");
  ASSERT_EQ(lines.size(), 1u + kWodSamples);
  EXPECT_EQ(lines[83].substr(lines[83].rfind(';', lines[83].rfind(';') - 1)), ";0;0");  // sample 83 as stored
  ASSERT_TRUE(cmd::ExportWodCsv(p.session, 1));
  EXPECT_EQ(p.session.view.statusLine, path + " has been written");
  ASSERT_TRUE(cmd::ExportHrdCsv(p.session, 2));
  EXPECT_EQ(p.session.view.statusLine, (p.dir / "vantrel2_hrd.csv").string() +
                                           " has been written; rows 21 to 40 hold no received data (chunk type 16 "
                                           "missing)");
}

// The chunk types of "incomplete": [...], parsed from a set's line; empty
// when the line has no such key.
std::vector<int> IncompleteTypes(const std::string& line) {
  const std::string key = "\"incomplete\": [";
  const std::size_t at = line.find(key);
  if (at == std::string::npos) return {};
  std::vector<int> types;
  std::size_t pos = at + key.size();
  while (line[pos] != ']') {
    std::size_t used = 0;
    types.push_back(std::stoi(line.substr(pos), &used));
    pos += used;
    if (line.compare(pos, 2, ", ") == 0) pos += 2;
  }
  EXPECT_EQ(line.substr(pos), "]}") << "the key ends the line";
  return types;
}

// --json and --stream --json: the incomplete set's line gains the key after
// its samples, which stay as stored; --stats leaves its gap samples out.
TEST(IncompleteSets, JsonLinesNameTheMissingTypesAndStatsLeaveThemOut) {
  LostChunkPass p;
  const auto whole = test::RunCli("--json pass.log", p.dir);
  ASSERT_EQ(whole.status, 0) << whole.err;
  const auto streamed = test::RunCli("--stream --json pass.log", p.dir);
  ASSERT_EQ(streamed.status, 0) << streamed.err;
  auto lines = test::JsonLinesByKey(whole.out);
  auto streamedLines = test::JsonLinesByKey(streamed.out);
  EXPECT_EQ(streamedLines["wod"], lines["wod"]);
  EXPECT_EQ(streamedLines["hrd"], lines["hrd"]);
  ASSERT_EQ(lines["wod"].size(), 2u);
  ASSERT_EQ(lines["hrd"].size(), 2u);
  for (const char* key : {"wod", "hrd"}) {
    const std::string& complete = lines[key][0];
    EXPECT_EQ(complete.find("incomplete"), std::string::npos);
    EXPECT_EQ(complete.substr(complete.size() - 3), "]]}");
  }
  EXPECT_EQ(IncompleteTypes(lines["wod"][1]), std::vector<int>{9});
  EXPECT_EQ(IncompleteTypes(lines["hrd"][1]), std::vector<int>{16});
  // The samples before the key: sample 83 holds the zero fill of chunk 9.
  const std::string& wod = lines["wod"][1];
  std::size_t sample = wod.find("\"samples\": [[");
  for (int i = 1; i < 83; ++i) sample = wod.find("], [", sample + 1);
  EXPECT_EQ(wod.substr(sample, 48), "], [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], [");
  EXPECT_NE(wod.find("]], \"incomplete\": [9]}"), std::string::npos);

  const auto stats = test::RunCli("--stats 72 pass.log", p.dir);
  ASSERT_EQ(stats.status, 0) << stats.err;
  const ChartRange range{ChartAxis::Time, -INFINITY, INFINITY};
  EXPECT_EQ(stats.out, StatisticsLines(p.session.store, {kBattVoltSlot}, 2, range, false).at(0) + "\n");
  EXPECT_EQ(SetStatistics(SetOf(p.session.store, kWod, 2), kWod, {kBattVoltSlot}, range.axis, range.from, range.to)
                .at(0)
                .count,
            kWodSamples - 9);
}

// Raw sets are completed by the first chunk of the next cycle from what the
// slots held: the first set of a raw load holds nothing received.
TEST(IncompleteSets, RawSetsFollowTheSameRule) {
  const auto dir = test::FreshDir("incomplete-raw");
  std::vector<Frame> frames;
  for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 20, 0, 12})
    frames.push_back(MakeFrame(static_cast<std::uint8_t>(0x40 | type)));
  test::WriteBytes(dir / "raw.vantrelbin", frames);
  HeadlessHost host;
  Session session(host);
  cmd::StartUp(session);
  cmd::OpenFiles(session, SourceFormat::Binary, {(dir / "raw.vantrelbin").string()});
  ASSERT_EQ(cmd::ShowRawValues(session), cmd::RawValues::Shown);
  const TelemetryStore& store = session.store;
  ASSERT_EQ(store.wodCount(), 2);
  ASSERT_EQ(store.hrdCount(), 2);
  EXPECT_EQ(store.Wod(1).missingChunks, AllChunks(kWod));
  EXPECT_EQ(store.Wod(2).missingChunks, 1u << 9);
  EXPECT_EQ(store.Hrd(1).missingChunks, AllChunks(kHrd));
  EXPECT_EQ(store.Hrd(2).missingChunks, 1u << 1);
  EXPECT_EQ(session.view.wodSetNote, "incomplete: chunk types 0 to 11 missing");
  EXPECT_EQ(session.view.hrdSetNote, "incomplete: chunk types 12, 16, 20 missing");
  cmd::ChooseWodSet(session, 2);
  EXPECT_EQ(session.view.wodSetNote, "incomplete: chunk type 9 missing");
  EXPECT_EQ(session.view.wodSetTime, "");  // raw sets have no time
}

TEST(IncompleteSets, NumberListsShowRunsAsRanges) {
  const std::pair<std::vector<int>, const char*> cases[] = {
      {{9}, "9"}, {{9, 10}, "9, 10"}, {{1, 2, 3, 4, 9, 11}, "1 to 4, 9, 11"}, {{12, 16, 20}, "12, 16, 20"}};
  for (const auto& [numbers, text] : cases) EXPECT_EQ(NumberListText(numbers), text);
}

}  // namespace
}  // namespace vantrel
