#include "sources/frame_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel {
namespace {

constexpr std::size_t kBufferBytes = 1 << 16;

}  // namespace

VantrelError FileError(int err, bool opening) {
  if (opening && err == ENOENT) return VantrelError(kErrFileNotFound, "File not found");
  if (opening) return VantrelError(kErrFileAccess, std::string("Path/File access error (") + std::strerror(err) + ")");
  return VantrelError(kErrDeviceIo, std::string("Device I/O error (") + std::strerror(err) + ")");
}

std::string OpenErrorText(const std::string& path, const VantrelError& error) {
  return "The following error with " + path + " occured: \r\nError # " + std::to_string(error.number()) + "\r\n" +
         error.what();
}

int OpenForReading(const std::string& path) {
  if (path.empty()) throw FileError(ENOENT, true);
  // Opened without blocking, so that a FIFO cannot hang the open; only a
  // regular file is read (a device such as /dev/zero never ends).
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw FileError(errno, true);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = errno;
    ::close(fd);
    if (S_ISDIR(st.st_mode)) throw FileError(EISDIR, true);
    if (st.st_mode == 0) throw FileError(err, true);
    throw VantrelError(kErrFileAccess, "Path/File access error (not a regular file: a device, pipe or socket)");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::size_t ReadSome(int fd, void* data, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, data, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throw FileError(errno, false);
  }
}

FrameFile::FrameFile(const std::string& path) : fd_(OpenForReading(path)), buffer_(kBufferBytes) {}

FrameFile::~FrameFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool FrameFile::Fill() {
  if (pos_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  while (!eof_ && end_ < buffer_.size()) {
    const std::size_t n = ReadSome(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (n == 0) eof_ = true;
    end_ += n;
  }
  return end_ - pos_ >= static_cast<std::size_t>(kFrameBytes);
}

bool FrameFile::Next(std::array<std::uint8_t, kFrameBytes>& frame) {
  if (end_ - pos_ < static_cast<std::size_t>(kFrameBytes) && !Fill()) return false;
  std::memcpy(frame.data(), buffer_.data() + pos_, kFrameBytes);
  pos_ += kFrameBytes;
  return true;
}

}  // namespace vantrel
