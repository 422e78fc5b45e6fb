/*
 * LineBuffer keeps its bytes in huge-page or malloc memory, as chosen at construction. With a
 * sink, the held bytes are emptied into it, so writers keep reserving and committing into the same
 * memory. Without a sink, the buffer grows and keeps every byte.
 */
#include "export/line_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "state/large_block_allocator.h"

namespace vantrel {

LineBuffer::LineBuffer(Sink sink, std::size_t capacity, Pages pages)
    : sink_(std::move(sink)), pages_(pages), capacity_(capacity), data_(Allocate(capacity)) {}

LineBuffer::~LineBuffer() { Free(data_, capacity_); }

char* LineBuffer::Allocate(std::size_t bytes) const {
  if (pages_ == Pages::Huge) return static_cast<char*>(AllocateLargeBlock(bytes));
  // Asking for at least 1 byte keeps a zero capacity from getting a null pointer that would be
  // read as out of memory.
  if (void* p = std::malloc(bytes ? bytes : 1)) return static_cast<char*>(p);
  throw std::bad_alloc();
}

void LineBuffer::Free(char* data, std::size_t bytes) const {
  if (pages_ == Pages::Huge)
    FreeLargeBlock(data, bytes);
  else
    std::free(data);
}

void LineBuffer::Flush() {
  if (!sink_) return;
  // After the first refusal, held bytes are dropped rather than offered again. used_ resets either
  // way, so Reserve finds room.
  if (!failed_ && used_ > 0 && !sink_(contents())) failed_ = true;
  used_ = 0;
}

void LineBuffer::Append(std::string_view bytes) {
  if (sink_) {
    // The held bytes go first, so the sink receives the lines in order.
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
  // With a sink, Flush has already emptied the buffer. Without one, capacity 512 KB, used 300 KB
  // and n 400 KB grow it to max(700 KB, 1 MB) = 1 MB.
  const std::size_t capacity = std::max(used_ + n, capacity_ * 2);
  char* data = Allocate(capacity);
  std::memcpy(data, data_, used_);
  Free(data_, capacity_);
  data_ = data;
  capacity_ = capacity;
}

}  // namespace vantrel
