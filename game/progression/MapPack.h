#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Reflect.h"
#include "game/foundation/ItemPack.h"
#include "game/modes/ModeBase.h"

class UnitController;

// A map: an arena with the game mode played on it.
struct MapPack {
  std::string Name;
  ModeBase* MapGameMode = nullptr;
  const engine::Sprite* MapPic = nullptr;
  int32_t MapNeedLevel = 0;
  std::string LastMapName;
  std::string Sign;
  std::vector<engine::SpriteRenderer*> MapRenderer;
  float Size = 0;
  float Width = 0;
  float Height = 0;
  engine::SceneObject* centerTransform = nullptr;
  float centerTransformInitEuler = 0;
  float UnitPointDistance = 0;
  engine::SceneObject* ScenceObject = nullptr;
  std::vector<ItemPack> Items;

  // Place Index of Count on the map's circle around the world origin,
  // Count places spread evenly from the start angle.
  engine::Vec3 UnitChangePoint(int32_t Count, int32_t Index) const;
  // Moves the fighter to that place and readies it for a round.
  void UnitChangePoint(UnitController* Unit, int32_t Count, int32_t Index) const;

  void Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "Name", Name);
    engine::Field(v, "MapGameMode", MapGameMode);
    engine::Field(v, "MapPic", MapPic);
    engine::Field(v, "MapNeedLevel", MapNeedLevel);
    engine::Field(v, "LastMapName", LastMapName);
    engine::Field(v, "Sign", Sign);
    engine::Field(v, "MapRenderer", MapRenderer);
    engine::Field(v, "Size", Size);
    engine::Field(v, "Width", Width);
    engine::Field(v, "Height", Height);
    engine::Field(v, "centerTransform", centerTransform);
    engine::Field(v, "centerTransformInitEuler", centerTransformInitEuler);
    engine::Field(v, "UnitPointDistance", UnitPointDistance);
    engine::Field(v, "ScenceObject", ScenceObject);
    engine::Field(v, "Items", Items);
  }
};
