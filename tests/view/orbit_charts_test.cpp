/*
 * Tests of the group charts and single-channel charts drawn from one WOD set and one HRD set whose
 * samples encode their position. DrawChannelChart takes a slot, fills the history chart and, when
 * the slot belongs to a group, redraws that kind's group chart, caption and legends. Group charts
 * keep their content and revision when a slot of no group is drawn. Value-axis units depend on the
 * group and on the session's raw mode. Each test builds a fresh fixture, so no chart state carries
 * over between cases.
 */
#include "view/orbit_charts.h"

#include <gtest/gtest.h>

#include "cli/headless_host.h"
#include "state/channel_catalogue.h"
#include "view/channel_chart.h"

namespace vantrel {
namespace {

// Each fixture holds exactly one set of each kind, labelled with the catalogue's channel names.
struct Fixture {
  HeadlessHost host;
  Session session{host};
  Fixture() {
    InitChannelLabels(session.view);
    WodSet& wod = session.store.AppendWodSet();
    wod.time = "2026-03-14 12:00:00";
    // A sample holds channel * 1000 + row, with rows counted from 1, so any value names its place:
    // channel 4, row 1 reads 4001.
    for (int c = 0; c < kWodChannels; ++c)
      for (int i = 0; i < kWodSamples; ++i) wod.samples[c][i] = c * 1000 + i + 1;
    HrdSet& hrd = session.store.AppendHrdSet();
    hrd.time = "2026-03-14 12:00:00";
    for (int c = 0; c < kHrdChannels; ++c)
      for (int i = 0; i < kHrdSamples; ++i) hrd.samples[c][i] = c * 1000 + i + 1;
  }
};

constexpr Rgb kSteelBlue{70, 130, 180}, kTurquoise{0, 206, 209}, kGreen{34, 139, 34}, kMaroon{176, 48, 96},
    kViolet{148, 0, 211};

// The value axis of a group whose channels keep the fields' integers says
// so, as it does for every group while raw values are shown.
TEST(OrbitCharts, ValueAxisSaysWhereValuesAreRawCounts) {
  // Outside raw mode the groups of slots 64 and 69 report "raw counts", while those of 62 and 87
  // carry no unit.
  const std::pair<int, const char*> cases[] = {{62, ""}, {64, "raw counts"}, {69, "raw counts"}, {87, ""}};
  for (const bool raw : {false, true})
    for (const auto& [slot, unit] : cases) {
      SCOPED_TRACE(slot);
      // A new fixture for every pass keeps rawMode and earlier charts from leaking between cases.
      Fixture fx;
      fx.session.rawMode = raw;
      DrawChannelChart(fx.session, slot);
      const Chart& chart = IsHrdSlot(slot) ? fx.session.charts.hrdChart : fx.session.charts.wodChart;
      EXPECT_EQ(chart.leftUnit, raw ? "raw counts" : unit);
      EXPECT_EQ(fx.session.charts.historyChart.leftUnit, raw ? "raw counts" : unit);  // the channel alone too
    }
  // A channel of no group, and real-time channels, which carry their units.
  Fixture fx;
  // Slot 72 belongs to no group, yet its history axis still reports raw counts with raw mode off.
  DrawChannelChart(fx.session, 72);
  EXPECT_EQ(fx.session.charts.historyChart.leftUnit, "raw counts");
  DrawChannelChart(fx.session, 5);
  EXPECT_EQ(fx.session.charts.historyChart.leftUnit, "");
}

// The channel buttons of a kind are enabled while a set of it is held.
TEST(OrbitCharts, ChannelButtonsFollowTheSetsHeld) {
  HeadlessHost host;
  Session session{host};
  EXPECT_FALSE(session.view.wodChannelsEnabled);
  EXPECT_FALSE(session.view.hrdChannelsEnabled);
  session.store.AppendWodSet();
  // The enabled flags change only when ShowSetNoteAndTime runs, not when the store changes.
  ShowSetNoteAndTime(session, kWod);
  ShowSetNoteAndTime(session, kHrd);
  EXPECT_TRUE(session.view.wodChannelsEnabled);
  EXPECT_FALSE(session.view.hrdChannelsEnabled);
  // After the store is emptied, the next call turns the WOD buttons off again.
  session.store.ClearAll();
  ShowSetNoteAndTime(session, kWod);
  EXPECT_FALSE(session.view.wodChannelsEnabled);
}

TEST(OrbitCharts, GroupOfEachSlot) {
  struct Case {
    int slot;
    bool hrd;
    int firstChannel;
    std::vector<std::string> legends;
    std::vector<Rgb> colours;
    const char* caption;
  };
  const Case cases[] = {
      {62,
       false,
       0,
       {"MSE Temp BC", "MSE Temp SC", "MSE Temp BP", "MSE Temp SP"},
       {kSteelBlue, kTurquoise, kGreen, kMaroon},
       "WOD all MSE temps"},
      {64,
       false,
       4,
       {"Panel Temp +X", "Panel Temp -X", "Panel Temp +Y", "Panel Temp -Y"},
       {kSteelBlue, kTurquoise, kGreen, kMaroon},
       "WOD all panel temps"},
      {69,
       false,
       8,
       {"Panel Volt 1", "Panel Volt 2", "Panel Volt 3"},
       {kSteelBlue, kMaroon, kGreen},
       "WOD all solar voltages"},
      {87,
       true,
       0,
       {"Sun Sensor +X", "Sun Sensor +Y", "Sun Sensor -Y", "Sun Sensor +Z", "Sun Sensor -Z"},
       {kSteelBlue, kTurquoise, kGreen, kMaroon, kViolet},
       "HRD all solar senors"},
  };
  for (const Case& c : cases) {
    Fixture fx;
    DrawChannelChart(fx.session, c.slot);
    const Chart& chart = c.hrd ? fx.session.charts.hrdChart : fx.session.charts.wodChart;
    const int rows = c.hrd ? kHrdSamples : kWodSamples;
    EXPECT_EQ(c.hrd ? fx.session.view.hrdChartCaption : fx.session.view.wodChartCaption, c.caption);
    EXPECT_EQ(chart.type, Chart::Type::Line);
    EXPECT_EQ(chart.rowCount, rows);
    // Row labels are the sample numbers, not the set's time.
    EXPECT_EQ(RowLabel(chart, 1), "1");  // numbered rows, also for a set with a time
    EXPECT_EQ(RowLabel(chart, rows), std::to_string(rows));
    ASSERT_EQ(chart.series.size(), c.legends.size()) << c.slot;
    for (std::size_t k = 0; k < chart.series.size(); ++k) {
      const ChartSeries& s = chart.series[k];
      EXPECT_EQ(s.legend, c.legends[k]);
      EXPECT_EQ(s.colour, c.colours[k]);
      ASSERT_EQ(s.values.size(), static_cast<std::size_t>(rows));
      // Series k shows channel firstChannel + k, so its rows run from that channel's thousand plus
      // 1 to plus rows. For example, slot 69's third series starts at 10001 and ends at 10000 +
      // kWodSamples.
      const double first = (c.firstChannel + static_cast<int>(k)) * 1000;
      EXPECT_EQ(s.values[0], first + 1);
      EXPECT_EQ(s.values[rows - 1], first + rows);
    }
  }
}

TEST(OrbitCharts, SlotsWithoutGroupLeaveTheGroupCharts) {
  Fixture fx;
  // Slots 62 and 87 fill both group charts first, so the later draws have content that could be
  // disturbed.
  DrawChannelChart(fx.session, 62);
  DrawChannelChart(fx.session, 87);
  // A full copy of the chart state, so its revisions can be compared after each later draw.
  const ChartState before = fx.session.charts;
  const std::string label5 = fx.session.view.wodChartCaption;
  for (const int slot : {71, 72, 73, 90, 91, 5}) {
    DrawChannelChart(fx.session, slot);
    EXPECT_EQ(fx.session.charts.wodChart.revision, before.wodChart.revision) << slot;
    EXPECT_EQ(fx.session.charts.hrdChart.revision, before.hrdChart.revision) << slot;
    // Four series is the size of slot 62's group, which is still in place.
    EXPECT_EQ(fx.session.charts.wodChart.series.size(), 4u);
    EXPECT_EQ(fx.session.view.wodChartCaption, label5);
  }
}

TEST(OrbitCharts, LastWodGroupDrawnWins) {
  Fixture fx;
  DrawGroupChart(fx.session, kWod, kWod.groups[0]);
  DrawGroupChart(fx.session, kWod, kWod.groups[2]);
  EXPECT_EQ(fx.session.charts.wodChart.series.size(), 3u);
  EXPECT_EQ(fx.session.charts.wodChart.series[2].legend, "Panel Volt 3");
  EXPECT_EQ(fx.session.view.wodChartCaption, "WOD all solar voltages");
  // Both draws on a fresh fixture counted, leaving the revision at 2.
  EXPECT_EQ(fx.session.charts.wodChart.revision, 2u);
}

TEST(OrbitCharts, LegendsFollowTheChannelLabels) {
  Fixture fx;
  // Legends are read from the view's labels at draw time; slot 85 supplies the first series of the
  // first HRD group.
  fx.session.view.channelLabel[85] = "renamed";
  DrawGroupChart(fx.session, kHrd, kHrd.groups[0]);
  EXPECT_EQ(fx.session.charts.hrdChart.series[0].legend, "renamed");
}

}  // namespace
}  // namespace vantrel
