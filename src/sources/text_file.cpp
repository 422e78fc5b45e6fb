#include "sources/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sources/frame_file.h"
#include "sources/recording_input.h"

namespace vantrel {
namespace {

// Line feeds of a block, found with memchr: a loop of our own over every
// byte costs many times more in the fuzzing build, where each comparison is
// traced.
std::size_t CountLineFeeds(const char* data, std::size_t size) {
  std::size_t count = 0;
  for (const char* end = data + size; const void* lf = std::memchr(data, '\n', static_cast<std::size_t>(end - data));
       data = static_cast<const char*>(lf) + 1)
    ++count;
  return count;
}

}  // namespace

ReverseTextLines::ReverseTextLines(const std::string& path) : file_(path), buffer_(kTextBlockBytes) {
  // A first pass counts the lines and finds the end of the file.
  std::size_t size = 0, lineFeeds = 0, reads = 0;
  char last = '\n';
  while (const std::size_t n = file_.Read(buffer_.data(), buffer_.size())) {
    lineFeeds += CountLineFeeds(buffer_.data(), n);
    last = buffer_.data()[n - 1];
    size += n;
    ++reads;
  }
  // The empty piece after a final line end is no line.
  count_ = lineFeeds + (last == '\n' ? 0 : 1);
  lineEnd_ = last == '\n' && size > 0 ? size - 1 : size;
  // A file that came in one read is in the buffer whole: it is not read again.
  bufferStart_ = reads == 1 ? 0 : lineEnd_;
  done_ = size == 0;
  size_ = size;
}

ReverseTextLines::~ReverseTextLines() = default;

bool ReverseTextLines::Fill() {
  if (bufferStart_ == 0) return false;
  // The line not yet whole moves to the buffer's end and the bytes before it
  // are read in front of it. The buffer keeps its size, so that nothing is
  // allocated while the file is read, unless that line takes more than half
  // of it.
  const std::size_t pending = lineEnd_ - bufferStart_;
  if (pending > buffer_.size() / 2) buffer_.Resize(2 * pending, pending);
  const std::size_t more = std::min(bufferStart_, buffer_.size() - pending);
  std::memmove(buffer_.data() + more, buffer_.data(), pending);
  const std::size_t start = bufferStart_ - more;
  for (std::size_t got = 0; got < more;) {
    const ssize_t n = ::pread(file_.fd(), buffer_.data() + got, more - got, static_cast<off_t>(start + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw FileError(n < 0 ? errno : EIO, false);  // shrunk meanwhile: as a failed read
    got += static_cast<std::size_t>(n);
  }
  bufferStart_ = start;
  return true;
}

bool ReverseTextLines::Previous(std::string_view& line) {
  if (done_) return false;
  for (;;) {
    const std::size_t length = lineEnd_ - bufferStart_;
    const void* lf = ::memrchr(buffer_.data(), '\n', length);
    if (lf) {
      const char* begin = static_cast<const char*>(lf) + 1;
      line = WithoutCr(std::string_view(begin, static_cast<std::size_t>(buffer_.data() + length - begin)));
      lineEnd_ = bufferStart_ + static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.data());
      return true;
    }
    if (!Fill()) {
      line = WithoutCr(std::string_view(buffer_.data(), length));
      done_ = true;
      return true;
    }
  }
}

}  // namespace vantrel
