#include "decode/frame_decoder.h"

#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <string>

#include "decode/bit_text.h"
#include "decode/curves.h"
#include "decode/frame_layout.h"
#include "decode/payload_assembler.h"
#include "state/bit_seq.h"
#include "state/errors.h"

namespace vantrel {
namespace {

// The 8-bit curves evaluated once per raw value, so the hot path does no pow().
template <std::size_t N>
std::array<double, N> Tabulate(double (*curve)(double)) {
  std::array<double, N> table{};
  for (std::size_t x = 0; x < N; ++x) table[x] = curve(static_cast<double>(x));
  return table;
}
const auto kPowerTable = Tabulate<256>(PowerFromRaw);
const auto kPaTempTable = Tabulate<256>(PaTempFromRaw);
const auto kAntennaTable = Tabulate<256>(AntennaTempFromRaw);

// High bit of each byte of w set where the byte is a code 20..126, eight bytes
// at once: the low seven bits plus 108 carry into the high bit from 20 on,
// plus 1 only for 127, and bytes from 128 on are out.
constexpr std::uint64_t PrintableMask(std::uint64_t w) {
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  const std::uint64_t low = w & kLow7;
  const std::uint64_t atLeast20 = low + 0x6C6C6C6C6C6C6C6Cull;
  const std::uint64_t is127 = low + 0x0101010101010101ull;
  return atLeast20 & ~is127 & ~w & kHigh;
}
static_assert(PrintableMask(0x13147E7F80FF2041ull) == 0x0080800000008080ull);

// The bytes with codes 20..126, in order, into out; returns their count.
std::size_t CopyPrintable(std::span<const std::uint8_t> bytes, char* out) {
  std::size_t n = 0, i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);  // byte k at bits 8k..8k+7
    std::uint64_t mask = PrintableMask(w);
    if (mask == 0x8080808080808080ull) {
      std::memcpy(out + n, bytes.data() + i, 8);
      n += 8;
      continue;
    }
    // Every byte is stored, and the count moves past the printable ones:
    // no branch that random payload bytes would mispredict.
    for (std::size_t k = 0; k < 8; ++k) {
      out[n] = static_cast<char>(bytes[i + k]);
      n += (mask >> (8 * k + 7)) & 1;
    }
  }
  for (; i < bytes.size(); ++i)
    if (bytes[i] >= 20 && bytes[i] <= 126) out[n++] = static_cast<char>(bytes[i]);
  return n;
}

}  // namespace

void PreparePayload(DecodeContext& context) {
  const std::span<const std::uint8_t> payload = PayloadBytes(context);
  char text[kFrameBytes - kPayloadOffset];
  context.fitterText.assign(text, CopyPrintable(payload, text));
  context.bitBuffer.AssignBytes(payload);
}

void DecodeRealtimeBlock(DecodeContext& context, RealtimeRecord& record) {
  const auto& frame = context.frameBytes;
  context.bitBuffer.AssignBytes(std::span<const std::uint8_t>(frame.data() + kRealtimeOffset, kRealtimeBytes));
  // Field of the block by its first bit (1-based) and width; the fields
  // follow each other without gaps and fill the 440 bits exactly.
  const auto x = [&frame](unsigned firstBit, unsigned width) { return ReadBlockField(frame, firstBit, width); };
  double* v = record.values.data();
  for (unsigned n = 0; n < 8; ++n) v[n] = x(16 * n + 1, 16);           // bits 1..128
  for (unsigned n = 8; n < 12; ++n) v[n] = Signed8(x(8 * n + 65, 8));  // bits 129..160
  for (unsigned n = 12; n < 16; ++n) v[n] = x(8 * n + 65, 8);          // bits 161..192
  v[16] = LuxFromRaw10(x(193, 10));
  v[17] = LuxFromRaw10(x(203, 10));
  v[18] = LuxFromRaw10(x(213, 10));
  v[19] = 158.239 - 0.2073 * x(223, 10);
  v[20] = 159.227 - 0.2083 * x(233, 10);
  v[21] = 158.656 - 0.2076 * x(243, 10);
  v[22] = 159.045 - 0.2087 * x(253, 10);
  v[23] = 4.0 * x(263, 10);
  v[24] = x(273, 10);
  v[25] = 6.0 * x(283, 10);
  v[26] = x(293, 8);
  v[27] = x(301, 8);
  v[28] = 193.672 - 0.857 * x(309, 8);
  v[29] = 0.636 * x(317, 8);
  v[30] = 0.636 * x(325, 8);
  v[31] = 1.272 * x(333, 8);
  v[32] = kPowerTable[x(341, 8)];
  v[33] = kPowerTable[x(349, 8)];
  v[34] = kPaTempTable[x(357, 8)];
  v[35] = 0.5496 * x(365, 8) + 2.5435;
  v[36] = kAntennaTable[x(373, 8)];
  v[37] = kAntennaTable[x(381, 8)];
  for (unsigned n = 38; n < 42; ++n) v[n] = x(351 + n, 1);  // bits 389..392
  v[42] = x(393, 24);
  v[43] = x(417, 6);
  v[44] = x(423, 5);
  for (unsigned n = 45; n < 58; ++n) v[n] = x(383 + n, 1);  // bits 428..440
}

bool DecodeFrame(Session& session, const ProgressStep& progress) {
  DecodeContext& context = session.decode;
  const std::uint8_t header = context.frameBytes[0];
  session.events().FrameRead(context.frameBytes, ClassOfHeader(header), HeaderFrameType(header));
  if (!IsFirstSatelliteHeader(header)) return false;
  context.frameType = HeaderFrameType(header);
  if (IsMessageFrameType(context.frameType)) {
    PreparePayload(context);
  } else {
    // Only a message's payload is read as text: two frames in three carry none.
    context.fitterText.clear();
    context.bitBuffer.AssignBytes(PayloadBytes(context));
  }
  AssemblePayloadKeepingRecords(session);
  RealtimeRecord& record = session.store.AppendRecord();
  session.events().RecordAdded(session.store.frameCount());
  record.time = context.frameTimeText;
  record.day = context.frameDay;
  DecodeRealtimeBlock(context, record);
  // The progress step lets window events run: only with the record complete.
  if (progress) progress();
  return true;
}

}  // namespace vantrel
