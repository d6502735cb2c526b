// --map NAME on its own, without --autoplay: the menu opens on that map and a
// start plays it; a name no map has refuses the command line.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/LaunchRequests.h"
#include "tests/game/GameSceneTest.h"

namespace {

using State = GameManager_0::GameState;

engine::RuntimeOptions WithMap(const std::string& map) {
  engine::RuntimeOptions options = TestWorld::DefaultOptions();
  options.launch.map = map;
  return options;
}

class RequestedMap : public GameSceneTest, public ::testing::WithParamInterface<const char*> {
 protected:
  RequestedMap() : GameSceneTest(WithMap(GetParam())) {}
  engine::LaunchRequests& requests() { return *t.world().Service<engine::LaunchRequests>(); }
};

TEST_P(RequestedMap, TheMenuOpensOnItAndTheRoundIsPlayedThere) {
  const std::string map = GetParam();  // a fresh profile's menu would open on map 0
  EXPECT_TRUE(requests().IsHonoured("--map"));
  EXPECT_TRUE(requests().refusal().empty());
  EXPECT_EQ(manager->Map.Name, map);
  const ModeBase* mode =
      manager->CandidateMaps[size_t(manager->GetIndexByMapName(map))].MapGameMode;
  manager->StartGame();
  ASSERT_EQ(manager->gameState, State::Gaming);
  EXPECT_EQ(manager->Map.Name, map);
  EXPECT_EQ(manager->Map.MapGameMode, mode);
}

INSTANTIATE_TEST_SUITE_P(Maps, RequestedMap, ::testing::Values("2", "4", "6"));

class UnknownMap : public GameSceneTest {
 protected:
  UnknownMap() : GameSceneTest(WithMap("nosuch")) {}
};

TEST_F(UnknownMap, RefusesTheCommandLineNamingEveryMap) {
  const engine::LaunchRequests& requests = *t.world().Service<engine::LaunchRequests>();
  EXPECT_FALSE(requests.IsHonoured("--map"));
  EXPECT_TRUE(requests.finished()) << "the run does not go on";
  EXPECT_EQ(requests.refusal(),
            "bad value for --map: 'nosuch' (expected one of the maps 0, 1, 2, 3, 4, 5, 6)");
  EXPECT_EQ(manager->Map.Name, "0") << "the menu opens where a fresh profile's does";
}

}  // namespace
