// The CSV of a chart's rows in view: a column per channel, headed by its
// name and unit over the values it names, and the rows' times where they
// have them.
#include "view/chart_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/headless_host.h"
#include "state/calendar.h"
#include "state/channel_catalogue.h"
#include "state/orbit_sets.h"
#include "state/slots.h"
#include "view/channel_chart.h"
#include "view/frame_view.h"
#include "view/number_text.h"

namespace vantrel {
namespace {

// Three records: slot 4 8001.., slot 5 151.., slot 0 4001.., slot 11
// 21..; with times, 12:00:01.. on 2026-03-14.
struct Fixture {
  HeadlessHost host;
  Session session{host};
  explicit Fixture(bool times) {
    InitChannelLabels(session.view);
    for (int r = 1; r <= 3; ++r) {
      RealtimeRecord& record = session.store.AppendRecord();
      if (times) {
        record.day = DayNumber({2026, 3, 14});
        record.time = "2026-03-14 12:00:0" + std::to_string(r) + " UTC";
      }
      record.values[kValidEpsSlot] = record.values[kValidPaSlot] = 1;
      record.values[4] = 8000 + r;
      record.values[5] = 150 + r;
      record.values[0] = 4000 + r;
      record.values[11] = 20 + r;
    }
  }
  // The chart of the channels, the first chosen as a click does, the others
  // added as Ctrl+clicks do.
  const Chart& Draw(const std::vector<int>& slots) {
    SelectChannel(session, slots.front());
    for (std::size_t i = 1; i < slots.size(); ++i) ToggleChartChannel(session, slots[i]);
    return session.charts.historyChart;
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

std::string Csv(const Chart& chart) {
  return ChartCsvText(chart, -1e300, 1e300, [](int, double v) { return IntegerText(v); });
}

TEST(ChartCsv, EachColumnNamesItsChannelOverItsValues) {
  struct Case {
    const char* what;
    std::vector<int> slots;
    bool times;
    bool timeAxis;
    std::vector<std::string> lines;  // header, first and last row
  };
  const Case cases[] = {
      {"one channel", {4}, false, false, {"Record;Battery Voltage (mV)", "1;8001", "3;8003"}},
      {"one channel without unit", {6}, false, false, {"Record;Reboot count", "1;0", "3;0"}},
      {"two units",
       {4, 5},
       false,
       false,
       {"Record;Battery Voltage (mV);Total system Curr (mA)", "1;8001;151", "3;8003;153"}},
      {"three units, drawn scaled: written as they are",
       {4, 5, 11},
       false,
       false,
       {"Record;Battery Voltage (mV);Total system Curr (mA);Battery temp (C)", "1;8001;151;21", "3;8003;153;23"}},
      {"a log on the record axis: its times too",
       {4, 0},
       true,
       false,
       {"Record;Time;Battery Voltage (mV);Solar voltage X (mV)", "1;2026-03-14 12:00:01;8001;4001",
        "3;2026-03-14 12:00:03;8003;4003"}},
      {"the time axis",
       {5},
       true,
       true,
       {"Time;Total system Curr (mA)", "2026-03-14 12:00:01;151", "2026-03-14 12:00:03;153"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture fx(c.times);
    fx.session.view.timeAxis = c.timeAxis;
    const std::vector<std::string> lines = Lines(Csv(fx.Draw(c.slots)));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], c.lines[0]);
    EXPECT_EQ(lines[1], c.lines[1]);
    EXPECT_EQ(lines[3], c.lines[2]);
  }
}

// Times are written where records have them: a record without one leaves
// its field empty; the range in view bounds the rows.
TEST(ChartCsv, RecordsWithoutTimeAndTheRangeInView) {
  Fixture fx(true);
  RealtimeRecord& untimed = fx.session.store.AppendRecord();
  untimed.values[4] = 9000;
  untimed.values[kValidEpsSlot] = untimed.values[kValidPaSlot] = 1;
  const Chart& chart = fx.Draw({4});
  EXPECT_TRUE(chart.x.empty());
  const std::vector<std::string> lines =
      Lines(ChartCsvText(chart, 2.5, 4.5, [](int, double v) { return IntegerText(v); }));
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Record;Time;Battery Voltage (mV)", "3;2026-03-14 12:00:03;8003", "4;;9000"}));
}

// The samples of a set: numbered as samples, with the times counted back
// from the set's.
TEST(ChartCsv, SamplesOfASetWithTheirTimes) {
  Fixture fx(false);
  WodSet& set = fx.session.store.AppendWodSet();
  set.day = DayNumber({2026, 3, 14});
  set.time = "2026-03-14 12:00:00 UTC";
  for (int i = 0; i < kWodSamples; ++i) set.samples[12][i] = 7000 + i;
  fx.session.view.wodSetSelector.SetMax(1);
  const Chart& chart = fx.Draw({kFirstWodSlot + 12});
  const std::vector<std::string> lines = Lines(Csv(chart));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kWodSamples + 1));
  EXPECT_EQ(lines[0], "Sample;Time;Batt Volt");
  EXPECT_EQ(lines[1], "1;2026-03-14 10:17:00;7000");
  EXPECT_EQ(lines.back(), "104;2026-03-14 12:00:00;7103");
}

}  // namespace
}  // namespace vantrel
