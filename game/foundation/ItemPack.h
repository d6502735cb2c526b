#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Reflect.h"
#include "game/foundation/ComponentOf.h"

// A named scene object or template.
struct ItemPack {
  std::string Name;
  engine::SceneObject* Item = nullptr;

  void Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "Name", Name);
    engine::Field(v, "Item", Item);
  }

  // The first record of that name wins; none when missing.
  static engine::SceneObject* GetValue(const std::vector<ItemPack>& items, std::string_view Name) {
    for (const ItemPack& item : items)
      if (item.Name == Name) return item.Item;
    return nullptr;
  }
  template <class T>
  static T* GetValue(const std::vector<ItemPack>& items, std::string_view Name) {
    return ComponentOf<T>(GetValue(items, Name));
  }
};
