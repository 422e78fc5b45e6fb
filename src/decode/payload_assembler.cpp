#include "decode/payload_assembler.h"

#include "decode/curves.h"
#include "state/errors.h"

namespace vantrel {
namespace {

double Calibrated(const SampleField& field, std::uint32_t raw) {
  switch (field.curve) {
    case SampleCurve::MseTemperature:
      return raw == 0 ? 0.0 : -0.024 * raw + field.base;
    case SampleCurve::Lux:
      return LuxFromRaw10(raw);
    case SampleCurve::None:
      break;
  }
  return raw;
}

bool CompleteSet(Session& session, const OrbitSetKind& kind) {
  TelemetryStore& store = session.store;
  if (!CanAppendSet(store, kind)) return false;
  const OrbitSetView<double> set = AppendSet(store, kind);
  *set.time = session.decode.frameTimeText;
  *set.day = session.decode.frameDay;
  UnpackSamples(kind, JoinChunks(session.decode, kind), set, true);
  session.events().SetCompleted(kind, SetCount(store, kind), false);
  return true;
}

}  // namespace

BitSeq JoinChunks(const DecodeContext& context, const OrbitSetKind& kind) {
  BitSeq joined;
  for (const BitSeq& chunk : SetChunks(context, kind)) joined.Append(chunk);
  return joined;
}

void UnpackSamples(const OrbitSetKind& kind, const BitSeq& joined, const OrbitSetView<double>& set, bool calibrated) {
  for (int s = 0; s < kind.samples; ++s) {
    const std::size_t start = static_cast<std::size_t>(s) * kind.sampleBits;
    for (int c = 0; c < kind.channels; ++c) {
      const SampleField& f = kind.fields[c];
      const std::uint32_t raw = joined.Read(start + f.offset, f.width);
      set.channel[c][s] = calibrated ? Calibrated(f, raw) : static_cast<double>(raw);
    }
  }
}

std::string_view FitterPrefix(int frameType) { return FrameTypeOf(frameType).messagePrefix; }

bool TryAssemblePayload(Session& session) {
  DecodeContext& context = session.decode;
  const int type = context.frameType;
  if (const OrbitSetKind* kind = KindOfChunkType(type)) {
    const int index = ChunkIndex(*kind, type);
    if (index == 0) ResetSetChunks(context, *kind);
    SetChunks(context, *kind)[index] = context.bitBuffer;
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
