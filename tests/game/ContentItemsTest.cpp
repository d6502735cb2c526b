// Objects the round's rules take from the manager's registry must be in the
// game scene, or the rule silently does nothing.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/PlayerController.h"
#include "tests/support/TestWorld.h"

namespace {

class ContentItems : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerData_0::ResetInstance();
    ASSERT_TRUE(t.LoadScene("Main"));
    manager = t.FindComponent<GameManager_0>("GameManager");
    ASSERT_NE(manager, nullptr);
    t.StepFrames(1);
  }
  void TearDown() override { PlayerData_0::ResetInstance(); }

  TestWorld t{&RegisterGameComponents};
  GameManager_0* manager = nullptr;
};

TEST_F(ContentItems, TheRoundsObjectsAreInTheRegistry) {
  for (const char* name : {"Enemy", "Knife", "DeadParticle", "UnitCase", "SandParticleEffect"})
    EXPECT_NE(manager->Items.GetItem(name), nullptr) << name;
}

TEST_F(ContentItems, ThePlayersSandTrailFollowsTheSand) {
  auto* sand = manager->Items.GetItem<engine::ParticleSystem>("SandParticleEffect");
  ASSERT_NE(sand, nullptr);
  UnitController* player = manager->playerController;
  ASSERT_TRUE(sand->gameObject()->transform()->parent() != nullptr);
  EXPECT_TRUE(sand->gameObject()->IsChildOf(player->gameObject()->parent()) ||
              sand->gameObject()->IsChildOf(player->gameObject()))
      << "the trail moves with the player";
  manager->Event("TouchSand", player, player);
  EXPECT_FLOAT_EQ(sand->rateOverDistance, 1.5f);
  manager->Event("LeaveSand", player, player);
  EXPECT_FLOAT_EQ(sand->rateOverDistance, 0);
}

}  // namespace
