/*
 * Turns a decoded real-time record into the texts of the frame view, and keeps the history chart's
 * channel selection. ChannelDisplayText picks each slot's display rule from a table built at
 * compile time. ShowFrame writes every value box, the validity lamp and text and the time label
 * from one record of the store; ShowCurrentFrame and ShowLoadResult drive it from the frame
 * selector's position. SelectChannel and ToggleChartChannel edit session.chartChannels and
 * session.selectedChannel, and both finish through ShowChartChannels, which rewrites the caption,
 * highlights, chosen button and chart together.
 */
#include "view/frame_view.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "state/channel_catalogue.h"
#include "state/slots.h"
#include "view/channel_chart.h"
#include "view/number_text.h"

namespace vantrel {

namespace {

enum class DisplayRule : std::uint8_t { Integer, ResetCause, PptMode, TwoDecimals, Flag, OnOff };

// The display rule of each real-time slot, looked up once per value.
constexpr std::array<DisplayRule, kRealtimeSlots> kDisplayRules = [] {
  // Value-initialised, so every slot starts as DisplayRule::Integer until one of the lines below
  // names it.
  std::array<DisplayRule, kRealtimeSlots> rules{};
  rules[kResetCauseSlot] = DisplayRule::ResetCause;
  rules[kPptModeSlot] = DisplayRule::PptMode;
  for (int slot : kTwoDecimalSlots) rules[slot] = DisplayRule::TwoDecimals;
  for (int slot = kFirstFlagSlot; slot <= kLastFlagSlot; ++slot) rules[slot] = DisplayRule::Flag;
  rules[kEclipseModeSlot] = rules[kSafeModeSlot] = DisplayRule::OnOff;
  return rules;
}();

}  // namespace

std::string ChannelDisplayText(int slot, double v, bool rawMode, std::string_view sep) {
  // Raw mode and slots outside the real-time range take integer text before the table is read, so
  // kDisplayRules is indexed only for slots IsRealtimeSlot accepts.
  if (rawMode || !IsRealtimeSlot(slot)) return IntegerText(v);
  switch (kDisplayRules[slot]) {
    case DisplayRule::ResetCause:
      // Only the value 3 gets a name; any other value shows in general form, e.g. 2 gives "2" and
      // 2.5 with separator "," gives "2,5".
      return v == 3 ? "Watchdog" : GeneralNumberText(v, sep);
    case DisplayRule::PptMode:
      return v == 1 ? "MPPT" : GeneralNumberText(v, sep);
    case DisplayRule::TwoDecimals:
      return TwoDecimalText(v, sep);
    case DisplayRule::Flag:
      // Any nonzero value counts as set, so 0.5 shows "True"; OnOff below likewise shows "ON" for
      // every value but 0.
      return v != 0 ? "True" : "False";
    case DisplayRule::OnOff:
      return v == 0 ? "OFF" : "ON";
    case DisplayRule::Integer:
      break;
  }
  return IntegerText(v);
}

bool IsValidRecord(const RealtimeRecord& record) {
  // The comparison is exact: a flag of 2 or 1.0000001 makes the record invalid.
  return record.values[kValidEpsSlot] == 1 && record.values[kValidPaSlot] == 1;
}

bool ValidOnlyApplies(const Session& session) { return session.view.validOnly && !session.rawMode; }

void ShowFrame(Session& session, int n) {
  ViewState& view = session.view;
  // Frame numbers count from 1, so 0, negatives and numbers past frameCount clear the view; with
  // an empty store every number does.
  if (n < 1 || n > session.store.frameCount()) {
    // No such record: nothing to show, rather than the zeros of an empty one.
    for (int slot = 0; slot < kRealtimeSlots; ++slot) view.valueBox[slot] = std::string();
    view.validityLamp = kLampSilver;
    view.validityText = std::string();
    view.timeLabel = std::string();
    return;
  }
  const RealtimeRecord& record = session.store.Record(n);
  const std::string sep = session.host.DecimalSeparator();
  for (int slot = 0; slot < kRealtimeSlots; ++slot)
    view.valueBox[slot] = ChannelDisplayText(slot, record.values[slot], session.rawMode, sep);
  if (session.rawMode) {
    // Raw records hold other fields in the validity slots.
    view.validityLamp = kLampSilver;
    view.validityText = std::string(kRawValuesText);
  } else {
    const bool valid = IsValidRecord(record);
    view.validityLamp = valid ? kLampGreen : kLampRed;
    view.validityText = valid ? "telemetry valid" : "telemetry invalid";
  }
  view.timeLabel = record.time;
}

void ShowCurrentFrame(Session& session) {
  session.view.frameCounter = FrameCounterText(session.view, session.store.frameCount());
  ShowFrame(session, session.view.frameSelector.value());
}

// A tenth of the count, rounded to nearest: 245 frames give (245 + 5) / 10 = 25, 14 give 1, 15
// give 2, and 0 to 4 give 0, which is raised to 1.
int FramePageStep(int frameCount) { return std::max(1, (frameCount + 5) / 10); }

namespace {

// Caption, highlights, chosen button and chart of the chart's channels.
void ShowChartChannels(Session& session) {
  ViewState& view = session.view;
  const std::vector<int>& slots = session.chartChannels;
  const int chosenSlot = session.selectedChannel;
  const std::string& name = view.channelLabel[chosenSlot];
  const bool hasUnit = HasUnitLabel(chosenSlot) && !view.unitLabel[chosenSlot]->empty();
  std::string caption = hasUnit ? name + " (" + view.unitLabel[chosenSlot].get() + ")" : name;
  // Several channels: their names; the legend gives the units.
  if (slots.size() > 1) {
    caption.clear();
    for (const int slot : slots) caption += (caption.empty() ? "" : ", ") + view.channelLabel[slot].get();
  }
  view.historyChartCaption = caption;
  // Every charted slot with a value box turns yellow and every other boxed slot turns white; slots
  // without a box are left alone.
  for (int slot = 0; slot < kChannelSlots; ++slot)
    if (HasValueBox(slot))
      view.valueBoxBackground[slot] = std::ranges::find(slots, slot) != slots.end() ? kSelectedYellow : kWhite;
  // Exactly one button is chosen: the one of the selected slot.
  view.chosenButton = chosenSlot;
  DrawChannelChart(session, chosenSlot);
}

}  // namespace

void SelectChannel(Session& session, int slot) {
  if (slot < 0 || slot >= kChannelSlots) return;  // no such button
  session.selectedChannel = static_cast<std::int16_t>(slot);
  session.chartChannels = {slot};
  ShowChartChannels(session);
}

void ToggleChartChannel(Session& session, int slot) {
  if (slot < 0 || slot >= kChannelSlots) return;
  std::vector<int>& slots = session.chartChannels;
  // Only the front is compared: this function adds a slot only after it passes SameChartRange
  // against the front, and SelectChannel starts the list with a single slot.
  if (slots.empty() || !SameChartRange(slots.front(), slot)) return SelectChannel(session, slot);
  const auto at = std::ranges::find(slots, slot);
  if (at != slots.end()) {
    if (slots.size() == 1) return;  // the chart keeps one channel
    slots.erase(at);
    // When the selected slot is taken out, the first remaining one becomes selected: from {5, 7,
    // 9}, taking out 5 selects 7.
    if (session.selectedChannel == slot) session.selectedChannel = static_cast<std::int16_t>(slots.front());
  } else if (slots.size() >= static_cast<std::size_t>(kMaxChartChannels)) {
    session.view.statusLine = std::string(kChartFullText);
    return;
  } else {
    slots.push_back(slot);
  }
  ShowChartChannels(session);
}

void ShowLoadResult(Session& session) {
  // A load without frames leaves no frame of an earlier load to page to.
  session.view.frameSelector.SetMax(session.store.frameCount());
  SelectChannel(session, kDefaultChannelSlot);
  ShowCurrentFrame(session);
}

std::string NoSuchFrameText(int number, int frameCount) {
  const std::string text = "there is no frame " + std::to_string(number);
  if (frameCount == 0) return text + "; the loaded files hold no frames";
  if (frameCount == 1) return text + "; the loaded files hold 1 frame, frame 1";
  return text + "; the loaded files hold " + std::to_string(frameCount) + " frames, numbered 1 to " +
         std::to_string(frameCount);
}

}  // namespace vantrel
