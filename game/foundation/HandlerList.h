#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/AtomicSharedPtr.h"

template <class Signature>
class HandlerList;

// Subscribers of one event, invoked in subscription order. Subscribing and
// unsubscribing swap in a new immutable list with a compare-and-swap, so a
// handler may change the subscriptions while the event is being raised.
template <class R, class... Args>
class HandlerList<R(Args...)> {
 public:
  using Handler = std::function<R(Args...)>;
  using Token = int;

  HandlerList() : list_(std::make_shared<const Entries>()) {}
  HandlerList(const HandlerList&) = delete;
  HandlerList& operator=(const HandlerList&) = delete;

  Token Add(Handler handler) {
    // The edit runs again on every retry of the swap, so it copies an entry
    // built once here rather than moving the handler out on the first try.
    const Entry entry{nextToken_.fetch_add(1), std::move(handler)};
    Replace([&entry](Entries& entries) { entries.push_back(entry); });
    return entry.token;
  }
  void Remove(Token token) {
    Replace([&](Entries& entries) {
      std::erase_if(entries, [token](const Entry& e) { return e.token == token; });
    });
  }
  void Clear() {
    Replace([](Entries& entries) { entries.clear(); });
  }
  bool empty() const { return list_.load()->empty(); }
  size_t size() const { return list_.load()->size(); }

  // Calls every subscriber; the result is the last one's answer (a default
  // value when nobody listens).
  R Invoke(Args... args) const {
    std::shared_ptr<const Entries> entries = list_.load();
    if constexpr (std::is_void_v<R>) {
      for (const Entry& e : *entries) e.handler(args...);
    } else {
      R result{};
      for (const Entry& e : *entries) result = e.handler(args...);
      return result;
    }
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  using Entries = std::vector<Entry>;

  template <class Edit>
  void Replace(Edit edit) {
    std::shared_ptr<const Entries> current = list_.load();
    for (;;) {
      auto next = std::make_shared<Entries>(*current);
      edit(*next);
      std::shared_ptr<const Entries> replacement = std::move(next);
      if (list_.compare_exchange_weak(current, replacement)) return;
    }
  }

  engine::AtomicSharedPtr<const Entries> list_;
  std::atomic<Token> nextToken_{1};
};

// Subscribes handler until it answers true; that call ends the subscription.
template <class... Args, class Handler>
void SubscribeUntilDone(HandlerList<void(Args...)>& callbacks, Handler handler) {
  auto token = std::make_shared<int>(0);
  *token = callbacks.Add([&callbacks, token, handler](Args... args) {
    if (handler(args...)) callbacks.Remove(*token);
  });
}
