#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Reflect.h"

// A fighter's identity and attribute levels. Only what the game manager's
// start-up reads and writes is here; looks and sounds come with the fighters.
struct UnitDataPack {
  std::string Name;
  int32_t ID = 0;
  std::string Class;
  std::string SkinName;
  int32_t Level = 0;
  float SpeedLevel = 0;
  float StrongLevel = 0;
  float HealthLevel = 0;
  float AttackLevel = 0;
  int32_t RankLevel = 0;
  int32_t KillCount = 0;
  engine::SceneObject* RankUnitCase = nullptr;
  engine::SceneObject* InformationCase = nullptr;

  static inline std::vector<std::string> UserNamesCase;

  void Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "Name", Name);
    engine::Field(v, "ID", ID);
    engine::Field(v, "Class", Class);
    engine::Field(v, "SkinName", SkinName);
    engine::Field(v, "Level", Level);
    engine::Field(v, "SpeedLevel", SpeedLevel);
    engine::Field(v, "StrongLevel", StrongLevel);
    engine::Field(v, "HealthLevel", HealthLevel);
    engine::Field(v, "AttackLevel", AttackLevel);
    engine::Field(v, "RankLevel", RankLevel);
    engine::Field(v, "KillCount", KillCount);
    engine::Field(v, "RankUnitCase", RankUnitCase);
    engine::Field(v, "InformationCase", InformationCase);
  }

  void SetID(int32_t _ID) { ID = _ID; }
  // Takes the skin's identity; the random name for a missing _Name comes
  // with the fighters, until then the name is left as it is.
  void SetUnitData(const UnitDataPack& datapack, const std::optional<std::string>& _Name) {
    ID = datapack.ID;
    Class = datapack.Class;
    SkinName = datapack.Name;
    KillCount = 0;
    if (_Name) Name = *_Name;
  }
};
