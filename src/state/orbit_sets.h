#pragma once
// The parts of a session that exist once per kind of orbit set, found through
// the kind's description: its sets in the store, its chunks under assembly,
// its selector, position label, group chart and caption.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "state/chart_state.h"
#include "state/decode_context.h"
#include "state/orbit_set_kind.h"
#include "state/telemetry_store.h"
#include "state/view_state.h"

namespace vantrel {

// One set of either kind: its time and its samples, channel by channel
// (channel[c][s] is sample s + 1 of channel c, for c below channels).
// Value is const double to read a set, double to fill one.
template <class Value>
struct OrbitSetView {
  std::conditional_t<std::is_const_v<Value>, const std::string, std::string>* time = nullptr;
  std::conditional_t<std::is_const_v<Value>, const std::int32_t, std::int32_t>* day = nullptr;
  // The chunks not received for the set (OrbitSetKind::sampleChunks).
  std::conditional_t<std::is_const_v<Value>, const std::uint16_t, std::uint16_t>* missingChunks = nullptr;
  std::array<std::span<Value>, kMaxOrbitChannels> channel{};
  int channels = 0;
  int samples() const { return static_cast<int>(channel[0].size()); }
};

int SetCount(const TelemetryStore& store, const OrbitSetKind& kind);
bool CanAppendSet(const TelemetryStore& store, const OrbitSetKind& kind);
// Appends a set with an empty time and its samples left unwritten, for a
// caller that writes all of them at once; raises the store-full error when
// the store holds no more.
OrbitSetView<double> AppendSet(TelemetryStore& store, const OrbitSetKind& kind);
// Set n; an empty set for a number above the count.
OrbitSetView<const double> SetOf(const TelemetryStore& store, const OrbitSetKind& kind, int n);

// The chunk slots of a set under assembly, in the order of kind.chunkTypes.
std::span<BitSeq> SetChunks(DecodeContext& context, const OrbitSetKind& kind);
std::span<const BitSeq> SetChunks(const DecodeContext& context, const OrbitSetKind& kind);
// Refills the kind's chunk slots with zero bits, none of them received;
// ResetAllChunks both kinds'.
void ResetSetChunks(DecodeContext& context, const OrbitSetKind& kind);
void ResetAllChunks(DecodeContext& context);
// Stores a received chunk of the kind at its index among kind.chunkTypes.
void StoreChunk(DecodeContext& context, const OrbitSetKind& kind, int index, const BitSeq& bits);
void StoreChunk(DecodeContext& context, const OrbitSetKind& kind, int index, std::span<const std::uint8_t> bytes);
// The chunks not received since the kind's last completed set (or since its
// chunks were refilled), for the set being completed now; from here on none
// counts as received.
std::uint16_t TakeMissingChunks(DecodeContext& context, const OrbitSetKind& kind);

// The kind's controls: the set selector, the labels of the shown set's
// position, note and time, and the group chart with its caption.
ScrollBar& OrbitSetSelector(ViewState& view, const OrbitSetKind& kind);
const ScrollBar& OrbitSetSelector(const ViewState& view, const OrbitSetKind& kind);
Tracked<std::string>& OrbitSetPositionLabel(ViewState& view, const OrbitSetKind& kind);
Tracked<std::string>& OrbitSetNoteLabel(ViewState& view, const OrbitSetKind& kind);
Tracked<std::string>& OrbitSetTimeLabel(ViewState& view, const OrbitSetKind& kind);
// The kind's channel buttons are enabled: a set of the kind is held.
Tracked<bool>& OrbitChannelsEnabled(ViewState& view, const OrbitSetKind& kind);
Tracked<std::string>& GroupCaption(ViewState& view, const OrbitSetKind& kind);
Chart& GroupChart(ChartState& charts, const OrbitSetKind& kind);

}  // namespace vantrel
