#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"

namespace engine {

// A listener set in the scene: an operation of a component, called by name
// through the component registry's bindings, with an optional argument.
struct PersistentCall {
  Component* target = nullptr;
  std::string method;
  BindingArg::Kind argumentKind = BindingArg::Kind::None;
  int32_t intArgument = 0;
  float floatArgument = 0;
  std::string stringArgument;
  bool boolArgument = false;

  BindingArg Argument() const;
  void Reflect(FieldVisitor& v);
};

// Receives a faulty field ("onClick[0].method") and what is wrong with it.
using BindingErrorSink = std::function<void(const std::string& field, const std::string& message)>;

// Checks every call of the event named eventName against the registry: a
// target, a known operation and a matching argument; reports each faulty
// call and returns whether all are sound. passesString: the event hands its
// string value to operations taking one when the call sets no argument.
bool CheckPersistentCalls(const ComponentRegistry& registry,
                          const std::vector<PersistentCall>& calls, bool passesString,
                          const std::string& eventName, const BindingErrorSink& report);

// Listeners of an interface event: the scene's calls first, then the ones
// added by code, in order.
class UiEventBase {
 public:
  std::vector<PersistentCall> persistentCalls;

 protected:
  void InvokePersistent(const std::string* value) const;
};

template <class... Args>
class UiEvent : public UiEventBase {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  // A copy (Instantiate) keeps the scene's calls; listeners added by code
  // belong to the original.
  UiEvent(const UiEvent& other) : UiEventBase(other) {}
  UiEvent& operator=(const UiEvent& other) {
    persistentCalls = other.persistentCalls;
    listeners_.clear();
    return *this;
  }

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  // Removes the listeners added by code; the scene's calls stay.
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    if constexpr (sizeof...(Args) == 1 && (std::is_same_v<std::decay_t<Args>, std::string> && ...))
      InvokePersistent(&args...);
    else
      InvokePersistent(nullptr);
    // A listener may add or remove listeners: call the set as it was.
    std::vector<Listener> current = listeners_;
    for (const Listener& l : current) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
