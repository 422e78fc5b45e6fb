/*
 * Routes each per-kind operation to the WOD or the HRD member of the store, the decode context,
 * the view state or the chart state, choosing by the kind's id. Views of a stored set hold
 * pointers and spans into the store, so they are only good while that set stays there. Chunk
 * assembly keeps one slot per chunk and a received-bit mask per kind. StoreChunk fills a slot and
 * sets its bit, TakeMissingChunks hands back the unset bits when a set completes and clears the
 * mask, and ResetSetChunks zeroes both.
 */
#include "state/orbit_sets.h"

namespace vantrel {
namespace {

// Any kind whose id is not Wod is treated as HRD by every function below.
bool IsWod(const OrbitSetKind& kind) { return kind.id == OrbitSetId::Wod; }

template <class Set>
OrbitSetView<std::uint16_t> FillViewOf(Set& set) {
  OrbitSetView<std::uint16_t> view;
  view.time = &set.time;
  view.day = &set.day;
  view.missingChunks = &set.missingChunks;
  view.calibrated = &set.calibrated;
  view.channels = static_cast<int>(set.samples.size());
  // Channels past samples.size() stay empty spans; samples() reads its count from channel[0].
  for (std::size_t c = 0; c < set.samples.size(); ++c) view.channel[c] = set.samples[c];
  return view;
}

template <class Set>
OrbitSetView<const double> ReadViewOf(const Set& set, const OrbitSetKind& kind) {
  OrbitSetView<const double> view;
  view.time = &set.time;
  view.day = &set.day;
  view.missingChunks = &set.missingChunks;
  view.channels = static_cast<int>(set.samples.size());
  for (std::size_t c = 0; c < set.samples.size(); ++c)
    view.channel[c] = SampleChannel(set.samples[c], kind.fields[c], set.calibrated);
  return view;
}

}  // namespace

int SetCount(const TelemetryStore& store, const OrbitSetKind& kind) {
  return IsWod(kind) ? store.wodCount() : store.hrdCount();
}

bool CanAppendSet(const TelemetryStore& store, const OrbitSetKind& kind) {
  return IsWod(kind) ? store.CanAppendWodSet() : store.CanAppendHrdSet();
}

// The callers of AppendSet unpack kind.channels x kind.samples values: every
// sample of the set.
static_assert(kWod.channels == kWodChannels && kWod.samples == kWodSamples);
static_assert(kHrd.channels == kHrdChannels && kHrd.samples == kHrdSamples);

OrbitSetView<std::uint16_t> AppendSet(TelemetryStore& store, const OrbitSetKind& kind) {
  return IsWod(kind) ? FillViewOf(store.AppendWodSetForOverwrite()) : FillViewOf(store.AppendHrdSetForOverwrite());
}

OrbitSetView<const double> SetOf(const TelemetryStore& store, const OrbitSetKind& kind, int n) {
  return IsWod(kind) ? ReadViewOf(store.Wod(n), kind) : ReadViewOf(store.Hrd(n), kind);
}

std::span<BitSeq> SetChunks(DecodeContext& context, const OrbitSetKind& kind) {
  if (IsWod(kind)) return context.wodChunks;
  // HRD chunk slots start at hrdChunks[1], so the span's index i is hrdChunks[i + 1]; StoreChunk
  // with index 2 for HRD writes hrdChunks[3].
  return std::span<BitSeq>(context.hrdChunks).subspan(1);
}

std::span<const BitSeq> SetChunks(const DecodeContext& context, const OrbitSetKind& kind) {
  // The const_cast only reuses the mutable overload; the result converts to a span of const slots
  // and nothing is written.
  return SetChunks(const_cast<DecodeContext&>(context), kind);
}

void ResetSetChunks(DecodeContext& context, const OrbitSetKind& kind) {
  // Every slot is refilled with kChunkBits zero bits, so a chunk that never arrives reads as
  // zeros.
  for (BitSeq& chunk : SetChunks(context, kind)) chunk.AssignZeros(kChunkBits);
  context.chunksReceived[KindIndex(kind)] = 0;
}

void StoreChunk(DecodeContext& context, const OrbitSetKind& kind, int index, const BitSeq& bits) {
  SetChunks(context, kind)[static_cast<std::size_t>(index)] = bits;
  // The index must be below 16 to fit the mask; index 3 sets 0x0008. A repeated chunk overwrites
  // its slot, and its bit stays set.
  context.chunksReceived[KindIndex(kind)] |= static_cast<std::uint16_t>(1u << index);
}

void StoreChunk(DecodeContext& context, const OrbitSetKind& kind, int index, std::span<const std::uint8_t> bytes) {
  SetChunks(context, kind)[static_cast<std::size_t>(index)].AssignBytes(bytes);
  context.chunksReceived[KindIndex(kind)] |= static_cast<std::uint16_t>(1u << index);
}

std::uint16_t TakeMissingChunks(DecodeContext& context, const OrbitSetKind& kind) {
  std::uint16_t& received = context.chunksReceived[KindIndex(kind)];
  // With AllChunks 0b0111 and received 0b0101, missing is 0b0010.
  const auto missing = static_cast<std::uint16_t>(AllChunks(kind) & ~received);
  // Only the mask is cleared; the slots keep their bits until they are overwritten or reset.
  received = 0;
  return missing;
}

void ResetAllChunks(DecodeContext& context) {
  for (const OrbitSetKind* kind : kOrbitSetKinds) ResetSetChunks(context, *kind);
}

ScrollBar& OrbitSetSelector(ViewState& view, const OrbitSetKind& kind) {
  return IsWod(kind) ? view.wodSetSelector : view.hrdSetSelector;
}

const ScrollBar& OrbitSetSelector(const ViewState& view, const OrbitSetKind& kind) {
  return IsWod(kind) ? view.wodSetSelector : view.hrdSetSelector;
}

Tracked<std::string>& OrbitSetPositionLabel(ViewState& view, const OrbitSetKind& kind) {
  return IsWod(kind) ? view.wodSetPosition : view.hrdSetPosition;
}

Tracked<std::string>& OrbitSetNoteLabel(ViewState& view, const OrbitSetKind& kind) {
  return IsWod(kind) ? view.wodSetNote : view.hrdSetNote;
}

Tracked<std::string>& OrbitSetTimeLabel(ViewState& view, const OrbitSetKind& kind) {
  return IsWod(kind) ? view.wodSetTime : view.hrdSetTime;
}

Tracked<bool>& OrbitChannelsEnabled(ViewState& view, const OrbitSetKind& kind) {
  return IsWod(kind) ? view.wodChannelsEnabled : view.hrdChannelsEnabled;
}

Tracked<std::string>& GroupCaption(ViewState& view, const OrbitSetKind& kind) {
  return IsWod(kind) ? view.wodChartCaption : view.hrdChartCaption;
}

Chart& GroupChart(ChartState& charts, const OrbitSetKind& kind) {
  return IsWod(kind) ? charts.wodChart : charts.hrdChart;
}

}  // namespace vantrel
