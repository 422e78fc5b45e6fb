#pragma once
// The memory the file readers read into, lent from a pool of the thread: a
// reader's buffer serves the next file, neither allocated nor zeroed again
// (a fresh megabyte per file cost small files most of their reading time).
// A lent buffer is its reader's alone until the reader ends, so readers may
// be alive at the same time.
#include <cstddef>
#include <memory>

namespace vantrel {

class ReadBuffer {
 public:
  // size bytes of unspecified contents.
  explicit ReadBuffer(std::size_t size);
  ~ReadBuffer();  // back to the pool
  ReadBuffer(const ReadBuffer&) = delete;
  ReadBuffer& operator=(const ReadBuffer&) = delete;

  char* data() { return data_.get(); }
  const char* data() const { return data_.get(); }
  std::size_t size() const { return size_; }
  // Makes the buffer size bytes long, keeping its first `kept` bytes.
  void Resize(std::size_t size, std::size_t kept);

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace vantrel
