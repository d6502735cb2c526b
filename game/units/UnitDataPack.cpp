/*
 * Fills a fighter's pack from a catalogue skin, gives it a name and shows that name on an
 * information panel. Both SetUnitData overloads end in the same copy, which takes looks and sounds
 * but leaves the attribute levels and the panel objects as they were. A fighter without a given
 * name goes through SetRandomName, which draws against a list of used names shared by all packs.
 * WriteInformation reads the resulting Name, so it belongs after SetUnitData.
 */
#include "game/units/UnitDataPack.h"

#include <algorithm>

#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/presentation/TextManager.h"

// MurdererUnit, which is set only during play, and the shared UserNamesCase are not visited. A new
// field needs its own line here to be seen by the visitor.
void UnitDataPack::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "Name", Name);
  engine::Field(v, "ID", ID);
  engine::Field(v, "Class", Class);
  engine::Field(v, "SkinName", SkinName);
  engine::Field(v, "Level", Level);
  engine::Field(v, "FacePices", FacePices);
  engine::Field(v, "KnifePic", KnifePic);
  engine::Field(v, "BallPic", BallPic);
  engine::Field(v, "BallIsRotate", BallIsRotate);
  engine::Field(v, "MarkColor", MarkColor);
  engine::Field(v, "LineColor", LineColor);
  engine::Field(v, "DeathParticalColor", DeathParticalColor);
  engine::Field(v, "BallTrail", BallTrail);
  engine::Field(v, "SpeedLevel", SpeedLevel);
  engine::Field(v, "StrongLevel", StrongLevel);
  engine::Field(v, "HealthLevel", HealthLevel);
  engine::Field(v, "AttackLevel", AttackLevel);
  engine::Field(v, "RankLevel", RankLevel);
  engine::Field(v, "KillCount", KillCount);
  engine::Field(v, "LineMaterial", LineMaterial);
  engine::Field(v, "LineData", LineData);
  engine::Field(v, "LineNotRepeat", LineNotRepeat);
  engine::Field(v, "LineWidthStart", LineWidthStart);
  engine::Field(v, "LineWidthEnd", LineWidthEnd);
  engine::Field(v, "RankUnitCase", RankUnitCase);
  engine::Field(v, "InformationCase", InformationCase);
  engine::Field(v, "VoicePacks", VoicePacks);
}

void UnitDataPack::SetUnitData(const UnitDataPack& datapack,
                               const std::optional<std::string>& _Name) {
  const GameManager_0* manager = GameManager_0::Instance;
  ID = datapack.ID;
  FacePices = datapack.FacePices;
  KnifePic = datapack.KnifePic;
  MarkColor = datapack.MarkColor;
  LineColor = datapack.LineColor;
  DeathParticalColor = datapack.DeathParticalColor;
  LineData = datapack.LineData;
  LineWidthStart = datapack.LineWidthStart;
  LineWidthEnd = datapack.LineWidthEnd;
  LineMaterial = datapack.LineMaterial;
  LineNotRepeat = datapack.LineNotRepeat;
  BallIsRotate = datapack.BallIsRotate;
  BallTrail = datapack.BallTrail;
  VoicePacks = datapack.VoicePacks;
  Class = datapack.Class;
  // The skin's Name is read before Name is overwritten below; the order matters when datapack is
  // this same pack.
  SkinName = datapack.Name;
  KillCount = 0;
  BallPic = datapack.BallPic;
  // A skin without a ball picture gets the default one; with no game manager the pointer stays
  // null.
  if (!BallPic && manager) BallPic = manager->Items.GetSprite("Defaultball");
  if (!datapack.LineMaterial && manager) LineMaterial = manager->Items.GetMaterial("Unit_Line");
  // A name passed in is not added to UserNamesCase, so a later random draw can still pick it.
  if (_Name)
    Name = *_Name;
  else
    SetRandomName();
}

void UnitDataPack::SetUnitData(const std::vector<UnitDataPack>& _UnitDataPacks, int32_t Index,
                               const std::optional<std::string>& _Name) {
  // An empty list puts every index out of range. This pack is then its own source, yet KillCount
  // still returns to 0 and the naming step still runs.
  const bool inRange = Index >= 0 && static_cast<size_t>(Index) < _UnitDataPacks.size();
  // Copy first: the source may be this very pack.
  const UnitDataPack source = inRange ? _UnitDataPacks[static_cast<size_t>(Index)] : *this;
  SetUnitData(source, _Name);
}

// Two fighters of a round never share a name while the list has unused ones:
// the draw is among those, once, so a seed still gives the same names.
void UnitDataPack::SetRandomName() {
  engine::World* world = engine::World::Current();
  // Without a text manager or a world the old Name stays and no random number is drawn.
  if (!TextManager::Instance || !world) return;
  const std::vector<std::string> names = TextManager::Instance->UserNames();
  // These point into names, which must not change before the draw.
  std::vector<const std::string*> unused;
  for (const std::string& name : names)
    if (std::find(UserNamesCase.begin(), UserNamesCase.end(), name) == UserNamesCase.end())
      unused.push_back(&name);
  // Once every name is used the whole list is open again and repeats become possible. With 5 names
  // and 3 used the draw is among 2; with all 5 used it is among 5.
  if (unused.empty())
    for (const std::string& name : names) unused.push_back(&name);
  if (unused.empty()) return;
  Name =
      *unused[static_cast<size_t>(world->random().Range(0, static_cast<int32_t>(unused.size())))];
  UserNamesCase.push_back(Name);
}

void UnitDataPack::WriteInformation(const engine::Sprite* LevelPic, bool Level_Pic_Ac) {
  if (!InformationCase) return;
  InformationCase->SetActive(true);
  engine::SceneObject* levelPic = PublicController::GetChild("Level_Pic", InformationCase);
  if (levelPic) {
    levelPic->SetActive(Level_Pic_Ac);
    if (auto* image = levelPic->GetComponent<engine::Image>()) image->sprite = LevelPic;
  }
  auto* nameText = PublicController::GetChild<engine::Text>("Name_Text", InformationCase);
  if (nameText) nameText->text = Name;
  // The level picture is placed left of centre by half the name's width plus a margin: a width of
  // 100 gives x = -(50 + 42) = -92.
  const int width = PublicController::CalculateLengthOfText(Name, nameText);
  if (levelPic)
    if (auto* rect = dynamic_cast<engine::RectTransform*>(levelPic->transform()))
      rect->anchoredPosition = {-(static_cast<float>(width) * 0.5f + 42.0f), 128.0f};
}

// Returns a copy, so the result stays valid if VoicePacks changes later.
std::optional<VoicePack> UnitDataPack::GetVoice(std::string_view _Name) const {
  for (const VoicePack& pack : VoicePacks)
    if (pack.Name == _Name) return pack;
  return std::nullopt;
}
