#include "decode/payload_assembler.h"

#include <array>
#include <span>

#include <algorithm>
#include <cstring>
#include <vector>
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

namespace {

// The most bytes of joined chunks that UnpackWholeSamples reads.
constexpr std::size_t kMaxJoinedBytes = 16 * kChunkBits / 8;

// The samples of a set whose joined chunks hold all of its bits, when a
// sample is a whole number of bytes long (the usual case for both kinds):
// then a field sits at the same bits of the eight bytes from its first byte
// in every sample, and is read with one load, shift and mask, with no check
// of where the bits end (the copy has eight bytes to spare). Returns false,
// reading nothing, for any other set.
bool UnpackWholeSamples(const OrbitSetKind& kind, const BitSeq& joined, const OrbitSetView<std::uint16_t>& set) {
  const std::vector<std::uint8_t>& bytes = joined.bytes();
  const auto sampleBits = static_cast<std::size_t>(kind.sampleBits);
  if (sampleBits % 8 != 0 || joined.size() < static_cast<std::size_t>(kind.samples) * sampleBits ||
      bytes.size() > kMaxJoinedBytes)
    return false;
  std::array<std::uint8_t, kMaxJoinedBytes + 8> padded;
  std::memcpy(padded.data(), bytes.data(), bytes.size());
  std::memset(padded.data() + bytes.size(), 0, 8);
  for (int c = 0; c < kind.channels; ++c) {
    const SampleField& field = kind.fields[c];
    const std::uint8_t* window = padded.data() + field.offset / 8;
    const unsigned right = 64 - field.offset % 8 - field.width;
    const std::uint64_t mask = (std::uint64_t{1} << field.width) - 1;
    std::uint16_t* out = set.channel[c].data();
    for (int s = 0; s < kind.samples; ++s, window += sampleBits / 8)
      out[s] = static_cast<std::uint16_t>((LoadBigEndian64(window) >> right) & mask);
  }
  return true;
}

}  // namespace

void UnpackSamples(const OrbitSetKind& kind, const BitSeq& joined, const OrbitSetView<std::uint16_t>& set,
                   bool calibrated) {
  *set.calibrated = calibrated;
  if (UnpackWholeSamples(kind, joined, set)) return;
  // Chunks of other lengths: a field reaching past the joined bits reads the
  // bits that are there.
  std::array<std::uint32_t, kMaxOrbitSamples> buffer;
  const std::span<std::uint32_t> raw = std::span(buffer).first(kind.samples);
  for (int c = 0; c < kind.channels; ++c) {
    const SampleField& field = kind.fields[c];
    joined.ReadEvery(field.offset, kind.sampleBits, field.width, raw);  // channel c of every sample
    // Every field is at most 16 bits wide (IsConsistent).
    std::ranges::copy(raw, set.channel[c].begin());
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
