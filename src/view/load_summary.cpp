/*
 * Builds the one-line count summary of frames and orbit sets; the store overload gathers each
 * kind's SetCount into an array indexed by KindIndex and passes it to the array overload.
 */
#include "view/load_summary.h"

#include "state/orbit_sets.h"

namespace vantrel {

std::string LoadSummaryText(std::int64_t frames, const std::array<std::int64_t, kOrbitSetKindCount>& sets) {
  std::string text = std::to_string(frames) + " frames";
  for (const OrbitSetKind* kind : kOrbitSetKinds)
    text += ", " + std::to_string(sets[KindIndex(*kind)]) + " " + std::string(kind->name) + " sets";
  return text;
}

std::string LoadSummaryText(const TelemetryStore& store) {
  std::array<std::int64_t, kOrbitSetKindCount> sets{};
  for (const OrbitSetKind* kind : kOrbitSetKinds) sets[KindIndex(*kind)] = SetCount(store, *kind);
  return LoadSummaryText(store.frameCount(), sets);
}

}  // namespace vantrel
