#include "decode/payload_assembler.h"

#include <array>
#include <cstring>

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

const BitSeq& JoinChunks(const DecodeContext& context, const OrbitSetKind& kind) {
  thread_local BitSeq joined;  // keeps its memory from set to set
  joined.clear();
  for (const BitSeq& chunk : SetChunks(context, kind)) joined.Append(chunk);
  return joined;
}

void UnpackSamples(const OrbitSetKind& kind, const BitSeq& joined, const OrbitSetView<double>& set, bool calibrated) {
  // The joined bits copied with eight zero bytes after them: every field is
  // then read from an eight-byte window without a check of where it lies (a
  // set has hundreds of fields, read on every completion).
  std::array<std::uint8_t, kWodChunkCount * kChunkBits / 8 + 8> padded;
  const std::vector<std::uint8_t>& bytes = joined.bytes();
  const bool whole =
      joined.size() >= static_cast<std::size_t>(kind.samples) * kind.sampleBits && bytes.size() + 8 <= padded.size();
  if (whole) {
    std::memcpy(padded.data(), bytes.data(), bytes.size());
    std::memset(padded.data() + bytes.size(), 0, 8);
  }
  for (int c = 0; c < kind.channels; ++c) {
    const SampleField& f = kind.fields[c];
    const bool windowed = whole && f.width > 0 && f.width <= 32;
    double* const out = set.channel[c].data();
    for (int s = 0; s < kind.samples; ++s) {
      const std::size_t pos = static_cast<std::size_t>(s) * kind.sampleBits + f.offset;
      const std::uint32_t raw =
          windowed
              ? static_cast<std::uint32_t>((LoadBigEndian64(padded.data() + pos / 8) << (pos % 8)) >> (64 - f.width))
              : joined.Read(pos, f.width);
      out[s] = calibrated ? Calibrated(f, raw) : static_cast<double>(raw);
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
