#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Gradient.h"
#include "engine/scene/Reflect.h"
#include "game/foundation/VoicePack.h"

class UnitController;

// A fighter's identity, looks and attribute levels: one per skin in the
// game manager's catalogue and one per fighter.
struct UnitDataPack {
  std::string Name;
  int32_t ID = 0;
  std::string Class;
  std::string SkinName;
  int32_t Level = 0;
  std::vector<const engine::Sprite*> FacePices;
  const engine::Sprite* KnifePic = nullptr;
  const engine::Sprite* BallPic = nullptr;
  bool BallIsRotate = true;
  engine::Color MarkColor = engine::Color::White();
  engine::Gradient LineColor;
  engine::Gradient DeathParticalColor;
  engine::Gradient BallTrail;
  float SpeedLevel = 0;
  float StrongLevel = 0;
  float HealthLevel = 0;
  float AttackLevel = 0;
  int32_t RankLevel = 0;
  int32_t KillCount = 0;
  const engine::Material* LineMaterial = nullptr;
  engine::Curve LineData;
  bool LineNotRepeat = false;
  float LineWidthStart = 0;
  float LineWidthEnd = 0;
  engine::SceneObject* RankUnitCase = nullptr;
  engine::SceneObject* InformationCase = nullptr;
  UnitController* MurdererUnit = nullptr;  // set during play only
  std::vector<VoicePack> VoicePacks;

  static inline std::vector<std::string> UserNamesCase;

  void Reflect(engine::FieldVisitor& v);

  void SetID(int32_t _ID) { ID = _ID; }
  // Takes the skin's looks and sounds; a missing _Name draws a random one.
  void SetUnitData(const UnitDataPack& datapack, const std::optional<std::string>& _Name);
  // The same from _UnitDataPacks[Index], or from this pack for a bad index.
  void SetUnitData(const std::vector<UnitDataPack>& _UnitDataPacks, int32_t Index,
                   const std::optional<std::string>& _Name);
  void SetRandomName();
  void WriteInformation(const engine::Sprite* LevelPic, bool Level_Pic_Ac);
  // The first own sound of that name, or none.
  std::optional<VoicePack> GetVoice(std::string_view _Name) const;
};
