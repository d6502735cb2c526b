// The arenas of the game scene: only the chosen one is shown, the lagoon's
// whirlpool and the works' trap balls strike whoever touches them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/ItemPack.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/BallController.h"
#include "game/units/PlayerController.h"
#include "tests/game/GameSceneTest.h"

namespace {

using GameState = GameManager_0::GameState;

// Starts a round on a named arena and carries fighters into its hazards. StartRoundOn comes first,
// since the map's items and the fighters used by the other helpers belong to the running round.
class MapHazards : public GameSceneTest {
 protected:
  void StartRoundOn(const std::string& map) {
    manager->SelectMapButton(manager->GetIndexByMapName(map));
    ASSERT_EQ(manager->Map.Name, map);
    manager->StartGame();
    ASSERT_EQ(manager->gameState, GameState::Gaming);
  }
  void PastTheSpawnInvisibility() { t.StepSeconds(4.5f); }

  // Passes over the player and the fallen; gives null when no enemy is left, so callers assert the
  // result.
  UnitController* AnEnemy() {
    for (UnitController* unit : manager->UnitRank)
      if (unit != manager->playerController && unit->Hp > 0) return unit;
    return nullptr;
  }

  // Puts a fighter, its chain and its ball at a point and lets the physics
  // see it there.
  void Place(UnitController* fighter, engine::Vec3 at) {
    fighter->isInvincible = false;
    fighter->transform()->SetPosition(at);
    // Not every fighter needs a BagTransform; without one only the body is moved.
    if (fighter->BagTransform) fighter->BagTransform->transform()->SetPosition(at);
    t.StepFrames(2);
  }

  // Searches the items of the map chosen at the moment, so the same name can mean another object
  // after a change of map.
  engine::SceneObject* MapItem(const char* name) {
    return ItemPack::GetValue(manager->Map.Items, name);
  }
};

TEST_F(MapHazards, OnlyTheChosenArenaIsShownAndTheMenuComesBackToIt) {
  for (const MapPack& chosen : manager->CandidateMaps) {
    manager->SelectMapButton(manager->GetIndexByMapName(chosen.Name));
    // Every map is compared for every choice, which also catches an arena left on from the
    // previous one.
    for (const MapPack& map : manager->CandidateMaps) {
      ASSERT_TRUE(map.ScenceObject) << map.Name;
      EXPECT_EQ(map.ScenceObject->activeSelf(), map.Name == chosen.Name)
          << map.Name << " while " << chosen.Name << " is chosen";
    }
    for (engine::SpriteRenderer* floor : manager->Map.MapRenderer) EXPECT_TRUE(floor->enabled());
  }
  manager->SelectMapButton(manager->GetIndexByMapName("2"));
  manager->ToMenu();
  EXPECT_EQ(manager->Map.Name, "2");
  // The choice must reach the player data too, not only the manager's current map.
  EXPECT_EQ(PlayerData_0::Instance().data.UsedMapID, "2");
}

TEST_F(MapHazards, TheWhirlpoolTurnsAndStrikesAFighterAtItsHeart) {
  StartRoundOn("2");
  PastTheSpawnInvisibility();
  engine::SceneObject* trap = MapItem("Trap");
  ASSERT_TRUE(trap && trap->activeInHierarchy());
  const float before = trap->transform()->eulerAngles().z;
  t.StepFrames(1);
  // Adding 360 before the remainder keeps a turn past the full circle positive: from 357 to 3
  // degrees gives 3 - 357 + 360 = 6.
  EXPECT_NEAR(std::fmod(trap->transform()->eulerAngles().z - before + 360.0f, 360.0f), 6, 0.01f);

  UnitController* victim = AnEnemy();
  ASSERT_TRUE(victim);
  Place(victim, trap->transform()->position());
  EXPECT_LE(victim->Hp, 0) << "the whirlpool's heart strikes";
  // The recorded killer proves that the trap struck and not some other fighter nearby.
  EXPECT_EQ(victim->unitDataPack.MurdererUnit,
            ItemPack::GetValue<UnitController>(manager->Map.Items, "TrapUnit"));
}

TEST_F(MapHazards, TwoTrapBallsArmInsideTheWorksAndStrikeWhoeverTouchesThem) {
  StartRoundOn("3");
  const float halfWidth = manager->Map.Width / 2, halfHeight = manager->Map.Height / 2;
  struct Ball {
    const char* name;
    bool armed;
  };
  for (const Ball b :
       {Ball{"Ball", true}, Ball{"Ball_1", true}, Ball{"Ball_2", false}, Ball{"Ball_3", false}}) {
    engine::SceneObject* ball = MapItem(b.name);
    ASSERT_TRUE(ball) << b.name;
    EXPECT_EQ(ball->activeInHierarchy(), b.armed) << b.name;
    // The two unarmed balls need only be switched off; their units are not looked at.
    if (!b.armed) continue;
    auto* unit = ball->GetComponentInChildren<UnitController>(true);
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->Hp, 20000);
    // An armed ball has to start within the walls, so its distance from the middle is held against
    // half the map's size on both axes.
    EXPECT_LE(std::abs(unit->position().x), halfWidth) << b.name;
    EXPECT_LE(std::abs(unit->position().y), halfHeight) << b.name;
  }
  PastTheSpawnInvisibility();
  auto* trap = MapItem("Ball")->GetComponentInChildren<UnitController>(true);
  UnitController* victim = AnEnemy();
  ASSERT_TRUE(victim);
  // The victim goes to the trap's BagTransform, the part that strikes, and not to the position of
  // the trap's own unit.
  Place(victim, trap->BagTransform->transform()->position());
  EXPECT_LE(victim->Hp, 0) << "the trap ball strikes";
  EXPECT_EQ(victim->unitDataPack.MurdererUnit, trap);
  // The contact must not cost the trap its life.
  EXPECT_GT(trap->Hp, 0);
}

}  // namespace
