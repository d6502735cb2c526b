#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// The optional argument a scene binding passes to its operation.
struct BindingArg {
  enum class Kind { None, Int, Float, String, Bool };
  Kind kind = Kind::None;
  int32_t i = 0;
  float f = 0;
  std::string s;
  bool b = false;
};

// Component kinds by name (for the scene loader) and, per kind, the
// operations that interface controls may call by name ("scene bindings").
class ComponentRegistry {
 public:
  struct Binding {
    std::string method;
    BindingArg::Kind arg = BindingArg::Kind::None;
    std::function<void(Component*, const BindingArg&)> invoke;
  };
  struct Kind {
    std::string name;
    std::unique_ptr<Component> (*create)() = nullptr;  // none for abstract kinds
    ComponentKindCheck isKind = nullptr;
    std::vector<Binding> bindings;
  };

  template <class T>
  class Builder {
   public:
    explicit Builder(Kind* kind) : kind_(kind) {}
    Builder& Bind(std::string method, void (T::*fn)()) {
      return Add(std::move(method), BindingArg::Kind::None,
                 [fn](Component* c, const BindingArg&) { (static_cast<T*>(c)->*fn)(); });
    }
    Builder& Bind(std::string method, void (T::*fn)(int32_t)) {
      return Add(std::move(method), BindingArg::Kind::Int,
                 [fn](Component* c, const BindingArg& a) { (static_cast<T*>(c)->*fn)(a.i); });
    }
    Builder& Bind(std::string method, void (T::*fn)(float)) {
      return Add(std::move(method), BindingArg::Kind::Float,
                 [fn](Component* c, const BindingArg& a) { (static_cast<T*>(c)->*fn)(a.f); });
    }
    Builder& Bind(std::string method, void (T::*fn)(bool)) {
      return Add(std::move(method), BindingArg::Kind::Bool,
                 [fn](Component* c, const BindingArg& a) { (static_cast<T*>(c)->*fn)(a.b); });
    }
    Builder& Bind(std::string method, void (T::*fn)(std::string)) {
      return Add(std::move(method), BindingArg::Kind::String,
                 [fn](Component* c, const BindingArg& a) { (static_cast<T*>(c)->*fn)(a.s); });
    }
    Builder& Bind(std::string method, void (T::*fn)(const std::string&)) {
      return Add(std::move(method), BindingArg::Kind::String,
                 [fn](Component* c, const BindingArg& a) { (static_cast<T*>(c)->*fn)(a.s); });
    }

   private:
    Builder& Add(std::string method, BindingArg::Kind arg,
                 std::function<void(Component*, const BindingArg&)> fn) {
      kind_->bindings.push_back({std::move(method), arg, std::move(fn)});
      return *this;
    }
    Kind* kind_;
  };

  template <class T>
  Builder<T> Register() {
    Kind* k = Add(T::kTypeName, &detail::IsKind<T>);
    if constexpr (!std::is_abstract_v<T>)
      k->create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    return Builder<T>(k);
  }

  const Kind* Find(std::string_view name) const;
  std::unique_ptr<Component> Create(std::string_view name) const;
  // The binding named method on target's kind or on any kind it derives from.
  // One name may be bound once per argument kind: the binding taking `arg`
  // wins, else the first of that name.
  const Binding* FindBinding(const Component* target, std::string_view method,
                             std::optional<BindingArg::Kind> arg = std::nullopt) const;
  const std::vector<std::unique_ptr<Kind>>& kinds() const { return kinds_; }

 private:
  Kind* Add(const char* name, ComponentKindCheck isKind);
  std::vector<std::unique_ptr<Kind>> kinds_;
};

}  // namespace engine
