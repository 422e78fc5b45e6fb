#pragma once
// Allocator for the store's large fixed-capacity arrays. On Linux a block of
// several megabytes is mapped on a 2 MiB boundary and marked for huge pages,
// so filling 50000 records costs a dozen page faults instead of thousands.
// MapPages does the same for memory from elsewhere that is about to be written.
#include <cstddef>
#include <new>

namespace vantrel {

// Where the memory of a block larger than a huge page ends. HugePage: at the
// next whole huge page, for a buffer filled and emptied again and again.
// Exact: where the block ends, for an array filled once, such as the
// store's records: the system gives huge pages to the 2 MiB stretches that
// lie within the block and small pages to the rest, so that an array filled
// to its end does not zero and keep a huge page of which it uses a part.
enum class BlockEnd { HugePage, Exact };

void* AllocateLargeBlock(std::size_t bytes, BlockEnd end = BlockEnd::HugePage);
void FreeLargeBlock(void* p, std::size_t bytes, BlockEnd end = BlockEnd::HugePage);

// Maps the whole pages within [p, p + bytes) at once where the system can
// (Linux 5.14 on): written one by one, they would take a page fault each.
void MapPages(void* p, std::size_t bytes);

template <typename T, BlockEnd End = BlockEnd::HugePage>
struct LargeBlockAllocator {
  using value_type = T;
  template <typename U>
  struct rebind {
    using other = LargeBlockAllocator<U, End>;
  };
  LargeBlockAllocator() = default;
  template <typename U>
  LargeBlockAllocator(const LargeBlockAllocator<U, End>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateLargeBlock(n * sizeof(T), End)); }
  void deallocate(T* p, std::size_t n) { FreeLargeBlock(p, n * sizeof(T), End); }
  template <typename U>
  bool operator==(const LargeBlockAllocator<U, End>&) const {
    return true;
  }
};

}  // namespace vantrel
