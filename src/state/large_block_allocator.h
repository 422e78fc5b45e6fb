#pragma once
// Allocator for the store's large fixed-capacity arrays. On Linux a block of
// several megabytes is mapped on a 2 MiB boundary and marked for huge pages,
// so filling 50000 records costs a dozen page faults instead of thousands.
// MapPages does the same for memory from elsewhere that is about to be written.
#include <cstddef>
#include <new>

namespace vantrel {

void* AllocateLargeBlock(std::size_t bytes);
void FreeLargeBlock(void* p, std::size_t bytes);

// Maps the whole pages within [p, p + bytes) at once where the system can
// (Linux 5.14 on): written one by one, they would take a page fault each.
void MapPages(void* p, std::size_t bytes);

template <typename T>
struct LargeBlockAllocator {
  using value_type = T;
  LargeBlockAllocator() = default;
  template <typename U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateLargeBlock(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { FreeLargeBlock(p, n * sizeof(T)); }
  template <typename U>
  bool operator==(const LargeBlockAllocator<U>&) const {
    return true;
  }
};

}  // namespace vantrel
