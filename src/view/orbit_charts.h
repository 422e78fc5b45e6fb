#pragma once
// The orbit-data charts: one group of channels of the kind's shown set on the
// kind's group chart (wodChart or hrdChart), captioned by the group; and what
// the kind's tab says of the shown set besides its position.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "state/orbit_set_kind.h"
#include "state/session.h"

namespace vantrel {

// The value axis of a group chart whose values are the fields' integers.
inline constexpr std::string_view kRawCountsAxis = "raw counts";

// Whether slot's values are the integers of their fields: an orbit-set
// channel without a calibration curve, or any channel of raw sets.
bool HoldsRawCounts(const Session& session, int slot);

// Draws group of kind (one of kind.groups) from the set chosen by the kind's
// selector, and writes its caption.
void DrawGroupChart(Session& session, const OrbitSetKind& kind, const OrbitChartGroup& group);

// kNoValue for every sample of a set's channel values (sample s at s - 1)
// that reads bits of a chunk in missing: it holds no received data.
void BlankMissingSamples(const OrbitSetKind& kind, std::uint16_t missing, std::span<double> values);

// Numbers in ascending order as a list, runs of three or more as a range:
// {1, 2, 3, 4, 9, 11} gives "1 to 4, 9, 11".
std::string NumberListText(const std::vector<int>& numbers);

// "chunk type 9 missing", "chunk types 12, 16 missing": the chunk types in
// missing; empty when missing is 0.
std::string MissingChunksText(const OrbitSetKind& kind, std::uint16_t missing);
// "incomplete: " and that text; empty for a complete set.
std::string IncompleteSetNote(const OrbitSetKind& kind, std::uint16_t missing);

// The note and the time text of the set the kind's selector shows, on the
// kind's tab; both empty for a position that holds no set. The kind's
// channel buttons are enabled while a set of the kind is held.
void ShowSetNoteAndTime(Session& session, const OrbitSetKind& kind);

}  // namespace vantrel
