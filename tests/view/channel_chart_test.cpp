/*
 * Tests the history chart and the WOD and HRD group charts, drawn from a session over a headless
 * host. A Fixture appends realtime records, WOD sets and HRD sets with known values;
 * DrawChannelChart, SelectChannel and ToggleChartChannel then fill session.charts, and the tests
 * read the resulting Chart: rows, labels, series, spacing, style, captions and revisions. The
 * cases cover gaps left by the valid-only filter, time-axis ordering with breaks, overlays of up
 * to eight channels with shared or scaled ranges, and row labels counted back from a set's time.
 * Later tests check that rows are kept until their source changes, and check the RowLabels
 * container on its own.
 */
#include "view/channel_chart.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cli/headless_host.h"
#include "commands/commands.h"
#include "state/calendar.h"
#include "state/channel_catalogue.h"
#include "view/chart_stats.h"
#include "view/frame_view.h"

namespace vantrel {
namespace {

// Each test builds its own Fixture, so records, sets, view flags and chart revisions start fresh
// every time.
struct Fixture {
  HeadlessHost host;
  Session session{host};
  // The channel labels are set up before any draw, because the captions and legends that later
  // tests compare are read from them.
  Fixture() { InitChannelLabels(session.view); }

  // Slot 47 is 1 for a valid record and 0 otherwise, and slot 48 is always 1. A record therefore
  // passes both flags that the valid-only filter reads unless a test clears one of them.
  RealtimeRecord& Record(std::string time = "", bool valid = true) {
    RealtimeRecord& r = session.store.AppendRecord();
    r.time = std::move(time);
    r.values[47] = valid ? 1 : 0;
    r.values[48] = 1;
    return r;
  }
  void Records(int n) {
    for (int i = 0; i < n; ++i) Record();
  }
  // Sample i of channel c holds c*1000+i+1, so every cell names its own channel and row. For
  // example, channel 13 sample 0 is 13001 and sample 103 is 13104.
  WodSet& Wod(std::string time) {
    WodSet& set = session.store.AppendWodSet();
    set.time = std::move(time);
    for (int c = 0; c < kWodChannels; ++c)
      for (int i = 0; i < kWodSamples; ++i) set.samples[c][i] = c * 1000 + i + 1;
    return set;
  }
  // This uses the same pattern as Wod: HRD channel 6, sample 59, holds 6060.
  HrdSet& Hrd(std::string time) {
    HrdSet& set = session.store.AppendHrdSet();
    set.time = std::move(time);
    for (int c = 0; c < kHrdChannels; ++c)
      for (int i = 0; i < kHrdSamples; ++i) set.samples[c][i] = c * 1000 + i + 1;
    return set;
  }
  // The history chart is returned by reference, so a test that keeps it sees later draws through
  // the same reference.
  const Chart& Draw(int slot) {
    DrawChannelChart(session, slot);
    return session.charts.historyChart;
  }
};

TEST(ChannelChart, SpacingByRecordCount) {
  struct Case {
    int frames;
    std::optional<int> spacing;
  };
  // Up to 40 records there is no fixed spacing and the chart spaces its labels itself. From 41
  // records a spacing applies: for example 74 gives 1, 75 gives 2, 175 gives 4 and 50000 gives
  // 1000.
  const Case cases[] = {{0, std::nullopt}, {40, std::nullopt}, {41, 1},  {74, 1},    {75, 2},
                        {76, 2},           {125, 2},           {175, 4}, {1000, 20}, {50000, 1000}};
  for (const Case& c : cases) EXPECT_EQ(HistorySpacing(c.frames), c.spacing) << c.frames;

  // Slot 93 lies in the WOD/HRD range and slot -1 lies outside the catalogue. The -1 case shows
  // that an unknown slot still follows the record-count spacing.
  for (const auto& [frames, slot] : {std::pair{40, 5}, std::pair{41, 5}, std::pair{75, 93}, std::pair{75, -1}}) {
    Fixture fx;
    fx.Records(frames);
    const Chart& chart = fx.Draw(slot);
    const std::optional<int> n = HistorySpacing(frames);
    const bool wodOrHrd = slot >= kFirstWodSlot && slot <= 93;
    EXPECT_EQ(chart.autoSpacing, !n && !wodOrHrd) << frames << " " << slot;
    if (!chart.autoSpacing) {
      // Set slots always take a label spacing of 2, whatever the record count, and never use auto
      // spacing.
      EXPECT_EQ(chart.labelSpacing, wodOrHrd ? 2 : *n) << frames << " " << slot;
    }
    EXPECT_EQ(chart.tickSpacing, chart.labelSpacing);
  }
}

TEST(ChannelChart, StyleFromBarStyleBox) {
  Fixture fx;
  EXPECT_EQ(fx.Draw(5).type, Chart::Type::Bar);
  EXPECT_EQ(fx.session.charts.historyChart.lineWidth, 1);
  fx.session.view.chartBars = false;
  EXPECT_EQ(fx.Draw(62).type, Chart::Type::Line);
  EXPECT_EQ(fx.session.charts.historyChart.lineWidth, 30);
}

TEST(ChannelChart, HistoryValuesAndRowLabels) {
  Fixture fx;
  struct Case {
    const char* time;
    const char* label;
  };
  const Case cases[] = {
      {"2026-03-14 12:34:56 UTC", "12:34:56"},  // the time of day of a reader's time text
      {"", "2"},                                // no time: the record number
      {"2026-03-14 12:3", "12:3"},              // 15 characters: characters 12..15
      {"2026-03-14", ""},                       // shorter than 12 characters: no characters
      {"2026-03-14 23:59:59", "23:59:59"},
      {"", "6"},
  };
  // The expression &c - cases is the case's index, so record k holds 10.5*k: 0, 10.5, 21 and so on
  // up to 52.5.
  for (const Case& c : cases) fx.Record(c.time).values[7] = 10.5 * static_cast<double>(&c - cases);
  const Chart& chart = fx.Draw(7);
  ASSERT_EQ(chart.rowCount, 6);
  ASSERT_EQ(chart.series.size(), 1u);
  EXPECT_EQ(chart.series[0].values, (std::vector<double>{0, 10.5, 21, 31.5, 42, 52.5}));
  // RowLabel counts rows from 1. A record without a time is labelled with its record number, which
  // is why rows 2 and 6 show "2" and "6".
  for (int i = 0; i < 6; ++i) EXPECT_EQ(RowLabel(chart, i + 1), cases[i].label) << i;
}

// A chart's values with its gaps as std::nullopt.
std::vector<std::optional<double>> Cells(const Chart& chart) {
  std::vector<std::optional<double>> cells;
  // IsNoValue marks a gap cell, and Cells turns each gap into nullopt. This lets gaps be compared
  // with EXPECT_EQ, since a NaN is never equal to itself.
  for (double v : chart.series.at(0).values) cells.push_back(IsNoValue(v) ? std::nullopt : std::optional(v));
  return cells;
}

// Records left out as invalid are gaps in either style, not zeros; a valid
// zero stays a zero.
TEST(ChannelChart, ValidOnlyFilterLeavesGapsAtInvalidRecords) {
  Fixture fx;
  fx.Record().values[3] = 7;
  fx.Record("", false).values[3] = 8;  // EPS flag 0
  RealtimeRecord& paInvalid = fx.Record();
  paInvalid.values[3] = 9;
  // With slot 48 cleared, this record fails the filter's second flag, even though its slot 47 flag
  // is valid.
  paInvalid.values[48] = 0;
  fx.Record().values[3] = 0;
  const std::optional<double> gap;
  for (const bool bars : {true, false}) {
    SCOPED_TRACE(bars ? "bars" : "lines");
    fx.session.view.chartBars = bars;
    fx.session.view.validOnly = true;
    EXPECT_EQ(Cells(fx.Draw(3)), (std::vector<std::optional<double>>{7, gap, gap, 0}));
    // Slot 48 is itself charted through the same filter, so its own zero becomes a gap instead of
    // being drawn.
    EXPECT_EQ(Cells(fx.Draw(48)), (std::vector<std::optional<double>>{1, gap, gap, 1}));
    fx.session.view.validOnly = false;
    // With the filter off, every stored value is drawn, including 8 and 9 from the two flagged
    // records.
    EXPECT_EQ(Cells(fx.Draw(3)), (std::vector<std::optional<double>>{7, 8, 9, 0}));
  }
}

// Records of two receivers, out of order, across midnight, with a missing
// stretch: on the time axis they are drawn in time order with a break.
TEST(ChannelChart, TimeAxisOrdersRowsAndBreaksAtGaps) {
  Fixture fx;
  const std::int32_t day = DayNumber({2026, 3, 14});
  const std::pair<int, const char*> records[] = {{0, "23:59:50"}, {1, "00:00:00"}, {0, "23:59:40"},
                                                 {1, "00:00:10"}, {1, "00:05:00"}, {0, "23:59:30"}};
  for (const auto& [nextDay, time] : records) {
    RealtimeRecord& r = fx.Record(std::string(" 5 1204001 ") + time + " UTC");
    r.day = day + nextDay;
    // Each record's value is its record number, because frameCount already counts the record just
    // appended. This makes every row of the chart name the record it came from.
    r.values[5] = fx.session.store.frameCount();
  }
  fx.session.view.timeAxis = true;
  const Chart& chart = fx.Draw(5);
  EXPECT_TRUE(fx.session.view.timeAxisAvailable.get());
  // In time order the rows run 6 (23:59:30), 3, 1, 2 (00:00:00), 4 (00:00:10), a break, then 5.
  // The break comes from the jump from 00:00:10 to 00:05:00, and a row record of 0 stands for it.
  EXPECT_EQ(chart.rowRecords, (std::vector<int>{6, 3, 1, 2, 4, 0, 5}));  // 0: the break
  ASSERT_EQ(chart.x.size(), 7u);
  // The x values are seconds counted from day zero, so x runs from midnight-30 for record 6 to
  // midnight+300 for record 5.
  const double midnight = static_cast<double>(std::int64_t{day + 1} * kSecondsPerDay);
  EXPECT_EQ(chart.x[0], midnight - 30);
  EXPECT_EQ(chart.x[6], midnight + 300);
  EXPECT_TRUE(std::isnan(chart.series[0].values[5]));
  EXPECT_EQ(chart.series[0].values[0], 6);
  EXPECT_TRUE(chart.labelsWithDate);

  // One record without a time: the record axis.
  fx.Record();
  // A single record without a time makes the time axis unavailable. The chart then falls back to
  // the record axis with all 7 rows and no x values.
  const Chart& records2 = fx.Draw(5);
  EXPECT_FALSE(fx.session.view.timeAxisAvailable.get());
  EXPECT_TRUE(records2.x.empty());
  EXPECT_EQ(records2.rowCount, 7);
}

TEST(ChannelChart, OverlaidChannelsShareOneRangeAndUpToEight) {
  Fixture fx;
  fx.Records(3);
  for (int r = 1; r <= 3; ++r) {
    RealtimeRecord& record = fx.session.store.MutableRecord(r);
    record.values[4] = 8000 + r;  // mV
    record.values[5] = 150 + r;   // mA
    record.values[0] = 4000 + r;  // mV
    record.values[11] = 20 + r;   // C
  }
  // Slot 4 is selected first and the others are added to it. The order of chartChannels follows
  // these calls.
  SelectChannel(fx.session, 4);
  ToggleChartChannel(fx.session, 0);
  ToggleChartChannel(fx.session, 5);
  const Chart& chart = fx.session.charts.historyChart;
  EXPECT_EQ(fx.session.chartChannels, (std::vector<int>{4, 0, 5}));
  ASSERT_EQ(chart.series.size(), 3u);
  EXPECT_EQ(chart.series[0].legend, "Battery Voltage (mV)");
  EXPECT_FALSE(chart.series[1].rightAxis);
  // The two mV channels share the left axis, while the mA channel takes the right axis.
  EXPECT_TRUE(chart.series[2].rightAxis);
  EXPECT_EQ(chart.leftUnit, "mV");
  EXPECT_EQ(chart.rightUnit, "mA");
  EXPECT_EQ(fx.session.view.historyChartCaption.get(), "Battery Voltage, Solar voltage X, Total system Curr");
  // Lines, whatever the style box says; the readout names each value's channel and unit.
  ASSERT_TRUE(fx.session.view.chartBars.get());
  // An overlay is drawn with lines even though chartBars is still true.
  EXPECT_EQ(chart.type, Chart::Type::Line);
  EXPECT_EQ(chart.series[2].name, "Total system Curr");
  EXPECT_EQ(chart.series[2].unit, "mA");

  // A third unit: every channel drawn scaled to its own range.
  ToggleChartChannel(fx.session, 11);
  // A third unit scales every series to its own range. For slot 11 the values 21, 22 and 23 map to
  // 0, 0.5 and 1, with scaleMin 21 and scaleSpan 2; the left unit is then empty.
  EXPECT_TRUE(chart.series[3].scaled);
  EXPECT_EQ(chart.series[3].values, (std::vector<double>{0, 0.5, 1}));
  EXPECT_EQ(chart.series[3].scaleMin + chart.series[3].values[2] * chart.series[3].scaleSpan, 23);
  EXPECT_EQ(chart.leftUnit, "");

  // Out again, then up to eight; the ninth is refused.
  ToggleChartChannel(fx.session, 11);
  // Removing slot 11 and adding these five slots brings the overlay to 4, 0, 5, 1, 2, 3, 6, 7,
  // which is eight channels.
  for (int slot : {1, 2, 3, 6, 7}) ToggleChartChannel(fx.session, slot);
  EXPECT_EQ(fx.session.chartChannels.size(), 8u);
  ToggleChartChannel(fx.session, 8);
  EXPECT_EQ(fx.session.chartChannels.size(), 8u);
  // The refused ninth channel leaves the list unchanged and reports kChartFullText on the status
  // line.
  EXPECT_EQ(fx.session.view.statusLine.get(), kChartFullText);

  // A WOD channel starts a chart of its own.
  ToggleChartChannel(fx.session, kFirstWodSlot);
  EXPECT_EQ(fx.session.chartChannels, (std::vector<int>{kFirstWodSlot}));
  EXPECT_EQ(fx.session.selectedChannel, kFirstWodSlot);
}

// A chart of one channel after an overlay keeps nothing of it: no legend,
// no second axis, no scale; its column names the channel.
TEST(ChannelChart, AChannelAloneAfterAnOverlayKeepsNothingOfIt) {
  Fixture fx;
  fx.Records(3);
  for (int r = 1; r <= 3; ++r) fx.session.store.MutableRecord(r).values[0] = 4000 + r;
  SelectChannel(fx.session, 4);
  for (const int slot : {5, 11}) ToggleChartChannel(fx.session, slot);  // three units: scaled
  const Chart& chart = fx.session.charts.historyChart;
  ASSERT_TRUE(chart.series[0].scaled);
  // Slot 0 is checked both before and after a WOD chart, so nothing from the overlay or from the
  // set chart can linger.
  for (const int slot : {0, kFirstWodSlot, 0}) {  // through a chart of another range, too
    SelectChannel(fx.session, slot);
    ASSERT_EQ(chart.series.size(), 1u) << slot;
    const ChartSeries& series = chart.series[0];
    EXPECT_EQ(series.legend, "") << slot;
    EXPECT_FALSE(series.scaled) << slot;
    EXPECT_FALSE(series.rightAxis) << slot;
    EXPECT_EQ(series.column, slot == 0 ? "Solar voltage X (mV)" : "MSE Temp BC") << slot;
    EXPECT_EQ(series.unit, slot == 0 ? "mV" : "") << slot;
    EXPECT_EQ(chart.type, Chart::Type::Bar) << slot;  // one channel: the style box's bars again
  }
  // After the last selection of slot 0, the values 4001 to 4003 come from the records set above.
  EXPECT_EQ(chart.series[0].values, (std::vector<double>{4001, 4002, 4003}));
}

// Raw records hold other fields in the validity slots: the greyed filter
// leaves none of them out of the chart or its statistics.
TEST(ChannelChart, RawRecordsAreChartedAndCountedWhateverTheFilter) {
  Fixture fx;
  for (int i = 1; i <= 4; ++i) fx.Record("", false).values[3] = i;
  // Raw mode shows validOnly as set, yet the four records flagged invalid are all charted.
  SetRawMode(fx.session, true);
  ASSERT_TRUE(fx.session.view.validOnly.get());
  SelectChannel(fx.session, 3);
  EXPECT_EQ(Cells(fx.session.charts.historyChart), (std::vector<std::optional<double>>{1, 2, 3, 4}));
  // ChartStatistics over rows 1 to 4 counts every raw record, and the maximum of 4 is the last
  // value.
  const std::vector<ChannelStatistics> stats = ChartStatistics(fx.session, 1, 4);
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(stats[0].count, 4);
  EXPECT_EQ(stats[0].max, 4);
  SetRawMode(fx.session, false);  // calibrated records with their flags: left out
  // Back in calibrated mode the same records fail slot 47, so none of them are counted.
  EXPECT_EQ(ChartStatistics(fx.session, 1, 4)[0].count, 0);
}

// The caption of a chart's images: the chart frame's, and for a channel of
// a set which set it is and its time; the group chart's likewise.
TEST(ChannelChart, CaptionsNameTheChannelsAndTheSet) {
  Fixture fx;
  fx.Records(2);
  SelectChannel(fx.session, 5);
  EXPECT_EQ(fx.session.charts.historyChart.caption, "Total system Curr (mA)");
  fx.Wod("");
  fx.Wod("2026-03-14 12:00:00 UTC");
  fx.session.view.wodSetSelector.SetMax(2);
  fx.session.view.wodSetSelector.SetValue(2);
  SelectChannel(fx.session, kFirstWodSlot + 1);
  // The set part is appended after three spaces: the set position out of the selector's maximum,
  // then the set's time when it has one.
  EXPECT_EQ(fx.session.charts.historyChart.caption, "MSE Temp SC   (WOD set 2/2, 2026-03-14 12:00:00 UTC)");
  EXPECT_EQ(fx.session.charts.wodChart.caption, "WOD all MSE temps   (WOD set 2/2, 2026-03-14 12:00:00 UTC)");
  fx.session.view.wodSetSelector.SetValue(1);
  SelectChannel(fx.session, kFirstWodSlot);
  // Set 1 was stored with an empty time, so its caption ends with the position alone.
  EXPECT_EQ(fx.session.charts.historyChart.caption, "MSE Temp BC   (WOD set 1/2)");
}

TEST(ChannelChart, EmptyStoreGivesNoRows) {
  Fixture fx;
  const Chart& chart = fx.Draw(5);
  EXPECT_EQ(chart.rowCount, 0);
  EXPECT_TRUE(chart.series[0].values.empty());
  // A record count of 0 gives no fixed spacing, so an empty chart spaces its labels automatically.
  EXPECT_TRUE(chart.autoSpacing);
}

TEST(ChannelChart, SetRowLabelsCountBackFromTheSetTime) {
  struct Case {
    int slot;
    const char* time;
    std::vector<std::pair<int, const char*>> labels;  // row, label
    const char* label8;
  };
  // WOD rows are one minute apart and end at the set time. Row 44 is 60 minutes before row 104,
  // giving 11:00:00, and row 1 is 103 minutes before, giving 10:17:00. HRD rows are one second
  // apart, so HRD row 1 is 59 seconds before the set time. Labels wrap back over midnight, and a
  // time that does not parse leaves row numbers.
  const Case cases[] = {
      {62, "2026-03-14 12:00:00 UTC", {{104, "12:00:00"}, {44, "11:00:00"}, {1, "10:17:00"}}, nullptr},
      {62, "2026-03-14 00:00:00", {{104, "00:00:00"}, {103, "23:59:00"}, {1, "22:17:00"}}, nullptr},
      {62, "", {{1, "1"}, {104, "104"}}, "untouched"},
      {62, "2026-03-14 noon", {{1, "1"}, {104, "104"}}, nullptr},      // no time of day there
      {62, "2026-03-14 24:00:00", {{1, "1"}, {104, "104"}}, nullptr},  // not a time of day
      {88, "2026-03-14 12:00:00", {{60, "12:00:00"}, {1, "11:59:01"}}, nullptr},
      {88, "2026-03-14 00:00:30", {{60, "00:00:30"}, {31, "00:00:01"}, {30, "00:00:00"}, {1, "23:59:31"}}, nullptr},
      {88, "", {{1, "1"}, {60, "60"}}, "untouched"},
  };
  for (const Case& c : cases) {
    Fixture fx;
    fx.session.view.timeLabel = "untouched";
    if (c.slot < kFirstHrdSlot)
      fx.Wod(c.time);
    else
      fx.Hrd(c.time);
    const Chart& chart = fx.Draw(c.slot);
    EXPECT_EQ(chart.rowCount, c.slot < kFirstHrdSlot ? kWodSamples : kHrdSamples);
    for (const auto& [row, label] : c.labels) EXPECT_EQ(RowLabel(chart, row), label) << c.time << " row " << row;
    // The view's time label takes the set's time text when there is one. An empty time leaves the
    // label untouched.
    EXPECT_EQ(fx.session.view.timeLabel, c.label8 ? c.label8 : c.time);
    EXPECT_FALSE(chart.autoSpacing);
    EXPECT_EQ(chart.labelSpacing, 2);
  }
}

TEST(ChannelChart, SetValuesOfTheChosenChannel) {
  Fixture fx;
  fx.Wod("");
  fx.Hrd("");
  // Slot 73 is WOD channel 13, so row i holds 13000+i+1.
  const Chart& wod = fx.Draw(73);  // WOD channel 13
  ASSERT_EQ(wod.series[0].values.size(), 104u);
  EXPECT_EQ(wod.series[0].values[0], 13001);
  EXPECT_EQ(wod.series[0].values[103], 13104);
  const Chart& hrd = fx.Draw(91);  // HRD channel 6
  ASSERT_EQ(hrd.series[0].values.size(), 60u);
  EXPECT_EQ(hrd.series[0].values[59], 6060);
}

TEST(ChannelChart, SlotsWithoutChannelKeepTheCells) {
  for (const auto& [slot, rows] : {std::pair{74, 104}, std::pair{84, 104}, std::pair{92, 60}, std::pair{93, 60}}) {
    Fixture fx;
    fx.Wod("2026-03-14 12:00:00");
    fx.Hrd("2026-03-14 12:00:00");
    // The preceding history draw of slot 2 holds 200 rows with values 0 to 199. A slot without a
    // channel reuses these cells.
    for (int i = 0; i < 200; ++i) fx.Record().values[2] = i;
    fx.Draw(2);
    const std::uint64_t groups = fx.session.charts.wodChart.revision + fx.session.charts.hrdChart.revision;
    const Chart& chart = fx.Draw(slot);
    EXPECT_EQ(chart.rowCount, rows);
    ASSERT_EQ(chart.series[0].values.size(), static_cast<std::size_t>(rows));
    // Only the first 104 or 60 history cells are kept, so the last cell is 103 or 59, matching the
    // row count.
    EXPECT_EQ(chart.series[0].values[rows - 1], rows - 1) << slot;  // the history's cell
    EXPECT_EQ(RowLabel(chart, rows), "12:00:00");
    // An unchanged sum of the group revisions shows that neither the WOD chart nor the HRD chart
    // was redrawn.
    EXPECT_EQ(fx.session.charts.wodChart.revision + fx.session.charts.hrdChart.revision, groups) << slot;
  }
}

TEST(ChannelChart, SetPositionsThatNameNoSetDrawZeros) {
  for (const int position : {1, 2, 100, 101, 32767}) {
    Fixture fx;
    // Position 1 with no set stored, or any position past the one stored set, names no set at all.
    if (position > 1) {  // one set stored, the position past it; position 1 of none before the first set
      fx.Wod("2026-03-14 12:00:00");
      fx.Hrd("2026-03-14 12:00:00");
    }
    fx.session.view.timeLabel = "untouched";
    fx.session.view.wodSetSelector.SetMax(position);
    fx.session.view.wodSetSelector.SetValue(position);
    fx.session.view.hrdSetSelector.SetMax(position);
    fx.session.view.hrdSetSelector.SetValue(position);
    for (const int slot : {60, 86}) {
      const Chart& chart = fx.Draw(slot);
      // Such a position draws zeros on every row, numbers its rows, and leaves the time label
      // untouched.
      EXPECT_EQ(chart.series[0].values, std::vector<double>(chart.rowCount, 0.0)) << position;
      EXPECT_EQ(RowLabel(chart, 1), "1");
    }
    EXPECT_EQ(fx.session.view.timeLabel, "untouched");
    for (const ChartSeries& s : fx.session.charts.wodChart.series) EXPECT_EQ(s.values, std::vector<double>(104, 0.0));
    for (const ChartSeries& s : fx.session.charts.hrdChart.series) EXPECT_EQ(s.values, std::vector<double>(60, 0.0));
  }
}

TEST(ChannelChart, SlotsOutsideTheCatalogueSetStyleAndSpacingOnly) {
  Fixture fx;
  fx.Records(3);
  fx.Draw(5);
  fx.session.view.chartBars = false;
  // Slots -1, 94 and 32767 are outside the catalogue. They keep the three rows of the earlier draw
  // but take the line style.
  for (const int slot : {-1, 94, 32767}) {
    const Chart& chart = fx.Draw(slot);
    EXPECT_EQ(chart.type, Chart::Type::Line);
    EXPECT_EQ(chart.rowCount, 3);
    EXPECT_EQ(chart.series[0].values.size(), 3u);
  }
}

TEST(ChannelChart, EachDrawCountsOnce) {
  Fixture fx;
  fx.Wod("");
  const ChartState& charts = fx.session.charts;
  fx.Draw(5);
  EXPECT_EQ(charts.historyChart.revision, 1u);
  // Slot 61 is a WOD channel, so it adds one history revision and one WOD revision and leaves the
  // HRD chart at 0.
  fx.Draw(61);
  EXPECT_EQ(charts.historyChart.revision, 2u);
  EXPECT_EQ(charts.wodChart.revision, 1u);
  EXPECT_EQ(charts.hrdChart.revision, 0u);
}

TEST(ChannelChart, SetPositionChangeShowsPositionAndRedraws) {
  Fixture fx;
  for (int i = 0; i < 12; ++i) fx.Wod("");
  fx.session.selectedChannel = 65;
  fx.session.view.wodSetSelector.SetMax(12);
  // Channel 65 in set 3 gives a first value of 5001, which is channel 5 sample 0 under the
  // Fixture's pattern.
  cmd::ChooseWodSet(fx.session, 3);
  EXPECT_EQ(fx.session.view.wodSetPosition, "3/12");
  EXPECT_EQ(fx.session.charts.historyChart.series[0].values[0], 5001);
  EXPECT_EQ(fx.session.view.wodChartCaption, "WOD all panel temps");

  fx.session.view.hrdSetSelector.SetMax(4);
  cmd::ChooseHrdSet(fx.session, 4);
  EXPECT_EQ(fx.session.view.hrdSetPosition, "4/4");
  // A change of HRD set redraws the history chart once more, even though the selected channel is a
  // WOD one.
  EXPECT_EQ(fx.session.charts.historyChart.revision, 2u);
}

TEST(ChannelChart, TimeOfDayOfTimeTexts) {
  struct Case {
    const char* text;
    std::optional<int> seconds;
  };
  // Only two-digit fields at the time's place in the text are read: hour, minute and second. A
  // short field, a wrong separator or a minute of 60 gives no time, and a text in T and Z form
  // still parses.
  const Case cases[] = {{"2026-03-14 00:00:00", 0},
                        {"2026-03-14 23:59:59 UTC", 86399},
                        {"2026-03-14 12:34:5", {}},
                        {"2026-03-14 1:34:56", {}},
                        {"2026-03-14 12-34-56", {}},
                        {"2026-03-14 12:60:00", {}},
                        {"", {}},
                        {"2026-03-14T07:08:09.123Z", 7 * 3600 + 8 * 60 + 9}};
  for (const Case& c : cases) EXPECT_EQ(TimeOfDayOf(c.text), c.seconds) << c.text;
}

// A draw of the same channels over the same records keeps the rows of the
// draw that made them; any change of what the rows are made of makes them
// again.
TEST(ChannelChart, RowsAreKeptUntilTheirSourceChanges) {
  struct Case {
    const char* change;
    void (*apply)(Session&);
    int slot;
    bool kept;
  };
  const Case cases[] = {
      {"nothing", [](Session&) {}, 5, true},
      {"the style", [](Session& s) { s.view.chartBars = false; }, 5, true},
      {"another channel", [](Session&) {}, 6, false},
      {"a record written", [](Session& s) { s.store.MutableRecord(2).values[5] = 7; }, 5, false},
      {"a record appended", [](Session& s) { s.store.AppendRecord() = s.store.Record(1); }, 5, false},
      {"records cleared", [](Session& s) { s.store.ClearRecords(); }, 5, false},
      {"valid only", [](Session& s) { s.view.validOnly = !s.view.validOnly.get(); }, 5, false},
      {"the time axis", [](Session& s) { s.view.timeAxis = !s.view.timeAxis.get(); }, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Fixture fx;
    for (int i = 1; i <= 4; ++i) {
      // The times are 00:00:01 to 00:00:04 and record 3 is invalid, so toggling the valid-only
      // filter changes which cells are gaps.
      RealtimeRecord& record = fx.Record("2026-03-14 00:00:0" + std::to_string(i), i != 3);
      record.values[5] = i;
      record.day = 20526;
    }
    const std::uint64_t made = fx.Draw(5).revision;
    // A freshly made chart has sameRowsSince 0. A kept chart carries the revision of the draw that
    // made its rows.
    EXPECT_EQ(fx.session.charts.historyChart.sameRowsSince, 0u);
    c.apply(fx.session);
    const Chart& chart = fx.Draw(c.slot);
    EXPECT_EQ(chart.sameRowsSince, c.kept ? made : 0u);
    // Kept or made again, the rows are those of a chart drawn anew.
    Fixture fresh;
    // The records and view flags are copied into a fresh session, so the kept rows can be compared
    // with rows drawn from scratch.
    for (int n = 1; n <= fx.session.store.frameCount(); ++n) {
      RealtimeRecord& record = fresh.session.store.AppendRecord();
      record = fx.session.store.Record(n);
    }
    fresh.session.view.chartBars = fx.session.view.chartBars.get();
    fresh.session.view.validOnly = fx.session.view.validOnly.get();
    fresh.session.view.timeAxis = fx.session.view.timeAxis.get();
    const Chart& expected = fresh.Draw(c.slot);
    EXPECT_EQ(chart.type, expected.type);
    EXPECT_EQ(chart.rowCount, expected.rowCount);
    EXPECT_EQ(chart.rowLabels, expected.rowLabels);
    EXPECT_EQ(chart.x, expected.x);
    ASSERT_EQ(chart.series.size(), 1u);
    ASSERT_EQ(chart.series[0].values.size(), expected.series[0].values.size());
    // NaN is mapped to -1 on both sides so that gap cells compare equal.
    for (std::size_t i = 0; i < chart.series[0].values.size(); ++i)
      EXPECT_EQ(std::isnan(chart.series[0].values[i]) ? -1 : chart.series[0].values[i],
                std::isnan(expected.series[0].values[i]) ? -1 : expected.series[0].values[i])
          << i;
    EXPECT_EQ(fx.session.view.timeAxisAvailable.get(), fresh.session.view.timeAxisAvailable.get());
  }
}

TEST(ChannelChart, RowLabelsPackedInOneText) {
  RowLabels labels;
  labels.emplace_back(std::string_view("12:00:00"));
  labels.emplace_back(std::nullopt);
  labels.emplace_back(std::string_view(""));
  // The entries added by this resize have no label, just like an explicit nullopt.
  labels.resize(5);  // two more without a label
  EXPECT_EQ(labels.size(), 5u);
  EXPECT_EQ(labels[0], std::optional<std::string_view>("12:00:00"));
  EXPECT_EQ(labels[1], std::nullopt);
  EXPECT_EQ(labels[2], std::optional<std::string_view>(""));  // an empty label is no row number
  EXPECT_EQ(labels[4], std::nullopt);
  Chart chart;
  chart.rowLabels = labels;
  EXPECT_EQ(RowLabel(chart, 1), "12:00:00");
  // A missing label falls back to the row number, while an empty label stays empty.
  EXPECT_EQ(RowLabel(chart, 2), "2");
  EXPECT_EQ(RowLabel(chart, 3), "");
  EXPECT_EQ(RowLabel(chart, 9), "9");  // beyond the labels

  RowLabels grown = labels;
  grown.emplace_back(std::string_view("12:00:06"));
  RowLabels shown = labels;
  shown.resize(1);  // drops the others and their text
  EXPECT_EQ(shown.size(), 1u);
  // AppendFrom adds the entries of grown that lie past shown's size, which makes the two equal
  // again.
  shown.AppendFrom(grown);
  EXPECT_EQ(shown, grown);
}

}  // namespace
}  // namespace vantrel
