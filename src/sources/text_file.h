#pragma once
// Reading text recordings backwards: lines handed out without copying, from
// large blocks. Open and read failures raise the numbered errors of
// FileError, as the frame files do.
#include <cstdint>
#include <string>
#include <string_view>

#include "sources/frame_file.h"
#include "sources/read_buffer.h"

namespace vantrel {

// The text readers read their files in blocks of this many bytes: small
// enough that a block just read is still in the processor's cache while its
// lines are decoded, and that its buffer is few pages to fault in.
inline constexpr std::size_t kTextBlockBytes = std::size_t{1} << 16;

// The lines of a file from the last to the first, read backwards in large
// blocks: the reading of SatNOGS exports, oldest line (the file's last)
// first. Lines are cut as RecordingInput cuts them, at LF, without a CR
// before it.
class ReverseTextLines {
 public:
  explicit ReverseTextLines(const std::string& path);  // raises on open or read failure
  ~ReverseTextLines();
  ReverseTextLines(const ReverseTextLines&) = delete;
  ReverseTextLines& operator=(const ReverseTextLines&) = delete;

  // Number of lines of the file, and its bytes.
  std::size_t count() const { return count_; }
  std::uint64_t size() const { return size_; }
  // The line before the one handed out last (first the file's last line);
  // false when the first line has been handed out. The view lives until the
  // next call. Raises on a read failure.
  bool Previous(std::string_view& line);

 private:
  bool Fill();
  InputFile file_;
  ReadBuffer buffer_;  // buffer_.data()[0] holds the byte at bufferStart_
  std::size_t bufferStart_ = 0;
  std::size_t lineEnd_ = 0;  // the next line ends here (its LF, or the end of the file)
  std::size_t count_ = 0;
  std::uint64_t size_ = 0;
  bool done_ = false;
};

}  // namespace vantrel
