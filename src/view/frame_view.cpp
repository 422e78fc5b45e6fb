#include "view/frame_view.h"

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
  std::array<DisplayRule, kRealtimeSlots> rules{};
  rules[kResetCauseSlot] = DisplayRule::ResetCause;
  rules[kPptModeSlot] = DisplayRule::PptMode;
  for (int k : kTwoDecimalSlots) rules[k] = DisplayRule::TwoDecimals;
  for (int k = kFirstFlagSlot; k <= kLastFlagSlot; ++k) rules[k] = DisplayRule::Flag;
  rules[kEclipseModeSlot] = rules[kSafeModeSlot] = DisplayRule::OnOff;
  return rules;
}();

}  // namespace

std::string ChannelDisplayText(int k, double v, bool rawMode, std::string_view sep) {
  if (rawMode || !IsRealtimeSlot(k)) return IntegerText(v);
  switch (kDisplayRules[k]) {
    case DisplayRule::ResetCause:
      return v == 3 ? "Watchdog" : GeneralNumberText(v, sep);
    case DisplayRule::PptMode:
      return v == 1 ? "MPPT" : GeneralNumberText(v, sep);
    case DisplayRule::TwoDecimals:
      return TwoDecimalText(v, sep);
    case DisplayRule::Flag:
      return v != 0 ? "True" : "False";
    case DisplayRule::OnOff:
      return v == 0 ? "OFF" : "ON";
    case DisplayRule::Integer:
      break;
  }
  return IntegerText(v);
}

bool IsValidRecord(const RealtimeRecord& record) {
  return record.values[kValidEpsSlot] == 1 && record.values[kValidPaSlot] == 1;
}

void ShowFrame(Session& session, int n) {
  const RealtimeRecord& record = session.store.Record(n);
  ViewState& view = session.view;
  const std::string sep = session.host.DecimalSeparator();
  for (int k = 0; k < kRealtimeSlots; ++k)
    view.valueBox[k] = ChannelDisplayText(k, record.values[k], session.rawMode, sep);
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

void SelectChannel(Session& session, int index) {
  if (index < 0 || index >= kChannelSlots) return;  // no such button
  ViewState& view = session.view;
  session.selectedChannel = static_cast<std::int16_t>(index);
  const std::string& name = view.channelLabel[index];
  const bool hasUnit = HasUnitLabel(index) && !view.unitLabel[index]->empty();
  view.historyFrame = hasUnit ? name + " (" + view.unitLabel[index].get() + ")" : name;
  for (int i = 0; i < kChannelSlots; ++i)
    if (HasValueBox(i)) view.valueBoxBackground[i] = i == index ? kSelectedYellow : kWhite;
  // Exactly one button is chosen: the one of the slot.
  view.chosenButton = index;
  DrawChannelChart(session, index);
}

void ShowLoadResult(Session& session) {
  SelectChannel(session, kDefaultChannelSlot);
  ShowCurrentFrame(session);
}

}  // namespace vantrel
