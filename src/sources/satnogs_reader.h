#pragma once
// CSV files exported from SatNOGS: per line a 19-character time stamp, a
// separator and the whole 256-byte frame in hexadecimal.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "sources/text_file.h"
#include "state/session.h"

namespace vantrel {

// Reads the lines from the last to the first and decodes the frames of the
// first satellite, appended to what the store holds. A line with fewer than
// 256 byte pairs is passed over. Lines passed over and frames read from
// other characters than hexadecimal digits are reported with their reasons.
// A file that cannot be read reports OpenFailed and gives false.
bool LoadSatnogsFile(Session& session, const std::string& path);

// The frames of a SatNOGS export in frameBytes, in the order its load reads
// them, step() run for each: what raw values read.
void ReadSatnogsFrames(Session& session, const std::string& path, const std::function<void()>& step);

// The frame of a line from its hex text, two digits a byte, a last single
// digit as its own pair; false when the line holds fewer than 256 pairs.
bool ReadSatnogsFrame(std::string_view line, std::array<std::uint8_t, kFrameBytes>& frame);
// The same, and whether every character it read was a hexadecimal digit.
bool ReadSatnogsFrame(std::string_view line, std::array<std::uint8_t, kFrameBytes>& frame, bool& allHex);

// The lines of a SatNOGS export oldest first, from the file's last line to
// its first, each with its frame read into frame where it holds one:
// line(number, text, hasFrame, allHex), number counting down from the
// file's line count less one.
template <class Line>
void ReadSatnogsLines(ReverseTextLines& lines, std::array<std::uint8_t, kFrameBytes>& frame, const Line& line) {
  std::size_t number = lines.count();
  std::string_view text;
  while (lines.Previous(text)) {
    bool allHex = true;
    const bool hasFrame = ReadSatnogsFrame(text, frame, allHex);
    line(--number, text, hasFrame, allHex);
  }
}

}  // namespace vantrel
