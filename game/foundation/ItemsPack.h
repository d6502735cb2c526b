/*
 * Groups ItemPack records under one name, so that the same item name can be used in several groups
 * without clashing.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/ItemPack.h"

// A named sub-registry of scene objects.
struct ItemsPack {
  std::string Name;
  std::vector<ItemPack> itemsPack;

  void Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "Name", Name);
    engine::Field(v, "itemsPack", itemsPack);
  }

  engine::SceneObject* GetItem(std::string_view Name) const {
    return ItemPack::GetValue(itemsPack, Name);
  }
  // Gives null both when the name is missing and when the object lacks a T.
  template <class T>
  T* GetItem(std::string_view Name) const {
    return ItemPack::GetValue<T>(itemsPack, Name);
  }
};
