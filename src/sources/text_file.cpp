#include "sources/text_file.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sources/frame_file.h"

namespace vantrel {
namespace {

constexpr std::size_t kBlockBytes = 1 << 20;

int OpenForReading(const std::string& path) {
  if (path.empty()) throw FileError(ENOENT, true);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError(errno, true);
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw FileError(EISDIR, true);
  }
  return fd;
}

// Reads up to size bytes; 0 at the end. Raises on a read failure.
std::size_t ReadSome(int fd, char* data, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, data, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throw FileError(errno, false);
  }
}

std::string_view WithoutCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

TextLines::TextLines(const std::string& path) : fd_(OpenForReading(path)), buffer_(kBlockBytes) {}

TextLines::~TextLines() {
  if (fd_ >= 0) ::close(fd_);
}

bool TextLines::Fill() {
  if (eof_) return false;
  if (pos_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // a line longer than a block
  const std::size_t n = ReadSome(fd_, buffer_.data() + end_, buffer_.size() - end_);
  if (n == 0) eof_ = true;
  end_ += n;
  return n > 0;
}

bool TextLines::Next(std::string_view& line) {
  std::size_t searched = pos_;
  for (;;) {
    const char* start = buffer_.data() + pos_;
    const void* lf = std::memchr(buffer_.data() + searched, '\n', end_ - searched);
    if (lf) {
      const char* end = static_cast<const char*>(lf);
      line = WithoutCr(std::string_view(start, static_cast<std::size_t>(end - start)));
      pos_ = static_cast<std::size_t>(end - buffer_.data()) + 1;
      return true;
    }
    const std::size_t scanned = end_ - pos_;
    if (!Fill()) {
      if (pos_ == end_) return false;
      line = WithoutCr(std::string_view(buffer_.data() + pos_, end_ - pos_));
      pos_ = end_;
      return true;
    }
    searched = pos_ + scanned;  // Fill moved the pending bytes to the front
  }
}

std::string ReadTextFile(const std::string& path) {
  const int fd = OpenForReading(path);
  std::string text;
  try {
    struct stat st {};
    std::size_t size = 0;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) size = static_cast<std::size_t>(st.st_size);
    text.resize(size + 1);  // one more byte shows whether the file grew
    std::size_t end = 0;
    while (const std::size_t n = ReadSome(fd, text.data() + end, text.size() - end)) {
      end += n;
      if (end == text.size()) text.resize(std::max(text.size() * 2, kBlockBytes));
    }
    text.resize(end);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return text;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) lf = text.size();
    lines.push_back(WithoutCr(text.substr(start, lf - start)));
    start = lf + 1;
  }
  return lines;
}

}  // namespace vantrel
