#include "view/channel_chart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "state/channel_catalogue.h"
#include "view/chart_csv.h"
#include "view/chart_time.h"

#include "state/orbit_sets.h"
#include "view/frame_view.h"
#include "view/orbit_charts.h"

namespace vantrel {
namespace {

constexpr Rgb kChannelColour{70, 130, 180};
// The colours of overlaid channels, the first that of a chart of one channel.
constexpr Rgb kOverlayColours[kMaxChartChannels] = {kChannelColour, {176, 48, 96}, {34, 139, 34}, {255, 140, 0},
                                                    {148, 0, 211},  {0, 139, 139}, {139, 69, 19}, {105, 105, 105}};

// Characters 12..19 (counted from 1) of a time text: the time of day in the
// texts the readers store ("YYYY-MM-DD hh:mm:ss ..."); fewer or none when the
// text is shorter.
std::string_view TimeOfDayChars(std::string_view timeText) {
  return timeText.size() > 11 ? timeText.substr(11, 8) : std::string_view{};
}

void SetStyle(Chart& chart, const ViewState& view) {
  chart.type = view.chartBars ? Chart::Type::Bar : Chart::Type::Line;
  chart.lineWidth = view.chartBars ? 1 : 30;
}

void SetFixedSpacing(Chart& chart, int n) {
  chart.autoSpacing = false;
  chart.labelSpacing = n;
  chart.tickSpacing = n;
}

// One series a channel, sized to the row count: cells they held keep their
// values, new cells start at 0.
void SizeSeries(Chart& chart, std::size_t channels) {
  chart.series.resize(channels);
  for (std::size_t c = 0; c < channels; ++c) {
    chart.series[c].colour = kOverlayColours[c];
    chart.series[c].values.resize(static_cast<std::size_t>(chart.rowCount));
  }
}

// Puts rows on the time axis: in the order of their moments, with a row of
// no values after each gap, so that no line crosses a missing stretch.
void OrderByTime(Chart& chart, const std::vector<double>& moments) {
  const std::vector<std::size_t> order = TimeOrder(moments);
  std::vector<double> sorted(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) sorted[i] = moments[order[i]];
  const std::vector<std::size_t> gaps = GapsAfter(sorted);
  const std::size_t rows = order.size() + gaps.size();
  chart.x.clear();
  chart.x.reserve(rows);
  chart.rowRecords.clear();
  chart.rowRecords.reserve(rows);
  std::vector<std::vector<double>> values(chart.series.size());
  for (auto& v : values) v.reserve(rows);
  auto gap = gaps.begin();
  for (std::size_t i = 0; i < order.size(); ++i) {
    chart.x.push_back(sorted[i]);
    chart.rowRecords.push_back(static_cast<int>(order[i]) + 1);
    for (std::size_t c = 0; c < values.size(); ++c) values[c].push_back(chart.series[c].values[order[i]]);
    if (gap != gaps.end() && *gap == i) {
      chart.x.push_back((sorted[i] + sorted[i + 1]) / 2);
      chart.rowRecords.push_back(0);
      for (auto& v : values) v.push_back(kNoValue);
      ++gap;
    }
  }
  for (std::size_t c = 0; c < values.size(); ++c) chart.series[c].values = std::move(values[c]);
  chart.rowCount = static_cast<int>(rows);
  chart.rowLabels.clear();
  chart.labelsWithDate = !sorted.empty() && SpansTwoDates(static_cast<std::int64_t>(sorted.front()),
                                                          static_cast<std::int64_t>(sorted.back()));
}

// Reads record n's validity, moment and label into the columns.
void ReadRecordColumns(const RealtimeRecord& record, int n, HistoryRecordColumns& columns) {
  const auto i = static_cast<std::size_t>(n - 1);
  columns.valid[i] = IsValidRecord(record);
  columns.moments[i] = kNoValue;
  if (record.time.empty()) return;
  if (const std::optional<std::int64_t> t = RecordSeconds(record)) {
    columns.moments[i] = static_cast<double>(*t);
    columns.timedRecords = i + 1;
  }
  // Only records with a time text get a label; the others keep the row
  // number, which the state leaves unformatted.
  columns.labels.resize(i);
  columns.labels.emplace_back(TimeOfDayChars(record.time));
}

// Rows first..last of a history chart sized for them, from records
// first..last, with rows 1..first - 1 those of the same records: the values
// of the slots, the moments and the labels. The records' columns are read
// as far as they are not yet, in the same pass as the values, so that a
// record is visited once.
void FillHistoryRows(Session& session, const std::vector<int>& slots, Chart& chart, int first, int last) {
  const TelemetryStore& store = session.store;
  const bool validOnly = ValidOnlyApplies(session);
  HistoryRecordColumns& columns = session.charts.historyRecords;
  if (columns.recordsEpoch != store.recordsEpoch() || columns.records > store.frameCount()) {
    // Read again from the first record; the vectors keep their room (fresh
    // pages would cost a fault each).
    columns.recordsEpoch = store.recordsEpoch();
    columns.records = 0;
    columns.timedRecords = 0;
    columns.labels.clear();
  }
  const auto rows = static_cast<std::size_t>(last);
  columns.valid.resize(std::max(columns.valid.size(), rows));
  columns.moments.resize(std::max(columns.moments.size(), rows), kNoValue);
  for (int n = columns.records + 1; n < first; ++n) ReadRecordColumns(store.Record(n), n, columns);
  const int known = std::max(columns.records, first - 1);
  for (int i = first; i <= last; ++i) {
    const RealtimeRecord& record = store.Record(i);
    if (i > known) ReadRecordColumns(record, i, columns);
    const bool shown = !validOnly || columns.valid[static_cast<std::size_t>(i - 1)];
    for (std::size_t c = 0; c < slots.size(); ++c)
      chart.series[c].values[i - 1] = shown ? record.values[slots[c]] : kNoValue;
  }
  columns.records = std::max(columns.records, last);
  // rowMoments reaches the last row with a moment (a row beyond has none).
  const auto timed = static_cast<std::ptrdiff_t>(std::min(columns.timedRecords, rows));
  if (first == 1) {
    chart.rowLabels = columns.labels;
    chart.rowMoments.assign(columns.moments.begin(), columns.moments.begin() + timed);
  } else {
    chart.rowLabels.AppendFrom(columns.labels);
    const auto kept = static_cast<std::ptrdiff_t>(chart.rowMoments.size());
    if (timed > kept)
      chart.rowMoments.insert(chart.rowMoments.end(), columns.moments.begin() + kept, columns.moments.begin() + timed);
  }
}

void DrawHistory(Session& session, const std::vector<int>& slots, Chart& chart) {
  const int count = session.store.frameCount();
  chart.rowCount = count;
  SizeSeries(chart, slots.size());
  chart.rowLabels.clear();
  FillHistoryRows(session, slots, chart, 1, count);
  const bool timed = count > 0 && chart.rowMoments.size() == static_cast<std::size_t>(count) &&
                     std::ranges::none_of(chart.rowMoments, IsNoValue);
  session.view.timeAxisAvailable = timed;
  if (timed && session.view.timeAxis) {
    const std::vector<double> moments = std::move(chart.rowMoments);
    chart.rowMoments.clear();
    OrderByTime(chart, moments);
  }
}

// The rows of one WOD or HRD set: labels counted back from the set's time by
// the kind's step a row (the last row carries the set's time), or row
// numbers; the values of the slots' channels (gaps where a sample holds no
// received data), or for a slot without one the cells as they were. A slot of a group also draws the group's chart.
void DrawSetSlots(Session& session, const OrbitSetKind& kind, const std::vector<int>& slots, Chart& chart) {
  const OrbitSetView<const double> set = SetOf(session.store, kind, OrbitSetSelector(session.view, kind).value());
  const int rows = set.samples();
  SetFixedSpacing(chart, 2);
  chart.rowCount = rows;
  chart.rowLabels.clear();
  if (!set.time->empty()) {
    session.view.timeLabel = *set.time;
    if (const std::optional<int> base = TimeOfDayOf(*set.time)) {
      chart.rowLabels.reserve(static_cast<std::size_t>(rows));
      for (int i = 1; i <= rows; ++i) {
        // Counting back past midnight wraps to the previous day's time of day.
        const int t = ((*base + (i - rows) * kind.rowSeconds) % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
        chart.rowLabels.emplace_back(session.host.FormatTimeOfDay(t / 3600, t / 60 % 60, t % 60));
      }
    }
  }
  SizeSeries(chart, slots.size());
  for (std::size_t c = 0; c < slots.size(); ++c) {
    const int channel = slots[c] - kind.firstSlot;
    if (channel < kind.channels) {
      chart.series[c].values.assign(set.channel[channel].begin(), set.channel[channel].end());
      BlankMissingSamples(kind, *set.missingChunks, chart.series[c].values);
    }
  }
  chart.sampleRows = true;
  const bool timed = SampleSeconds(set, kind, 1).has_value();
  session.view.timeAxisAvailable = timed;
  if (timed) {
    std::vector<double> moments(static_cast<std::size_t>(rows));
    for (int i = 1; i <= rows; ++i) moments[i - 1] = static_cast<double>(*SampleSeconds(set, kind, i));
    if (session.view.timeAxis)
      OrderByTime(chart, moments);
    else
      chart.rowMoments = std::move(moments);
  }
  if (const OrbitChartGroup* group = GroupOfSlot(kind, slots.front())) DrawGroupChart(session, kind, *group);
}

// Legends and y axes of a chart of several channels: one unit on the left,
// a second on the right, and with more than two every channel scaled to its
// own range. A chart of one channel has neither legend nor unit captions.
void SetAxes(Chart& chart, const std::vector<int>& slots) {
  chart.leftUnit.clear();
  chart.rightUnit.clear();
  // The series may be those of an overlay drawn before: nothing of it stays.
  for (std::size_t c = 0; c < slots.size(); ++c) {
    ChartSeries& series = chart.series[c];
    series.column = ChannelColumn(slots[c]);
    series.name = std::string(ChannelName(slots[c]));
    series.unit = std::string(ChannelUnit(slots[c]));
    series.legend.clear();
    series.rightAxis = false;
    series.scaled = false;
    series.scaleMin = 0;
    series.scaleSpan = 1;
  }
  if (slots.size() < 2) return;
  std::vector<std::string_view> units;
  for (const int slot : slots)
    if (std::ranges::find(units, ChannelUnit(slot)) == units.end()) units.push_back(ChannelUnit(slot));
  const bool scaled = units.size() > 2;
  for (std::size_t c = 0; c < slots.size(); ++c) {
    ChartSeries& series = chart.series[c];
    const std::string_view unit = ChannelUnit(slots[c]);
    series.legend = std::string(ChannelName(slots[c]));
    if (!unit.empty()) series.legend += " (" + std::string(unit) + ")";
    series.rightAxis = !scaled && unit != units.front();
    series.scaled = scaled;
    if (!scaled) continue;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const double v : series.values)
      if (!IsNoValue(v)) lo = std::min(lo, v), hi = std::max(hi, v);
    series.scaleMin = std::isfinite(lo) ? lo : 0;
    series.scaleSpan = std::isfinite(lo) && hi > lo ? hi - lo : 1;
    for (double& v : series.values) v = (v - series.scaleMin) / series.scaleSpan;
    series.legend += ", scaled to its range";
  }
  if (scaled) return;
  chart.leftUnit = std::string(units.front());
  if (units.size() == 2) chart.rightUnit = std::string(units.back());
}

// The channels the chart of slot shows: the overlay that holds it, else slot alone.
std::vector<int> ChannelsOf(const Session& session, int slot) {
  if (std::ranges::find(session.chartChannels, slot) != session.chartChannels.end()) return session.chartChannels;
  return {slot};
}

}  // namespace

std::optional<int> HistorySpacing(int frameCount) {
  if (frameCount <= 40) return std::nullopt;
  const int whole = frameCount / 50;
  const int rest = frameCount % 50;
  return whole + (rest > 25 || (rest == 25 && whole % 2 == 1) ? 1 : 0);
}

std::optional<int> TimeOfDayOf(std::string_view timeText) {
  const std::string_view t = TimeOfDayChars(timeText);
  if (t.size() != 8 || t[2] != ':' || t[5] != ':') return std::nullopt;
  int parts[3];
  for (int k = 0; k < 3; ++k) {
    const char hi = t[3 * k];
    const char lo = t[3 * k + 1];
    if (hi < '0' || hi > '9' || lo < '0' || lo > '9') return std::nullopt;
    parts[k] = (hi - '0') * 10 + (lo - '0');
  }
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

namespace {

void SetHistorySpacing(Chart& chart, int frameCount) {
  if (const std::optional<int> n = HistorySpacing(frameCount))
    SetFixedSpacing(chart, *n);
  else
    chart.autoSpacing = true;
}

}  // namespace

namespace {

// What rows of records the history chart of slots would be made from now.
HistoryRowsSource HistorySourceNow(const Session& session, const std::vector<int>& slots) {
  return {session.store.recordsEpoch(), session.store.frameCount(), slots, ValidOnlyApplies(session),
          session.view.timeAxis};
}

}  // namespace

void DrawChannelChart(Session& session, int slot) {
  if (!session.charts.historyDrawn) return;
  Chart& chart = session.charts.historyChart;
  ++chart.revision;
  chart.grownFromRevision = 0;
  SetStyle(chart, session.view);
  SetHistorySpacing(chart, session.store.frameCount());
  chart.caption = session.view.historyChartCaption;
  const std::vector<int> slots = ChannelsOf(session, slot);
  ChartState& charts = session.charts;
  const bool records = slot >= 0 && slot < kRealtimeSlots;
  HistoryRowsSource source = records ? HistorySourceNow(session, slots) : HistoryRowsSource{};
  // The same channels of the same records: the rows made then are still
  // right, and so are the axes and legends made of the channels. Only the
  // style, the spacing and the caption above are drawn again.
  if (records && charts.historyRowsMadeAt != 0 && source == charts.historySource) {
    chart.sameRowsSince = charts.historyRowsMadeAt;
    session.view.timeAxisAvailable = charts.historyTimeAxisAvailable;
  } else {
    chart.sameRowsSince = 0;
    charts.historySource = {};
    charts.historyRowsMadeAt = 0;
    chart.x.clear();
    chart.rowRecords.clear();
    chart.rowMoments.clear();
    chart.sampleRows = false;
    chart.labelsWithDate = false;
    if (records) {
      DrawHistory(session, slots, chart);
    } else if (const OrbitSetKind* kind = KindOfSlot(slot)) {
      DrawSetSlots(session, *kind, slots, chart);
      chart.caption += "   (" + ShownSetText(session, *kind) + ")";
    } else {
      return;
    }
    SetAxes(chart, slots);
    // A set's channels kept as their fields' integers: the value axis says so.
    const bool scaled = std::ranges::any_of(chart.series, [](const ChartSeries& s) { return s.scaled; });
    if (chart.leftUnit.empty() && !scaled &&
        std::ranges::all_of(slots, [&session](int s) { return HoldsRawCounts(session, s); }))
      chart.leftUnit = std::string(kRawCountsAxis);
    if (records) {
      charts.historySource = std::move(source);
      charts.historyRowsMadeAt = chart.revision;
      charts.historyTimeAxisAvailable = session.view.timeAxisAvailable;
    }
  }
  // Overlaid channels are lines: bars of several channels side by side in
  // rows a few pixels wide would hide one another.
  if (slots.size() > 1) {
    chart.type = Chart::Type::Line;
    chart.lineWidth = 1;
  }
}

void GrowChannelChart(Session& session) {
  Chart& chart = session.charts.historyChart;
  const TelemetryStore& store = session.store;
  const int slot = session.selectedChannel;
  const std::vector<int> slots = ChannelsOf(session, slot);
  const int kept = chart.rowCount;
  const int count = store.frameCount();
  // On the time axis new rows may take a place among the others or change
  // where lines break, and a scaled channel's range may change: drawn whole.
  const bool timed =
      count > 0 && (kept == 0 || session.view.timeAxisAvailable) && RecordsHaveTimes(store, kept + 1, count);
  const bool scaled = std::ranges::any_of(chart.series, [](const ChartSeries& s) { return s.scaled; });
  const bool rowsAreRecords = chart.x.empty() && chart.rowRecords.empty() && !(timed && session.view.timeAxis);
  if (!IsRealtimeSlot(slot) || !rowsAreRecords || scaled || kept > count || chart.series.size() != slots.size())
    return DrawChannelChart(session, slot);
  session.view.timeAxisAvailable = timed;
  chart.grownFromRevision = chart.revision;
  chart.grownFromRows = kept;
  chart.sameRowsSince = 0;
  ++chart.revision;
  SetHistorySpacing(chart, count);
  chart.rowCount = count;
  SizeSeries(chart, slots.size());
  FillHistoryRows(session, slots, chart, kept + 1, count);
  // The rows are those of the records up to count now, where they were those
  // of the records up to kept before.
  ChartState& charts = session.charts;
  HistoryRowsSource before = HistorySourceNow(session, slots);
  before.records = kept;
  if (charts.historyRowsMadeAt != 0 && charts.historySource == before) {
    charts.historySource.records = count;
    charts.historyRowsMadeAt = chart.revision;
    charts.historyTimeAxisAvailable = timed;
  } else {
    charts.historySource = {};
    charts.historyRowsMadeAt = 0;
  }
}

std::string ShownSetText(const Session& session, const OrbitSetKind& kind) {
  const ScrollBar& selector = OrbitSetSelector(session.view, kind);
  std::string note = std::string(kind.name) + " set " + OrbitSetPositionText(selector);
  const OrbitSetView<const double> set = SetOf(session.store, kind, selector.value());
  if (!set.time->empty()) note += ", " + *set.time;
  return note;
}

std::optional<double> ShownFrameKey(const Session& session) {
  const int n = session.view.frameSelector.value();
  if (!IsRealtimeSlot(session.selectedChannel) || n < 1 || n > session.store.frameCount()) return std::nullopt;
  if (session.charts.historyChart.x.empty()) return n;
  const std::optional<std::int64_t> t = RecordSeconds(session.store.Record(n));
  return t ? std::optional<double>(static_cast<double>(*t)) : std::nullopt;
}

bool SameChartRange(int a, int b) {
  if (IsRealtimeSlot(a) || IsRealtimeSlot(b)) return IsRealtimeSlot(a) && IsRealtimeSlot(b);
  const OrbitSetKind* kind = KindOfSlot(a);
  return kind && kind == KindOfSlot(b) && a - kind->firstSlot < kind->channels && b - kind->firstSlot < kind->channels;
}

}  // namespace vantrel
