#pragma once
// The chart of the chosen channel: the history of a real-time channel over
// all records, or one channel of the shown WOD or HRD set.
#include <optional>
#include <string>
#include <string_view>

#include "state/session.h"

namespace vantrel {

// The most channels one history chart overlays.
inline constexpr int kMaxChartChannels = 8;

// Draws the chart of a channel slot into historyChart, with the channels
// overlaid on it (Session::chartChannels) when slot is one of them; a slot of
// a WOD or HRD group also draws that group's chart. The caption is
// historyChartCaption, with the ShownSetText of a WOD or HRD channel. Slots
// outside 0..93 set only the style and the spacing. On the time axis
// (ViewState::timeAxis, where every shown record has a moment) rows are in
// time order; elsewhere each row keeps its moment (Chart::rowMoments). Drawn
// again for the same real-time channels over the same records (the store's
// recordsEpoch and count), valid-only filter and axis, the chart keeps the
// rows it made (Chart::sameRowsSince) and reads no record.
void DrawChannelChart(Session& session, int slot);

// The history chart of real-time channels, drawn before the store grew, grows
// by the new records: their rows are added and the others kept, so that a
// window adds them instead of drawing every row again. A chart whose rows are
// not the records in order (the time axis), or with channels scaled to their
// range, is drawn whole again, as is the chart of any other slot.
void GrowChannelChart(Session& session);

// The key on the history chart's x axis of the frame the frame view shows
// (its number, or its moment on the time axis); empty when the chart is not
// a history of real-time records or that frame has no moment.
std::optional<double> ShownFrameKey(const Session& session);

// Which set a chart of a WOD or HRD set shows: "WOD set 3/12", then its
// time where it has one. The history chart of such a channel and the group
// charts add it to their captions.
std::string ShownSetText(const Session& session, const OrbitSetKind& kind);

// Whether two slots can share the history chart: both real-time slots, or
// channels of one kind of orbit set.
bool SameChartRange(int a, int b);

// Label spacing of a chart over frameCount records: std::nullopt for automatic
// spacing (40 records or fewer), else frameCount / 50 rounded half to even.
std::optional<int> HistorySpacing(int frameCount);

// Seconds after midnight of the time of day "hh:mm:ss" at characters 12..19
// of a time text, where the readers keep it; std::nullopt when they hold no
// time of day.
std::optional<int> TimeOfDayOf(std::string_view timeText);

}  // namespace vantrel
