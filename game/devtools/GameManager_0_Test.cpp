/*
 * Grants a tester panels, a level, money, cleared data or a fresh player, each only in a developer
 * run.
 */
#include "game/flow/GameManager_0.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/devtools/Test_0.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/PlayerController.h"

void GameManager_0::ShowDeveloperPanels() {
  if (!DeveloperRun()) return;
  for (const auto& object : world().scene().objects())
    if (!object->destroyed() && object->GetComponent<Test_0>()) object->SetActive(true);
}

void GameManager_0::Test_UpperLevel() {
  if (!DeveloperRun()) return;
  const PlayerData_0& profile = PlayerData_0::Instance();
  // Gives just what is missing: with 500 needed and 320 held, 180.
  GetExperience(profile.UpperExperience() - profile.data.Experience);
}

void GameManager_0::Test_Get1000Money() {
  if (!DeveloperRun()) return;
  engine::SceneObject* from = UiItem("PublicPanel");
  engine::SceneObject* to = UiItem("Coin_Image");
  // A screen item that is not found gives the origin as its position.
  GetMoneyAndShow(1000, from ? from->transform()->position() : engine::Vec3{},
                  to ? to->transform()->position() : engine::Vec3{}, "单局结束");
}

void GameManager_0::Test_ReSetData() {
  // DeleteAll clears every stored preference, not the player profile alone.
  if (DeveloperRun()) engine::PlayerPrefs::DeleteAll();
}

void GameManager_0::Test_InitalizedPlayer() {
  if (DeveloperRun() && playerController) playerController->UnitInitalize(1, 1, true);
}
