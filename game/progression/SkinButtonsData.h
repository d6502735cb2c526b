#pragma once
#include <vector>

#include "game/progression/SkinButtonData.h"

// The skin list of the shop. The list itself is here; the shop's rules come
// with the skins.
struct SkinButtonsData {
  std::vector<SkinButtonData> ButtonDatas;

  void Reflect(engine::FieldVisitor& v) { engine::Field(v, "ButtonDatas", ButtonDatas); }
};
