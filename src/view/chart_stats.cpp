/*
 * Computes the minimum, maximum and mean of channel slots over an x range, with the x of each
 * extreme, and formats the results. RecordStatistics scans real-time records and SetStatistics
 * scans the samples of one orbit set. Both fill one ChannelStatistics per slot through Add, keep
 * running sums beside it and divide them in FinishMeans at the end. ChartStatistics and
 * StatisticsLines choose between the two by the first slot. RangeOf checks the slots and turns
 * typed bounds into a ChartRange; StatisticsText and StatisticsLine render the results for a
 * reader or as tab-separated fields.
 */
#include "view/chart_stats.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "state/channel_catalogue.h"
#include "state/session.h"
#include "view/chart_time.h"
#include "view/frame_view.h"
#include "view/number_text.h"

namespace vantrel {
namespace {

// The count == 0 test seeds min and max from the first value, which the default 0 fields could
// not. Ties keep the smaller x, so the earliest extreme along the axis wins even when moments are
// not scanned in ascending order.
void Add(ChannelStatistics& s, double x, double v, double& sum) {
  if (s.count == 0 || v < s.min || (v == s.min && x < s.xOfMin)) {
    s.min = v;
    s.xOfMin = x;
  }
  if (s.count == 0 || v > s.max || (v == s.max && x < s.xOfMax)) {
    s.max = v;
    s.xOfMax = x;
  }
  sum += v;
  ++s.count;
}

// Each entry starts with count 0, so a slot that never receives a value keeps min, max and mean at
// 0 and is reported as having no value.
std::vector<ChannelStatistics> Empty(const std::vector<int>& slots) {
  std::vector<ChannelStatistics> stats(slots.size());
  for (std::size_t c = 0; c < slots.size(); ++c) stats[c].slot = slots[c];
  return stats;
}

// Means stay 0 where count is 0, so there is no division by zero. sums is indexed in step with
// stats.
void FinishMeans(std::vector<ChannelStatistics>& stats, const std::vector<double>& sums) {
  for (std::size_t c = 0; c < stats.size(); ++c)
    if (stats[c].count > 0) stats[c].mean = sums[c] / stats[c].count;
}

// Real-time slots are written as their display text, and other slots with two decimals. sep
// defaults to "." for the tab-separated lines.
std::string ValueText(int slot, double v, std::string_view sep = ".") {
  return IsRealtimeSlot(slot) ? ChannelDisplayText(slot, v, false, sep) : TwoDecimalText(v, sep);
}

// On the record axis x is a record or sample number, printed as an integer. On the time axis it is
// cast to whole UTC seconds for MomentLabel.
std::string XText(double x, ChartAxis axis, bool withDate = true) {
  return axis == ChartAxis::Time ? MomentLabel(static_cast<std::int64_t>(x), withDate) : IntegerText(x);
}

// A typed bound of the range on the axis; empty when it has the wrong form.
std::optional<double> AxisBound(const std::string& text, ChartAxis axis, std::int64_t firstMoment) {
  if (axis == ChartAxis::Time) {
    const std::optional<std::int64_t> t = ParseMoment(text, firstMoment);
    return t ? std::optional<double>(static_cast<double>(*t)) : std::nullopt;
  }
  // from_chars must consume the whole text, so "12a" is refused. A number too large for int also
  // gives an error code and is refused.
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

}  // namespace

std::string StatisticsText(const ChannelStatistics& stats, ChartAxis axis, bool withDate,
                           std::string_view decimalSeparator) {
  std::string text(ChannelName(stats.slot));
  if (stats.count == 0) return text + ": no value in view";
  // The position reads "at record 12" on the record axis, and "at" followed by the moment on the
  // time axis.
  const std::string at = axis == ChartAxis::Time ? " at " : " at record ";
  text += ": min " + ValueText(stats.slot, stats.min, decimalSeparator) + at + XText(stats.xOfMin, axis, withDate);
  text += ", max " + ValueText(stats.slot, stats.max, decimalSeparator) + at + XText(stats.xOfMax, axis, withDate);
  text += ", mean " + TwoDecimalText(stats.mean, decimalSeparator) + " (" + std::to_string(stats.count) +
          (stats.count == 1 ? " value)" : " values)");
  return text;
}

std::vector<ChannelStatistics> ChartStatistics(const Session& session, double from, double to) {
  const Chart& chart = session.charts.historyChart;
  std::vector<int> slots = session.chartChannels;
  if (slots.empty()) slots = {session.selectedChannel};
  // The history chart counts time exactly when it carries x values.
  const ChartAxis axis = chart.x.empty() ? ChartAxis::Record : ChartAxis::Time;
  // The first slot alone decides whether records or an orbit set are scanned. RecordStatistics
  // then skips non-real-time slots, and SetStatistics skips slots outside the kind.
  if (IsRealtimeSlot(slots.front()))
    return RecordStatistics(session.store, slots, axis, from, to, ValidOnlyApplies(session));
  const OrbitSetKind* kind = KindOfSlot(slots.front());
  if (!kind) return {};
  // The set scanned is the one whose number the kind's selector currently holds.
  return SetStatistics(SetOf(session.store, *kind, OrbitSetSelector(session.view, *kind).value()), *kind, slots, axis,
                       from, to);
}

std::vector<ChannelStatistics> RecordStatistics(const TelemetryStore& store, const std::vector<int>& slots,
                                                ChartAxis axis, double from, double to, bool validOnly) {
  std::vector<ChannelStatistics> stats = Empty(slots);
  std::vector<double> sums(slots.size());
  // Records are numbered from 1; on the record axis x is that number.
  for (int n = 1; n <= store.frameCount(); ++n) {
    const RealtimeRecord& record = store.Record(n);
    double x = n;
    if (axis == ChartAxis::Time) {
      const std::optional<std::int64_t> t = RecordSeconds(record);
      // On the time axis a record without a moment has no place and is skipped. With validOnly,
      // records that IsValidRecord rejects are dropped as well.
      if (!t) continue;
      x = static_cast<double>(*t);
    }
    if (x < from || x > to || (validOnly && !IsValidRecord(record))) continue;
    for (std::size_t c = 0; c < slots.size(); ++c)
      if (IsRealtimeSlot(slots[c])) Add(stats[c], x, record.values[slots[c]], sums[c]);
  }
  FinishMeans(stats, sums);
  return stats;
}

std::vector<ChannelStatistics> SetStatistics(const OrbitSetView<const double>& set, const OrbitSetKind& kind,
                                             const std::vector<int>& slots, ChartAxis axis, double from, double to) {
  std::vector<ChannelStatistics> stats = Empty(slots);
  std::vector<double> sums(slots.size());
  for (int s = 1; s <= set.samples(); ++s) {
    double x = s;
    if (axis == ChartAxis::Time) {
      const std::optional<std::int64_t> t = SampleSeconds(set, kind, s);
      if (!t) continue;
      x = static_cast<double>(*t);
    }
    // A sample of a chunk not received holds no value.
    if (x < from || x > to || SampleMissing(kind, *set.missingChunks, s)) continue;
    for (std::size_t c = 0; c < slots.size(); ++c) {
      // A slot maps to a column by its offset from the kind's first slot: with firstSlot 100, slot
      // 103 reads column 3. Offsets outside 0..channels-1 are skipped and leave count 0. Sample s
      // counts from 1, so its value is at index s - 1.
      const int channel = slots[c] - kind.firstSlot;
      if (channel >= 0 && channel < set.channels) Add(stats[c], x, set.channel[channel][s - 1], sums[c]);
    }
  }
  FinishMeans(stats, sums);
  return stats;
}

std::string StatisticsLine(const ChannelStatistics& stats, ChartAxis axis) {
  std::string line;
  line.append(ChannelName(stats.slot)).append("\t").append(ChannelUnit(stats.slot));
  // The five tabs keep every line at seven fields, so columns still line up for an empty range.
  if (stats.count == 0) return line + "\t\t\t\t\t";
  line.append("\t").append(ValueText(stats.slot, stats.min));
  line.append("\t").append(XText(stats.xOfMin, axis));
  line.append("\t").append(ValueText(stats.slot, stats.max));
  line.append("\t").append(XText(stats.xOfMax, axis));
  // The mean always uses "." like the other fields of this line, whatever the user's decimal form.
  line.append("\t").append(TwoDecimalText(stats.mean, "."));
  return line;
}

}  // namespace vantrel

namespace vantrel {

std::optional<ChartRange> RangeOf(const TelemetryStore& store, const std::vector<int>& slots, int setNumber,
                                  bool preferTime, const std::optional<std::string>& from,
                                  const std::optional<std::string>& to, std::string& error) {
  error.clear();
  // all_of is true for an empty list, which is why the empty check below is separate.
  const bool realtime = std::ranges::all_of(slots, IsRealtimeSlot);
  const OrbitSetKind* kind = slots.empty() ? nullptr : KindOfSlot(slots[0]);
  // Orbit-set slots must all share the first slot's kind and lie within its channel count.
  if (slots.empty() || (!realtime && (!kind || !std::ranges::all_of(slots, [&](int s) {
        return KindOfSlot(s) == kind && s - kind->firstSlot < kind->channels;
      })))) {
    error = "the channels must all be real-time slots (0 to 59) or channels of one kind of orbit set";
    return std::nullopt;
  }
  // The axis and the first shown moment, from which "hh:mm:ss" counts.
  ChartRange range{ChartAxis::Record, -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::infinity()};
  // first starts at the largest value so that std::min takes the first moment seen.
  std::int64_t first = std::numeric_limits<std::int64_t>::max();
  if (realtime) {
    bool allTimes = store.frameCount() > 0;
    // The loop stops at the first record without a moment, and allTimes then stays false. An empty
    // store also leaves allTimes false, so the axis stays Record.
    for (int n = 1; n <= store.frameCount() && allTimes; ++n) {
      const std::optional<std::int64_t> t = RecordSeconds(store.Record(n));
      allTimes = t.has_value();
      if (t) first = std::min(first, *t);
    }
    if (allTimes && preferTime) range.axis = ChartAxis::Time;
  } else if (const std::optional<std::int64_t> t = SampleSeconds(SetOf(store, *kind, setNumber), *kind, 1)) {
    if (preferTime) range.axis = ChartAxis::Time;
    first = *t;
  }
  // The pointers let one loop parse both bounds. An absent bound keeps its infinite default, so
  // the range stays open on that side.
  double* bounds[2] = {&range.from, &range.to};
  const std::optional<std::string>* texts[2] = {&from, &to};
  for (int b = 0; b < 2; ++b) {
    if (!*texts[b]) continue;
    // AxisBound reads first only on the time axis, and on that axis the code above has always set
    // it.
    const std::optional<double> bound = AxisBound(**texts[b], range.axis, first);
    if (!bound) {
      error = (b == 0 ? "--from " : "--to ") + **texts[b] +
              (range.axis == ChartAxis::Time ? ": not a time (hh:mm:ss or YYYY-MM-DD hh:mm:ss)"
                                             : ": not a record number (the chart's axis counts records)");
      return std::nullopt;
    }
    *bounds[b] = *bound;
  }
  return range;
}

std::vector<std::string> StatisticsLines(const TelemetryStore& store, const std::vector<int>& slots, int setNumber,
                                         const ChartRange& range, bool validOnly) {
  // A slot of an orbit-set kind scans set setNumber of that kind. Any other slot scans the
  // records, with validOnly.
  const OrbitSetKind* kind = KindOfSlot(slots.front());
  const std::vector<ChannelStatistics> stats =
      kind ? SetStatistics(SetOf(store, *kind, setNumber), *kind, slots, range.axis, range.from, range.to)
           : RecordStatistics(store, slots, range.axis, range.from, range.to, validOnly);
  std::vector<std::string> lines;
  for (const ChannelStatistics& s : stats) lines.push_back(StatisticsLine(s, range.axis));
  return lines;
}

}  // namespace vantrel
