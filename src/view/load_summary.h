#pragma once
// The one-line summary of what a load gave, as vantrel-decode prints it
// after a load, a streamed load and following.
#include <array>
#include <cstdint>
#include <string>

#include "state/orbit_set_kind.h"
#include "state/telemetry_store.h"

namespace vantrel {

// "240 frames, 10 WOD sets, 10 HRD sets": the sets by KindIndex, in the order
// of kOrbitSetKinds; the plural stands for every count.
std::string LoadSummaryText(std::int64_t frames, const std::array<std::int64_t, kOrbitSetKindCount>& sets);
// The same of what the store holds.
std::string LoadSummaryText(const TelemetryStore& store);

}  // namespace vantrel
