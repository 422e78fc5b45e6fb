/*
 * Turns record dates and times and orbit-set samples into UTC seconds, orders and splits chart
 * points by those moments, labels them and reads moments the user types. Moment is the base: a day
 * number times kSecondsPerDay plus the seconds TimeOfDayOf reads, and RecordSeconds and
 * SampleSeconds apply it to records and sets. ParseMoment, FirstRecordAtOrAfter and
 * RecordAtTypedTime together resolve a go-to time into a record number and a status text.
 * TimeOrder and GapsAfter serve line drawing: sort the points first, then break the line where the
 * spacing jumps.
 */
#include "view/chart_time.h"

#include <algorithm>
#include <numeric>

#include "state/calendar.h"
#include "view/channel_chart.h"

namespace vantrel {

std::optional<std::int64_t> Moment(std::int32_t day, std::string_view timeText) {
  if (day == kNoDay) return std::nullopt;
  const std::optional<int> timeOfDay = TimeOfDayOf(timeText);
  if (!timeOfDay) return std::nullopt;
  // Day 1 with "00:01:40" gives 1 * 86400 + 100 = 86500.
  return std::int64_t{day} * kSecondsPerDay + *timeOfDay;
}

namespace {

// The day number of a moment (days since 1970, rounded down).
std::int64_t DayOfMoment(std::int64_t t) {
  // Integer division truncates toward zero, so negative moments are shifted first. With 86400
  // seconds a day, t = -1 gives (-1 - 86399) / 86400 = -1, the day before 1970, where t / 86400
  // would give 0.
  return t >= 0 ? t / kSecondsPerDay : (t - (kSecondsPerDay - 1)) / kSecondsPerDay;
}

}  // namespace

std::optional<std::int64_t> RecordSeconds(const RealtimeRecord& record) { return Moment(record.day, record.time); }

std::optional<std::int64_t> SampleSeconds(const OrbitSetView<const double>& set, const OrbitSetKind& kind, int sample) {
  if (!set.time || !set.day) return std::nullopt;
  const std::optional<std::int64_t> end = Moment(*set.day, *set.time);
  if (!end) return std::nullopt;
  // The set's own moment belongs to its last sample, and each earlier sample steps back
  // rowSeconds. With 10 samples and rowSeconds 60, sample 7 lies 3 * 60 = 180 s before the set's
  // time.
  return *end - std::int64_t{set.samples() - sample} * kind.rowSeconds;
}

bool RecordsHaveTimes(const TelemetryStore& store, int first, int last) {
  for (int n = first; n <= last; ++n)
    if (!RecordSeconds(store.Record(n))) return false;
  return true;
}

std::optional<int> FirstRecordAtOrAfter(const TelemetryStore& store, std::int64_t moment) {
  std::optional<int> best;
  std::int64_t bestMoment = 0;
  for (int n = 1; n <= store.frameCount(); ++n) {
    const std::optional<std::int64_t> t = RecordSeconds(store.Record(n));
    // Records are scanned in ascending number, and an equal moment does not replace the best one,
    // so the lowest number among equal moments is kept.
    if (!t || *t < moment || (best && *t >= bestMoment)) continue;
    best = n;
    bestMoment = *t;
  }
  return best;
}

std::vector<std::size_t> TimeOrder(const std::vector<double>& x) {
  std::vector<std::size_t> order(x.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Input that is already sorted keeps the identity order. stable_sort keeps points with equal
  // moments in their original order.
  if (!std::is_sorted(x.begin(), x.end()))
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return x[a] < x[b]; });
  return order;
}

std::vector<std::size_t> GapsAfter(const std::vector<double>& sortedX) {
  std::vector<double> spacings;
  spacings.reserve(sortedX.size());
  for (std::size_t i = 1; i < sortedX.size(); ++i)
    if (sortedX[i] > sortedX[i - 1]) spacings.push_back(sortedX[i] - sortedX[i - 1]);
  std::vector<std::size_t> gaps;
  if (spacings.empty()) return gaps;
  // The median: the middle one, or the mean of the two middle ones.
  const std::size_t mid = spacings.size() / 2;
  std::nth_element(spacings.begin(), spacings.begin() + mid, spacings.end());
  double median = spacings[mid];
  // For an even count, nth_element places the upper middle at mid with everything smaller before
  // it, so the largest of that lower part is the lower middle. Spacings 10, 20, 30, 40 give 30 at
  // mid and 20 as the lower middle, so the median is 25 and lines break where a spacing exceeds
  // 75.
  if (spacings.size() % 2 == 0) median = (median + *std::max_element(spacings.begin(), spacings.begin() + mid)) / 2;
  for (std::size_t i = 0; i + 1 < sortedX.size(); ++i)
    if (sortedX[i + 1] - sortedX[i] > 3 * median) gaps.push_back(i);
  return gaps;
}

std::string MomentLabel(std::int64_t utcSeconds, bool withDate) {
  std::string text = TimeOfDayText(utcSeconds);
  if (!withDate) return text;
  return IsoDateText(static_cast<std::int32_t>(DayOfMoment(utcSeconds))) + " " + text;
}

bool SpansTwoDates(std::int64_t first, std::int64_t last) { return DayOfMoment(first) != DayOfMoment(last); }

std::optional<std::int64_t> ParseMoment(const std::string& text, std::int64_t start) {
  if (text.size() == 8) {
    // Characters 12..19 are where TimeOfDayOf reads the time of day.
    const std::optional<int> timeOfDay = TimeOfDayOf(std::string(11, ' ') + text);
    if (!timeOfDay) return std::nullopt;
    std::int64_t moment = DayOfMoment(start) * kSecondsPerDay + *timeOfDay;
    // The time of day is first placed on start's date; if that falls before start, it moves a day
    // on. With start at 23:00, "01:00:00" gives 01:00 on the next day.
    if (moment < start) moment += kSecondsPerDay;
    return moment;
  }
  if (text.size() != 19 || (text[10] != ' ' && text[10] != 'T')) return std::nullopt;
  const std::int32_t day = DayOfIsoDate(text);
  if (day == kNoDay) return std::nullopt;
  // The whole text is passed on, so the time is read from after the date.
  return Moment(day, text);
}

std::string NoFrameOrTimeText(std::string_view text) {
  return std::string(text) + " is no frame number and no time (hh:mm:ss or YYYY-MM-DD hh:mm:ss)";
}

GoToTarget RecordAtTypedTime(const TelemetryStore& store, const std::string& text) {
  // The first and the last record in time.
  std::optional<std::int64_t> first, last;
  int firstRecord = 0;
  for (int n = 1; n <= store.frameCount(); ++n) {
    const std::optional<std::int64_t> t = RecordSeconds(store.Record(n));
    if (!t) continue;
    // Only a strictly earlier moment replaces first, so firstRecord is the lowest-numbered record
    // among those with the earliest moment.
    if (!first || *t < *first) first = *t, firstRecord = n;
    if (!last || *t > *last) last = *t;
  }
  if (!first) return {0, text + ": the loaded frames have no time; type a frame number"};
  std::optional<std::int64_t> moment = ParseMoment(text, *first);
  if (!moment) return {0, NoFrameOrTimeText(text)};
  // A time of day that comes round again only after the last record, and a
  // day earlier lies nearer before the first: the user looks before the
  // recording, not a day later.
  if (text.size() == 8 && *moment > *last && SpansTwoDates(*first, *moment) &&
      *first - (*moment - kSecondsPerDay) < *moment - *last)
    *moment -= kSecondsPerDay;
  // A moment before every record still leads to a record: the earliest one, with a status that
  // says so.
  if (*moment < *first) {
    // The date is shown when the typed text had one, or when the moment falls on another date than
    // the first record.
    const bool withDate = text.size() != 8 || SpansTwoDates(*moment, *first);
    return {firstRecord, MomentLabel(*moment, withDate) + " lies before the first frame, frame " +
                             std::to_string(firstRecord) + " at " + MomentLabel(*first, true) + ", which is shown"};
  }
  const std::optional<int> record = FirstRecordAtOrAfter(store, *moment);
  // Here the moment is at or after the first record, so only a moment after the last record finds
  // no match.
  if (!record) return {0, "no frame at or after " + MomentLabel(*moment, true)};
  return {*record, {}};
}

}  // namespace vantrel
