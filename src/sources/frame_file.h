#pragma once
// Recording files open for reading, with the failures of opening and reading
// raised as numbered errors.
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

// The numbered error for an errno value of a failed open or read.
VantrelError FileError(int err, bool opening);

}  // namespace vantrel
