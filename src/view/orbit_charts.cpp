#include "view/orbit_charts.h"

#include "state/orbit_sets.h"
#include "view/channel_chart.h"
#include "view/chart_csv.h"
#include "view/chart_time.h"

namespace vantrel {

void DrawGroupChart(Session& session, const OrbitSetKind& kind, const OrbitChartGroup& group) {
  const OrbitSetView<const double> set = SetOf(session.store, kind, SetSelector(session.view, kind).value());
  Chart& chart = GroupChart(session.charts, kind);
  // One line per channel of the group, named by the label of its slot; rows numbered 1..R.
  chart.type = Chart::Type::Line;
  chart.rowCount = set.samples();
  chart.series.resize(group.colours.size());
  for (std::size_t k = 0; k < group.colours.size(); ++k) {
    ChartSeries& series = chart.series[k];
    const int channel = group.firstChannel + static_cast<int>(k);
    series.colour = group.colours[k];
    series.legend = session.view.channelLabel[static_cast<std::size_t>(kind.firstSlot + channel)];
    series.column = ChannelColumn(kind.firstSlot + channel);
    series.values.assign(set.channel[channel].begin(), set.channel[channel].end());
  }
  chart.rowLabels.clear();
  chart.sampleRows = true;
  chart.rowMoments.clear();
  if (SampleSeconds(set, kind, 1))
    for (int i = 1; i <= chart.rowCount; ++i)
      chart.rowMoments.push_back(static_cast<double>(*SampleSeconds(set, kind, i)));
  ++chart.revision;
  GroupCaption(session.view, kind) = std::string(group.caption);
  chart.caption = std::string(group.caption) + "   (" + SetNote(session, kind) + ")";
}

}  // namespace vantrel
