/*
 * Tests the game manager in a bare world, without loading a scene: a test creates just the objects
 * it needs, sets the manager's public fields and reads the outcome from fields, the captured log
 * or the world's random generator. The fixture puts an in-memory settings store in place, drops
 * the profile singleton and then creates the manager, which reads the profile as it comes up.
 * Identifiers, clock and frame time are injected where a result depends on them, so that expected
 * values can be computed exactly.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/progression/PlayerData_0.h"

namespace {

// A mode that shows what its accessors see.
class Probe final : public ModeBase {
  RB_COMPONENT(Probe)
 public:
  // The round hooks stay empty because only the accessors matter here; the forwarders below pass
  // on what the base class finds.
  void GameStartNewRound() override {}
  void GameStartCommon() override {}
  void GameStartContinue() override {}
  void GameLife() override {}
  void GameEnd() override {}
  void RealEnd() override {}
  engine::SceneObject* enemy() const { return Enemy(); }
  engine::SceneObject* knife() const { return Knife(); }
  engine::SceneObject* row() const { return RankUnitCase(); }
  GameManager_0* hub() const { return gameManager(); }
};

struct ManagerFixture : ::testing::Test {
  // Declared before the world, which holds a bare pointer to it, so that it is destroyed after the
  // world.
  engine::MemorySettingsStore store;
  engine::World world;
  engine::SceneObject* object = nullptr;
  GameManager_0* manager = nullptr;

  ManagerFixture() {
    // Must come before the manager is created: the profile is read from this store, and creating
    // the manager touches the profile.
    world.SetService<engine::ISettingsStore>(&store);
    PlayerData_0::ResetInstance();
    object = world.scene().CreateObject("GameManager");
    manager = object->AddComponent<GameManager_0>();
  }
  ~ManagerFixture() override { PlayerData_0::ResetInstance(); }
};

TEST_F(ManagerFixture, DifficultyNumber) {
  // The pairs fit (difficulty - 2) * 10: 7 gives 50, and 0 gives -20, so the number may be
  // negative.
  const std::pair<int32_t, int32_t> cases[] = {{2, 0}, {4, 20}, {0, -20}, {7, 50}};
  for (auto [difficulty, number] : cases) {
    manager->GameDifficulty = difficulty;
    EXPECT_EQ(manager->GameDifficultyNumber(), number) << difficulty;
  }
}

TEST_F(ManagerFixture, ViewDistanceFollowsTheCameraUnlessFixed) {
  engine::SceneObject* rig = world.scene().CreateObject("CameraRig");
  auto* camera = rig->AddComponent<engine::Camera>();
  manager->cameraController = rig->AddComponent<CameraController>();
  manager->cameraController->camera = camera;
  struct Case {
    bool follow;
    float size;
    int32_t multiple;
    float expected;
  };
  // When following, the results fit size * multiple * 1.8 + 10: size 10 with multiple 2 gives 36 +
  // 10 = 46, the same as size 20 with multiple 1. When fixed, the result is 100 whatever the
  // camera shows.
  const Case cases[] = {{true, 10, 1, 28},
                        {true, 10, 2, 46},
                        {true, 20, 1, 46},
                        {false, 10, 1, 100},
                        {false, 50, 3, 100}};
  for (const Case& c : cases) {
    manager->isViewDistance = c.follow;
    camera->orthographicSize = c.size;
    manager->ViewDistanceMultiple = c.multiple;
    EXPECT_FLOAT_EQ(manager->ViewDistance(), c.expected) << c.size << " x" << c.multiple;
  }
}

TEST_F(ManagerFixture, FixedSeedsAreUsedUnchanged) {
  GameManager_0::UpdateRandomState(12345);
  engine::RandomGenerator reference(12345);
  // Comparing four draws also shows that nothing else consumes numbers between the seeding and the
  // first draw.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(world.random().NextU32(), reference.NextU32());
}

TEST_F(ManagerFixture, FreshSeedComesFromTheInjectedIdentifiersAndClock) {
  // Two sources with the same seed hand out the same identifiers, so the copy can replay the one
  // the manager consumed.
  engine::SeededGuidSource guids(99), guidsCopy(99);
  engine::ManualClock clock(engine::DateTime{2026, 5, 4, 3, 2, 1, 789});
  world.SetGuids(&guids);
  world.SetClock(&clock);
  GameManager_0::UpdateRandomState(-1);
  const uint32_t first = world.random().NextU32();

  // Widened before taking the absolute value, because the lowest 32-bit integer has no positive
  // counterpart in 32 bits. The sum is cut back to 32 bits only when it becomes the seed.
  const int64_t hash = std::llabs(static_cast<int64_t>(guidsCopy.NewGuid().GetHashCode()));
  // The remainder is below 1000000, so the integer division leaves 0 to 9999; a remainder of
  // 890000, for example, gives 8900.
  const int64_t addend = clock.LocalNow().Ticks() % 1000000 / 100;
  EXPECT_GE(addend, 0);
  EXPECT_LE(addend, 9999);
  engine::RandomGenerator expected(static_cast<int32_t>(hash + addend));
  EXPECT_EQ(first, expected.NextU32());

  // A new source is needed to start the sequence over, since the first one has already given out
  // an identifier.
  engine::SeededGuidSource again(99);
  world.SetGuids(&again);
  GameManager_0::UpdateRandomState(-1);
  EXPECT_EQ(world.random().NextU32(), first) << "same identifiers and time, same seed";
}

TEST_F(ManagerFixture, ReseedsAboutOncePerSecondAfterTheFrame) {
  engine::SeededGuidSource guids(5);
  world.SetGuids(&guids);
  // A quarter is exact in binary, so the timer adds up without rounding: 0.75 after three frames,
  // and the fourth reaches 1 and sets it back to 0.
  world.frameTime = 0.25f;
  world.StepFrames(3);
  EXPECT_FLOAT_EQ(manager->resetRandomTim, 0.75f);
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(manager->resetRandomTim, 0.0f);
}

TEST_F(ManagerFixture, AddSteperFromAControlLogsAndCounts) {
  engine::SceneObject* hubObject = world.scene().CreateObject("PublicController");
  manager->publicController = hubObject->AddComponent<PublicController>();
  engine::LogCapture log;
  manager->AddSteper("ShareClick");
  manager->AddSteper("ShareClick");
  // The log gets a line per call, while the counter reads 1 after two calls, so it is not simply
  // the number of calls.
  EXPECT_EQ(log.Count("AddSteper:ShareClick"), 2u);
  EXPECT_EQ(manager->publicController->GetSteper("ShareClick"), 1);
}

TEST_F(ManagerFixture, StartGameResetsTheRoundAndEntersGaming) {
  engine::LogCapture log;
  int pending = 0;
  manager->getTaskCall = [&] { ++pending; };
  // Set away from the values a new round starts with, so that the reset to 150 and 0 becomes
  // visible.
  manager->CountDownTime = 3;
  manager->Stage = 2;
  manager->StartGame();
  EXPECT_EQ(log.Count("StartGame"), 1u);
  EXPECT_EQ(pending, 1) << "the pending callback runs at the reset";
  EXPECT_EQ(manager->gameState, GameManager_0::GameState::Gaming);
  EXPECT_FLOAT_EQ(manager->CountDownTime, 150);
  EXPECT_EQ(manager->Stage, 0);
  // StartGame leaves a callable callback behind; after this one call the settlement line has been
  // logged exactly once.
  manager->getTaskCall();
  EXPECT_EQ(log.Count("结算重制"), 1u);
}

TEST_F(ManagerFixture, GameModeAccessorsReadTheManagersTemplates) {
  engine::SceneObject* enemy = world.scene().CreateObject("Enemy");
  engine::SceneObject* knife = world.scene().CreateObject("Knife");
  manager->Items.ItemPacks = {{"Enemy", enemy}, {"Knife", knife}};
  auto* mode = world.scene().CreateObject("Mode")->AddComponent<Probe>();
  EXPECT_EQ(mode->hub(), manager);
  EXPECT_EQ(mode->enemy(), enemy);
  EXPECT_EQ(mode->knife(), knife);
  // No template was registered for the row, and the accessor answers null instead of failing.
  EXPECT_EQ(mode->row(), nullptr);
}

TEST_F(ManagerFixture, DisablingRemovesTheHubSubscriptions) {
  engine::SceneObject* hubObject = world.scene().CreateObject("PublicController");
  auto* hub = hubObject->AddComponent<PublicController>();
  engine::SceneObject* knife = world.scene().CreateObject("Knife");
  // The fixture's manager was enabled before it had a hub. Switching it off, assigning hub and
  // registry and switching it on again makes the enabling step run with both in place.
  object->SetActive(false);
  manager->publicController = hub;
  manager->Items.ItemPacks = {{"Knife", knife}};
  object->SetActive(true);
  EXPECT_EQ(GameManager_0::Instance, manager);
  EXPECT_EQ(hub->UnitsEvent.size(), 1u);
  EXPECT_EQ(hub->UnitCollectionEvent.size(), 1u);
  EXPECT_EQ(hub->GetItem("Knife"), knife) << "the hub answers from the manager's registry";
  object->SetActive(false);
  EXPECT_TRUE(hub->UnitsEvent.empty());
  EXPECT_TRUE(hub->UnitCollectionEvent.empty());
  // The registry still holds the knife; the hub finds nothing because its lookup goes through the
  // subscription that disabling removed.
  EXPECT_EQ(hub->GetItem("Knife"), nullptr);
}

}  // namespace
