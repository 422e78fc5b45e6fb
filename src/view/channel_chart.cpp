#include "view/channel_chart.h"

#include "state/orbit_sets.h"
#include "view/frame_view.h"
#include "view/orbit_charts.h"

namespace vantrel {
namespace {

constexpr Rgb kChannelColour{70, 130, 180};
constexpr int kSecondsPerDay = 24 * 60 * 60;

// Characters 12..19 (counted from 1) of a time text: the time of day in the
// texts the readers store ("YYYY-MM-DD hh:mm:ss ..."); fewer or none when the
// text is shorter.
std::string_view TimeOfDayChars(std::string_view timeText) {
  return timeText.size() > 11 ? timeText.substr(11, 8) : std::string_view{};
}

void SetStyle(Chart& chart, const ViewState& view) {
  chart.type = view.barStyle ? Chart::Type::Bar : Chart::Type::Line;
  chart.lineWidth = view.barStyle ? 1 : 30;
}

void SetFixedSpacing(Chart& chart, int n) {
  chart.autoSpacing = false;
  chart.labelSpacing = n;
  chart.tickSpacing = n;
}

// The one series of the channel chart, sized to the row count: cells it held
// keep their values, new cells start at 0.
std::vector<double>& ChannelValues(Chart& chart) {
  chart.series.resize(1);
  chart.series[0].colour = kChannelColour;
  chart.series[0].values.resize(static_cast<std::size_t>(chart.rowCount));
  return chart.series[0].values;
}

void DrawHistory(Session& session, int slot, Chart& chart) {
  const TelemetryStore& store = session.store;
  const bool validOnly = session.view.validOnly && !session.rawMode;  // raw records have no validity flags
  const int count = store.frameCount();
  chart.rowCount = count;
  std::vector<double>& values = ChannelValues(chart);
  // Only records with a time text get a label text; the others keep the row
  // number, which the state leaves unformatted.
  chart.rowLabels.clear();
  for (int i = 1; i <= count; ++i) {
    const RealtimeRecord& record = store.Record(i);
    values[i - 1] = validOnly && !IsValidRecord(record) ? 0.0 : record.values[slot];
    if (record.time.empty()) continue;
    chart.rowLabels.resize(static_cast<std::size_t>(i - 1));
    chart.rowLabels.emplace_back(std::string(TimeOfDayChars(record.time)));
  }
}

// The rows of one WOD or HRD set: labels counted back from the set's time by
// the kind's step a row (the last row carries the set's time), or row
// numbers; the values of the slot's channel, or for a slot without one the
// cells as they were. A slot of a group also draws the group's chart.
void DrawSetSlot(Session& session, const OrbitSetKind& kind, int slot, Chart& chart) {
  const OrbitSetView<const double> set = SetOf(session.store, kind, SetSelector(session.view, kind).value());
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
  std::vector<double>& values = ChannelValues(chart);
  const int channel = slot - kind.firstSlot;
  if (channel < kind.channels) values.assign(set.channel[channel].begin(), set.channel[channel].end());
  if (const OrbitChartGroup* group = GroupOfSlot(kind, slot)) DrawGroupChart(session, kind, *group);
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

void DrawChannelChart(Session& session, int slot) {
  Chart& chart = session.charts.historyChart;
  ++chart.revision;
  SetStyle(chart, session.view);
  if (const std::optional<int> n = HistorySpacing(session.store.frameCount()))
    SetFixedSpacing(chart, *n);
  else
    chart.autoSpacing = true;

  if (slot >= 0 && slot < kRealtimeSlots)
    DrawHistory(session, slot, chart);
  else if (const OrbitSetKind* kind = KindOfSlot(slot))
    DrawSetSlot(session, *kind, slot, chart);
}

}  // namespace vantrel
