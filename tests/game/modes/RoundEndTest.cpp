/*
 * Builds a small world by hand, with just the objects the round end looks up, and checks how the
 * manager judges a finished round. PlaceRound lays out the ranking, JudgeEndState or End is
 * called, and CountingMode records which calls reach the mode. An offer holds the settlement back,
 * so RealEnd comes at once without one and otherwise only when the countdown runs out or the round
 * is judged again. The player data is shared, so the tests set the rank themselves before judging.
 */
#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/PlayerController.h"
#include "tests/support/TestWorld.h"

namespace {

// A mode that counts the round-end calls it gets.
class CountingMode final : public ModeBase {
  RB_COMPONENT(CountingMode)
 public:
  // GameEnd marks the end of the fight, RealEnd the settlement; counting them apart shows whether
  // an offer stands in between.
  int gameEnds = 0, realEnds = 0;
  void GameStartNewRound() override {}
  void GameStartCommon() override {}
  void GameStartContinue() override {}
  void GameLife() override {}
  void GameEnd() override { ++gameEnds; }
  void RealEnd() override { ++realEnds; }
};

// A round of `fighters` on a map, the player at `place`, with the end panel
// and its revive case.
struct RoundEnd : ::testing::Test {
  // Members are initialised in the order they are declared, so the world exists before the player
  // data is bound below and before the constructor creates objects.
  TestWorld t{&RegisterGameComponents};
  PublicController* hub = nullptr;
  GameManager_0* manager = nullptr;
  CountingMode* mode = nullptr;
  UiController* ui = nullptr;
  engine::SceneObject* relifeCase = nullptr;
  engine::Text* countdownText = nullptr;
  Data& data = PlayerData_0::Instance().data;

  RoundEnd() {
    hub = t.CreateObject("PublicController")->AddComponent<PublicController>();
    engine::SceneObject* vice = t.CreateObject("Vice");
    auto* viceManager = vice->AddComponent<Vice_GameManager>();
    ui = vice->AddComponent<UiController>();
    viceManager->uiController = ui;
    engine::SceneObject* endPanel = t.CreateObject("EndPanel", vice);
    // Panels are found by their entry in UiPacks, so creating the object alone would not be
    // enough.
    ui->UiPacks.ItemPacks.push_back({"EndPanel", endPanel});
    relifeCase = t.CreateObject("RelifeCase", endPanel);
    t.CreateObject("Continue_Button", relifeCase);
    countdownText = t.CreateObject("ReLifeTimeCase", relifeCase)->AddComponent<engine::Text>();
    engine::SceneObject* rankingCase = t.CreateObject("RankingCase", endPanel);
    t.CreateObject("Strip_Yellow", rankingCase)->AddComponent<engine::Image>();
    manager = t.CreateObject("GameManager")->AddComponent<GameManager_0>();
    manager->publicController = hub;
    manager->vice_GameManager = viceManager;
    mode = t.CreateObject("Mode")->AddComponent<CountingMode>();
    // One frame lets the new components go through their first step before a test uses them.
    t.StepFrames(1);
  }

  // The place is the player's index in UnitRank: 0 is the winner, and it must be below fighters or
  // the player is not ranked at all.
  void PlaceRound(const std::string& map, int32_t fighters, int32_t place) {
    manager->Map.Name = map;
    manager->Map.MapGameMode = mode;
    manager->playerController = t.CreateObject("Player")->AddComponent<PlayerController>();
    // The table tests call this once per case; fighters of the case before would otherwise still
    // stand in the ranking.
    manager->UnitRank.clear();
    for (int32_t i = 0; i < fighters; ++i)
      manager->UnitRank.push_back(i == place
                                      ? manager->playerController
                                      : t.CreateObject("Enemy")->AddComponent<UnitController>());
    manager->canReLife = true;
  }
};

TEST_F(RoundEnd, BrawlRankChangesAndReviveOffers) {
  struct Case {
    int32_t rank, place;
    bool canReLife;
    int32_t rankAfter;
    bool offered;
  };
  // Rank 3 in first place climbs to 5, the end of its tier, with no offer. Rank 6 in place 4 stays
  // at 6, a tier's first step, yet is offered a revive. Rank 8 in place 3 falls to 7 and gets
  // none, as canReLife is off.
  const Case cases[] = {
      {5, 0, true, 6, false},   {3, 0, true, 5, false}, {4, 2, true, 5, false},
      {52, 0, true, 55, false}, {8, 4, true, 7, true},  {6, 4, true, 6, true},
      {8, 3, false, 7, false},  {1, 9, true, 1, true},
  };
  for (const Case& c : cases) {
    PlaceRound("0", 10, c.place);
    manager->canReLife = c.canReLife;
    data.RankingNumber = c.rank;
    mode->realEnds = mode->gameEnds = 0;
    // The case before may have left the offer open, which would hide a missing one here.
    relifeCase->SetActive(false);
    manager->JudgeEndState();
    EXPECT_EQ(data.RankingNumber, c.rankAfter) << c.rank << " place " << c.place;
    // The new rank must already be in the saved text, not only in memory, even while an offer is
    // still open.
    EXPECT_NE(engine::PlayerPrefs::GetString(PlayerData_0::GameFileKey, "")
                  .find("\"RankingNumber\":" + std::to_string(c.rankAfter)),
              std::string::npos);
    EXPECT_EQ(mode->gameEnds, 1);
    EXPECT_EQ(relifeCase->activeSelf(), c.offered) << c.rank << " place " << c.place;
    EXPECT_EQ(mode->realEnds, c.offered ? 0 : 1) << c.rank << " place " << c.place;
    // Making the offer uses it up; a round judged without an offer leaves the flag as it was.
    EXPECT_EQ(manager->canReLife, c.canReLife && !c.offered);
    hub->StopIE("ReLifeCountdown");
  }
}

TEST_F(RoundEnd, EndlessAndSwarmOfferARevivalUnlessThePlayerWon) {
  struct Case {
    const char* map;
    int32_t place;
    bool offered;
  };
  // Here only first place goes without an offer: second place on map "4" gets one, while a third
  // place in the brawl cases above does not.
  const Case cases[] = {{"4", 0, false}, {"4", 1, true}, {"6", 0, false}, {"6", 5, true}};
  for (const Case& c : cases) {
    PlaceRound(c.map, 6, c.place);
    data.RankingNumber = 8;
    mode->realEnds = 0;
    relifeCase->SetActive(false);
    manager->JudgeEndState();
    EXPECT_EQ(data.RankingNumber, 8) << c.map;  // only brawl rounds move the rank
    EXPECT_EQ(relifeCase->activeSelf(), c.offered) << c.map << " place " << c.place;
    EXPECT_EQ(mode->realEnds, c.offered ? 0 : 1) << c.map << " place " << c.place;
    hub->StopIE("ReLifeCountdown");
  }
}

TEST_F(RoundEnd, TheOfferRunsOutAfterTenSecondsIntoTheSettlement) {
  PlaceRound("0", 5, 4);
  data.RankingNumber = 8;
  manager->JudgeEndState();
  ASSERT_TRUE(relifeCase->activeSelf());
  t.StepSeconds(5);
  EXPECT_EQ(mode->realEnds, 0);
  EXPECT_EQ(countdownText->text, "4");
  // Together with the first five seconds this makes 10.1, just past the end of the countdown.
  t.StepSeconds(5.1f);
  EXPECT_EQ(mode->realEnds, 1);
  EXPECT_FALSE(relifeCase->activeSelf());
  // Two more seconds show that the settlement is not run a second time.
  t.StepSeconds(2);
  EXPECT_EQ(mode->realEnds, 1);
}

TEST_F(RoundEnd, JudgingAgainStopsTheCountdownOfTheOffer) {
  PlaceRound("0", 5, 4);
  data.RankingNumber = 8;
  manager->JudgeEndState();
  ASSERT_TRUE(relifeCase->activeSelf());
  manager->JudgeEndState();  // the offer was used up: straight to the settlement
  EXPECT_EQ(mode->realEnds, 1);
  // Eleven seconds outlast the first offer's countdown; had it kept running, realEnds would now be
  // 2.
  t.StepSeconds(11);
  EXPECT_EQ(mode->realEnds, 1);
}

TEST_F(RoundEnd, ABrawlRevivalGivesTheLostStepBack) {
  PlaceRound("0", 5, 4);
  data.RankingNumber = 8;
  manager->JudgeEndState();
  // Place 4 costs one step, 8 to 7; the revival has to return exactly this step, in memory and in
  // the save.
  ASSERT_EQ(data.RankingNumber, 7);
  manager->AdsReLife();
  EXPECT_EQ(data.RankingNumber, 8);
  EXPECT_NE(
      engine::PlayerPrefs::GetString(PlayerData_0::GameFileKey, "").find("\"RankingNumber\":8"),
      std::string::npos);
  t.StepSeconds(11);
  EXPECT_EQ(mode->realEnds, 0);  // the countdown was stopped by the revival
}

TEST_F(RoundEnd, RoundEndRunsOncePerRoundAndJudgesAfterOneAndAHalfSeconds) {
  PlaceRound("0", 5, 0);
  data.RankingNumber = 2;
  // End needs this flag to let the round end through.
  manager->canEnd = true;
  manager->End();
  manager->End();
  EXPECT_EQ(mode->gameEnds, 2);
  EXPECT_FALSE(manager->playerController->canControll);
  // The two steps lie on either side of the delay, at 1.4 and 1.6 seconds, so the rank may change
  // only in the second.
  t.StepSeconds(1.4f);
  EXPECT_EQ(data.RankingNumber, 2);
  t.StepSeconds(0.2f);
  // First place takes rank 2 to 5. A second judgement would have moved it on to 6 and settled the
  // round twice.
  EXPECT_EQ(data.RankingNumber, 5);
  EXPECT_EQ(mode->realEnds, 1);
}

}  // namespace
