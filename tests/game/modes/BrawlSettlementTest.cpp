/*
 * Checks what a finished brawl round pays and shows, without playing one. The fixture puts the
 * round-end panels into the interface registry and fills the ranking by hand; a test then sets the
 * profile and calls RealEnd, which works out the gains. From there stepped frames carry the
 * sequence on, from the level-up panel if a level was gained to the result cards and the coins.
 * RoundSettled marks its end, and the credited money and the round report are read after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/modes/DefaultMode.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/PlayerController.h"
#include "tests/support/TestWorld.h"

namespace {

// The game scene with the round-end panels of the modes scene in the
// interface registry and a finished round of ten, the player ninth.
struct BrawlSettlementScene : ::testing::Test {
  TestWorld t{&RegisterGameComponents};
  GameManager_0* manager = nullptr;
  DefaultMode* mode = nullptr;
  engine::SceneObject* endPanel = nullptr;
  engine::SceneObject* upperLevelPanel = nullptr;
  std::vector<engine::SceneObject*> cards;
  // Bound to the profile that exists when the fixture is built. After ResetInstance it may no
  // longer name the live one, so the last test asks Instance() again.
  Data& data = PlayerData_0::Instance().data;

  void SetUp() override {
    ASSERT_TRUE(t.LoadScene("Main"));
    manager = t.FindComponent<GameManager_0>("GameManager");
    ASSERT_TRUE(manager && manager->vice_GameManager && manager->vice_GameManager->uiController);
    t.StepFrames(1);
    engine::SceneObject* templates = t.FindObject("ModesTemplates");
    ASSERT_TRUE(templates);
    UiController* ui = manager->vice_GameManager->uiController;
    // Copies a template and puts it at the front of the registry, ahead of an entry of the same
    // name that may already be there.
    auto place = [&](const char* name) {
      engine::SceneObject* copy =
          t.scene().Instantiate(PublicController::GetChild(name, templates));
      ui->UiPacks.ItemPacks.insert(ui->UiPacks.ItemPacks.begin(), {name, copy});
      return copy;
    };
    endPanel = place("EndPanel");
    upperLevelPanel = place("UpperLevelPanel");
    place("GainCase");
    // The cards go in by index, so cards[i] and the pack's entry i are both RoundRankCard_i; the
    // position checks depend on that.
    ObjectsPack pack("RoundRankGainCase");
    for (int i = 0; i < 8; ++i) {
      engine::SceneObject* card =
          PublicController::GetChild("RoundRankCard_" + std::to_string(i), endPanel);
      ASSERT_TRUE(card) << i;
      cards.push_back(card);
      pack.objectPack.emplace_back(card->name(), card);
    }
    std::vector<ObjectsPack>& packs = manager->vice_GameManager->objectsPacksGroup.objectsPacks;
    packs.insert(packs.begin(), pack);

    mode = t.FindComponent<DefaultMode>("Mode_0");
    // Falls back to the mode of the first candidate map when no object of that name carries one.
    if (!mode) mode = dynamic_cast<DefaultMode*>(manager->CandidateMaps[0].MapGameMode);
    ASSERT_TRUE(mode);
    manager->Map.Name = "0";
    manager->Map.MapGameMode = mode;
    manager->UnitRank.clear();
    // Index 8 is the ninth place and belongs to the player. The others keep their index in their
    // name, so there is no "Fighter 8".
    for (int k = 0; k < 10; ++k) {
      if (k == 8) {
        manager->UnitRank.push_back(manager->playerController);
        continue;
      }
      auto* enemy = t.CreateObject("Fighter")->AddComponent<UnitController>();
      enemy->unitDataPack.Name = "Fighter " + std::to_string(k);
      manager->UnitRank.push_back(enemy);
    }
    // No round has run, so the state that RealEnd follows is set by hand.
    manager->gameState = GameManager_0::GameState::End;
  }

  engine::Vec2 PositionOf(engine::SceneObject* card) {
    return dynamic_cast<engine::RectTransform*>(card->transform())->anchoredPosition;
  }
};

TEST_F(BrawlSettlementScene, LevelUpPanelFirstThenTheCardsAndTheCoins) {
  // 250 and the 50 gained make 300; the 40 left over afterwards show that the step to level 2 took
  // 260.
  data.Level = 1;
  data.Experience = 250;
  data.Money = 0;
  data.RankingNumber = 7;
  mode->RealEnd();

  // Ninth of ten on map "0": 60 coins and 50 experience, enough for level 2.
  EXPECT_EQ(mode->GainExperience, 50);
  // The place pays 60, as the test without a level-up shows, so the other 600 come with the new
  // level.
  EXPECT_EQ(mode->GainMoney, 60 + 600);
  EXPECT_EQ(data.Level, 2);
  EXPECT_EQ(data.Experience, 40);
  EXPECT_TRUE(upperLevelPanel->activeSelf());
  EXPECT_EQ(PublicController::GetChild<engine::Text>("Upper_Level_Text", upperLevelPanel)->text,
            "Lv2");
  EXPECT_FALSE(PublicController::GetChild("EndSettlementCase", endPanel)->activeSelf());
  // The new level must already be saved while its panel is still open, not first when the cards
  // are done.
  std::string saved = engine::PlayerPrefs::GetString(PlayerData_0::GameFileKey, "");
  EXPECT_NE(saved.find("\"Level\":2,\"Experience\":40"), std::string::npos) << saved;

  // Together with the 0.2 seconds below this brackets the panel's closing between 2.4 and 2.6
  // seconds.
  t.StepSeconds(2.4f);
  EXPECT_TRUE(upperLevelPanel->activeSelf());
  EXPECT_FALSE(mode->RoundSettled());
  t.StepSeconds(0.2f);
  EXPECT_FALSE(upperLevelPanel->activeSelf());
  EXPECT_TRUE(PublicController::GetChild("EndSettlementCase", endPanel)->activeSelf());

  // The player's card takes the fourth slot of the right column, which the loop below leaves free.
  EXPECT_EQ(PositionOf(cards[0]), engine::Vec2(140, -116));
  EXPECT_EQ(PublicController::GetChild<engine::Text>("Name_Text", cards[0])->text,
            manager->playerController->unitDataPack.Name);
  EXPECT_EQ(PublicController::GetChild<engine::Text>("Gain_Coin_Number_Text", cards[0])->text,
            "+660");
  for (int k = 0; k < 7; ++k) {
    // The remaining cards fill from the back: fighter 0 is on card 7 and fighter 6 on card 1.
    // Fighters 0 to 3 stand at x -660 with y 124, 44, -36 and -116, and 4 to 6 at x 140 from the
    // top again.
    engine::SceneObject* card = cards[7 - k];
    EXPECT_EQ(PositionOf(card), engine::Vec2(k <= 3 ? -660 : 140, 124 - 80 * (k % 4))) << k;
    EXPECT_EQ(PublicController::GetChild<engine::Text>("Name_Text", card)->text,
              "Fighter " + std::to_string(k));
  }
  ASSERT_EQ(mode->RoundRankCase.size(), 8u);

  ASSERT_TRUE(t.Until([&] { return mode->RoundSettled(); }, 240));
  EXPECT_EQ(data.Money, 660);
  saved = engine::PlayerPrefs::GetString(PlayerData_0::GameFileKey, "");
  EXPECT_NE(saved.find("\"Money\":660"), std::string::npos) << saved;
  for (engine::SceneObject* card : mode->RoundRankCase)
    EXPECT_NEAR(card->transform()->localScale().x, 1.0f, 0.02f);

  engine::Json::Value line = engine::Json::Value::object();
  mode->WriteRoundResult(line);
  EXPECT_EQ(line["coins_gained"], 660);
  EXPECT_EQ(line["experience_gained"], 50);
  EXPECT_EQ(line["level"], 2);
  EXPECT_EQ(line["coins"], 660);
  EXPECT_EQ(line["rank_after"], 7);
}

// A winner's card comes first and credits the coins at once; the round is
// settled (and a run may end on its screen) only when every card is in.
TEST_F(BrawlSettlementScene, AWinnersRoundIsSettledWithEveryResultCardShown) {
  auto& rank = manager->UnitRank;
  // Moves the player from index 8 to the front; the eight before it shift back by one and the last
  // stays where it is.
  std::rotate(rank.begin(), rank.begin() + 8, rank.begin() + 9);
  ASSERT_EQ(rank[0], manager->playerController);
  data.Level = 1;
  data.Experience = 0;
  mode->RealEnd();
  ASSERT_TRUE(t.Until([&] { return mode->RoundSettled(); }, 240));
  ASSERT_EQ(mode->RoundRankCase.size(), 8u);
  // A card that is still growing in would be off full scale, so this fails if the round counts as
  // settled too early.
  for (engine::SceneObject* card : mode->RoundRankCase)
    EXPECT_NEAR(card->transform()->localScale().x, 1.0f, 0.02f) << card->name();
}

TEST_F(BrawlSettlementScene, WithoutALevelTheResultScreenOpensAtOnce) {
  data.Level = 1;
  data.Experience = 0;
  data.Money = 10;
  mode->RealEnd();
  EXPECT_EQ(mode->GainMoney, 60);
  EXPECT_FALSE(upperLevelPanel->activeSelf());
  EXPECT_TRUE(PublicController::GetChild("EndSettlementCase", endPanel)->activeSelf());
  // The doubling reward credits twice the round's coins.
  ASSERT_TRUE(t.Until([&] { return mode->RoundSettled(); }, 240));
  EXPECT_EQ(data.Money, 70);
  manager->getAdsGainCall();
  // The 70 coins grow by twice the round's 60, which makes 190.
  EXPECT_EQ(data.Money, 190);
}

// Ninth place is low enough to ease the game, from level 4 on.
TEST_F(BrawlSettlementScene, ALowPlaceLowersTheDifficultyFromLevelFour) {
  struct Case {
    int32_t level, before, after;
  };
  // The third case shows that the difficulty stops at 0; the last two stay below level 4 and keep
  // theirs.
  const Case cases[] = {{4, 4, 3}, {9, 1, 0}, {4, 0, 0}, {3, 4, 4}, {1, 7, 7}};
  for (const Case& c : cases) {
    data.Level = c.level;
    // Each RealEnd adds experience, so it is cleared to keep the cases from adding up to a
    // level-up.
    data.Experience = 0;
    manager->GameDifficulty = c.before;
    mode->RealEnd();
    EXPECT_EQ(manager->GameDifficulty, c.after)
        << "level " << c.level << " difficulty " << c.before;
  }
}

TEST_F(BrawlSettlementScene, CoinsStayCreditedWhenTheSceneChangesAfterTheCardLands) {
  data.Level = 1;
  data.Experience = 0;
  data.Money = 5;
  mode->RealEnd();
  // The player's card lands: the coins are credited as they take off.
  ASSERT_TRUE(t.Until([&] { return mode->RoundSettled(); }, 240));
  EXPECT_EQ(data.Money, 65);
  // Loading takes away the old scene, so the fixture's pointers into it must not be used from here
  // on.
  ASSERT_TRUE(t.LoadScene("Main"));
  // Drops the profile held in memory, so the 65 has to come back from what was saved.
  PlayerData_0::ResetInstance();
  EXPECT_EQ(PlayerData_0::Instance().data.Money, 65);
}

}  // namespace
