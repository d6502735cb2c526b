/*
 * Checks what a brawl round spawns and when it ends, in a small world built by hand instead of the
 * game scene. The fixture registers the templates, containers and colours, and the tests choose
 * rank, strength and difficulty, set isNewRound and call GameStartNewRound on the mode. The
 * results are read from the manager's UnitRank, Enemies and SkinKeepNumber and from the hub's
 * pools. UnitRank holds only the enemies here, and the tests set the game state and call GameLife
 * themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/ai/AiUnit.h"
#include "game/ai/CSVReader.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/modes/DefaultMode.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"
#include "tests/support/TestWorld.h"

namespace {

// The templates and containers a brawl round spawns into.
struct BrawlSpawn : ::testing::Test {
  TestWorld t{&RegisterGameComponents};
  PublicController* hub = nullptr;
  GameManager_0* manager = nullptr;
  DefaultMode* mode = nullptr;
  Data& data = PlayerData_0::Instance().data;

  BrawlSpawn() {
    hub = t.CreateObject("PublicController")->AddComponent<PublicController>();
    manager = t.CreateObject("GameManager")->AddComponent<GameManager_0>();
    // Connected by hand, as no scene file supplies the reference.
    manager->publicController = hub;
    engine::SceneObject* templates = t.CreateObject("Templates");
    // The inactive parent keeps the templates themselves out of play; they serve only to be
    // copied.
    templates->SetActive(false);
    t.CreateObject("Enemy", templates)->AddComponent<UnitController>();
    t.CreateObject("Knife", templates)->AddComponent<CollectionController>();
    engine::SceneObject* information = t.CreateObject("InformationCase", templates);
    t.CreateObject("Name_Text", information)->AddComponent<engine::Text>();
    t.CreateObject("Strip_Real", information)->AddComponent<engine::Image>();
    t.CreateObject("UnitMark", templates)->AddComponent<engine::Image>();
    engine::SceneObject* vice = t.CreateObject("Vice_Ui");
    t.CreateObject("Informations", vice);
    t.CreateObject("Marks", vice);
    for (const char* name : {"Enemy", "Knife", "InformationCase", "UnitMark"})
      manager->Items.ItemPacks.push_back({name, t.FindObject(name)});
    manager->Items.ItemPacks.push_back({"Vice_Ui", vice});
    manager->Items.ItemPacks.push_back({"UnitCase", t.CreateObject("UnitCase")});
    // Three colours for the four enemies of rank 1, so the fourth has to repeat one.
    manager->Items.ColorGroup = {engine::Color::Red(), engine::Color::Yellow(),
                                 engine::Color::White()};
    manager->CollectionCase = t.CreateObject("CollectionCase");
    manager->UnitDataPacks.resize(40);
    manager->Map.Name = "0";
    manager->Map.Width = 40;
    manager->Map.Height = 30;
    manager->Map.UnitPointDistance = 10;
    manager->playerController = t.CreateObject("Player")->AddComponent<PlayerController>();
    mode = t.CreateObject("Mode")->AddComponent<DefaultMode>();
    // The first frame runs only after all the references above are set.
    t.StepFrames(1);
  }

  // Column 10 of the first rate-table row above the rank.
  static int32_t TablePowerfulRate(int32_t rank) {
    for (const auto& row : CSVReader::ReadCSVData("gameData/EnemyActionRate", 1))
      if (std::atoi(row[0].c_str()) > rank) return std::atoi(row[10].c_str());
    return -1;
  }
};

TEST_F(BrawlSpawn, RoundsByRank) {
  struct Case {
    int32_t rank, difficulty, strong, enemies, knives, strongLow, strongHigh;
  };
  const Case cases[] = {
      {1, 3, 6, 4, 126, 0, 8},  {1, 4, 5, 4, 126, 1, 7}, {2, 4, 10, 4, 126, 4, 12},
      {14, 3, 1, 8, 102, 1, 3}, {15, 4, 6, 9, 96, 0, 8}, {55, 3, 5, 9, 96, 1, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("rank " + std::to_string(c.rank) + " difficulty " + std::to_string(c.difficulty));
    data.RankingNumber = c.rank;
    data.StrongLevel = c.strong;
    manager->GameDifficulty = c.difficulty;
    // The lists and the pool are emptied so that the counts below cover one round only. Enemies is
    // left alone, because its records are reused from round to round.
    manager->UnitRank.clear();
    manager->SkinKeepNumber.clear();
    hub->Pool.clear();
    manager->isNewRound = true;
    mode->GameStartNewRound();

    ASSERT_EQ(manager->UnitRank.size(), static_cast<size_t>(c.enemies));
    const auto* knives = hub->GetPool("Knife");
    ASSERT_TRUE(knives);
    // Six knives ride on every enemy, the rest lie loose.
    EXPECT_EQ(knives->size(), static_cast<size_t>(6 * c.enemies + c.knives));
    ASSERT_EQ(manager->SkinKeepNumber.size(), static_cast<size_t>(c.enemies));
    for (int32_t look : manager->SkinKeepNumber) {
      EXPECT_GE(look, 1);
      EXPECT_LE(look, 39);
    }
    // The integer division raises the limit every five ranks. Rank 1 gives 3 and health levels 1
    // to 2, rank 14 gives 11 and up to 10, rank 15 gives 15 and up to 14.
    const int32_t T = 4 * (c.rank / 5) + 3;
    // Rank 1 at difficulty 3 adds up to 4 and gets a rate of 0; at difficulty 4 the sum is 5 and
    // the table applies.
    const int32_t rates = c.rank + c.difficulty > 4 ? TablePowerfulRate(c.rank) : 0;
    for (UnitController* enemy : manager->UnitRank) {
      EXPECT_GE(enemy->unitDataPack.StrongLevel, c.strongLow);
      EXPECT_LE(enemy->unitDataPack.StrongLevel, c.strongHigh);
      EXPECT_GE(enemy->unitDataPack.HealthLevel, 1);
      EXPECT_LE(enemy->unitDataPack.HealthLevel, T - 1);
      EXPECT_EQ(enemy->unitDataPack.RankLevel, c.rank);
      EXPECT_EQ(enemy->KnifeCount(), 6);
      EXPECT_EQ(enemy->gameObject()->transform()->localScale(), engine::Vec3(1.5f));
    }
    // At least as many, not exactly as many, since the list lives on between the cases.
    ASSERT_GE(manager->Enemies.size(), static_cast<size_t>(c.enemies));
    for (const auto& record : manager->Enemies) {
      // Skips records without a living unit, as they do not describe an enemy of this round.
      if (!record->Unit || record->Unit->Hp <= 0) continue;
      EXPECT_EQ(record->PowerfulModeRate, rates);
      EXPECT_EQ(record->Unit->Team, std::optional<std::string>(""))
          << "brawl enemies share the empty team";
    }
    EXPECT_EQ(manager->playerController->Team, std::nullopt) << "the player is on no team";
    for (UnitController* enemy : manager->UnitRank)
      enemy->Hp = 0;  // the next round reuses their records
  }
}

TEST_F(BrawlSpawn, LooksRepeatOnlyOnceTheCatalogueIsUsedUp) {
  data.RankingNumber = 55;
  // Nine enemies at rank 55 have only five looks to share, so the first five must all differ and
  // the others may repeat.
  manager->UnitDataPacks.resize(5);
  manager->isNewRound = true;
  mode->GameStartNewRound();
  std::vector<int32_t> firstFive(manager->SkinKeepNumber.begin(),
                                 manager->SkinKeepNumber.begin() + 5);
  std::sort(firstFive.begin(), firstFive.end());
  // Sorting puts equal looks side by side, so finding no equal neighbours proves that all five
  // differ.
  EXPECT_EQ(std::adjacent_find(firstFive.begin(), firstFive.end()), firstFive.end());
  EXPECT_EQ(manager->SkinKeepNumber.size(), 9u);
}

TEST_F(BrawlSpawn, MarkColoursRepeatOnlyWhenAllAreHandedOut) {
  data.RankingNumber = 1;
  manager->isNewRound = true;
  mode->GameStartNewRound();
  std::vector<engine::Color> firstThree;
  for (size_t i = 0; i < 3; ++i) firstThree.push_back(manager->UnitRank[i]->unitDataPack.MarkColor);
  for (const engine::Color& colour : manager->Items.ColorGroup)
    EXPECT_EQ(std::count(firstThree.begin(), firstThree.end(), colour), 1);
}

TEST_F(BrawlSpawn, TheLastKillOrTheClockEndsTheRound) {
  data.RankingNumber = 1;
  manager->isNewRound = true;
  mode->GameStartNewRound();
  // Set by hand, because the round was started through the mode and not through the manager.
  manager->gameState = GameManager_0::GameState::Gaming;
  std::vector<UnitController*>& rank = manager->UnitRank;
  ASSERT_GE(rank.size(), 3u);
  // A kill that leaves two standing goes on; the one that leaves one ends it.
  for (size_t i = 0; i + 2 < rank.size(); ++i) {
    // Health goes to zero before the event is sent, so a handler that counts the living already
    // leaves the victim out.
    rank[i]->Hp = 0;
    hub->Event("BeKilled", rank[i], rank.back());
    EXPECT_EQ(manager->gameState, GameManager_0::GameState::Gaming) << "kill " << i;
  }
  // With four enemies the loop kills the first two. This third kill leaves only the last one,
  // which has been the killer throughout.
  rank[rank.size() - 2]->Hp = 0;
  hub->Event("BeKilled", rank[rank.size() - 2], rank.back());
  EXPECT_EQ(manager->gameState, GameManager_0::GameState::End);

  // Back to Gaming, so that the same round can also be ended by the clock.
  manager->gameState = GameManager_0::GameState::Gaming;
  // 0.05 s is about three frames at 60 a second, so the first GameLife call must not end the round
  // yet.
  manager->CountDownTime = 0.05f;
  mode->GameLife();
  EXPECT_EQ(manager->gameState, GameManager_0::GameState::Gaming);
  t.StepFrames(3);
  // Allows up to four more ticks, one more than the clock needs at that rate, and stops as soon as
  // the state changes.
  for (int frame = 0; frame < 4 && manager->gameState == GameManager_0::GameState::Gaming;
       ++frame) {
    mode->GameLife();
    t.StepFrames(1);
  }
  EXPECT_EQ(manager->gameState, GameManager_0::GameState::End);
}

}  // namespace
