#include "decode/payload_assembler.h"

#include <array>
#include <span>

#include <algorithm>
#include "state/errors.h"

namespace vantrel {
namespace {

bool CompleteSet(Session& session, const OrbitSetKind& kind) {
  TelemetryStore& store = session.store;
  if (!CanAppendSet(store, kind)) return false;
  const OrbitSetView<std::uint16_t> set = AppendSet(store, kind);
  *set.time = session.decode.frameTimeText;
  *set.day = session.decode.frameDay;
  *set.missingChunks = TakeMissingChunks(session.decode, kind);
  UnpackSamples(kind, JoinChunks(session.decode, kind), set, true);
  session.events().SetCompleted(kind, SetCount(store, kind), false);
  return true;
}

}  // namespace

const BitSeq& JoinChunks(DecodeContext& context, const OrbitSetKind& kind) {
  BitSeq& joined = context.joinedChunks;
  joined.clear();
  for (const BitSeq& chunk : SetChunks(context, kind)) joined.Append(chunk);
  return joined;
}

void UnpackSamples(const OrbitSetKind& kind, const BitSeq& joined, const OrbitSetView<std::uint16_t>& set,
                   bool calibrated) {
  std::array<std::uint32_t, kMaxOrbitSamples> buffer;
  const std::span<std::uint32_t> raw = std::span(buffer).first(kind.samples);
  for (int c = 0; c < kind.channels; ++c) {
    const SampleField& field = kind.fields[c];
    joined.ReadEvery(field.offset, kind.sampleBits, field.width, raw);  // channel c of every sample
    // Every field is at most 16 bits wide (IsConsistent).
    std::ranges::copy(raw, set.channel[c].begin());
  }
  *set.calibrated = calibrated;
}

std::string_view FitterPrefix(int frameType) { return FrameTypeOf(frameType).messagePrefix; }

bool TryAssemblePayload(Session& session) {
  DecodeContext& context = session.decode;
  const int type = context.frameType;
  if (const OrbitSetKind* kind = KindOfChunkType(type)) {
    const int index = ChunkIndex(*kind, type);
    if (index == 0) ResetSetChunks(context, *kind);
    StoreChunk(context, *kind, index, context.bitBuffer);
    return type != kind->completingType || CompleteSet(session, *kind);
  }
  const std::string_view prefix = FitterPrefix(type);
  if (!prefix.empty() && !context.fitterText.empty()) session.events().MessageAdded(prefix, context.fitterText);
  return true;
}

void AssemblePayload(Session& session) {
  if (!TryAssemblePayload(session))
    throw VantrelError(kErrStoreFull, "Subscript out of range: the store holds no more WOD or HRD sets");
}

void AssemblePayloadKeepingRecords(Session& session) {
  if (!TryAssemblePayload(session)) NoteSetRefused(session);
}

}  // namespace vantrel
