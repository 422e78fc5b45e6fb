#include "sources/frame_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel {

VantrelError FileError(int err, bool opening) {
  if (opening && err == ENOENT) return VantrelError(kErrFileNotFound, "File not found");
  if (opening) return VantrelError(kErrFileAccess, std::string("Path/File access error (") + std::strerror(err) + ")");
  return VantrelError(kErrDeviceIo, std::string("Device I/O error (") + std::strerror(err) + ")");
}

InputFile::InputFile(const std::string& path) {
  if (path.empty()) throw FileError(ENOENT, true);
  // Opened without blocking, so that a FIFO cannot hang the open; only a
  // regular file is read (a device such as /dev/zero never ends), and its
  // reads do not heed the flag.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) throw FileError(errno, true);
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = errno;
    ::close(fd_);
    if (S_ISDIR(st.st_mode)) throw FileError(EISDIR, true);
    if (st.st_mode == 0) throw FileError(err, true);
    throw VantrelError(kErrFileAccess, "Path/File access error (not a regular file: a device, pipe or socket)");
  }
  size_ = static_cast<std::uint64_t>(st.st_size);
}

InputFile::~InputFile() { ::close(fd_); }

std::size_t InputFile::Read(void* data, std::size_t size) {
  if (atEnd_ || size == 0) return 0;
  for (;;) {
    const ssize_t n = ::read(fd_, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw FileError(errno, false);
    read_ += static_cast<std::uint64_t>(n);
    // Short of what was asked once the file's bytes are in: the end. A short
    // read before that (one a signal cut), or of a file that gives no size
    // (such as those of /proc), reads on.
    atEnd_ = n == 0 || (size_ > 0 && static_cast<std::size_t>(n) < size && read_ >= size_);
    return static_cast<std::size_t>(n);
  }
}

}  // namespace vantrel
