#pragma once
// A list that grows one item at a time into blocks of 2 MiB (one huge page
// each, see large_block_allocator.h): growing never moves or copies the items
// it holds, its memory follows the item count (only the last block is partly
// used), and item i is found in O(1).
#include <cstddef>
#include <new>
#include <vector>

#include "state/large_block_allocator.h"

namespace vantrel {

template <class T>
class BlockList {
 public:
  BlockList() = default;
  BlockList(const BlockList&) = delete;
  BlockList& operator=(const BlockList&) = delete;
  ~BlockList() {
    clear();
    if (!blocks_.empty()) FreeLargeBlock(blocks_.front(), kBlockBytes);
  }

  int size() const { return size_; }
  // i in 0..size - 1.
  T& operator[](int i) { return blocks_[i / kPerBlock][i % kPerBlock]; }
  const T& operator[](int i) const { return blocks_[i / kPerBlock][i % kPerBlock]; }

  // Appends a value-initialised item.
  T& emplace_back() {
    T* item = ::new (NextSlot()) T();
    ++size_;
    return *item;
  }
  // Appends a default-initialised item: members without an initialiser are
  // left unwritten, for an item that its caller fills at once.
  T& emplace_back_for_overwrite() {
    T* item = ::new (NextSlot()) T;
    ++size_;
    return *item;
  }

  // Destroys the items and gives their blocks back but the first: a store
  // emptied for the next load would otherwise map it and fault its pages in
  // again at once.
  void clear() {
    for (int i = size_ - 1; i >= 0; --i) (*this)[i].~T();
    size_ = 0;
    for (std::size_t b = 1; b < blocks_.size(); ++b) FreeLargeBlock(blocks_[b], kBlockBytes);
    if (blocks_.size() > 1) blocks_.erase(blocks_.begin() + 1, blocks_.end());
  }

 private:
  // The memory of the next item, in a new block when the last one is full.
  void* NextSlot() {
    if (size_ == static_cast<int>(blocks_.size()) * kPerBlock) {
      blocks_.reserve(blocks_.size() + 1);  // the push_back below cannot throw and lose the block
      blocks_.push_back(static_cast<T*>(AllocateLargeBlock(kBlockBytes)));
    }
    return blocks_[size_ / kPerBlock] + size_ % kPerBlock;
  }

  static constexpr std::size_t kBlockBytes = std::size_t{2} << 20;
  static constexpr int kPerBlock = static_cast<int>(kBlockBytes / sizeof(T));
  static_assert(kPerBlock >= 1, "an item larger than a block");
  static_assert(alignof(T) <= alignof(std::max_align_t));

  std::vector<T*> blocks_;
  int size_ = 0;
};

}  // namespace vantrel
