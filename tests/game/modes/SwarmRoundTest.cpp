/*
 * Checks the swarm mode at two levels: its static number rules are called directly, while whole
 * runs are played in a real game scene by stepping frames. One fixture leaves the scene in the
 * menu with the swarm map chosen; a second builds on it and starts the run, so its tests begin
 * inside the count-in. Control goes from the manager, which starts, ends and revives, to the mode,
 * which counts rounds, waves and kills, and the tests read the result from both and from the UI.
 * Waves are beaten by dealing last hits rather than by fighting, and the steps between follow the
 * mode's own timing. The player's profile is reset in places to prove that scores and coins were
 * stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ai/AiUnit.h"
#include "game/flow/CameraController.h"
#include "game/flow/RoundUi.h"
#include "game/foundation/PublicController.h"
#include "game/modes/BugMode.h"
#include "game/presentation/FlagBitController.h"
#include "game/presentation/TextManager.h"
#include "game/presentation/UiController.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"
#include "tests/game/GameSceneTest.h"
#include "tests/game/LastHit.h"
#include "tests/support/ScreenBox.h"

namespace {

using State = GameManager_0::GameState;
// Waves a round.
constexpr int32_t kWaves = 3;

// The expected values step every second round: rounds 0 and 1 send 2 fighters a wave, 2 and 3 send
// 4, and so on up to 8. Each fighter takes 12 knives off the base, so 4 a wave leave 150 - 48 =
// 102.
TEST(SwarmNumbers, GrowWithTheRound) {
  struct Case {
    int32_t r, perWave;
    float cycle;
    int32_t knives;
  };
  // Knives from 150; the cycle from 18 s down to 8 s.
  const Case cases[] = {{0, 2, 18, 126}, {1, 2, 18, 126}, {2, 4, 18, 102}, {3, 4, 18, 102},
                        {4, 6, 8, 78},   {5, 6, 8, 78},   {6, 8, 8, 54}};
  for (const Case& c : cases) {
    SCOPED_TRACE("round " + std::to_string(c.r));
    EXPECT_EQ(BugMode::EnemiesPerWave(c.r), c.perWave);
    EXPECT_EQ(BugMode::WaveCycle(c.r, 18, 8), c.cycle);
    EXPECT_EQ(BugMode::KnivesScattered(150, c.perWave), c.knives);
  }
  EXPECT_EQ(BugMode::EnemiesPerWave(40), 8) << "waves stop growing at 8";
  // 100 - 12 * 8 would leave 4 knives, so this case reaches the lower limit.
  EXPECT_EQ(BugMode::KnivesScattered(100, 8), 10) << "never fewer than 10 knives";
  // 15 coins a kill and 30 on top: 12 * 15 + 30 = 210.
  EXPECT_EQ(BugMode::RunReward(12), 210);
}

// The swarm arena of the game scene, in the menu with the map chosen.
class SwarmRound : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // A fatal failure in the base set-up returns only from that function, so it has to be asked
    // for here before manager is used.
    if (HasFatalFailure()) return;
    // The map is selected first because the mode is read from the selected map on the next line.
    manager->SelectMapButton(manager->GetIndexByMapName("6"));
    mode = dynamic_cast<BugMode*>(manager->Map.MapGameMode);
    ASSERT_NE(mode, nullptr);
    player = manager->playerController;
  }

  // Gives a list of its own, so a caller can kill while looping over it even if UnitRank changes
  // meanwhile. Fallen units still listed in UnitRank are left out by their Hp.
  std::vector<UnitController*> LiveEnemies() {
    std::vector<UnitController*> enemies;
    for (UnitController* unit : manager->UnitRank)
      if (unit != player && unit->Hp > 0) enemies.push_back(unit);
    return enemies;
  }
  // Every wave fighter in the arena falls to the player.
  void KillLiveEnemies() {
    for (UnitController* enemy : LiveEnemies()) {
      LastHit(enemy, player);
    }
    // One frame lets the game react to the deaths; it is also what moves time on in
    // ClearWavesUntil.
    t.StepFrames(1);
  }
  // The player falls without a revive: the run is over.
  void EndTheRun(UnitController* killer) {
    // The asserts below leave only this helper when they fail; the calling test runs on with the
    // failure recorded.
    LastHit(player, killer);
    ASSERT_LE(player->Hp, 0);
    // Either panel may come first: the revival offer, or the settlement directly. SkipReLife then
    // has to end at the settlement in both cases.
    ASSERT_TRUE(t.Until(
        [&] {
          return Case("RelifeCase")->activeInHierarchy() ||
                 Case("_6_EndSettlementCase")->activeInHierarchy();
        },
        180));
    manager->SkipReLife();
    ASSERT_TRUE(Case("_6_EndSettlementCase")->activeInHierarchy());
  }
  // The player keeps the arena clear until the round is won or time runs out.
  bool ClearWavesUntil(const std::function<bool()>& done, int frames) {
    // Each pass steps one frame through KillLiveEnemies, so frames is a limit in game time: 14 *
    // 60 is 14 seconds. The condition is tested before the kill and once more after the last
    // frame.
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      player->isInvincible = true;  // the swarm cannot end the run here
      KillLiveEnemies();
    }
    return done();
  }
  // Looks only below the end panel.
  engine::SceneObject* Case(const char* name) {
    return PublicController::GetChild(name, RoundUi::UiItem(*manager, "EndPanel"));
  }
  int32_t Round() { return manager->Items.GetintNumber("_6_Round"); }
  // Fetched anew at each call, so that after ResetInstance it reads the reloaded profile and not
  // the one held before.
  static Data& Profile() { return PlayerData_0::Instance().data; }

  BugMode* mode = nullptr;
  PlayerController* player = nullptr;
};

// The round counter rises twice a round, once at set-up and once at the win. It therefore reads 1,
// 2, 3 while roundTimes, which is one behind it at set-up, goes from 0 straight to 2.
TEST_F(SwarmRound, IsWonOnlyAfterTheThirdWaveAndTheNextIsLarger) {
  manager->StartGame();
  EXPECT_EQ(Round(), 1) << "the set-up counts the round";
  EXPECT_EQ(mode->roundTimes, 0);
  EXPECT_EQ(mode->oneRoundTime, 18);
  // The first two waves, each cleared at once: the round goes on.
  ASSERT_TRUE(ClearWavesUntil([&] { return mode->waveTimes == 2; }, 14 * 60));
  // The second wave's last fighter may still be on its way when waveTimes reaches 2; a second lets
  // it arrive before the arena is cleared again.
  t.StepSeconds(1);
  KillLiveEnemies();
  EXPECT_EQ(manager->gameState, State::Gaming);
  EXPECT_FALSE(Case("_6_RoundEndCase")->activeInHierarchy());
  // canEnd turns false when the round is won, ahead of the result panel, which follows 1.5 s
  // later.
  ASSERT_TRUE(ClearWavesUntil([&] { return !mode->canEnd; }, 8 * 60)) << "the third wave";
  EXPECT_EQ(mode->waveTimes, 3);
  EXPECT_EQ(Round(), 2) << "the win counts too";
  ASSERT_TRUE(t.Until([&] { return Case("_6_RoundEndCase")->activeInHierarchy(); }, 120));
  EXPECT_EQ(manager->gameState, State::End);

  // The break runs out into the next round: two higher, four to a wave.
  ASSERT_TRUE(t.Until([&] { return manager->gameState == State::Gaming; }, 8 * 60));
  EXPECT_EQ(mode->roundTimes, 2);
  EXPECT_EQ(Round(), 3);
  ASSERT_TRUE(t.Until([&] { return mode->waveTimes == 1; }, 11 * 60));
  EXPECT_EQ(mode->EnemiesSpawned(), 1) << "the wave comes in one by one";
  // The other three follow within this time, since a fighter comes in less than 0.4 s after the
  // one before.
  t.StepSeconds(1.5f);
  EXPECT_EQ(mode->EnemiesSpawned(), 4);
}

TEST_F(SwarmRound, OnlyThePlayersKillsScoreAndTheRunEndsWithTheBestKept) {
  // Lower than the four kills reported below, so this run must set a new best.
  Profile().BestScore_6 = 2;
  manager->StartGame();
  ASSERT_TRUE(t.Until([&] { return LiveEnemies().size() == 2; }, 12 * 60));
  std::vector<UnitController*> enemies = LiveEnemies();
  const int32_t before = mode->KillCount;  // the player may have struck already
  // The event names the victim first and the killer second. Reporting it directly tests the
  // counting without needing a real fight between two fighters.
  manager->publicController->Event("BeKilled", enemies[0], enemies[1]);
  EXPECT_EQ(mode->KillCount, before) << "a fighter killed by another does not count";
  // The same victim is reported four times: the mode counts reports, not different fighters.
  for (int kill = 1; kill <= 4; ++kill)
    manager->publicController->Event("BeKilled", enemies[0], player);
  const int32_t k = before + 4;
  EXPECT_EQ(mode->KillCount, k);
  EXPECT_EQ(manager->vice_GameManager->uiController->TextKillCout->text,
            "Kills:" + std::to_string(k));

  const int32_t coins = Profile().Money;
  player->isInvincible = true;  // no more kills on either side
  EndTheRun(enemies[0]);
  engine::SceneObject* settlement = Case("_6_EndSettlementCase");
  // The run's pay for k kills; with k = 4 it is 60 + 30 = 90 coins.
  EXPECT_EQ(Profile().Money, coins + 15 * k + 30);
  EXPECT_EQ(mode->KillCount, 0);
  // The score text starts at 0 when the settlement opens and takes its value afterwards, so it is
  // read only after a wait.
  t.StepSeconds(1.2f);
  EXPECT_EQ(PublicController::GetChild<engine::Text>("Score_Text", settlement)->text,
            "Score: " + std::to_string(k));
  EXPECT_EQ(PublicController::GetChild<engine::Text>("BestScore_Text", settlement)->text,
            "Best: " + std::to_string(k));

  // The best survives a relaunch, and a weaker run leaves it alone.
  PlayerData_0::ResetInstance();
  EXPECT_EQ(Profile().BestScore_6, k);
  manager->ToMenu();
  manager->SelectMapButton(manager->GetIndexByMapName("6"));
  manager->StartGame();
  ASSERT_TRUE(t.Until([&] { return !LiveEnemies().empty(); }, 12 * 60));
  EndTheRun(LiveEnemies()[0]);  // one wave of two: fewer kills than the best
  PlayerData_0::ResetInstance();
  EXPECT_EQ(Profile().BestScore_6, k);
}

TEST_F(SwarmRound, WaveFightersComeInFromTheEntryPoints) {
  manager->StartGame();
  EXPECT_EQ(player->unitDataPack.SkinName, manager->UnitDataPacks[74].Name);
  // Each fighter as it arrives.
  std::vector<UnitController*> seen;
  ASSERT_TRUE(t.Until(
      [&] {
        // Checking inside the wait catches each fighter in the frame it is first seen, before it
        // has walked far from its entry point. The seen list keeps it from being checked again at
        // a later position.
        for (UnitController* enemy : LiveEnemies()) {
          if (std::find(seen.begin(), seen.end(), enemy) != seen.end()) continue;
          seen.push_back(enemy);
          EXPECT_EQ(enemy->Team, "_1");
          EXPECT_EQ(enemy->KnifeCount(), 3);
          EXPECT_EQ(enemy->unitDataPack.InformationCase, nullptr);
          bool bug = false;
          // Sixteen looks, 43 to 58 with both ends included, are open to a wave fighter.
          for (int32_t i = 43; i <= 58; ++i)
            bug |= enemy->unitDataPack.SkinName == manager->UnitDataPacks[i].Name;
          EXPECT_TRUE(bug) << enemy->unitDataPack.SkinName;
          EXPECT_NEAR(enemy->position().x, 0, 0.01f) << "at an entry point";
          EXPECT_NEAR(std::abs(enemy->position().y), 16, 1.01f);
        }
        return seen.size() == 2;
      },
      12 * 60));
  // The first fighter has been walking by now, but it is still on its own side of the middle, so
  // the signs of y tell the two entries apart.
  EXPECT_NE(seen[0]->position().y > 0, seen[1]->position().y > 0) << "one from each end";
}

// From the third round on the cycle is short enough for the first wave to
// fall due in the count-in: it waits for the fight.
TEST_F(SwarmRound, NoWaveComesBeforeThePlayerMayFight) {
  // Set before the start, because the set-up takes roundTimes from this counter. Round 4 is the
  // first with the 8 s cycle, whose first wave is due at 8 / 3 = 2.7 s, inside a count-in of about
  // 4 s.
  manager->Items.GetNumber("_6_Round").intNumber = 4;
  manager->StartGame();
  ASSERT_FLOAT_EQ(mode->oneRoundTime, 8);
  ASSERT_TRUE(manager->FightersHeld());
  bool noWave = true;
  ASSERT_TRUE(t.Until(
      [&] {
        // Gathered over every frame of the count-in, so a wave that came in any one of them is
        // noticed.
        noWave &= mode->waveTimes == 0;
        return !manager->FightersHeld();
      },
      5 * 60));
  EXPECT_TRUE(noWave) << "a wave came in the count-in";
  EXPECT_TRUE(player->canControll);
  t.StepFrames(2);
  EXPECT_EQ(mode->waveTimes, 1) << "the wave due at 2.7 s comes with the fight";
  // The count-in ends at about 4 s, so this reads the mode at about 6.7 s: after the second wave's
  // time of 5.3 s and before the third's at 8 s. Had the late first wave pushed the others back,
  // the second would only just be due.
  t.StepSeconds(8.0f / 3);
  EXPECT_EQ(mode->waveTimes, 2) << "the second keeps its time";
}

// The swarm's own readings, the kill counter and the wave bar, stand apart
// on every screen shape, and a swarm round shows no ranking, nor its frame.
TEST_F(SwarmRound, TheKillCounterAndTheWaveBarStandClearWithNoRankingFrame) {
  struct Shape {
    int orientation, width, height;
  };
  for (const Shape s : {Shape{3, 1280, 720}, Shape{1, 720, 1280}, Shape{1, 720, 1560}}) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    TurnScreen(t, s.orientation);
    t.runtime().SetScreenSize(s.width, s.height);
    // Back to the menu in each pass, so that every screen shape gets a newly started round.
    manager->ToMenu();
    manager->StartGame();
    // Longer than the count-in of about 4 s, so the readings are looked at during the fight.
    t.StepSeconds(4.5f);
    engine::SceneObject* gaming = RoundUi::UiItem(*manager, "GamingPanel");
    engine::SceneObject* bar = RoundUi::Child("_6_WaveStrip", gaming);
    engine::SceneObject* kills = RoundUi::Child("KillCase", gaming);
    ASSERT_TRUE(bar && kills);
    ASSERT_TRUE(bar->activeInHierarchy() && kills->activeInHierarchy());
    EXPECT_FALSE(ScreenBox::Of(kills).Overlaps(ScreenBox::Of(bar)));
    EXPECT_FALSE(RoundUi::UiItem(*manager, "RankGrop")->activeInHierarchy());
  }
}

// The reward adds 0.3 below 3 and may pass 3 by that step, as 2.9 gives 3.2. From 3 upwards the
// result is 3 exactly, so 4 comes down to 3.
TEST(SwarmNumbers, TheStrengthRewardGrowsToThree) {
  struct Case {
    float before, after;
  };
  for (const Case& c : {Case{1, 1.3f}, Case{1.5f, 1.8f}, Case{2.9f, 3.2f}, Case{3, 3}, Case{4, 3}})
    EXPECT_FLOAT_EQ(BugMode::RaisedStrength(c.before), c.after) << c.before;
}

// A swarm run on map "6" of the game scene, just started from the menu.
class SwarmRun : public SwarmRound {
 protected:
  void SetUp() override {
    SwarmRound::SetUp();
    if (HasFatalFailure()) return;
    manager->StartGame();
    ASSERT_EQ(manager->gameState, State::Gaming);
  }

  std::vector<UnitController*> LivingEnemies() const {
    std::vector<UnitController*> enemies;
    for (UnitController* unit : manager->UnitRank)
      if (unit != player && unit->Hp > 0) enemies.push_back(unit);
    return enemies;
  }
  void Kill(UnitController* victim, UnitController* killer) {
    LastHit(victim, killer);
    ASSERT_LE(victim->Hp, 0);
  }
  void KillEveryEnemy() {
    for (UnitController* enemy : LivingEnemies()) Kill(enemy, player);
  }
  // Steps until the next wave has started and all of it has come in.
  void AwaitWave(int32_t wave) {
    // Waits for at least this wave, so it returns at once if the wave has already started. The
    // count starts again with each round, hence the number is that within the round.
    ASSERT_TRUE(t.Until([&] { return mode->waveTimes >= wave; }, 40 * 60)) << "wave " << wave;
    // 0.4 s for each fighter: 0.8 s for a wave of two, 1.6 s for a wave of four. Killing sooner
    // would leave the late ones standing.
    t.StepSeconds(0.4f * static_cast<float>(BugMode::EnemiesPerWave(mode->roundTimes)));
  }
  // Expects a round none of whose waves has come yet. On return the win is counted and canEnd is
  // false, but the result panel is still 1.5 s away, which is why callers step 1.6 s before they
  // look at it.
  void WinRound() {
    for (int32_t wave = 1; wave <= kWaves; ++wave) {
      AwaitWave(wave);
      KillEveryEnemy();
    }
    t.StepFrames(2);
  }
  int32_t RoundCounter() const { return manager->Items.GetintNumber("_6_Round"); }
  engine::SceneObject* EndCase(const char* name) const {
    return RoundUi::Child(name, RoundUi::UiItem(*manager, "EndPanel"));
  }
  // A knife with no Keeper lies on the ground. The collection is static and also holds carried
  // knives, so its plain size would not do.
  static int32_t LooseKnives() {
    return static_cast<int32_t>(
        std::count_if(CollectionController::AllActiveCollection.begin(),
                      CollectionController::AllActiveCollection.end(),
                      [](const CollectionController* c) { return c->Keeper == nullptr; }));
  }
  std::string Text(const char* group, const char* key) const {
    return TextManager::Instance->GetText(group, key);
  }
};

TEST_F(SwarmRun, StartsWithACountInAndNoEnemies) {
  EXPECT_EQ(mode->roundTimes, 0);
  EXPECT_EQ(RoundCounter(), 1);
  EXPECT_FLOAT_EQ(mode->oneRoundTime, 18);
  EXPECT_EQ(manager->UnitRank, std::vector<UnitController*>{player});
  // 150 less 12 for each of the two fighters a wave.
  EXPECT_EQ(LooseKnives(), 126);
  EXPECT_EQ(player->unitDataPack.KnifePic, manager->UnitDataPacks[74].KnifePic);
  CameraController* camera = manager->cameraController;
  EXPECT_FALSE(camera->isFollowTarget);

  // The stick is dragged all through the count-in: the player stays put.
  bool held = true;
  t.input().Inject({engine::InputEvent::Type::MouseDown, {}, 0, {200, 250}});
  // 235 frames are just under 4 s; with the 0.2 s after the loop the end of the count-in is
  // passed.
  for (int frame = 0; frame < 4 * 60 - 5; ++frame) {
    // The pointer swings between 325 and 326, so each frame brings a real movement and not a
    // repeated position.
    t.input().Inject({engine::InputEvent::Type::MouseMove, {}, 0, {325.0f + frame % 2, 250}});
    t.StepFrames(1);
    held &= !player->isActive && !player->isMove;
  }
  EXPECT_TRUE(held);
  t.StepSeconds(0.2f);
  EXPECT_TRUE(camera->isFollowTarget);
  EXPECT_TRUE(player->isActive);
  EXPECT_TRUE(player->canControll);
  EXPECT_FLOAT_EQ(player->StrongBuff, 1.5f);
  EXPECT_FLOAT_EQ(player->SpeedBuff, 1.2f);
  EXPECT_EQ(mode->waveTimes, 0);
  EXPECT_EQ(manager->UnitRank.size(), 1u);
}

// Time is kept by hand. For the first wave the steps are 5.9 s, 0.2 s and 0.5 s, which makes 6.6 s
// elapsed; the next first step is then 12 - 0.1 - 6.6 = 5.3 s and ends at 11.9 s.
TEST_F(SwarmRun, WavesComeAtThirdsOfTheCycleFromBothEntries) {
  const float thirds[] = {6, 12, 18};
  float elapsed = 0;
  for (int32_t wave = 0; wave < kWaves; ++wave) {
    t.StepSeconds(thirds[wave] - 0.1f - elapsed);
    EXPECT_EQ(mode->waveTimes, wave) << "just before wave " << wave + 1;
    t.StepSeconds(0.2f);
    EXPECT_EQ(mode->waveTimes, wave + 1) << "just after wave " << wave + 1;
    t.StepSeconds(0.5f);
    elapsed = thirds[wave] + 0.6f;
    std::vector<UnitController*> enemies = LivingEnemies();
    ASSERT_EQ(enemies.size(), 2u) << "wave " << wave + 1;
    for (UnitController* enemy : enemies) {
      EXPECT_EQ(enemy->Team, "_1");
      EXPECT_EQ(enemy->unitDataPack.InformationCase, nullptr);
      // The index of the first pack with the same knife picture. If none matches, the result is
      // the size of the list, which lies above 74 and so fails the upper bound below.
      const auto look = std::find_if(manager->UnitDataPacks.begin(), manager->UnitDataPacks.end(),
                                     [&](const UnitDataPack& p) {
                                       return p.KnifePic == enemy->unitDataPack.KnifePic;
                                     }) -
                        manager->UnitDataPacks.begin();
      EXPECT_GE(look, 43);
      EXPECT_LE(look, 58);
    }
    // One from each entry point, at the top and the bottom of the arena.
    EXPECT_LT(enemies[0]->position().y * enemies[1]->position().y, 0);
    KillEveryEnemy();
  }
}

TEST_F(SwarmRun, IsWonOnlyOnceTheThirdWaveHasComeAndIsBeaten) {
  // An empty arena after the first or second wave must not win the round, though all fighters so
  // far are beaten.
  for (int32_t wave = 1; wave < kWaves; ++wave) {
    AwaitWave(wave);
    KillEveryEnemy();
    t.StepSeconds(1);
    EXPECT_EQ(manager->gameState, State::Gaming) << "after wave " << wave;
    EXPECT_TRUE(mode->canEnd);
  }
  AwaitWave(kWaves);
  KillEveryEnemy();
  t.StepFrames(2);
  EXPECT_FALSE(mode->canEnd);
  EXPECT_EQ(RoundCounter(), 2);
  EXPECT_FALSE(player->canControll);

  engine::SceneObject* roundCase = EndCase("_6_RoundEndCase");
  ASSERT_TRUE(roundCase);
  t.StepSeconds(1.6f);
  EXPECT_EQ(manager->gameState, State::End);
  EXPECT_TRUE(roundCase->activeInHierarchy());
  engine::SceneObject* continueButton = RoundUi::Child("Continue_Button", roundCase);
  ASSERT_TRUE(continueButton);
  // The result has been up for about 0.1 s; the button to continue appears later in the break.
  EXPECT_FALSE(continueButton->activeSelf());
  engine::Image* bar = RoundUi::ImageIn("TimeStrip_Image", roundCase);
  ASSERT_TRUE(bar);
  const float early = bar->fillAmount;
  t.StepSeconds(2.2f);
  EXPECT_TRUE(continueButton->activeSelf());
  EXPECT_LT(bar->fillAmount, early);
  // The bar runs down over a 7 s break, so 4.8 / 7 = 0.69 is left. The tolerance, worth 0.35 s,
  // covers the moment the break had already run before the first reading.
  EXPECT_NEAR(bar->fillAmount, (7 - 2.2f) / 7, 0.05f);

  // The break runs out into the next, larger round, which lays out its own
  // knives only: the last round's are put away.
  ASSERT_GT(LooseKnives(), 0);
  ASSERT_TRUE(t.Until([&] { return manager->gameState == State::Gaming; }, 6 * 60));
  EXPECT_EQ(mode->roundTimes, 2);
  EXPECT_EQ(RoundCounter(), 3);
  // Four fighters a wave now: 150 - 48 = 102.
  EXPECT_EQ(LooseKnives(), 102);
  EXPECT_EQ(player->KnifeCount(), 6);
  AwaitWave(1);
  EXPECT_EQ(LivingEnemies().size(), 4u);
}

// The strength offer stops the break for its video: on a phone with no
// video to show it is out of reach, on a desktop it pays without one.
TEST_F(SwarmRun, TheStrengthOfferWantsAVideoOnAPhone) {
  // Changes the static platform for one pass and puts it back when the pass ends, also when a
  // failed assert leaves the test early. The old value is stored before the constructor's body
  // overwrites it.
  struct PlatformAs {
    Platform before = FlagBitController::platform;
    explicit PlatformAs(Platform p) { FlagBitController::platform = p; }
    ~PlatformAs() { FlagBitController::platform = before; }
  };
  struct Case {
    Platform platform;
    bool offered;
  };
  for (const Case c : {Case{Platform::Android, false}, Case{Platform::PC, true}}) {
    SCOPED_TRACE(c.offered ? "desktop" : "phone");
    PlatformAs as(c.platform);
    // The second pass finds the game in the break of the first round. Starting through the mode
    // goes on to the next round of the same run.
    if (manager->gameState != State::Gaming) mode->StartGame();
    WinRound();
    t.StepSeconds(1.6f);
    engine::SceneObject* offer = RoundUi::Child("AdsBuff_Button", EndCase("_6_RoundEndCase"));
    ASSERT_TRUE(offer && offer->activeInHierarchy());
    EXPECT_EQ(offer->GetComponent<engine::Button>()->interactable, c.offered);
    EXPECT_EQ(RoundUi::ImageIn("Av_Pic", offer)->color == engine::Color::White(), c.offered);
  }
}

TEST_F(SwarmRun, ContinuingEarlyStartsTheNextRound) {
  WinRound();
  t.StepSeconds(1.6f);
  ASSERT_EQ(manager->gameState, State::End);
  auto* button =
      RoundUi::Child("Continue_Button", EndCase("_6_RoundEndCase"))->GetComponent<engine::Button>();
  ASSERT_TRUE(button);
  // Calling the handler directly spares the wait, as the button itself is not shown this early in
  // the break.
  button->onClick.Invoke();
  EXPECT_EQ(manager->gameState, State::Gaming);
  EXPECT_EQ(mode->roundTimes, 2);
  EXPECT_FALSE(EndCase("_6_RoundEndCase")->activeInHierarchy());
}

// The round's result comes 1.5 s after the win; a player gone by then
// never meets it, in the menu or in the next run.
TEST_F(SwarmRun, ARoundLeftRightAfterItsWinKeepsItsResultBehind) {
  for (const bool playAgain : {false, true}) {
    SCOPED_TRACE(playAgain ? "a new run at once" : "the menu");
    // The first pass ends in the menu, so the second has to start a run of its own.
    if (manager->gameState != State::Gaming) manager->StartGame();
    WinRound();
    ASSERT_FALSE(mode->canEnd);
    manager->ToMenu();
    if (playAgain) manager->StartGame();
    // Together with the frames since the win this goes past the 1.5 s after which the result would
    // have come.
    t.StepSeconds(2);
    EXPECT_EQ(manager->gameState, playAgain ? State::Gaming : State::Menu);
    EXPECT_FALSE(EndCase("_6_RoundEndCase")->activeInHierarchy());
    EXPECT_FALSE(RoundUi::UiItem(*manager, "EndPanel")->activeSelf());
    EXPECT_EQ(mode->canEnd, playAgain) << "only a new run's round is still to win";
  }
}

TEST_F(SwarmRun, KillsAddUpOverTheRoundsOfARun) {
  WinRound();
  // Three waves of two.
  EXPECT_EQ(mode->KillCount, 6);
  t.StepSeconds(1.6f);
  // The mode's own start keeps the run and its kills: the next round's first wave of four brings 6
  // to 10.
  mode->StartGame();
  AwaitWave(1);
  KillEveryEnemy();
  EXPECT_EQ(mode->KillCount, 10);
}

TEST_F(SwarmRun, TheStrengthRewardCarriesIntoTheNextRound) {
  WinRound();
  t.StepSeconds(1.6f);
  mode->AdsBuffGet();
  // The break stops while the video plays.
  t.StepSeconds(8);
  ASSERT_EQ(manager->gameState, State::End);
  // The call that reports the video as watched: it pays the reward and starts the next round in
  // one go. The strength of 1.5 becomes 1.8.
  manager->getAdsGainCall();
  ASSERT_EQ(manager->gameState, State::Gaming);
  EXPECT_EQ(mode->roundTimes, 2);
  EXPECT_FLOAT_EQ(player->StrongBuff, 1.8f);
}

TEST_F(SwarmRun, ARevivalContinuesTheRoundWhereItStopped) {
  AwaitWave(1);
  std::vector<UnitController*> enemies = LivingEnemies();
  ASSERT_EQ(enemies.size(), 2u);
  // One fighter is left alive to be the player's killer, and the one kill made here must still be
  // in the report after the revival.
  Kill(enemies[1], player);
  const float before = mode->roundTime;
  Kill(player, enemies[0]);
  ASSERT_TRUE(t.Until([&] { return manager->gameState == State::End; }, 10));
  t.StepSeconds(1.6f);
  engine::Json::Value line = engine::Json::Value::object();
  mode->WriteRoundResult(line);
  EXPECT_EQ(line["revived"], false);
  manager->AdsReLife();
  ASSERT_EQ(manager->gameState, State::Gaming);
  EXPECT_EQ(mode->roundTimes, 0);
  EXPECT_EQ(RoundCounter(), 1);
  // The first wave is not sent again, and roundTime goes on from where it stood.
  EXPECT_EQ(mode->waveTimes, 1);
  EXPECT_GE(mode->roundTime, before);
  EXPECT_GT(player->Hp, 0);
  // The revived player is kept untouchable: the waves are the point here, not the fight.
  auto shielded = [&](const std::function<bool()>& done) {
    return t.Until(
        [&] {
          // Set again before each check, so the protection holds even if the game has taken it
          // away since the last frame.
          player->isInvincible = true;
          return done();
        },
        40 * 60);
  };
  ASSERT_TRUE(shielded([&] { return mode->waveTimes >= 2; })) << "wave 2";
  EXPECT_TRUE(shielded([&] { return LivingEnemies().size() >= 2; })) << "wave 2 comes in";
  // Counted just before the kills, since the fighter that felled the player may or may not still
  // be alive beside the second wave.
  const int32_t killedNow = static_cast<int32_t>(LivingEnemies().size());
  KillEveryEnemy();
  mode->WriteRoundResult(line);
  EXPECT_EQ(line["revived"], true) << "the round's report says so";
  EXPECT_EQ(line["kills"], 1 + killedNow) << "the kills before the fall count too";
}

TEST_F(SwarmRun, ARevivedPlayerKeepsTheRunsPace) {
  // The count-in is over once a wave has come, so the speed of 1.2 has been given by then.
  AwaitWave(1);
  std::vector<UnitController*> enemies = LivingEnemies();
  ASSERT_FALSE(enemies.empty());
  ASSERT_FLOAT_EQ(player->SpeedBuff, 1.2f);
  Kill(player, enemies[0]);
  ASSERT_TRUE(t.Until([&] { return manager->gameState == State::End; }, 10));
  t.StepSeconds(1.6f);
  manager->AdsReLife();
  ASSERT_EQ(manager->gameState, State::Gaming);
  t.StepFrames(2);
  EXPECT_FLOAT_EQ(player->SpeedBuff, 1.2f);
}

// The run ends on a death without a revival; the best score only rises.

TEST_F(SwarmRun, TheRunEndsWithItsKillsAsScoreAndKeepsTheBest) {
  struct Case {
    int32_t best, kills, bestAfter;
  };
  // A first score, a lower one, an equal one and a higher one; only the first and the last change
  // the best.
  const Case cases[] = {{0, 3, 3}, {5, 3, 5}, {5, 5, 5}, {5, 12, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE("best " + std::to_string(c.best) + " kills " + std::to_string(c.kills));
    // Taken anew in each pass, because the pass before ended by resetting the profile.
    Data& data = PlayerData_0::Instance().data;
    data.BestScore_6 = c.best;
    PlayerData_0::Instance().Save();
    if (manager->gameState != State::Gaming) mode->StartGame();
    AwaitWave(1);
    // Written after the wave has come in, so it replaces whatever the player had already struck
    // down. Nothing adds to it before the fall.
    mode->KillCount = c.kills;
    const int32_t coins = data.Money;
    Kill(player, LivingEnemies().at(0));
    ASSERT_TRUE(t.Until([&] { return manager->gameState == State::End; }, 10));
    t.StepSeconds(1.6f);
    manager->SkipReLife();

    engine::SceneObject* settlement = EndCase("_6_EndSettlementCase");
    ASSERT_TRUE(settlement && settlement->activeInHierarchy());
    auto* score = PublicController::GetChild<engine::Text>("Score_Text", settlement);
    ASSERT_TRUE(score);
    // Directly after the settlement opens the text still reads 0; two frames later it shows the
    // kills and stays there.
    EXPECT_EQ(score->text, RoundUi::Format(Text("EndPanel_6", "Score"), "0"));
    t.StepFrames(2);
    EXPECT_EQ(score->text, RoundUi::Format(Text("EndPanel_6", "Score"), std::to_string(c.kills)));
    t.StepSeconds(1);
    EXPECT_EQ(score->text, RoundUi::Format(Text("EndPanel_6", "Score"), std::to_string(c.kills)));
    EXPECT_EQ(PublicController::GetChild<engine::Text>("BestScore_Text", settlement)->text,
              RoundUi::Format(Text("EndPanel_6", "BestScore"), std::to_string(c.bestAfter)));
    EXPECT_EQ(data.BestScore_6, c.bestAfter);
    EXPECT_EQ(data.Money, coins + BugMode::RunReward(c.kills));
    EXPECT_EQ(mode->KillCount, 0);

    // Kept for the next launch, coins included.
    PlayerData_0::ResetInstance();
    EXPECT_EQ(PlayerData_0::Instance().data.BestScore_6, c.bestAfter);
    EXPECT_EQ(PlayerData_0::Instance().data.Money, coins + BugMode::RunReward(c.kills));
  }
}

TEST_F(SwarmRun, TheDoublingRewardPaysTwiceTheRunsCoinsMore) {
  AwaitWave(1);
  mode->KillCount = 12;
  Kill(player, LivingEnemies().at(0));
  ASSERT_TRUE(t.Until([&] { return manager->gameState == State::End; }, 10));
  t.StepSeconds(1.6f);
  Data& data = PlayerData_0::Instance().data;
  const int32_t before = data.Money;
  manager->SkipReLife();
  EXPECT_EQ(data.Money, before + 210);
  // With the settlement open the reward is twice the run's pay, on top of what was paid: 210 + 420
  // = 630 coins in all.
  manager->getAdsGainCall();
  EXPECT_EQ(data.Money, before + 210 + 420);
}

TEST_F(SwarmRun, TheMenuStartsTheNextRunAtRoundOneInTheSwarmLook) {
  WinRound();
  EXPECT_EQ(RoundCounter(), 2);
  t.StepSeconds(1.6f);
  manager->ToMenu();
  // Going to the menu clears the counter, so the next set-up counts it to 1 and the run begins
  // with roundTimes 0.
  EXPECT_EQ(RoundCounter(), 0);
  EXPECT_EQ(player->unitDataPack.KnifePic, manager->UnitDataPacks[74].KnifePic);
  manager->StartGame();
  EXPECT_EQ(mode->roundTimes, 0);
  // Another map brings the profile's skin back.
  manager->ToMenu();
  manager->SelectMapButton(manager->GetIndexByMapName("0"));
  EXPECT_NE(player->unitDataPack.KnifePic, manager->UnitDataPacks[74].KnifePic);
}

// The menu and a new run come before the last wave's fighters are all in.
TEST_F(SwarmRun, AWaveStillComingWhenTheRunIsLeftStaysAway) {
  // The wait ends as the wave begins, when only the first of its two fighters is in and the other
  // is still due.
  ASSERT_TRUE(t.Until([&] { return mode->waveTimes == 1; }, 12 * 60));
  manager->ToMenu();
  manager->StartGame();
  ASSERT_EQ(manager->gameState, State::Gaming);
  // Long enough for the old wave's second fighter to have come, and well before the new round's
  // first wave at 6 s.
  t.StepSeconds(1);
  EXPECT_TRUE(LivingEnemies().empty()) << "no fighter of the old wave in the new round";
  WinRound();
  EXPECT_FALSE(mode->canEnd) << "the new round can still be won";
  EXPECT_EQ(RoundCounter(), 2);
}

TEST_F(SwarmRun, AWaveFighterIsLetLooseOnTheBattleground) {
  ASSERT_TRUE(t.Until([&] { return !LivingEnemies().empty(); }, 12 * 60));
  UnitController* enemy = LivingEnemies()[0];
  AiUnit* record = manager->GetAiUint(enemy);
  ASSERT_TRUE(record);
  EXPECT_FALSE(record->canAction) << "it only follows the player on its way in";
  EXPECT_GT(std::abs(enemy->position().y), 14) << "it comes in from outside the battleground";
  // The run must not end while the fighter walks in.
  player->isInvincible = true;
  ASSERT_TRUE(t.Until([&] { return record->canAction || enemy->Hp <= 0; }, 10 * 60));
  // The fighter may fall on its way in, and then there is no place to check.
  if (enemy->Hp > 0) {
    EXPECT_LT(std::abs(enemy->position().y), 15) << "inside the battleground";
  }
}

}  // namespace
