/*
 * Draws one group of an orbit-set kind's channels on that kind's group chart, and fills the kind's
 * tab with the shown set's completeness note and time. DrawGroupChart and ShowSetNoteAndTime both
 * read the set that the kind's selector currently picks from the session's store. The set's 16-bit
 * mask of missing chunks is used in two ways. BlankMissingSamples turns it into blank chart
 * samples. MissingChunksText, built on NumberListText, words it for IncompleteSetNote.
 */
#include "view/orbit_charts.h"

#include "state/chart_state.h"
#include "state/orbit_sets.h"
#include "view/channel_chart.h"
#include "view/chart_csv.h"
#include "view/chart_time.h"

namespace vantrel {

bool HoldsRawCounts(const Session& session, int slot) {
  const OrbitSetKind* kind = KindOfSlot(slot);
  // KindOfSlot gives null for a slot of no orbit-set kind. A slot past the kind's channel count
  // has no field, so neither counts as raw.
  if (!kind || slot - kind->firstSlot >= kind->channels) return false;
  // Raw mode makes every channel raw. Otherwise only a field without a calibration curve holds
  // plain integers.
  return session.rawMode || kind->fields[static_cast<std::size_t>(slot - kind->firstSlot)].curve == SampleCurve::None;
}

void DrawGroupChart(Session& session, const OrbitSetKind& kind, const OrbitChartGroup& group) {
  const OrbitSetView<const double> set = SetOf(session.store, kind, OrbitSetSelector(session.view, kind).value());
  Chart& chart = GroupChart(session.charts, kind);
  // One line per channel of the group, named by the label of its slot; rows numbered 1..R.
  chart.type = Chart::Type::Line;
  chart.rowCount = set.samples();
  // There is one series per colour of the group, and series k shows channel group.firstChannel +
  // k.
  chart.series.resize(group.colours.size());
  for (std::size_t k = 0; k < group.colours.size(); ++k) {
    ChartSeries& series = chart.series[k];
    const int channel = group.firstChannel + static_cast<int>(k);
    series.colour = group.colours[k];
    series.legend = session.view.channelLabel[static_cast<std::size_t>(kind.firstSlot + channel)];
    series.column = ChannelColumn(kind.firstSlot + channel);
    series.values.assign(set.channel[channel].begin(), set.channel[channel].end());
    // Blanking runs after the copy, so samples from missing chunks become kNoValue rather than
    // leftover numbers.
    BlankMissingSamples(kind, *set.missingChunks, series.values);
  }
  chart.rowLabels.clear();
  chart.sampleRows = true;
  chart.rowMoments.clear();
  // Rows get moments only when sample 1 has a time; otherwise rowMoments stays empty.
  if (SampleSeconds(set, kind, 1))
    for (int i = 1; i <= chart.rowCount; ++i)
      chart.rowMoments.push_back(static_cast<double>(*SampleSeconds(set, kind, i)));
  // The axis unit follows the group's first channel alone.
  chart.leftUnit =
      HoldsRawCounts(session, kind.firstSlot + group.firstChannel) ? std::string(kRawCountsAxis) : std::string();
  // The revision is raised only after every field above is set.
  ++chart.revision;
  GroupCaption(session.view, kind) = std::string(group.caption);
  chart.caption = std::string(group.caption) + "   (" + ShownSetText(session, kind) + ")";
}

void BlankMissingSamples(const OrbitSetKind& kind, std::uint16_t missing, std::span<double> values) {
  // A zero mask means a complete set, so the loop over samples is skipped.
  if (missing == 0) return;
  for (std::size_t s = 0; s < values.size(); ++s)
    if (SampleMissing(kind, missing, static_cast<int>(s) + 1)) values[s] = kNoValue;
}

// Input is expected ascending; any step other than +1 starts a new run. For {5, 6, 8}, the run
// 5..6 has length 2 and gives "5, 6", then 8 follows, giving "5, 6, 8". Empty input gives "".
std::string NumberListText(const std::vector<int>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t end = i + 1;  // numbers[i..end) follow each other
    while (end < numbers.size() && numbers[end] == numbers[end - 1] + 1) ++end;
    if (!text.empty()) text += ", ";
    text += std::to_string(numbers[i]);
    // Three or more in a row collapse to "first to last"; two are listed apart.
    if (end - i >= 3) {
      text += " to " + std::to_string(numbers[end - 1]);
    } else if (end - i == 2) {
      text += ", " + std::to_string(numbers[i + 1]);
    }
    i = end;
  }
  return text;
}

std::string MissingChunksText(const OrbitSetKind& kind, std::uint16_t missing) {
  std::vector<int> types;
  // Bit i of missing stands for kind.chunkTypes[i], and higher bits are ignored. With chunkTypes
  // {12, 16, 20} and missing 0b101, the result is "chunk types 12, 20 missing".
  for (std::size_t i = 0; i < kind.chunkTypes.size(); ++i)
    if (missing & (1u << i)) types.push_back(kind.chunkTypes[i]);
  // No bit matched a chunk type, so there is nothing to say.
  if (types.empty()) return {};
  return (types.size() == 1 ? "chunk type " : "chunk types ") + NumberListText(types) + " missing";
}

std::string IncompleteSetNote(const OrbitSetKind& kind, std::uint16_t missing) {
  return missing == 0 ? std::string() : "incomplete: " + MissingChunksText(kind, missing);
}

void ShowSetNoteAndTime(Session& session, const OrbitSetKind& kind) {
  // A position above the count reads an empty set: complete, without a time.
  const OrbitSetView<const double> set = SetOf(session.store, kind, OrbitSetSelector(session.view, kind).value());
  OrbitSetNoteLabel(session.view, kind) = IncompleteSetNote(kind, *set.missingChunks);
  OrbitSetTimeLabel(session.view, kind) = *set.time;
  // The buttons depend on whether any set of the kind is held, not on the selected position.
  OrbitChannelsEnabled(session.view, kind) = SetCount(session.store, kind) > 0;
}

}  // namespace vantrel
