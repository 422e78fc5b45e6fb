/*
 * Holds a fixed table of channel names and units, indexed by slot, and copies it onto a
 * ViewState's label fields. ChannelName and ChannelUnit read an empty view for a slot outside the
 * table and for an entry without text. CatalogueNamesSlot and CatalogueUnitsSlot limit which slots
 * InitChannelLabels writes, so the labels of other slots are left as they are.
 */
#include "state/channel_catalogue.h"

#include <array>

#include "state/view_state.h"

namespace vantrel {
namespace {

// Views of string literals, so the table needs no allocation and its texts last for the whole
// program.
struct Entry {
  std::string_view name;
  std::string_view unit;
};

// An entry's position is its slot, as the index comments mark, so entries must keep this order and
// count. Removing one would shift every later name onto the wrong slot.
constexpr std::array<Entry, kChannelSlots> kCatalogue = {{
    {"Solar voltage X", "mV"},
    {"Solar voltage Y", "mV"},
    {"Solar voltage Z", "mV"},
    {"Total Solar Curr", "mA"},
    {"Battery Voltage", "mV"},
    {"Total system Curr", "mA"},
    {"Reboot count", ""},
    {"EPS software errors", ""},
    {"Boost conv temp 1", "C"},
    {"Boost conv temp 2", "C"},
    {"Boost con temp 3", "C"},
    {"Battery temp", "C"},
    {"Latch up cnt 5v", ""},
    {"Latch up cnt 3v3", ""},
    {"Reset cause", ""},
    {"PPT mode", ""},
    {"Sun Sensor X+", "lux"},
    {"Sun Sensor Y+", "lux"},
    {"Sun Sensor Z+", "lux"},
    {"Solar panel temp X+", "C"},
    {"Solar panel temp X-", "C"},
    {"Solar panel temp Y+", "C"},
    {"Solar panel temp Y-", "C"},
    {"3v3 bus voltage", "mV"},
    {"3v3 bus Curr", "mA"},
    {"5v0 bus voltage ", "mV"},
    {"Receiver Doppler", ""},
    {"Receiver RSSI", ""},
    {"RF Temperature", "C"},
    {"RX Curr", "mA"},
    {"TX Curr 3.3V bus", "mA"},
    {"TX Curr 5.0V bus", "mA"},
    {"Reverse power", "mW"},
    {"Forward power", "mW"},
    {"PA Board Temp", "C"},
    {"PA Board Curr", "mA"},
    {"Antenna temp 0", "C"},
    {"Antenna temp 1", "C"},
    {"Ant deployment 0", ""},
    {"Ant deployment 1", ""},
    {"Ant deployment 2", ""},
    {"Ant deployment 3", ""},
    {"Sequence number", ""},
    {"DTMF cmd count", ""},
    {"DTMF last cmd", ""},
    {"DTMF cmd success", ""},
    {"valid ASIB", ""},
    {"valid EPS", ""},
    {"valid PA", ""},
    {"valid RF", ""},
    {"valid MSE", ""},
    {"valid ANTS bus-B", ""},
    {"valid ANTS bus-A", ""},
    {"In eclipse mode", ""},
    {"In safe mode", ""},
    {"Hardware ABF ", ""},
    {"Software ABF ", ""},
    {"Deploy next boot", ""},
    {"", ""},
    {"", ""},
    // 60..73: WOD channels 0..13
    {"MSE Temp BC", ""},
    {"MSE Temp SC", ""},
    {"MSE Temp BP", ""},
    {"MSE Temp SP", ""},
    {"Panel Temp +X", ""},
    {"Panel Temp -X", ""},
    {"Panel Temp +Y", ""},
    {"Panel Temp -Y", ""},
    {"Panel Volt 1", ""},
    {"Panel Volt 2", ""},
    {"Panel Volt 3", ""},
    {"Total Solar Curr", ""},
    {"Batt Volt", ""},
    {"Total System Curr", ""},
    // 74..84: no channel
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    // 85..91: HRD channels 0..6
    {"Sun Sensor +X", ""},
    {"Sun Sensor +Y", ""},
    {"Sun Sensor -Y", ""},
    {"Sun Sensor +Z", ""},
    {"Sun Sensor -Z", ""},
    {"Total Solar Curr", ""},
    {"Batt Volt", ""},
    // 92, 93: no channel
    {},
    {},
}};

}  // namespace

std::string_view ChannelName(int slot) {
  // A negative slot, or one at kChannelSlots or above, reads as empty, the same as a slot without
  // a name.
  return slot >= 0 && slot < kChannelSlots ? kCatalogue[slot].name : std::string_view{};
}

std::string_view ChannelUnit(int slot) {
  return slot >= 0 && slot < kChannelSlots ? kCatalogue[slot].unit : std::string_view{};
}

bool CatalogueNamesSlot(int slot) {
  // Three ranges: real-time slots up to kLastNamedRealtimeSlot, then the WOD channel slots, then
  // the HRD channel slots. The slots between them are never written.
  return (slot >= 0 && slot <= kLastNamedRealtimeSlot) || (slot >= kFirstWodSlot && slot <= kLastWodChannelSlot) ||
         (slot >= kFirstHrdSlot && slot <= kLastHrdChannelSlot);
}

// Only real-time slots take units; the WOD and HRD entries carry empty units anyway.
bool CatalogueUnitsSlot(int slot) { return slot >= 0 && slot <= kLastNamedRealtimeSlot; }

void InitChannelLabels(ViewState& view) {
  // Compared before a copy is made: after the first load the labels are
  // those of the catalogue already.
  const auto set = [](Tracked<std::string>& label, std::string_view text) {
    if (label.get() != text) label = std::string(text);
  };
  for (int slot = 0; slot < kChannelSlots; ++slot) {
    if (CatalogueNamesSlot(slot)) set(view.channelLabel[slot], ChannelName(slot));
    // A units slot must also pass HasUnitLabel; otherwise its unitLabel is not touched.
    if (CatalogueUnitsSlot(slot) && HasUnitLabel(slot)) set(view.unitLabel[slot], ChannelUnit(slot));
  }
}

}  // namespace vantrel
