#pragma once
// Sequential reading of 256-byte frames from a file, with the failures of
// opening and reading raised as numbered errors.
#include <array>
#include <cstdint>
#include <string>

#include "sources/read_buffer.h"
#include "state/decode_context.h"
#include "state/errors.h"

namespace vantrel {

class FrameFile {
 public:
  explicit FrameFile(const std::string& path);  // raises on open failure
  ~FrameFile();
  FrameFile(const FrameFile&) = delete;
  FrameFile& operator=(const FrameFile&) = delete;

  // Reads the next whole frame; false at the end (a shorter remainder is
  // not a frame). Raises on a read failure.
  bool Next(std::array<std::uint8_t, kFrameBytes>& frame);
  // Once Next gave false: the bytes of the file after its last whole frame.
  std::size_t leftOver() const { return eof_ ? end_ - pos_ : 0; }

 private:
  bool Fill();
  int fd_ = -1;
  ReadBuffer buffer_;
  std::size_t pos_ = 0, end_ = 0;
  bool eof_ = false;
};

// Opens a file for reading; raises the open error (also for a folder).
int OpenForReading(const std::string& path);
// Reads up to size bytes; 0 at the end. Raises the read error.
std::size_t ReadSome(int fd, void* data, std::size_t size);

// The numbered error for an errno value of a failed open or read.
VantrelError FileError(int err, bool opening);
// "The following error with PATH occured: ..." of the binary and raw readers.
// The misspelling stays: users' scripts and notes match this text.
std::string OpenErrorText(const std::string& path, const VantrelError& error);

}  // namespace vantrel
