#include "view/chart_stats.h"

#include "state/channel_catalogue.h"
#include "view/chart_time.h"
#include "view/frame_view.h"
#include "view/number_text.h"

namespace vantrel {
namespace {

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

std::vector<ChannelStatistics> Empty(const std::vector<int>& slots) {
  std::vector<ChannelStatistics> stats(slots.size());
  for (std::size_t c = 0; c < slots.size(); ++c) stats[c].slot = slots[c];
  return stats;
}

void FinishMeans(std::vector<ChannelStatistics>& stats, const std::vector<double>& sums) {
  for (std::size_t c = 0; c < stats.size(); ++c)
    if (stats[c].count > 0) stats[c].mean = sums[c] / stats[c].count;
}

std::string ValueText(int slot, double v) {
  return IsRealtimeSlot(slot) ? ChannelDisplayText(slot, v, false, ".") : TwoDecimalText(v, ".");
}

std::string XText(double x, ChartAxis axis) {
  return axis == ChartAxis::Time ? MomentLabel(static_cast<std::int64_t>(x), true) : IntegerText(x);
}

}  // namespace

std::vector<ChannelStatistics> RecordStatistics(const TelemetryStore& store, const std::vector<int>& slots,
                                                ChartAxis axis, double from, double to, bool validOnly) {
  std::vector<ChannelStatistics> stats = Empty(slots);
  std::vector<double> sums(slots.size());
  for (int n = 1; n <= store.frameCount(); ++n) {
    const RealtimeRecord& record = store.Record(n);
    double x = n;
    if (axis == ChartAxis::Time) {
      const std::optional<std::int64_t> t = RecordSeconds(record);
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
    if (x < from || x > to) continue;
    for (std::size_t c = 0; c < slots.size(); ++c) {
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
  if (stats.count == 0) return line + "\t\t\t\t\t";
  line.append("\t").append(ValueText(stats.slot, stats.min));
  line.append("\t").append(XText(stats.xOfMin, axis));
  line.append("\t").append(ValueText(stats.slot, stats.max));
  line.append("\t").append(XText(stats.xOfMax, axis));
  line.append("\t").append(TwoDecimalText(stats.mean, "."));
  return line;
}

}  // namespace vantrel
