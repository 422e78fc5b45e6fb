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

// A regular file open for reading, with the failures of opening and reading
// raised as numbered errors. Its end is known once the bytes it held when it
// was opened have been read and a read came back short: a small file takes
// one read, not a second one that finds nothing.
class InputFile {
 public:
  explicit InputFile(const std::string& path);  // raises the open error (also for a folder or a device)
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Reads up to size bytes; 0 at the end. Raises the read error.
  std::size_t Read(void* data, std::size_t size);
  bool atEnd() const { return atEnd_; }
  std::uint64_t size() const { return size_; }  // when it was opened
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0, read_ = 0;
  bool atEnd_ = false;
};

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
  std::size_t leftOver() const { return file_.atEnd() ? end_ - pos_ : 0; }
  std::uint64_t size() const { return file_.size(); }  // when it was opened

 private:
  bool Fill();
  InputFile file_;
  ReadBuffer buffer_;
  std::size_t pos_ = 0, end_ = 0;
};

// The numbered error for an errno value of a failed open or read.
VantrelError FileError(int err, bool opening);

}  // namespace vantrel
