#pragma once
// The frame view: display texts of channel values, the validity rule, the
// shown record, and the channel selection.
#include <string>
#include <string_view>

#include "state/session.h"

namespace vantrel {

// Text of value v of real-time slot 0..59 in its value box.
std::string ChannelDisplayText(int slot, double v, bool rawMode, std::string_view decimalSeparator = ".");
// Values 47 ("valid EPS") and 48 ("valid PA") both exactly 1.
bool IsValidRecord(const RealtimeRecord& record);
// Whether "Show only valid data" leaves invalid records out: its check mark
// is set and the records have validity flags (raw records hold other fields
// in those slots, and the menu entry is greyed while they are shown).
bool ValidOnlyApplies(const Session& session);
// Value boxes, lamp, validity text and time label from record n; in raw mode
// the lamp is silver and the text says raw values. For a number the store
// holds no record of (an empty store), the boxes, the validity text and the
// time label are empty and the lamp is silver.
void ShowFrame(Session& session, int n);
// Frame counter text, then ShowFrame at the position of frameSelector.
void ShowCurrentFrame(Session& session);
// The frame selector's page (Page Up/Down, a click beside its handle): a
// tenth of the records, at least one.
int FramePageStep(int frameCount);
// Makes slot the chosen channel, alone on the chart: chart caption,
// highlight, chart.
void SelectChannel(Session& session, int slot);
// Adds slot to the channels of the history chart, or takes it out (the
// last one stays). A slot of another range (real-time, or one kind of orbit
// set) starts a new chart with it alone; a ninth channel is refused with
// kChartFullText in the status line.
void ToggleChartChannel(Session& session, int slot);
inline constexpr std::string_view kChartFullText =
    "the chart shows 8 channels, the most it can; Ctrl+click one of them to take it out";
// "there is no frame N; the loaded files hold M frames, numbered 1 to M"
// ("hold no frames", "hold 1 frame, frame 1")
std::string NoSuchFrameText(int number, int frameCount);
// The end of every load: the frame selector's maximum at the frame count,
// channel 5 chosen, current frame shown.
void ShowLoadResult(Session& session);

}  // namespace vantrel
