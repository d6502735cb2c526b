#include "engine/tasks/BlockPool.h"

#include <new>

namespace engine::detail {

namespace {

constexpr std::size_t kGrain = 32;
constexpr std::size_t kClasses = 32;  // blocks up to 1 KiB are kept
// An empty class takes this many blocks at once, so that a round reaching a
// new number of live tasks seldom has to ask the heap again soon after.
constexpr std::size_t kRefill = 16;

// A kept block holds the link to the next one of its class.
struct FreeBlock {
  FreeBlock* next;
};

// Plain pointers, valid for the thread's whole life, so that a block given
// back by a destructor that runs late at exit still finds its list.
thread_local FreeBlock* freeLists[kClasses] = {};
thread_local bool closing = false;

// Hands the kept blocks back to the heap when the thread ends.
struct Reaper {
  ~Reaper() {
    closing = true;
    for (FreeBlock*& head : freeLists)
      while (FreeBlock* block = head) {
        head = block->next;
        ::operator delete(block);
      }
  }
};
thread_local Reaper reaper;

// 1 ... kClasses for kept sizes, 0 for the others.
std::size_t ClassOf(std::size_t size) {
  const std::size_t grains = (size + kGrain - 1) / kGrain;
  return grains <= kClasses ? grains : 0;
}

}  // namespace

void* TakeBlock(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c == 0) return ::operator new(size);
  (void)&reaper;  // the thread's reaper must exist before its first block
  if (FreeBlock* block = freeLists[c - 1]) {
    freeLists[c - 1] = block->next;
    return block;
  }
  for (std::size_t i = 1; i < kRefill; ++i) {
    auto* kept = static_cast<FreeBlock*>(::operator new(c* kGrain));
    kept->next = freeLists[c - 1];
    freeLists[c - 1] = kept;
  }
  return ::operator new(c* kGrain);
}

void GiveBlock(void* block, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c == 0 || closing) {
    ::operator delete(block);
    return;
  }
  auto* kept = static_cast<FreeBlock*>(block);
  kept->next = freeLists[c - 1];
  freeLists[c - 1] = kept;
}

}  // namespace engine::detail
