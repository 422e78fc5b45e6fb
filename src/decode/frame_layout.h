#pragma once
// Where the parts of a 256-byte frame lie, and reading a field of the
// real-time block.
#include <array>
#include <cstdint>
#include <span>

#include "state/bit_seq.h"
#include "state/decode_context.h"

namespace vantrel {

inline constexpr int kRealtimeOffset = 1;  // bytes 1..55 hold the 440-bit real-time block
inline constexpr int kRealtimeBytes = 55;

// Field of the real-time block by its first bit (1-based, most significant
// bit of byte 1 first) and width (up to 32 bits), read straight from the
// frame: eight bytes from the field's first byte, big-endian, shifted into
// place. The frame extends well past the block, so the eight bytes are there.
inline std::uint32_t ReadBlockField(const std::array<std::uint8_t, kFrameBytes>& frame, unsigned firstBit,
                                    unsigned width) {
  const unsigned bit = firstBit - 1;
  const std::uint64_t window = LoadBigEndian64(frame.data() + kRealtimeOffset + bit / 8);
  return static_cast<std::uint32_t>((window << (bit % 8)) >> (64 - width));
}

// Bytes 56..255 of the frame.
inline std::span<const std::uint8_t> PayloadBytes(const DecodeContext& context) {
  return {context.frameBytes.data() + kPayloadOffset, kFrameBytes - kPayloadOffset};
}

}  // namespace vantrel
