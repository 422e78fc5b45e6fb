#include "export/line_buffer.h"

#include <algorithm>
#include <cstring>

#include "state/large_block_allocator.h"

namespace vantrel {

LineBuffer::LineBuffer(Sink sink, std::size_t capacity)
    : sink_(std::move(sink)), capacity_(capacity), data_(static_cast<char*>(AllocateLargeBlock(capacity))) {}

LineBuffer::~LineBuffer() { FreeLargeBlock(data_, capacity_); }

void LineBuffer::Flush() {
  if (!sink_) return;
  if (!failed_ && used_ > 0 && !sink_(contents())) failed_ = true;
  used_ = 0;
}

void LineBuffer::Append(std::string_view bytes) {
  if (sink_) {
    Flush();
    if (!failed_ && !bytes.empty() && !sink_(bytes)) failed_ = true;
    return;
  }
  char* out = Reserve(bytes.size());
  std::memcpy(out, bytes.data(), bytes.size());
  Commit(out + bytes.size());
}

void LineBuffer::MakeRoom(std::size_t n) {
  Flush();
  if (used_ + n <= capacity_) return;
  const std::size_t capacity = std::max(used_ + n, capacity_ * 2);
  char* data = static_cast<char*>(AllocateLargeBlock(capacity));
  std::memcpy(data, data_, used_);
  FreeLargeBlock(data_, capacity_);
  data_ = data;
  capacity_ = capacity;
}

}  // namespace vantrel
