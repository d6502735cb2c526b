// Stored profiles at the very edge of the int32 range play whole rounds on
// every kind of map: nothing computed from them wraps round (the sanitizer
// build stops at the first signed overflow), enemies stay near the player's
// level and strength, and the coin counter never shows a negative number.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/runtime/LaunchRequests.h"
#include "game/ai/AiUnit.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/UiController.h"
#include "game/units/UnitController.h"
#include "tests/game/GameSceneTest.h"

namespace {

constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
// Namespace-scope objects in one file are initialised from top to bottom, so this text has to
// stand above the strings below, whose initialisers call AtTheLimit and read it.
const std::string kMostText = std::to_string(kMost);

struct ExtremeProfile {
  const char* name;
  const char* map;
  std::string fields;  // stored next to today's sign-in
};

// Joins the keys into JSON members without the surrounding braces: {"Level"} becomes
// "Level":2147483647, and from the second key on a comma goes in front.
std::string AtTheLimit(std::initializer_list<const char*> keys) {
  std::string fields;
  for (const char* key : keys)
    fields += (fields.empty() ? "\"" : ",\"") + std::string(key) + "\":" + kMostText;
  return fields;
}

const std::string kEveryNumber = AtTheLimit(
    {"Level", "Experience", "Money", "SpeedLevel", "StrongLevel", "HealthLevel", "GetSkinCount",
     "GetSpecualSkinCount", "GetRewardSkinCount", "RankingNumber", "BestScore_6", "Day",
     "ThisDayHour", "DaySignCount", "EvaluateState", "dyRecordLimit"});

// The same keys as above without StrongLevel and HealthLevel. SpeedLevel stays at the limit.
const std::string kEveryNumberButStrength =
    AtTheLimit({"Level", "Experience", "Money", "SpeedLevel", "GetSkinCount", "GetSpecualSkinCount",
                "GetRewardSkinCount", "RankingNumber", "BestScore_6", "Day", "ThisDayHour",
                "DaySignCount", "EvaluateState", "dyRecordLimit"});

// The name becomes the suffix of the test's name, so it must be unique and hold only characters
// that GoogleTest accepts there.
const ExtremeProfile kProfiles[] = {
    {"LevelOnABrawlMap", "0", AtTheLimit({"Level"})},
    {"StrengthOnABrawlMap", "1", AtTheLimit({"StrongLevel", "SpeedLevel", "HealthLevel"})},
    {"CoinsAndExperienceOnABrawlMap", "2", AtTheLimit({"Money", "Experience"})},
    {"EveryNumberOnABrawlMap", "3", kEveryNumber},
    // Endless and swarm runs go on while the player lives: an unbeatable
    // strength and health would never let the run end.
    {"EveryNumberButStrengthOnTheEndlessMap", "4", kEveryNumberButStrength},
    {"EveryNumberButStrengthOnTheSwarmMap", "6", kEveryNumberButStrength},
};

engine::RuntimeOptions OneRoundOn(const char* map) {
  engine::RuntimeOptions options = TestWorld::DefaultOptions();
  options.launch.autoplay = true;
  options.launch.rounds = 1;
  options.launch.map = map;
  return options;
}

// GetParam() reads static data that GoogleTest sets before it builds the fixture, which is why the
// constructor can already choose the map. The stored fields follow in SetUp, before the base class
// brings up the scene.
class ExtremeProfileRound : public GameSceneTest,
                            public ::testing::WithParamInterface<ExtremeProfile> {
 protected:
  ExtremeProfileRound() : GameSceneTest(OneRoundOn(GetParam().map)) {}
  void SetUp() override {
    StoreSignedInToday(t.world(), GetParam().fields);
    GameSceneTest::SetUp();
  }
  engine::LaunchRequests& requests() { return *t.world().Service<engine::LaunchRequests>(); }
};

TEST_P(ExtremeProfileRound, PlaysAWholeRoundWithoutWrappingRound) {
  // A copy, because the round changes the live data. A reference would compare the profile with
  // itself at the end.
  const Data start = PlayerData_0::Instance().data;
  bool spawned = false;
  ASSERT_TRUE(t.Until(
      [&] {
        // The condition also does the enemy checks, once, on the first poll that finds the round
        // running with enemies in it. The flag keeps later polls from repeating them.
        if (!spawned && manager->gameState == GameManager_0::GameState::Gaming &&
            !manager->Enemies.empty()) {
          spawned = true;
          for (const auto& enemy : manager->Enemies) {
            if (!enemy || !enemy->Unit) continue;
            const UnitDataPack& pack = enemy->Unit->unitDataPack;
            // A profile at level 2147483647 must meet enemies of at least 2147483642. For a
            // low-level profile the floor is 1, so a wrapped, negative level fails in both cases.
            EXPECT_GE(pack.Level, std::max(1, start.Level - 5)) << "an enemy level wrapped round";
            EXPECT_GE(enemy->Unit->Hp, 1) << "an enemy's health wrapped round";
          }
        }
        return requests().finished();
      },
      600 * 60));
  // The failure text is checked apart from finished(), so a run that ended with a complaint does
  // not pass for a played round.
  EXPECT_EQ(requests().failure(), "");
  // Without this, a round that never had an enemy would skip the checks in the loop and still
  // pass.
  EXPECT_TRUE(spawned);

  const Data& end = PlayerData_0::Instance().data;
  // For a value that starts at the limit this means unchanged, as int32 has nothing above it.
  EXPECT_GE(end.Level, start.Level);
  EXPECT_GE(end.Money, 0);
  EXPECT_GE(end.Experience, 0);
  EXPECT_GE(end.StrongLevel, start.StrongLevel);
  UiController* ui = manager->vice_GameManager->uiController;
  ASSERT_NE(ui, nullptr);
  // The counter may still be running towards its new value. The wait ends as soon as it stops, or
  // after 180 frames.
  for (int frame = 0; frame < 180 && ui->isMoneyTextRun; ++frame) t.StepFrames(1);
  EXPECT_GE(ui->UiPacks.GetNumber("Money_Text").intNumber, 0) << "the coin counter wrapped round";
}

INSTANTIATE_TEST_SUITE_P(Profiles, ExtremeProfileRound, ::testing::ValuesIn(kProfiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
