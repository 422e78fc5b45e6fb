#pragma once
// Decoding of one first-satellite frame: header, payload preparation, payload
// assembly, a new record and its 58 calibrated real-time values.
#include <functional>

#include "state/session.h"

namespace vantrel {

// The reader's progress step, run once the frame's record is complete.
using ProgressStep = std::function<void()>;

// Frame header: bits 7..6 name the satellite, bits 5..0 the frame type.
constexpr bool IsFirstSatelliteHeader(std::uint8_t header) { return (header >> 6) == 0b10; }
constexpr bool IsSecondSatelliteHeader(std::uint8_t header) { return (header >> 6) == 0b01; }
constexpr std::int16_t HeaderFrameType(std::uint8_t header) { return static_cast<std::int16_t>(header & 0x3F); }
// The class of a frame by the satellite bits of its header.
constexpr FrameClass ClassOfHeader(std::uint8_t header) {
  return IsFirstSatelliteHeader(header)    ? FrameClass::FirstSatellite
         : IsSecondSatelliteHeader(header) ? FrameClass::SecondSatellite
                                           : FrameClass::OtherHeader;
}

// fitterText and bitBuffer from payload bytes 56..255.
void PreparePayload(DecodeContext& context);
// bitBuffer := the 440 real-time bits; values 0..57 of the record by the table.
void DecodeRealtimeBlock(DecodeContext& context, RealtimeRecord& record);
// Decodes frameBytes, reporting every frame (FrameRead) and its record. Frames
// that are not of the first satellite change nothing else. The payload of a
// message frame is prepared whole; that of any other type only as bits, with
// fitterText left empty. A set refused by the full store skips only the
// payload assembly; a record refused by the full store raises the store-full
// error. Returns whether a record was added.
bool DecodeFrame(Session& session, const ProgressStep& progress);

}  // namespace vantrel
