// The game manager's map rotation: the random map choice and the menu's
// rotation counter.
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Facades.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/progression/PlayerData_0.h"

int32_t GameManager_0::JudgeMapUnlockedCount() const {
  const int32_t level = PlayerData_0::Instance().data.Level;
  int32_t count = 0;
  for (const MapPack& map : CandidateMaps)
    if (map.MapNeedLevel <= level) ++count;
  return count;
}

void GameManager_0::RandomMapButton(bool isButton) {
  const int32_t level = PlayerData_0::Instance().data.Level;
  const size_t open = std::min(CandidateMaps.size(), static_cast<size_t>(JudgeMapUnlockedCount()));
  std::vector<const MapPack*> candidates;
  for (size_t i = 0; i < open; ++i)
    if (CandidateMaps[i].MapNeedLevel <= level && CandidateMaps[i].Name != Map.Name)
      candidates.push_back(&CandidateMaps[i]);
  if (candidates.empty()) return;
  const MapPack& picked =
      *candidates[engine::Random::Range(0, static_cast<int32_t>(candidates.size()))];
  if (engine::EventSystem* events = isButton ? engine::EventSystem::Current() : nullptr)
    if (auto* image = ComponentOf<engine::Image>(events->currentSelectedGameObject()))
      image->sprite = picked.MapPic;
  Map = picked;
  ShowMapScene();
  engine::SceneObject* firstButton =
      vice_GameManager ? vice_GameManager->objectsPacksGroup.GetObjectByIndex("MapButtons", 0)
                       : nullptr;
  engine::SceneObject* container = firstButton ? firstButton->parent() : nullptr;
  engine::SceneObject* frame = UiItem("MapSeletFrame");
  if (frame && container && container->childCount() > 0) {
    frame->SetParent(container->GetChild(0));
    frame->SetAsLastSibling();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(frame->transform())) {
      rect->SetOffsetMin({0, 0});
      rect->SetOffsetMax({0, 0});
    }
  }
  if (cameraController) {
    cameraController->isMove = false;
    cameraController->isFollowTarget = true;
    if (vice_GameManager)
      cameraController->InitialSize = vice_GameManager->Items.GetfloatNumber("MenuCamera");
  }
  OpenSkinPanel(true);
  RandomMapMode = true;
}

void GameManager_0::ShowMapScene() {
  for (const MapPack& candidate : CandidateMaps)
    if (candidate.ScenceObject) candidate.ScenceObject->SetActive(candidate.Name == Map.Name);
  for (engine::SpriteRenderer* renderer : Map.MapRenderer)
    if (renderer) renderer->SetEnabled(true);
}

void GameManager_0::MenuMapRotation() {
  if (!publicController) return;
  if (RandomMapMode && publicController->AddSteper("RandomMapRound", false) > 2) {
    RandomMapButton(false);
    publicController->AddSteper("RandomMapRound", true);
  }
  if (Map.LastMapName == Map.Name) publicController->AddSteper("RandomMapRound", false);
  if (publicController->GetSteper("RandomMapRound") > 5 && JudgeMapUnlockedCount() > 1 &&
      !publicController->FindSteper("DialogBoxPanelOpened")) {
    OpenDialogBoxPanel("ChangeRandomMapCase", true);
    publicController->AddSteper("RandomMapRound", true);
  }
}
