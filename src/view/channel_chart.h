#pragma once
// The chart of the chosen channel: the history of a real-time channel over
// all records, or one channel of the shown WOD or HRD set.
#include <optional>
#include <string_view>

#include "state/session.h"

namespace vantrel {

// Draws the chart of a channel slot into historyChart; a slot of a WOD or HRD
// group also draws that group's chart. Slots outside 0..93 set only the style
// and the spacing.
void DrawChannelChart(Session& session, int slot);

// Label spacing of a chart over frameCount records: std::nullopt for automatic
// spacing (40 records or fewer), else frameCount / 50 rounded half to even.
std::optional<int> HistorySpacing(int frameCount);

// Seconds after midnight of the time of day "hh:mm:ss" at characters 12..19
// of a time text, where the readers keep it; std::nullopt when they hold no
// time of day.
std::optional<int> TimeOfDayOf(std::string_view timeText);

}  // namespace vantrel
