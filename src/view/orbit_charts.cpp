#include "view/orbit_charts.h"

#include <span>

#include "state/channel_catalogue.h"

namespace vantrel {
namespace {

constexpr Rgb kSteelBlue{70, 130, 180};
constexpr Rgb kDarkTurquoise{0, 206, 209};
constexpr Rgb kForestGreen{34, 139, 34};
constexpr Rgb kMaroon{176, 48, 96};
constexpr Rgb kDarkViolet{148, 0, 211};

constexpr Rgb kTemperatureColours[] = {kSteelBlue, kDarkTurquoise, kForestGreen, kMaroon};
constexpr Rgb kVoltageColours[] = {kSteelBlue, kMaroon, kForestGreen};
constexpr Rgb kSunSensorColours[] = {kSteelBlue, kDarkTurquoise, kForestGreen, kMaroon, kDarkViolet};

// One line per channel firstChannel.. of the set, as many as colours, each
// named by the channelLabel caption of its slot; rows numbered 1..R.
template <class Set>
void DrawGroup(Chart& chart, const ViewState& view, const Set& set, int firstSlot, int firstChannel,
               std::span<const Rgb> colours) {
  const int rows = static_cast<int>(set.samples[0].size());
  chart.type = Chart::Type::Line;
  chart.rowCount = rows;
  chart.series.resize(colours.size());
  for (std::size_t k = 0; k < colours.size(); ++k) {
    ChartSeries& series = chart.series[k];
    const auto& samples = set.samples[static_cast<std::size_t>(firstChannel) + k];
    series.colour = colours[k];
    series.legend = view.channelLabel[static_cast<std::size_t>(firstSlot) + k];
    series.values.assign(samples.begin(), samples.end());
  }
  chart.rowLabels.clear();
  ++chart.revision;
}

void DrawWodGroup(Session& session, int firstChannel, std::span<const Rgb> colours, const char* caption) {
  const WodSet& set = session.store.Wod(session.view.wodSetSelector.value());
  DrawGroup(session.charts.wodChart, session.view, set, kFirstWodSlot + firstChannel, firstChannel, colours);
  session.view.wodChartCaption = caption;
}

}  // namespace

void DrawWodMseTemps(Session& session) { DrawWodGroup(session, 0, kTemperatureColours, "WOD all MSE temps"); }

void DrawWodPanelTemps(Session& session) { DrawWodGroup(session, 4, kTemperatureColours, "WOD all panel temps"); }

void DrawWodSolarVoltages(Session& session) { DrawWodGroup(session, 8, kVoltageColours, "WOD all solar voltages"); }

void DrawHrdSunSensors(Session& session) {
  const HrdSet& set = session.store.Hrd(session.view.hrdSetSelector.value());
  DrawGroup(session.charts.hrdChart, session.view, set, kFirstHrdSlot, 0, kSunSensorColours);
  session.view.hrdChartCaption = "HRD all solar senors";
}

}  // namespace vantrel
