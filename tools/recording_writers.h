#pragma once
// Writes a simulated pass as the three recording formats: binary frames,
// SatNOGS CSV and decoder log. Each writer writes a temporary file beside
// the target and renames it when complete, so a failure leaves no half
// written file; it raises std::runtime_error with a readable message.
#include <array>
#include <filesystem>
#include <string>

#include "pass_simulator.h"

namespace vantrel::gen {

inline constexpr int kLogFieldCount = 82;
inline constexpr const char* kLogSatelliteName = "VANtrel-1";

// Each writer leaves out the frames lost on the way, writes a frame received
// twice twice in a row, and damages the damaged ones in a way of its format.

// All frames back to back, nothing else. A damaged frame's header names
// neither satellite.
void WriteBinaryRecording(const std::filesystem::path& path, const SimPass& pass);
// One line per frame, newest first: "YYYY-MM-DD HH:MM:SS," and 512 upper-case
// hex digits, CR LF after every line. A damaged line is cut short or holds a
// character that is no hexadecimal digit in the frame's payload, in turn.
void WriteSatnogsRecording(const std::filesystem::path& path, const SimPass& pass);
// A header line, a few status lines, and one line per first-satellite frame
// in time order with the decoded values as text and the payload in hex. The
// second copy of a frame is logged by receiver RX2. A damaged line ends
// before its payload, has a value that is no number, or a character that is
// no hexadecimal digit in its payload, in turn.
void WriteDecoderLog(const std::filesystem::path& path, const SimPass& pass);

enum class SatnogsDamage { Cut, BadHex };
enum class LogDamage { Cut, BadNumber, BadHex };
// How a writer damages a damaged frame.
inline SatnogsDamage SatnogsDamageOf(const SimFrame& frame) { return static_cast<SatnogsDamage>(frame.damage % 2); }
inline LogDamage LogDamageOf(const SimFrame& frame) { return static_cast<LogDamage>(frame.damage % 3); }

// The real-time values the core decodes from a frame's bytes (the log's
// numbers are these doubles, written so that they read back exactly).
std::array<double, 60> DecodedRealtime(const FrameBytes& bytes);
// The log field (5..79) that holds a first-satellite channel (0..57).
int LogFieldOfChannel(int channel);
// Shortest fixed-notation text that reads back as the same double.
std::string ExactNumberText(double value);

}  // namespace vantrel::gen
