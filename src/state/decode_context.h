#pragma once
// The working fields of the frame being decoded, owned by the readers: the
// frame's bytes, its bit buffer and type, its printable text and time, and
// the payload chunks of the WOD and HRD sets under assembly, which carry over
// from frame to frame and from file to file of a batch.
#include <array>
#include <cstdint>
#include <iterator>
#include <string>

#include "state/bit_seq.h"
#include "state/calendar.h"
#include "state/frame_types.h"

namespace vantrel {

inline constexpr int kFrameBytes = 256;
inline constexpr int kPayloadOffset = 56;  // bytes 56..255 are the payload
inline constexpr int kChunkBits = 1600;    // 200 payload bytes
inline constexpr int kWodChunkCount = static_cast<int>(std::size(kWodChunkTypes));
inline constexpr int kHrdChunkCount = static_cast<int>(std::size(kHrdChunkTypes));

struct DecodeContext {
  DecodeContext();

  std::array<std::uint8_t, kFrameBytes> frameBytes{};
  BitSeq bitBuffer;                                  // payload bits, then the real-time block's
  std::int16_t frameType = 0;                        // 6 header bits
  std::string fitterText;                            // printable characters of the payload
  std::string frameTimeText;                         // empty for sources without a time
  std::int32_t frameDay = kNoDay;                    // the date of the frame's line, where it has one
  std::array<BitSeq, kWodChunkCount> wodChunks;      // index = the chunk's place in kWodChunkTypes
  std::array<BitSeq, kHrdChunkCount + 1> hrdChunks;  // index = 1 + the chunk's place in kHrdChunkTypes (0 unused)
  // Per kind (by OrbitSetId): bit i is set while chunk i holds bits received since
  // the kind's last completed set and the last refill of its chunks.
  std::array<std::uint16_t, kOrbitSetKindCount> chunksReceived{};
  // The chunks of the set being completed, joined; kept from set to set, so
  // that its memory is allocated once.
  BitSeq joinedChunks;
};

}  // namespace vantrel
