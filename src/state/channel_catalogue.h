#pragma once
// Names and units of the 94 channel slots. Slots 0..59 are real-time values,
// 60..73 the WOD channels, 85..91 the HRD channels.
#include <string_view>

#include "state/slots.h"

namespace vantrel {

// Empty for slots without a name (58, 59, 74..84, 92, 93) or unit.
std::string_view ChannelName(int slot);
std::string_view ChannelUnit(int slot);
// Whether InitChannelLabels writes the name / unit label of a slot.
bool CatalogueNamesSlot(int slot);
bool CatalogueUnitsSlot(int slot);

struct ViewState;
// Puts the catalogue's names and units on channelLabel and unitLabel.
void InitChannelLabels(ViewState& view);

}  // namespace vantrel
