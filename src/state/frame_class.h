#pragma once
// What a reader met in a frame or line: whose frame it is, and why a line,
// frame or bytes were passed over or read in part.
#include <cstdint>

namespace vantrel {

// Whose frame it is, by the two satellite bits of its header.
enum class FrameClass : std::uint8_t { FirstSatellite, SecondSatellite, OtherHeader };

// Why a reader passed over a line, a frame or bytes, or read a line in part.
enum class SkipReason : std::uint8_t {
  // Passed over: nothing of them is in the store.
  HeaderLine,            // a decoder log's first line
  StatusLine,            // a log line whose satellite field says STATUS
  EmptyLine,             // a line of blanks only
  OtherLine,             // a log line of another satellite, or of no frame
  ShortLine,             // a SatNOGS line too short for a frame
  SecondSatelliteFrame,  // a frame of the second satellite (decoded only as raw values)
  OtherHeaderFrame,      // a frame with neither satellite's header
  TrailingBytes,         // the end of a binary file shorter than a frame, counted in bytes
  StoreFull,             // a frame whose record the full store refused
  // Read in part: the record is stored, some of its values or its payload are not.
  LineWithoutPayload,  // a log line that ends before its payload field
  BadNumber,           // a log value field that is neither a number nor one of the log's words
  BadHex,              // characters other than hexadecimal digits in a frame's or payload's text
};
inline constexpr int kSkipReasonCount = static_cast<int>(SkipReason::BadHex) + 1;  // BadHex is the last
constexpr bool IsReadInPart(SkipReason reason) { return reason >= SkipReason::LineWithoutPayload; }

}  // namespace vantrel
