#include "decode/payload_assembler.h"

#include <array>
#include <span>

#include "decode/curves.h"
#include "state/errors.h"

namespace vantrel {
namespace {

// The values of one channel from its raw integers, by the field's curve.
// The field is a copy: as far as the compiler knows, a store into values
// could change a field of the description.
void Calibrate(const SampleField field, std::span<const std::uint32_t> raw, std::span<double> values) {
  switch (field.curve) {
    case SampleCurve::MseTemperature:
      for (std::size_t s = 0; s < raw.size(); ++s) values[s] = raw[s] == 0 ? 0.0 : -0.024 * raw[s] + field.base;
      return;
    case SampleCurve::Lux:
      for (std::size_t s = 0; s < raw.size(); ++s) values[s] = LuxFromRaw10(raw[s]);
      return;
    case SampleCurve::None:
      break;
  }
  for (std::size_t s = 0; s < raw.size(); ++s) values[s] = raw[s];
}

bool CompleteSet(Session& session, const OrbitSetKind& kind) {
  TelemetryStore& store = session.store;
  if (!CanAppendSet(store, kind)) return false;
  const OrbitSetView<double> set = AppendSet(store, kind);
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

void UnpackSamples(const OrbitSetKind& kind, const BitSeq& joined, const OrbitSetView<double>& set, bool calibrated) {
  std::array<std::uint32_t, kMaxOrbitSamples> buffer;
  const std::span<std::uint32_t> raw = std::span(buffer).first(kind.samples);
  for (int c = 0; c < kind.channels; ++c) {
    SampleField field = kind.fields[c];
    joined.ReadEvery(field.offset, kind.sampleBits, field.width, raw);  // channel c of every sample
    if (!calibrated) field.curve = SampleCurve::None;
    Calibrate(field, raw, set.channel[c]);
  }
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
