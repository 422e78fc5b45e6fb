#pragma once
// CSV files exported from SatNOGS: per line a 19-character time stamp, a
// separator and the whole 256-byte frame in hexadecimal.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "state/session.h"

namespace vantrel {

// Reads the lines from the last to the first and decodes the frames of the
// first satellite, appended to what the store holds. A line with fewer than
// 256 byte pairs is passed over. Lines passed over and frames read from
// other characters than hexadecimal digits are noted in the quality
// collector. A file that cannot be read shows
// "Open Error" and gives false.
bool LoadSatnogsFile(Session& session, const std::string& path);

// The frame of a line from its hex text, two digits a byte, a last single
// digit as its own pair; false when the line holds fewer than 256 pairs.
bool ReadSatnogsFrame(std::string_view line, std::array<std::uint8_t, kFrameBytes>& frame);
// The same, and whether every character it read was a hexadecimal digit.
bool ReadSatnogsFrame(std::string_view line, std::array<std::uint8_t, kFrameBytes>& frame, bool& allHex);

}  // namespace vantrel
