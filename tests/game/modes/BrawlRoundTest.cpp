/*
 * Plays brawl rounds on map "0" of the "Main" scene and checks how they end, what a revival
 * restores and how long the opening shields last. One fixture loads the scene and picks the map
 * but stays in the menu; a second starts the round on top of it, while the shield fixture keeps to
 * the menu so that a test can change the manager's numbers before StartGame. Tests then step
 * frames, deal last hits and read the result from the manager and from the PlayerData_0 singleton.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/modes/DefaultMode.h"
#include "game/modes/RankTier.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/PlayerController.h"
#include "tests/game/LastHit.h"
#include "tests/support/TestWorld.h"

namespace {

// The game scene's menu with map "0" picked, at the first rank.
struct MapZeroOnTheGameScene : ::testing::Test {
  TestWorld t{&RegisterGameComponents};
  GameManager_0* manager = nullptr;

  void SetUp() override {
    ASSERT_TRUE(t.LoadScene("Main"));
    manager = t.FindComponent<GameManager_0>("GameManager");
    ASSERT_TRUE(manager);
    // The scene gets one frame to run before a map is picked on it.
    t.StepFrames(1);
    manager->SelectMapButton(manager->GetIndexByMapName("0"));
    ASSERT_EQ(manager->Map.Name, "0");
    // The revival test casts this mode again and uses the pointer without much checking, so a map
    // with another mode has to stop the test here.
    ASSERT_TRUE(dynamic_cast<DefaultMode*>(manager->Map.MapGameMode));
    // The profile is a singleton, so the rank is written for each test and not assumed. The
    // revival test relies on this 1 as the rank its round started with.
    PlayerData_0::Instance().data.RankingNumber = 1;
  }
};

// A round on map "0" of the game scene at the first rank.
struct BrawlRoundOnTheGameScene : MapZeroOnTheGameScene {
  void SetUp() override {
    MapZeroOnTheGameScene::SetUp();
    // A failed ASSERT leaves only the function it stands in, so the base SetUp returns here even
    // when it failed, perhaps with a null manager.
    if (HasFatalFailure()) return;
    manager->StartGame();
    ASSERT_EQ(manager->gameState, GameManager_0::GameState::Gaming);
    ASSERT_EQ(manager->UnitRank.size(), 5u);  // four enemies and the player
  }
};

// Nobody steers this round, so either ending is accepted, but the time played has to agree with
// the one that happened.
TEST_F(BrawlRoundOnTheGameScene, EndsByTheClockOrEarlierByTheLastKill) {
  // At 60 frames a second this is 9060 frames, one second more than the round's clock of 150
  // seconds.
  const int frames = 151 * 60;
  ASSERT_TRUE(
      t.Until([&] { return manager->gameState != GameManager_0::GameState::Gaming; }, frames));
  EXPECT_EQ(manager->gameState, GameManager_0::GameState::End);
  const bool byClock = manager->CountDownTime <= 0;
  const bool playerDied = manager->playerController->Hp <= 0;
  if (byClock) {
    EXPECT_NEAR(manager->GamingTime, 150, 0.1f);
  } else {
    EXPECT_TRUE(playerDied || manager->ServivecCount <= 1)
        << "survivors " << manager->ServivecCount;
    EXPECT_LT(manager->GamingTime, 150);
  }
}

}  // namespace

namespace {

TEST_F(BrawlRoundOnTheGameScene, TheLastKillEndsTheRoundBeforeTheClock) {
  t.StepSeconds(1);
  ASSERT_EQ(manager->gameState, GameManager_0::GameState::Gaming);
  // The enemies are copied out first, so the kills do not depend on the order or content of the
  // ranking while fighters fall.
  std::vector<UnitController*> enemies;
  for (UnitController* unit : manager->UnitRank)
    if (unit != manager->playerController) enemies.push_back(unit);
  for (size_t i = 0; i < enemies.size(); ++i) {
    // Checked before each hit: at i = 3 one enemy and the player still stand, which is two
    // fighters, so the round has to be running.
    EXPECT_EQ(manager->gameState, GameManager_0::GameState::Gaming) << "after " << i << " kills";
    // A last hit on an exposed fighter kills it.
    LastHit(enemies[i], manager->playerController);
    ASSERT_LE(enemies[i]->Hp, 0) << "enemy " << i;
    t.StepFrames(1);
  }
  EXPECT_EQ(manager->gameState, GameManager_0::GameState::End);
  // One second and four single frames have passed, so far more than 140 of the 150 seconds must be
  // left.
  EXPECT_GT(manager->CountDownTime, 140);
}

}  // namespace

namespace {

// Kills that leave two or more fighters standing never end the round: not
// with the survivor count the last round left behind, not when the fighter
// that dies is no fighter of this round.
TEST_F(BrawlRoundOnTheGameScene, NoKillEndsTheRoundWhileTwoOrMoreFightersLive) {
  struct Case {
    const char* name;
    // A negative value leaves the manager's own count alone.
    int staleCount;  // the count as the last round left it
    bool outsider;   // the victim is a fighter of the scene outside the round
  };
  const Case cases[] = {{"count left at one by the last round", 1, false},
                        {"count left at two by the last round", 2, false},
                        {"a fighter outside the round dies", -1, true}};
  UnitController* player = manager->playerController;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh round, since the one before it leaves a dead fighter behind.
    manager->ToMenu();
    manager->StartGame();
    ASSERT_EQ(manager->UnitRank.size(), 5u);
    // Written after StartGame to imitate a leftover. Merely counting down from 2 would give 1 and
    // end the round, although four of the five fighters still stand.
    if (c.staleCount >= 0) manager->ServivecCount = c.staleCount;
    UnitController* victim = nullptr;
    for (UnitController* u : UnitController::AllUnit) {
      // The comparison below picks a fighter of the round when outsider is false and one outside
      // it when true. The loop does not stop at a match, so the last one found is the victim.
      const bool inRound = std::find(manager->UnitRank.begin(), manager->UnitRank.end(), u) !=
                           manager->UnitRank.end();
      if (u != player && inRound != c.outsider) victim = u;
    }
    ASSERT_NE(victim, nullptr);
    LastHit(victim, player);
    t.StepFrames(2);
    EXPECT_EQ(manager->gameState, GameManager_0::GameState::Gaming);
  }
}

}  // namespace

namespace {

// The player falls early, takes the revival once, falls again and goes
// straight to the settlement.
TEST_F(BrawlRoundOnTheGameScene, ARevivalIsOfferedOncePerRound) {
  PlayerController* player = manager->playerController;
  // The first of the top two places that is not the player's, so the player is never its own
  // killer.
  UnitController* killer =
      manager->UnitRank[0] == player ? manager->UnitRank[1] : manager->UnitRank[0];
  // The ASSERT leaves just this lambda, which must therefore return void; the test itself goes on
  // after a failure.
  auto kill = [&](UnitController* victim) {
    LastHit(victim, killer);
    ASSERT_LE(victim->Hp, 0);
  };
  engine::SceneObject* relifeCase = nullptr;
  t.StepSeconds(1);
  // Raised in mid-round on purpose: the loss is then counted from 8, while the round report must
  // still name the 1 of the start.
  PlayerData_0::Instance().data.RankingNumber = 8;
  kill(player);
  ASSERT_TRUE(t.Until([&] { return manager->gameState == GameManager_0::GameState::End; }, 10));
  t.StepSeconds(1.6f);
  relifeCase = PublicController::GetChild(
      "RelifeCase", manager->vice_GameManager->uiController->UiPacks.GetItem("EndPanel"));
  ASSERT_TRUE(relifeCase);
  EXPECT_TRUE(relifeCase->activeInHierarchy());
  // The rank is already lowered while the offer stands open; taking the revival gives the step
  // back.
  EXPECT_EQ(PlayerData_0::Instance().data.RankingNumber, 7);

  manager->AdsReLife();
  EXPECT_EQ(manager->gameState, GameManager_0::GameState::Gaming);
  EXPECT_EQ(PlayerData_0::Instance().data.RankingNumber, 8);
  EXPECT_GT(player->Hp, 0);
  EXPECT_FALSE(manager->canReLife);

  t.StepSeconds(5);  // past the revived player's invisibility
  kill(player);
  ASSERT_TRUE(t.Until([&] { return manager->gameState == GameManager_0::GameState::End; }, 10));
  t.StepSeconds(1.6f);
  // Asks for the case's own switch, because a hidden parent alone would also make
  // activeInHierarchy false.
  EXPECT_FALSE(relifeCase->activeSelf());
  // The place counts from zero, and the new rank is worked out from the restored 8, not from the 7
  // seen during the offer.
  const auto place = std::find(manager->UnitRank.begin(), manager->UnitRank.end(), player) -
                     manager->UnitRank.begin();
  const int32_t rankAfter = RankTier::AfterRound(8, static_cast<int32_t>(place));
  EXPECT_EQ(PlayerData_0::Instance().data.RankingNumber, rankAfter);
  auto* mode = dynamic_cast<DefaultMode*>(manager->Map.MapGameMode);
  ASSERT_TRUE(t.Until([&] { return mode->RoundSettled(); }, 240));
  engine::Json::Value line = engine::Json::Value::object();
  mode->WriteRoundResult(line);
  EXPECT_EQ(line["revived"], true);
  EXPECT_EQ(line["rank_before"], 1);  // as the round started
  EXPECT_EQ(line["rank_after"], rankAfter);
}

}  // namespace

namespace {

// The shields a brawl round starts with come from the manager's numbers.
struct BrawlShields : MapZeroOnTheGameScene {
  void SetShield(const std::string& name, float seconds) {
    manager->Items.GetNumber(name).floatNumber = seconds;
  }
  // Removes each entry of that name, so a second one cannot answer for the missing number.
  void Forget(const std::string& name) {
    std::erase_if(manager->Items.NumberPacks, [&](const NumberPack& n) { return n.Name == name; });
  }
  std::vector<UnitController*> Enemies() const {
    std::vector<UnitController*> enemies;
    for (UnitController* unit : manager->UnitRank)
      if (unit != manager->playerController) enemies.push_back(unit);
    return enemies;
  }
  // Invincibility can also come from distance. A unit on that list counts as not shielded by time,
  // even if its time is still running.
  bool ShieldedByTime(const UnitController* unit) const {
    const auto& byDistance = manager->InvincibleByDistanceUnits;
    return unit->isInvincible &&
           std::find(byDistance.begin(), byDistance.end(), unit) == byDistance.end();
  }
};

TEST_F(BrawlShields, AShieldTimeThatIsNoTimeFallsBackToFourSeconds) {
  struct Case {
    const char* what;
    std::optional<float> set;
    float seconds;
  };
  // The limit itself, 150, is valid and 151 is not. NaN needs its own case because each ordered
  // comparison with it is false, so it can slip through a range check.
  const Case cases[] = {
      {"as set", 18, 18},
      {"the whole clock", 150, 150},
      {"missing", std::nullopt, 4},
      {"zero", 0, 4},
      {"negative", -2, 4},
      {"longer than the clock", 151, 4},
      {"not a number", std::numeric_limits<float>::quiet_NaN(), 4},
      {"infinite", std::numeric_limits<float>::infinity(), 4},
  };
  for (const Case& c : cases) {
    // Clears the value of the case before, without which "missing" would still find 150.
    Forget("PlayerShieldTime");
    if (c.set) SetShield("PlayerShieldTime", *c.set);
    EXPECT_EQ(DefaultMode::ShieldSeconds(*manager, "PlayerShieldTime"), c.seconds) << c.what;
  }
}

TEST_F(BrawlShields, ThePlayerAndTheEnemiesAreShieldedForTheirOwnTimes) {
  SetShield("PlayerShieldTime", 6);
  SetShield("EnemyShieldTime", 3);
  manager->StartGame();
  ASSERT_EQ(manager->gameState, GameManager_0::GameState::Gaming);
  // The steps add up to 2.9, 3.1, 5.9 and 6.1 seconds, just before and just after the 3 and the 6
  // seconds set above.
  t.StepSeconds(2.9f);
  EXPECT_TRUE(ShieldedByTime(manager->playerController));
  for (UnitController* enemy : Enemies()) {
    EXPECT_TRUE(ShieldedByTime(enemy));
  }
  t.StepSeconds(0.2f);
  EXPECT_TRUE(ShieldedByTime(manager->playerController));
  for (UnitController* enemy : Enemies()) {
    // An enemy may fall as soon as it is exposed, so a dead one passes too.
    EXPECT_TRUE(enemy->Hp <= 0 || !ShieldedByTime(enemy)) << "the enemies' shield is over";
  }
  t.StepSeconds(2.8f);
  EXPECT_TRUE(ShieldedByTime(manager->playerController));
  t.StepSeconds(0.2f);
  const PlayerController* player = manager->playerController;
  // Reads the flag itself and not ShieldedByTime, so a shield by distance would fail here as well.
  EXPECT_TRUE(player->Hp <= 0 || !player->isInvincible) << "at the camera, with no shield";
}

}  // namespace
