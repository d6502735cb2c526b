#include "engine/scene/ComponentRegistry.h"

namespace engine {

ComponentRegistry::Kind* ComponentRegistry::Add(const char* name, ComponentKindCheck isKind) {
  for (auto& k : kinds_) {
    if (k->name == name) {
      // Registering again replaces the kind's bindings instead of doubling them.
      k->bindings.clear();
      k->isKind = isKind;
      return k.get();
    }
  }
  auto kind = std::make_unique<Kind>();
  kind->name = name;
  kind->isKind = isKind;
  kinds_.push_back(std::move(kind));
  return kinds_.back().get();
}

const ComponentRegistry::Kind* ComponentRegistry::Find(std::string_view name) const {
  for (auto& k : kinds_)
    if (k->name == name) return k.get();
  return nullptr;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  const Kind* k = Find(name);
  return k && k->create ? k->create() : nullptr;
}

const ComponentRegistry::Binding* ComponentRegistry::FindBinding(
    const Component* target, std::string_view method, std::optional<BindingArg::Kind> arg) const {
  if (!target) return nullptr;
  const Binding* firstByName = nullptr;
  // True when the search is over: a binding taking the asked argument.
  auto inKind = [&](const Kind& k) {
    for (auto& b : k.bindings) {
      if (b.method != method) continue;
      if (!firstByName) firstByName = &b;
      if (!arg || b.arg == *arg) {
        firstByName = &b;
        return true;
      }
    }
    return false;
  };
  // The target's own kind first, then the kinds it derives from.
  if (const Kind* own = Find(target->TypeName()))
    if (inKind(*own)) return firstByName;
  for (auto& k : kinds_)
    if (k->isKind && k->isKind(target) && inKind(*k)) return firstByName;
  return firstByName;
}

}  // namespace engine
