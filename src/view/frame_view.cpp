#include "view/frame_view.h"

#include "state/channel_catalogue.h"
#include "view/channel_chart.h"
#include "view/number_text.h"

namespace vantrel {

std::string ChannelDisplayText(int k, double v, bool rawMode, std::string_view sep) {
  if (rawMode) return IntegerText(v);
  switch (k) {
    case 14: return v == 3 ? "Watchdog" : GeneralNumberText(v, sep);
    case 15: return v == 1 ? "MPPT" : GeneralNumberText(v, sep);
    case 16: case 17: case 18: case 19: case 20: case 21: case 22:
    case 28: case 32: case 33: case 34: case 35: case 36: case 37:
      return TwoDecimalText(v, sep);
    case 46: case 47: case 48: case 49: case 50: case 51: case 52: case 53: case 54:
      return v != 0 ? "True" : "False";
    case 55: case 56:
      return v == 0 ? "OFF" : "ON";
    default:
      return IntegerText(v);
  }
}

bool IsValidRecord(const RealtimeRecord& record) { return record.values[47] == 1 && record.values[48] == 1; }

void ShowFrame(Session& session, int n) {
  const RealtimeRecord& record = session.store.Record(n);
  ViewState& view = session.view;
  const std::string sep = session.host.DecimalSeparator();
  for (int k = 0; k < kRealtimeSlots; ++k)
    view.valueBox[k] = ChannelDisplayText(k, record.values[k], session.rawMode, sep);
  const bool valid = IsValidRecord(record);
  view.validityLamp = valid ? kLampGreen : kLampRed;
  view.validityText = valid ? "telemetry valid" : "telemetry invalid";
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
  SelectChannel(session, 5);
  ShowCurrentFrame(session);
}

}  // namespace vantrel
