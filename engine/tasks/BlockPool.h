#pragma once
#include <cstddef>

namespace engine::detail {

// Memory for task frames and task states, kept for reuse once given back: a
// round starts and ends tasks many times a second (chain swings, faces,
// drops), and each start would otherwise cost the heap two allocations.
// Blocks are kept per thread in size classes; big blocks go to the heap.
void* TakeBlock(std::size_t size);
void GiveBlock(void* block, std::size_t size) noexcept;

// A standard allocator over the blocks, for std::allocate_shared.
template <class T>
struct BlockAllocator {
  using value_type = T;
  BlockAllocator() = default;
  template <class U>
  BlockAllocator(const BlockAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(TakeBlock(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { GiveBlock(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const BlockAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine::detail
