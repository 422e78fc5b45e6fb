/*
 * Tests the calendar and time helpers behind charts and frame navigation: date texts to day
 * numbers and back, moments of loaded records and of set samples, going to a frame by a typed
 * time, time order and gaps of chart points, moment labels and typed moments, and statistics over
 * a range of records. Record tests load real files through ReaderFixture, so times come as each
 * reader gives them; the others fill a TelemetryStore by hand. Day 0 is 1970-01-01, and a moment
 * is a day number times kDay plus the seconds into that day.
 */
#include "view/chart_time.h"

#include <gtest/gtest.h>

#include <cmath>

#include "commands/commands.h"
#include "sources/reader_fixture.h"
#include "state/calendar.h"
#include "state/slots.h"
#include "view/chart_stats.h"

namespace vantrel {
namespace {

// A moment is built as day * kDay + seconds of day, so midnight of a date is its day number times
// kDay.
constexpr std::int64_t kDay = kSecondsPerDay;

// Log dates take dd.mm.yyyy or dd/mm/yyyy and ignore text after the date, ISO dates take
// yyyy-mm-dd; mixed separators, a letter in a field, a month 13, 29 February outside a leap year
// and empty text all give kNoDay.
TEST(Calendar, DatesOfLinesAndStamps) {
  const std::int32_t march14 = DayNumber({2026, 3, 14});
  EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
  EXPECT_EQ(IsoDateText(march14), "2026-03-14");
  struct Case {
    const char* text;
    std::int32_t log;
    std::int32_t iso;
  } cases[] = {
      {"14.03.2026", march14, kNoDay},
      {"14/03/2026 extra", march14, kNoDay},
      {"2026-03-14 23:59:59", kNoDay, march14},
      {"14.03/2026", kNoDay, kNoDay},
      {"29.02.2024", DayNumber({2024, 2, 29}), kNoDay},
      {"29.02.2026", kNoDay, kNoDay},  // no such date
      {"2026-13-01", kNoDay, kNoDay},
      {"1a.03.2026", kNoDay, kNoDay},
      {"", kNoDay, kNoDay},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayOfLogDate(c.text), c.log) << c.text;
    EXPECT_EQ(DayOfIsoDate(c.text), c.iso) << c.text;
  }
  // The round trip runs from before 1970 to far after it, so negative day numbers and many leap
  // years are covered.
  for (std::int32_t d = -800; d < 80000; d += 7) EXPECT_EQ(DayNumber(DateOfDay(d)), d);
}

// Log and SatNOGS records keep the date of their line, so a pass across
// midnight counts on; binary records and logs with another date form have no moment.
TEST(RecordSeconds, FromTheLinesOfEachFormat) {
  // Midnight that starts 2026-03-15, so 23:59:58 on the 14th is march15 - 2 and 00:00:03 on the
  // 15th is march15 + 3.
  const std::int64_t march15 = std::int64_t{DayNumber({2026, 3, 15})} * kDay;
  {
    test::ReaderFixture fx("times-log", SourceFormat::Log);
    using test::LogLine;
    ASSERT_EQ(fx.Load({fx.Write("p.log", test::LogText({LogLine("14.03.2026", "05 1204001 23:59:58").Text(),
                                                        LogLine("15/03/2026", "05 1204002 00:00:03").Text(),
                                                        LogLine("2026-03-15", "05 1204003 00:00:04").Text()}))}),
              0);
    ASSERT_EQ(fx.session.store.frameCount(), 3);
    // Record 2 comes after midnight and counts on from record 1 instead of wrapping; record 3's
    // line date is ISO form, which the log reader gives no moment.
    EXPECT_EQ(RecordSeconds(fx.Record(1)), march15 - 2);
    EXPECT_EQ(RecordSeconds(fx.Record(2)), march15 + 3);
    EXPECT_EQ(RecordSeconds(fx.Record(3)), std::nullopt);
  }
  {
    test::ReaderFixture fx("times-satnogs", SourceFormat::Satnogs);
    const test::Frame frame = test::MakeFrame(0x81);
    // The file lists 00:00:01 before 23:59:59, yet record 1 is the 23:59:59 line and record 2 the
    // 00:00:01 one, so the records hold the reverse of the file's line order.
    ASSERT_EQ(fx.Load({fx.Write("p.csv", test::SatnogsLine("2026-03-15 00:00:01", frame) + "\r\n" +
                                             test::SatnogsLine("2026-03-14 23:59:59", frame) + "\r\n")}),
              0);
    ASSERT_EQ(fx.session.store.frameCount(), 2);
    EXPECT_EQ(RecordSeconds(fx.Record(1)), march15 - 1);
    EXPECT_EQ(RecordSeconds(fx.Record(2)), march15 + 1);
  }
  {
    test::ReaderFixture fx("times-binary", SourceFormat::Binary);
    const auto path = fx.dir / "p.vantrelbin";
    test::WriteBytes(path, {test::MakeFrame(0x81)});
    ASSERT_EQ(fx.Load({path.string()}), 0);
    EXPECT_EQ(RecordSeconds(fx.Record(1)), std::nullopt);
    // RecordsHaveTimes over records 1 to 1 is false because the only record has no moment.
    EXPECT_FALSE(RecordsHaveTimes(fx.session.store, 1, 1));
  }
}

// Records are 23:59:58 on the 14th, 00:00:03 on the 15th and 23:59:59 on the 14th; a bare 00:00:00
// lands after midnight and so finds record 2, and 2026-03-15 00:00:04 lies after every record.
TEST(GoToFrame, ATimeGoesToTheFirstRecordAtOrAfterIt) {
  test::ReaderFixture fx("goto-time", SourceFormat::Log);
  using test::LogLine;
  ASSERT_EQ(fx.Load({fx.Write("p.log", test::LogText({LogLine("14.03.2026", "05 1204001 23:59:58").Text(),
                                                      LogLine("15.03.2026", "05 1204002 00:00:03").Text(),
                                                      LogLine("14.03.2026", "05 1204003 23:59:59").Text()}))}),
            0);
  struct Case {
    const char* text;
    int frame;  // 0: refused
  } cases[] = {{"23:59:59", 3}, {"00:00:00", 2}, {"2026-03-14 23:59:58", 1}, {"2026-03-15 00:00:04", 0}, {"12:00", 0}};
  for (const Case& c : cases) {
    cmd::ChooseFrame(fx.session, 1);
    EXPECT_EQ(cmd::GoToFrame(fx.session, c.text), c.frame != 0) << c.text;
    EXPECT_EQ(fx.session.view.frameSelector.value(), c.frame ? c.frame : 1) << c.text;
  }
  // The status line holds the last case's message.
  EXPECT_EQ(fx.session.view.statusLine.get(), "12:00 is no frame number and no time (hh:mm:ss or YYYY-MM-DD hh:mm:ss)");
}

// A time before the first record shows the first record in time and says
// so; a time of day that on the first record's date lies before it is such
// a time, not the same time a day later. A text that is no time says that
// times are taken too.
TEST(GoToFrame, ATimeBeforeTheFirstRecordShowsItAndSaysSo) {
  test::ReaderFixture fx("goto-before", SourceFormat::Log);
  using test::LogLine;
  ASSERT_EQ(fx.Load({fx.Write("p.log", test::LogText({LogLine("14.03.2026", "05 1204001 10:00:10").Text(),
                                                      LogLine("14.03.2026", "05 1204002 10:00:00").Text(),
                                                      LogLine("14.03.2026", "05 1204003 10:00:20").Text()}))}),
            0);
  // The records run 10:00:10, 10:00:00, 10:00:20, so record 2 is first in time; 10:00:05 finds
  // record 1, the earliest at or after it, not the next in file order.
  struct Case {
    const char* text;
    int record;          // 0: leads nowhere
    const char* status;  // the status line then
  } cases[] = {
      {"09:00:00", 2, "09:00:00 lies before the first frame, frame 2 at 2026-03-14 10:00:00, which is shown"},
      {"2026-03-13 12:00:00", 2,
       "2026-03-13 12:00:00 lies before the first frame, frame 2 at 2026-03-14 10:00:00, which is shown"},
      {"10:00:00", 2, ""},
      {"10:00:05", 1, ""},
      {"10:00:21", 0, "no frame at or after 2026-03-14 10:00:21"},
      {"22:00:00", 0, "no frame at or after 2026-03-14 22:00:00"},  // nearer after the last than a day before
      {"2026-03-15 09:00:00", 0, "no frame at or after 2026-03-15 09:00:00"},
      {"9:00:00", 0, "9:00:00 is no frame number and no time (hh:mm:ss or YYYY-MM-DD hh:mm:ss)"},
  };
  for (const Case& c : cases) {
    const GoToTarget target = RecordAtTypedTime(fx.session.store, c.text);
    EXPECT_EQ(target.record, c.record) << c.text;
    EXPECT_EQ(target.status, c.status) << c.text;
  }
  // GoToFrame follows RecordAtTypedTime: from frame 3 it moves to 2 and shows the same status
  // text.
  cmd::ChooseFrame(fx.session, 3);
  EXPECT_TRUE(cmd::GoToFrame(fx.session, "09:00:00"));
  EXPECT_EQ(fx.session.view.frameSelector.value(), 2);
  EXPECT_EQ(fx.session.view.statusLine.get(), cases[0].status);
  EXPECT_FALSE(cmd::GoToFrame(fx.session, "x1"));
  EXPECT_EQ(fx.session.view.statusLine.get(), NoFrameOrTimeText("x1"));
  EXPECT_NE(NoFrameOrTimeText("x1").find("hh:mm:ss"), std::string::npos);
}

// The set ends at 00:01:00 on the 15th; its last sample is the set's own time and each earlier one
// a minute before, so sample 1 lies (kWodSamples - 1) minutes back, on the 14th. A set number past
// the store's one set has no times.
TEST(SampleSeconds, CountBackFromTheSetAcrossMidnight) {
  TelemetryStore store;
  WodSet& wod = store.AppendWodSet();
  wod.time = "2026-03-15 00:01:00";
  wod.day = DayNumber({2026, 3, 15});
  const OrbitSetView<const double> set = SetOf(store, kWod, 1);
  const std::int64_t end = std::int64_t{wod.day} * kDay + 60;
  EXPECT_EQ(SampleSeconds(set, kWod, kWodSamples), end);
  EXPECT_EQ(SampleSeconds(set, kWod, 1), end - (kWodSamples - 1) * 60);  // the day before
  EXPECT_EQ(SampleSeconds(SetOf(store, kWod, 2), kWod, 1), std::nullopt);
}

// x = {30, 10, 20, 10} sorts to indices 1 and 3 (both 10), then 2, then 0; 1 stays before 3.
TEST(ChartTime, TimeOrderAndGaps) {
  const std::vector<double> x = {30, 10, 20, 10};
  EXPECT_EQ(TimeOrder(x), (std::vector<std::size_t>{1, 3, 2, 0}));  // equal times keep their order

  // The threshold in the fourth case, 7.5, is three times the median step. In {0, 4, 8, 12, 100,
  // 104} the steps are 4, 4, 4, 88, 4, median 4, so only 88 after index 3 is a gap; with zero
  // steps left out, the third case has median 4 and its step of 42 after index 8 is a gap.
  struct Case {
    std::vector<double> sorted;
    std::vector<std::size_t> gapsAfter;
  } cases[] = {
      {{0, 4, 8, 12, 16}, {}},
      {{0, 4, 8, 12, 100, 104}, {3}},
      {{0, 0, 0, 4, 4, 4, 8, 8, 8, 50}, {8}},  // equal times do not make the median 0
      {{0, 1, 3, 6, 10}, {}},                  // median of 1, 2, 3, 4 is 2.5: 4 < 7.5
      {{5}, {}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(GapsAfter(c.sorted), c.gapsAfter) << c.sorted.size();
}

// start is 23:30:00 on the 14th; start + 1800 reaches midnight and the 15th, start + 1799 is
// 23:59:59 and stays on the 14th.
TEST(ChartTime, LabelsAndTypedMoments) {
  const std::int64_t march14 = std::int64_t{DayNumber({2026, 3, 14})} * kDay;
  const std::int64_t start = march14 + 23 * 3600 + 30 * 60;  // 23:30:00
  EXPECT_EQ(MomentLabel(start, false), "23:30:00");
  EXPECT_EQ(MomentLabel(start, true), "2026-03-14 23:30:00");
  EXPECT_TRUE(SpansTwoDates(start, start + 1800));
  EXPECT_FALSE(SpansTwoDates(start, start + 1799));

  // A bare time of day at or after start's time falls on start's date, an earlier one such as
  // 00:10:00 on the next date; full moments take a space or T, and 24:00:00 or a time without
  // seconds is refused.
  struct Case {
    const char* text;
    std::optional<std::int64_t> moment;
  } cases[] = {
      {"23:45:00", start + 900},
      {"23:30:00", start},
      {"00:10:00", march14 + kDay + 600},  // after midnight: the next day
      {"2026-03-14 12:00:00", march14 + 12 * 3600},
      {"2026-03-14T12:00:00", march14 + 12 * 3600},
      {"24:00:00", std::nullopt},
      {"2026-03-14 12:00", std::nullopt},
      {"12:00", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMoment(c.text, start), c.moment) << c.text;
}

// Five records worked out by hand: slot 5 holds 3, 7, -2, 7, 1 and record 4
// is invalid; the times are one minute apart from 10:00:00.
TEST(Statistics, OfTheRecordsInRange) {
  // Record 4 gets kValidEpsSlot 0, which makes it the one invalid record.
  TelemetryStore store;
  const double values[] = {3, 7, -2, 7, 1};
  const std::int32_t day = DayNumber({2026, 3, 14});
  const std::int64_t t0 = std::int64_t{day} * kDay + 10 * 3600;
  for (int i = 0; i < 5; ++i) {
    RealtimeRecord& r = store.AppendRecord();
    r.day = day;
    r.time = " 0 1204001 10:0" + std::to_string(i) + ":00";
    r.values[5] = values[i];
    r.values[kValidEpsSlot] = i == 3 ? 0 : 1;
    r.values[kValidPaSlot] = 1;
  }
  // On the record axis xOfMin and xOfMax are record numbers: -2 is record 3, and 7 first appears
  // in record 2; mean 16/5 sums all five values.
  const auto all = RecordStatistics(store, {5}, ChartAxis::Record, 1, 5, false)[0];
  EXPECT_EQ(all.count, 5);
  EXPECT_EQ(all.min, -2);
  EXPECT_EQ(all.xOfMin, 3);
  EXPECT_EQ(all.max, 7);
  EXPECT_EQ(all.xOfMax, 2);  // the first of two equal maxima
  EXPECT_DOUBLE_EQ(all.mean, 16.0 / 5);

  // Leaving out record 4's value 7 gives 3 + 7 - 2 + 1 = 9 over 4 records.
  const auto valid = RecordStatistics(store, {5}, ChartAxis::Record, 1, 5, true)[0];
  EXPECT_EQ(valid.count, 4);
  EXPECT_DOUBLE_EQ(valid.mean, 9.0 / 4);

  // On the time axis: 10:03:00 to 10:04:00 holds records 4 and 5.
  const auto late = RecordStatistics(store, {5}, ChartAxis::Time, t0 + 180, t0 + 240, false)[0];
  // Both ends of the range count: 10:03:00 and 10:04:00 hold records 4 and 5, and record 4 counts
  // as validity is not asked; min 1 and max 7 average to 4.
  EXPECT_EQ(late.count, 2);
  EXPECT_EQ(late.min, 1);
  EXPECT_EQ(late.xOfMin, t0 + 240);
  // Fields are tab separated: name, unit, min, its x, max, its x, mean with two decimals; on the
  // time axis each x is written as a date and time.
  EXPECT_EQ(StatisticsLine(late, ChartAxis::Time),
            "Total system Curr\tmA\t1\t2026-03-14 10:04:00\t7\t2026-03-14 10:03:00\t4.00");

  // Records 6 to 9 do not exist, so count is 0 and every value field after name and unit stays
  // empty.
  const auto none = RecordStatistics(store, {5}, ChartAxis::Record, 6, 9, false)[0];
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(StatisticsLine(none, ChartAxis::Record), "Total system Curr\tmA\t\t\t\t\t");
}

}  // namespace
}  // namespace vantrel
