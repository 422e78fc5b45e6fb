#pragma once
// Lines of text built into one buffer, written on in large pieces. The
// writers of many lines (the telemetry CSV, the JSON lines) reserve room for
// a whole line, write it with plain pointer steps and commit it; a line is
// never split between two writes.
#include <cstddef>
#include <functional>
#include <string_view>

namespace vantrel {

class LineBuffer {
 public:
  // Takes the buffer's bytes; false when they could not be written.
  using Sink = std::function<bool(std::string_view)>;
  static constexpr std::size_t kFlushBytes = 256 << 10;

  // How the buffer's memory is mapped: in huge pages where the system offers
  // them (a few page faults instead of thousands, but a huge page is zeroed
  // whole at its first byte), or in small pages, zeroed only as far as used.
  enum class Pages { Huge, Small };

  // With a sink, the buffer goes to it whenever it holds kFlushBytes; without
  // one, it grows and keeps everything.
  explicit LineBuffer(Sink sink, std::size_t capacity = kFlushBytes * 2, Pages pages = Pages::Huge);
  ~LineBuffer();
  LineBuffer(const LineBuffer&) = delete;
  LineBuffer& operator=(const LineBuffer&) = delete;

  // Room for at least n more bytes.
  char* Reserve(std::size_t n) {
    if (used_ + n > capacity_) MakeRoom(n);
    return data_ + used_;
  }
  // The bytes up to end (within the room Reserve gave) are written.
  void Commit(char* end) {
    used_ = static_cast<std::size_t>(end - data_);
    if (sink_ && used_ >= kFlushBytes) Flush();
  }
  // Hands the bytes to the sink (without one, nothing happens).
  void Flush();
  // Lines made elsewhere, after the bytes held: with a sink they go to it at
  // once, without a copy; without one they are kept.
  void Append(std::string_view bytes);
  // Drops the bytes held, keeping the memory for the next lines.
  void Clear() { used_ = 0; }
  std::string_view contents() const { return std::string_view(data_, used_); }
  // The sink refused bytes: what follows is dropped.
  bool failed() const { return failed_; }

 private:
  void MakeRoom(std::size_t n);
  char* Allocate(std::size_t bytes) const;
  void Free(char* data, std::size_t bytes) const;

  Sink sink_;
  Pages pages_;
  std::size_t capacity_;
  char* data_;
  std::size_t used_ = 0;
  bool failed_ = false;
};

}  // namespace vantrel
