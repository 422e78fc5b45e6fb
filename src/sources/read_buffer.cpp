#include "sources/read_buffer.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VANTREL_ASAN)
#define VANTREL_ASAN 1
#endif
#ifdef VANTREL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace vantrel {
namespace {

// A buffer grown beyond this (for a very long line) is let go, and the pool
// keeps this many at most.
constexpr std::size_t kLargestKept = std::size_t{4} << 20;
constexpr std::size_t kMostKept = 4;

struct Block {
  std::unique_ptr<char[]> data;
  std::size_t capacity = 0;
};

// Under ASan a block waiting in the pool is poisoned, so that a reader that
// kept a view of its buffer after it ended is caught as a use after free.
void Poison([[maybe_unused]] const Block& block, [[maybe_unused]] bool poison) {
#ifdef VANTREL_ASAN
  if (poison)
    ASAN_POISON_MEMORY_REGION(block.data.get(), block.capacity);
  else
    ASAN_UNPOISON_MEMORY_REGION(block.data.get(), block.capacity);
#endif
}

struct Pool {
  std::vector<Block> blocks;
  ~Pool() {
    for (const Block& block : blocks) Poison(block, false);
  }
};

Pool& ThreadPool() {
  thread_local Pool pool;
  return pool;
}

// A block of at least size bytes: a kept one, else a new one (not zeroed).
Block Take(std::size_t size) {
  std::vector<Block>& blocks = ThreadPool().blocks;
  const auto fits = std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) { return b.capacity >= size; });
  if (fits == blocks.end()) return Block{std::unique_ptr<char[]>(new char[size]), size};
  Block block = std::move(*fits);
  blocks.erase(fits);
  Poison(block, false);
  return block;
}

void Give(Block block) {
  std::vector<Block>& blocks = ThreadPool().blocks;
  if (!block.data || block.capacity > kLargestKept || blocks.size() >= kMostKept) return;
  Poison(block, true);
  blocks.push_back(std::move(block));
}

}  // namespace

ReadBuffer::ReadBuffer(std::size_t size) {
  Block block = Take(size);
  data_ = std::move(block.data);
  capacity_ = block.capacity;
  size_ = size;
}

ReadBuffer::~ReadBuffer() { Give(Block{std::move(data_), capacity_}); }

void ReadBuffer::Resize(std::size_t size, std::size_t kept) {
  if (size > capacity_) {
    Block larger = Take(size);
    std::memcpy(larger.data.get(), data_.get(), std::min(kept, size_));
    Give(Block{std::exchange(data_, std::move(larger.data)), capacity_});
    capacity_ = larger.capacity;
  }
  size_ = size;
}

}  // namespace vantrel
