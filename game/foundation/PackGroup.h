#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "game/foundation/ItemPack.h"
#include "game/foundation/ItemsPack.h"
#include "game/foundation/MaterialPack.h"
#include "game/foundation/NumberPack.h"
#include "game/foundation/SpritePack.h"
#include "game/foundation/VoicePack.h"

// A registry of named objects, sprites, numbers, sounds and materials filled
// in the scene. Lookups scan in list order and the first equal name wins; a
// missing name gives none, the number 1, or (GetNumber) a new zero entry.
struct PackGroup {
  std::vector<ItemPack> ItemPacks;
  std::vector<ItemsPack> ItemsPacks;
  std::vector<SpritePack> SpritePacks;
  std::vector<NumberPack> NumberPacks;
  std::vector<engine::Color> ColorGroup;
  std::vector<VoicePack> VoicePacks;
  std::vector<MaterialPack> MaterialPacks;

  void Reflect(engine::FieldVisitor& v);

  engine::SceneObject* GetItem(std::string_view Name) const {
    return ItemPack::GetValue(ItemPacks, Name);
  }
  template <class T>
  T* GetItem(std::string_view Name) const {
    return ItemPack::GetValue<T>(ItemPacks, Name);
  }
  ItemsPack* GetItemsPack(std::string_view Name);
  const engine::Sprite* GetSprite(std::string_view Name) const;
  float GetfloatNumber(std::string_view Name) const;
  int32_t GetintNumber(std::string_view Name) const;
  // The reference stays valid until the next number is appended.
  NumberPack& GetNumber(std::string_view Name);
  std::optional<VoicePack> GetVoice(std::string_view Name) const;
  const engine::Material* GetMaterial(std::string_view Name) const;
  // The number itself, or none when the registry lacks it (no neutral 1).
  const NumberPack* FindNumber(std::string_view Name) const;
};
