#pragma once
// Frame-stepped tasks on C++20 coroutines. A task function returns Task and
// waits for the next frame with `co_await engine::NextFrame{};`. A Task does
// nothing until it is started through an owner component; its first step runs
// inside the start call, later steps once per frame after every Update.
//
// Pass task arguments by value: a coroutine keeps copies of its parameters,
// not of a lambda's captures.
#include <memory>

#include "engine/tasks/BlockPool.h"
#include "engine/tasks/Coroutine.h"

namespace engine {

class Component;
class TaskScheduler;

struct NextFrame {};

class Task {
 public:
  struct promise_type {
    // Frames come from the reused blocks: tasks start and end all the time.
    static void* operator new(std::size_t size) { return detail::TakeBlock(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      detail::GiveBlock(frame, size);
    }
    Task get_return_object() {
      return Task(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    coro::suspend_always await_transform(NextFrame) noexcept { return {}; }
  };

  Task() = default;
  Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Task& operator=(Task&& o) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  bool valid() const { return static_cast<bool>(handle_); }

 private:
  friend class TaskScheduler;
  explicit Task(coro::coroutine_handle<promise_type> h) : handle_(h) {}
  coro::coroutine_handle<promise_type> release() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }
  coro::coroutine_handle<promise_type> handle_;
};

struct TaskState;

// Shared handle to a started task; empty when the start was refused.
class TaskHandle {
 public:
  TaskHandle() = default;
  bool IsRunning() const;
  explicit operator bool() const { return static_cast<bool>(state_); }
  bool operator==(const TaskHandle& o) const { return state_ == o.state_; }
  Component* owner() const;

 private:
  friend class TaskScheduler;
  explicit TaskHandle(std::shared_ptr<TaskState> s) : state_(std::move(s)) {}
  std::shared_ptr<TaskState> state_;
};

}  // namespace engine
