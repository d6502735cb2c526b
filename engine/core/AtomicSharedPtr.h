#pragma once
// A shared pointer that is read and replaced atomically. libc++ has no
// std::atomic<std::shared_ptr>; there the free atomic functions stand in.
#include <atomic>
#include <memory>
#include <version>

namespace engine {

template <class T>
class AtomicSharedPtr {
 public:
  explicit AtomicSharedPtr(std::shared_ptr<T> p) : p_(std::move(p)) {}

#if defined(__cpp_lib_atomic_shared_ptr)
  std::shared_ptr<T> load() const {
    return p_.load();
  }
  bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
    return p_.compare_exchange_weak(expected, std::move(desired));
  }

 private:
  std::atomic<std::shared_ptr<T>> p_;
#else
  std::shared_ptr<T> load() const {
    return std::atomic_load(&p_);
  }
  bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
    return std::atomic_compare_exchange_weak(&p_, &expected, std::move(desired));
  }

 private:
  std::shared_ptr<T> p_;
#endif
};

}  // namespace engine
