#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "sources/incremental_source.h"
#include "state/session.h"

namespace vantrel {

// A whole load reads in blocks of this size; following reads in the text
// readers' blocks, so that its first step reads a whole pass already there.
inline constexpr std::size_t kBinaryLoadBlockBytes = std::size_t{1} << 16;

// Reads a file of back-to-back 256-byte frames and decodes the frames of the
// first satellite; a shorter piece at the end is left out, with a note. On a
// failure it reports OpenFailed, keeps what was decoded and returns false.
// A file read through that LooksLikeNoRecording ends with the UnknownHeaders
// event; its records stay for the user to judge.
bool LoadBinaryFile(Session& session, const std::string& path);

// The incremental reading of a binary recording (see IncrementalSource).
std::unique_ptr<IncrementalSource> OpenBinarySource(Session& session, const std::string& path, bool following);

// The frames of a binary recording in frameBytes, step() run for each, and a
// shorter piece at the end noted: what raw values read.
void ReadBinaryFrames(Session& session, const std::string& path, const std::function<void()>& step);

// Whether a binary file may be no recording at all (a picture dropped by
// mistake reads as frames, many of them with valid-looking headers): it has
// at least kJudgedBlocks whole 256-byte blocks, and a quarter or more of them
// (unknown) have a header of no satellite.
inline constexpr std::size_t kJudgedBlocks = 8;
constexpr bool LooksLikeNoRecording(std::size_t unknown, std::size_t blocks) {
  return blocks >= kJudgedBlocks && unknown * 4 >= blocks;
}

}  // namespace vantrel
