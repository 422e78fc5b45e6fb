#include "view/channel_chart.h"

#include "state/channel_catalogue.h"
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
  const bool validOnly = session.view.validOnly;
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
// stepSeconds a row (the last row carries the set's time), or row numbers;
// the values of channel, or for a slot without one (channel < 0) the cells
// as they were.
template <class Set>
void DrawSetRows(Session& session, Chart& chart, const Set& set, int channel, int stepSeconds) {
  const int rows = static_cast<int>(set.samples[0].size());
  SetFixedSpacing(chart, 2);
  chart.rowCount = rows;
  chart.rowLabels.clear();
  if (!set.time.empty()) {
    session.view.timeLabel = set.time;
    if (const std::optional<int> base = TimeOfDayOf(set.time)) {
      chart.rowLabels.reserve(static_cast<std::size_t>(rows));
      for (int i = 1; i <= rows; ++i) {
        // Counting back past midnight wraps to the previous day's time of day.
        const int t = ((*base + (i - rows) * stepSeconds) % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
        chart.rowLabels.emplace_back(session.host.FormatTimeOfDay(t / 3600, t / 60 % 60, t % 60));
      }
    }
  }
  std::vector<double>& values = ChannelValues(chart);
  if (channel >= 0) values.assign(set.samples[channel].begin(), set.samples[channel].end());
}

void DrawWodSlot(Session& session, int slot, Chart& chart) {
  const WodSet& set = session.store.Wod(session.view.wodSetSelector.value());
  const int channel = slot - kFirstWodSlot;
  DrawSetRows(session, chart, set, channel < kWodChannels ? channel : -1, 60);
  if (slot <= 63)
    DrawWodMseTemps(session);
  else if (slot <= 67)
    DrawWodPanelTemps(session);
  else if (slot <= 70)
    DrawWodSolarVoltages(session);
}

void DrawHrdSlot(Session& session, int slot, Chart& chart) {
  const HrdSet& set = session.store.Hrd(session.view.hrdSetSelector.value());
  const int channel = slot - kFirstHrdSlot;
  DrawSetRows(session, chart, set, channel < kHrdChannels ? channel : -1, 1);
  if (slot <= 89) DrawHrdSunSensors(session);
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
  else if (slot >= kFirstWodSlot && slot <= kLastWodSlot)
    DrawWodSlot(session, slot, chart);
  else if (slot >= kFirstHrdSlot && slot <= kLastSlot)
    DrawHrdSlot(session, slot, chart);
}

}  // namespace vantrel
