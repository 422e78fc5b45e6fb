#pragma once
// The channel slots that carry a meaning of their own, named once. A slot is
// one row of the window: 0..59 the values of a real-time record, then the
// WOD range 60..84 (channels 60..73) and the HRD range 85..93 (channels 85..91).
#include <optional>
#include <string_view>
#include <vector>

namespace vantrel {

inline constexpr int kChannelSlots = 94;
inline constexpr int kRealtimeSlots = 60;  // slots 0..59
inline constexpr int kLastRealtimeSlot = kRealtimeSlots - 1;
inline constexpr int kLastNamedRealtimeSlot = 57;  // 58 and 59 have no name
inline constexpr int kFirstWodSlot = 60;
inline constexpr int kLastWodChannelSlot = 73;
inline constexpr int kLastWodSlot = 84;  // 74..84 belong to the WOD range without a channel
inline constexpr int kFirstHrdSlot = 85;
inline constexpr int kLastHrdChannelSlot = 91;
inline constexpr int kLastHrdSlot = 93;  // 92 and 93 belong to the HRD range without a channel

constexpr bool IsRealtimeSlot(int slot) { return slot >= 0 && slot < kRealtimeSlots; }
constexpr bool IsWodSlot(int slot) { return slot >= kFirstWodSlot && slot <= kLastWodSlot; }
constexpr bool IsHrdSlot(int slot) { return slot >= kFirstHrdSlot && slot <= kLastHrdSlot; }
// A slot that names a channel: 0..57, 60..73 and 85..91. The others are rows
// of the window without a value of their own.
constexpr bool IsChannelSlot(int slot) {
  return (slot >= 0 && slot <= kLastNamedRealtimeSlot) || (slot >= kFirstWodSlot && slot <= kLastWodChannelSlot) ||
         (slot >= kFirstHrdSlot && slot <= kLastHrdChannelSlot);
}
// The channel slots as a command line's help writes them.
inline constexpr std::string_view kChannelSlotRanges = "0..57, 60..73, 85..91";

// "5,7,12": the slots of a command line's list, in its order; empty when any
// is not a number of 0..93.
std::optional<std::vector<int>> ParseSlotList(std::string_view text);

// The channel chosen at the end of every load: "Total system Curr".
inline constexpr int kDefaultChannelSlot = 5;

// The satellite's counters that number its frames: the sequence number
// steps by one a frame and starts again when the reboot count rises.
inline constexpr int kRebootCountSlot = 6;
inline constexpr int kSequenceNumberSlot = 42;

// A record is valid when both of these flags are 1: "valid EPS", "valid PA".
inline constexpr int kValidEpsSlot = 47;
inline constexpr int kValidPaSlot = 48;

// Slots with a display rule of their own; all others show whole numbers.
inline constexpr int kResetCauseSlot = 14;  // 3 is "Watchdog"
inline constexpr int kPptModeSlot = 15;     // 1 is "MPPT"
inline constexpr int kFirstFlagSlot = 46;   // 46..54: "True" / "False"
inline constexpr int kLastFlagSlot = 54;
inline constexpr int kEclipseModeSlot = 55;  // 55, 56: "ON" / "OFF"
inline constexpr int kSafeModeSlot = 56;
// Shown with two decimals: sun sensors and panel temperatures, and the
// RF, power and antenna temperatures and powers.
inline constexpr int kTwoDecimalSlots[] = {16, 17, 18, 19, 20, 21, 22, 28, 32, 33, 34, 35, 36, 37};

// The WOD channel "Total Solar Curr": its selector stands among the WOD
// tab's totals, its value box and unit label off the window.
inline constexpr int kWodSolarCurrentSlot = 71;
// The WOD tab's unit labels: of its first MSE temperature and first panel temperature.
inline constexpr int kWodMseUnitSlot = 60;
inline constexpr int kWodPanelUnitSlot = 64;
// A slot of the WOD range without a channel: its name label, always empty,
// stands at the foot of the WOD tab's selectors, its selector off the window.
inline constexpr int kWodFootLabelSlot = 80;
static_assert(IsWodSlot(kWodFootLabelSlot) && kWodFootLabelSlot > kLastWodChannelSlot);

}  // namespace vantrel
