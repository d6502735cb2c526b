#pragma once
#include <functional>
#include <vector>

#include "engine/content/ValidationContext.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

// Checks that run on every loaded component of a kind (derived kinds
// included) once all its references are wired, before any lifecycle call.
// Modules add checks for fields whose meaning the loader cannot know, such
// as a button listener naming an operation of its target. A World service.
class LoadValidators {
 public:
  using Check = std::function<void(Component&, ValidationContext&)>;

  void Add(ComponentKindCheck isKind, Check check) {
    checks_.push_back({isKind, std::move(check)});
  }
  template <class T>
  void Add(std::function<void(T&, ValidationContext&)> check) {
    Add(&detail::IsKind<T>, [check = std::move(check)](Component& c, ValidationContext& ctx) {
      check(static_cast<T&>(c), ctx);
    });
  }

  void Run(Component& component, ValidationContext& ctx) const;
  bool empty() const { return checks_.empty(); }

  // The world's validators, created on first use.
  static LoadValidators& Of(World& world);

 private:
  struct Entry {
    ComponentKindCheck isKind;
    Check check;
  };
  std::vector<Entry> checks_;
};

}  // namespace engine
