/*
 * Fills a real-time record by walking a fixed table of bit fields and reads each field from the
 * frame bytes as an unsigned integer of its width. Fields marked S8 or S16 get a sign conversion,
 * and slot 57 is derived afterwards from three of the fields. AssembleRawPayload acts on a frame
 * by its type. A chunk type stores its payload, and a completing type first turns the chunks
 * gathered so far into a new set in the store. A fitter type becomes a hex message event. The
 * capacity check for every kind runs before anything changes.
 */
#include "decode/raw_decoder.h"

#include <array>
#include <cmath>
#include <span>

#include "decode/bit_text.h"
#include "decode/frame_layout.h"
#include "decode/payload_assembler.h"

namespace vantrel {
namespace {

// U keeps the integer as read; S8 and S16 pass it through Signed8 or Signed16 before it is stored.
enum class RawRule { U, S8, S16 };

// One table entry: the record slot that receives the value of width bits read from firstBit on.
struct RawField {
  std::int8_t slot;
  std::uint16_t firstBit;  // 1-based position in the 440-bit block
  std::uint8_t width;
  RawRule rule;
};

// The 59 entries cover every slot from 0 to 59 except 57, which DecodeRawRealtimeBlock derives;
// the array size must match the number of add calls.
constexpr std::array<RawField, 59> kRawFields = [] {
  std::array<RawField, 59> f{};
  int i = 0;
  auto add = [&](int slot, int bit, int width, RawRule rule = RawRule::U) {
    f[i++] = RawField{static_cast<std::int8_t>(slot), static_cast<std::uint16_t>(bit), static_cast<std::uint8_t>(width),
                      rule};
  };
  add(0, 1, 1);
  // Slots 1..12 are 10-bit fields at bits 2, 12, ..., 112; slot 12 ends at bit 121, just before
  // slot 13 at 122.
  for (int n = 1; n <= 12; ++n) add(n, 10 * n - 8, 10);
  add(13, 122, 8, RawRule::S8);
  add(14, 130, 1);
  add(15, 131, 8);
  add(16, 139, 8);
  add(17, 147, 8);
  add(18, 155, 1);
  add(19, 156, 8);
  add(20, 164, 8);
  add(21, 172, 8);
  add(22, 180, 1);
  add(23, 181, 8);
  add(24, 189, 8);
  add(25, 197, 8);
  add(26, 205, 1);
  add(27, 206, 8);
  add(28, 214, 12);
  // Slots 29..39 are 8-bit fields at 8n-6: slot 29 at 226 right after slot 28's 12 bits, slot 39
  // at 306 ending at 313, before slot 40 at 314.
  for (int n = 29; n <= 39; ++n) add(n, 8 * n - 6, 8);
  add(40, 314, 3);
  // Table order follows bit order, not slot order: slots 55, 56, 58 and 59 sit between 41 and 42.
  add(41, 317, 12, RawRule::S16);
  add(55, 329, 12, RawRule::S16);
  add(56, 341, 12, RawRule::S16);
  add(58, 353, 1);
  add(59, 354, 1);
  add(42, 355, 3);
  add(43, 358, 1);
  add(44, 359, 2);
  add(45, 361, 1);
  add(46, 362, 1);
  add(47, 363, 3);
  add(48, 366, 3);
  add(49, 369, 8);
  add(50, 377, 8);
  // bits 385..404 are not read
  add(51, 405, 24);
  add(52, 429, 6);
  add(53, 435, 5);
  // Slot 54 is the single last bit of the 440-bit block.
  add(54, 440, 1);
  return f;
}();

}  // namespace

void DecodeRawRealtimeBlock(const DecodeContext& context, RealtimeRecord& record) {
  for (const RawField& f : kRawFields) {
    const std::uint32_t x = ReadBlockField(context.frameBytes, f.firstBit, f.width);
    double value = x;
    if (f.rule == RawRule::S8) value = Signed8(x);
    if (f.rule == RawRule::S16) value = Signed16(x);
    record.values[f.slot] = value;
  }
  // Slot 57 is the length of the vector in slots 41, 55 and 56, after their sign conversion; for
  // 3, 4 and 12 it is 13.
  const double a = record.values[41], b = record.values[55], c = record.values[56];
  record.values[57] = std::sqrt(a * a + b * b + c * c);
}

bool AssembleRawPayload(Session& session) {
  TelemetryStore& store = session.store;
  DecodeContext& context = session.decode;
  const int type = context.frameType;
  // All kinds are checked, not only the kind of this type, so a refusal returns before the store
  // or the chunks change.
  for (const OrbitSetKind* kind : kOrbitSetKinds)
    if (type == kind->rawCompletingType && !CanAppendSet(store, *kind)) return false;
  if (const OrbitSetKind* kind = KindOfChunkType(type)) {
    // The completing type closes the set from the chunks stored before it; its own chunk is stored
    // afterwards as the first of the next cycle.
    if (type == kind->rawCompletingType) {
      // The set of the chunks gathered so far, without a time.
      const OrbitSetView<std::uint16_t> set = AppendSet(store, *kind);
      *set.missingChunks = TakeMissingChunks(context, *kind);
      UnpackSamples(*kind, JoinChunks(context, *kind), set, false);
      // The reset must come before StoreChunk below, or the chunk that starts the next set would
      // be erased.
      ResetSetChunks(context, *kind);
      // SetCount is read after AppendSet, so the count includes the set just completed.
      session.events().SetCompleted(*kind, SetCount(store, *kind), true);
    }
    StoreChunk(context, *kind, ChunkIndex(*kind, type), PayloadBytes(context));
    return true;
  }
  // Types that are neither chunks nor fitter messages change nothing and still return true.
  if (const std::string_view prefix = FitterPrefix(type); !prefix.empty()) {
    std::string hex;
    // Two hex characters for each payload byte.
    hex.reserve(2 * (kFrameBytes - kPayloadOffset));
    for (std::uint8_t byte : PayloadBytes(context)) hex += ByteToHex(byte);
    session.events().MessageAdded(prefix, hex);
  }
  return true;
}

}  // namespace vantrel
