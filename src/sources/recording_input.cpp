#include "sources/recording_input.h"

#include <cerrno>
#include <unistd.h>

namespace vantrel {

RecordingInput::RecordingInput(const std::string& path, std::size_t blockBytes, bool keepLastUnit)
    : file_(path), buffer_(blockBytes), keepLastUnit_(keepLastUnit) {}

std::size_t RecordingInput::Fill(std::uint64_t knownSize, bool& atEnd) {
  if (atEnd) return 0;
  if (start_ == end_) start_ = end_ = 0;
  if (end_ == buffer_.size()) {
    if (start_ > 0) {
      std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
      end_ -= start_;
      start_ = 0;
    } else {
      buffer_.Resize(buffer_.size() * 2, end_);  // a line longer than a block
    }
  }
  const std::size_t room = buffer_.size() - end_;
  for (;;) {
    const ssize_t n = ::pread(file_.fd(), buffer_.data() + end_, room, static_cast<off_t>(offset_));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FileError(errno, false);
    offset_ += static_cast<std::uint64_t>(n);
    end_ += static_cast<std::size_t>(n);
    // A short read once the known bytes are in is the end: a small file
    // takes one read, not a second one that finds nothing. A file that gives
    // no size (such as those of /proc) reads on to a read of nothing.
    atEnd = n == 0 || (knownSize > 0 && static_cast<std::size_t>(n) < room && offset_ >= knownSize);
    return static_cast<std::size_t>(n);
  }
}

}  // namespace vantrel
