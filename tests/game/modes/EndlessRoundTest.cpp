/*
 * Plays the endless arena, map "4", from the count-in through the fight to the settlement, and on
 * into the next round, a revive or a new run. The thread through it is the manager's number
 * "_4_Round": StartGame raises it by one, the menu and a lost run set it back to 0, and a revive
 * leaves it alone. A test that needs a fight first waits out the count-in of four seconds, then
 * has one side killed, lets FinishRoundEnd step to the settlement or the revive offer, and may go
 * on through the settlement's continue button.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Facades.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ai/AiUnit.h"
#include "game/ai/CSVReader.h"
#include "game/flow/CameraController.h"
#include "game/flow/RoundUi.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/modes/EndlessMode.h"
#include "game/presentation/PLController.h"
#include "game/presentation/TextManager.h"
#include "game/presentation/UiController.h"
#include "game/units/BallController.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"
#include "tests/game/GameSceneTest.h"
#include "tests/game/LastHit.h"
#include "tests/support/ScreenBox.h"

namespace {

using State = GameManager_0::GameState;

// The endless arena of the game scene, in the menu with the map chosen.
class EndlessRound : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // A failed ASSERT in the base SetUp does not stop this function, and manager may then not be
    // usable.
    if (HasFatalFailure()) return;
    manager->SelectMapButton(manager->GetIndexByMapName("4"));
    ASSERT_EQ(manager->Map.Name, "4");
    mode = dynamic_cast<EndlessMode*>(manager->Map.MapGameMode);
    ASSERT_NE(mode, nullptr);
    player = manager->playerController;
    hub = manager->publicController;
  }

  int32_t RoundNumber() { return manager->Items.GetintNumber("_4_Round"); }

  // The round's enemies in spawn order.
  std::vector<UnitController*> Enemies() {
    // Skips fallen fighters and records without a unit, so an index equals the spawn index only
    // while nobody has died. The list is a copy, so callers may kill while they walk it. It can be
    // empty, so front() needs a living enemy.
    std::vector<UnitController*> enemies;
    for (const auto& record : manager->Enemies)
      if (record->Unit && record->Unit->Hp > 0) enemies.push_back(record->Unit);
    return enemies;
  }

  engine::SceneObject* PublicPanel() { return RoundUi::UiItem(*manager, "PublicPanel"); }
  engine::Text* PublicText(const char* name) {
    return PublicController::GetChild<engine::Text>(name, PublicPanel());
  }
  engine::SceneObject* Settlement() {
    return PublicController::GetChild("_4_EndSettlementCase",
                                      RoundUi::UiItem(*manager, "EndPanel"));
  }
  std::string SettlementText(const char* name) {
    // A missing text turns into a readable marker, so the comparison fails with the name in its
    // message and no null pointer is followed.
    auto* text = PublicController::GetChild<engine::Text>(name, Settlement());
    return text ? text->text : "<missing " + std::string(name) + ">";
  }

  // Every enemy falls to the player: the round is won.
  void KillAllEnemies() {
    for (UnitController* enemy : Enemies()) {
      // A last hit on an exposed fighter kills it.
      LastHit(enemy, player);
      t.StepFrames(1);
    }
  }

  // The round end runs its course: a settlement or a revive offer.
  void FinishRoundEnd() {
    // Stops at whichever comes first, so a caller still has to check which of the two it got. A
    // timeout ends this helper but not the calling test.
    ASSERT_TRUE(t.Until([&] { return Settlement()->activeInHierarchy() || OfferShown(); }, 300));
  }
  bool OfferShown() {
    auto* offer = PublicController::GetChild("RelifeCase", RoundUi::UiItem(*manager, "EndPanel"));
    return offer && offer->activeInHierarchy();
  }

  // Knives of the pool in play: lying loose and carried.
  struct Knives {
    int32_t loose = 0, carried = 0;
  };
  Knives KnivesInPlay() {
    Knives knives;
    // The pool also holds knives that are switched off; these and empty entries are not in play. A
    // knife with a Keeper is carried, any other lies loose.
    for (CollectionController* knife : hub->GetPool<CollectionController>("Knife")) {
      if (!knife || !knife->gameObject()->activeSelf()) continue;
      ++(knife->Keeper ? knives.carried : knives.loose);
    }
    return knives;
  }

  // Where everyone stands and what everyone carries as a round's fight
  // begins, the player first.
  struct RoundStart {
    // Both lists run in step: entry i of each belongs to the same living fighter, in the order of
    // UnitRank.
    std::vector<engine::Vec3> places;
    std::vector<int32_t> knives;
    Knives inPlay;
  };
  RoundStart StartOfFight() {
    RoundStart start;
    for (UnitController* unit : manager->UnitRank) {
      if (unit->Hp < 1) continue;
      start.places.push_back(unit->position());
      start.knives.push_back(unit->KnifeCount());
    }
    start.inPlay = KnivesInPlay();
    return start;
  }
  // The same places (in any order of the pool), knives and knives in play.
  void ExpectSameStart(const RoundStart& a, const RoundStart& b) {
    // Different lengths end the comparison here. Places are matched in any order to within 0.01,
    // but the knives below must agree entry by entry.
    ASSERT_EQ(a.places.size(), b.places.size());
    for (engine::Vec3 place : a.places)
      EXPECT_TRUE(std::any_of(
          b.places.begin(), b.places.end(),
          [&](engine::Vec3 other) { return engine::math::Distance(place, other) < 0.01f; }))
          << "nobody stands at " << place.x << ", " << place.y;
    EXPECT_EQ(a.knives, b.knives);
    EXPECT_EQ(a.inPlay.loose, b.inPlay.loose);
    EXPECT_EQ(a.inPlay.carried, b.inPlay.carried);
  }

  EndlessMode* mode = nullptr;
  PlayerController* player = nullptr;
  PublicController* hub = nullptr;
  // Goes through Instance() at each use, so no reference to an older profile is kept.
  static Data& Profile() { return PlayerData_0::Instance().data; }
};

// The height stays at 250, the same as where the count-in test presses the button, so the stick is
// pulled sideways only.
engine::InputEvent Drag(float x) {
  return {engine::InputEvent::Type::MouseMove, {}, 0, {x, 250}};
}

// One strength of the round table as the spawned fighter carries it (the
// speed level is the initialisation's for every fighter).
struct Strength {
  // An index into the manager's UnitDataPacks, whose name there the fighter must carry as its
  // skin.
  int32_t look;
  float strong, health;
  int32_t rank, knives;
  float scale;
};
// Look, knives and scale go together in these rows: 40 has 6 knives at 1.3, 41 has 10 at 1.5 and
// 42 has 16 at 1.7. The levels are what changes from round to round.
constexpr Strength kNormal0{40, 1, 1, 1, 6, 1.3f};
constexpr Strength kNormal5{40, 5, 5, 1, 6, 1.3f};
constexpr Strength kBoss1{41, 4, 4, 11, 10, 1.5f};
constexpr Strength kBoss5{41, 8, 8, 11, 10, 1.5f};
constexpr Strength kSuper5{42, 12, 12, 21, 16, 1.7f};
constexpr Strength kGroup8{42, 15, 17, 31, 16, 1.7f};
constexpr Strength kRest8{41, 12, 12, 21, 10, 1.5f};
constexpr Strength kGroup9{42, 20, 18, 51, 16, 1.7f};
constexpr Strength kRest9{41, 6, 7, 21, 10, 1.5f};
constexpr Strength kTop{42, 20, 25, 51, 16, 1.7f};

struct TableCase {
  // The counter before StartGame, so 5 stands for the sixth round.
  int32_t roundsPlayed;
  // The strength from each index on, in index order.
  std::vector<std::pair<size_t, Strength>> from;
};

TEST_F(EndlessRound, TheRoundTableDressesEveryEnemyOfTheTeam) {
  // In the row for 5, enemy 0 has kSuper5, enemies 1 to 3 have kBoss5 and enemies 4 to 8 have
  // kNormal5. Each row begins at index 0, so no enemy is left without a strength.
  const TableCase cases[] = {
      {0, {{0, kNormal0}}},
      {1, {{0, kBoss1}, {1, {40, 2, 1, 1, 6, 1.3f}}}},
      {5, {{0, kSuper5}, {1, kBoss5}, {4, kNormal5}}},
      {8, {{0, kGroup8}, {4, kRest8}}},
      {9, {{0, kGroup9}, {6, kRest9}}},
      {12, {{0, kTop}}},  // every round from 10 on is the top one
  };
  Profile().RankingNumber = 15;  // nine enemies
  for (const TableCase& c : cases) {
    SCOPED_TRACE("rounds played " + std::to_string(c.roundsPlayed));
    manager->ToMenu();
    // Has to come after ToMenu, which sets the counter to 0, and before StartGame, which picks the
    // strengths by it.
    manager->Items.GetNumber("_4_Round").intNumber = c.roundsPlayed;
    manager->StartGame();
    EXPECT_EQ(RoundNumber(), c.roundsPlayed + 1) << "entering the round counts it";
    const std::vector<UnitController*> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 9u);
    for (size_t i = 0; i < enemies.size(); ++i) {
      SCOPED_TRACE("enemy " + std::to_string(i));
      // Searches from the back for the last segment that starts at or before i. For i = 3 in the
      // row for 5, the start 4 is too high and the start 1 fits.
      auto segment =
          std::find_if(c.from.rbegin(), c.from.rend(), [i](const auto& f) { return f.first <= i; });
      const Strength& want = segment->second;
      const UnitDataPack& pack = enemies[i]->unitDataPack;
      EXPECT_EQ(pack.SkinName, manager->UnitDataPacks[want.look].Name);
      EXPECT_EQ(pack.Name, TextManager::Instance->GetText("EnemyName", pack.SkinName));
      EXPECT_EQ(pack.SpeedLevel, 3) << "the initialisation sets every fighter's speed level";
      EXPECT_EQ(pack.StrongLevel, want.strong);
      EXPECT_EQ(pack.HealthLevel, want.health);
      EXPECT_EQ(pack.RankLevel, want.rank);
      EXPECT_EQ(enemies[i]->KnifeCount(), want.knives);
      EXPECT_EQ(enemies[i]->gameObject()->transform()->localScale(), engine::Vec3(want.scale));
      EXPECT_EQ(enemies[i]->Team, "Enemy_0");
    }
  }
}

TEST_F(EndlessRound, TheTeamStandsOnACircleAroundThePlayer) {
  Profile().RankingNumber = 15;
  manager->StartGame();
  const std::vector<UnitController*> enemies = Enemies();
  ASSERT_EQ(enemies.size(), 9u);
  constexpr float kFighterReach = 3;  // body, chain and ball around the place
  for (UnitController* enemy : enemies) {
    EXPECT_NEAR(engine::math::Distance(enemy->position(), -player->position()), 8 * 1.8f, 1e-3);
    // Positions count from the arena's middle, so half the width less the reach is the farthest a
    // fighter may stand with its whole flail inside.
    EXPECT_LT(std::abs(enemy->position().x), manager->Map.Width / 2 - kFighterReach);
    EXPECT_LT(std::abs(enemy->position().y), manager->Map.Height / 2 - kFighterReach);
  }
  EXPECT_NEAR(enemies[0]->position().x, -player->position().x, 1e-3) << "the first straight ahead";
  EXPECT_GT(enemies[0]->position().y, -player->position().y);
}

TEST_F(EndlessRound, PowerfulModeFollowsTheDifficultyAndTheRateTable) {
  struct Case {
    int32_t rank, difficulty, roundsPlayed, rate;
  };
  // Rank 15 finds the table's row for ranks below 16 (base 8); no row lies
  // beyond the last, so the round's base stays: difficulty x 10 - 20 plus
  // 6 for the third round.
  const Case cases[] = {{15, 3, 0, 0}, {15, 4, 0, 8}, {100001, 3, 2, 16}, {100001, 4, 2, 26}};
  for (const Case& c : cases) {
    SCOPED_TRACE("rank " + std::to_string(c.rank) + " difficulty " + std::to_string(c.difficulty));
    manager->ToMenu();
    Profile().RankingNumber = c.rank;
    manager->GameDifficulty = c.difficulty;
    manager->Items.GetNumber("_4_Round").intNumber = c.roundsPlayed;
    manager->StartGame();
    // Counts the records that were really compared; without it a round with no living enemies
    // would pass the loop unseen.
    size_t checked = 0;
    for (const auto& record : manager->Enemies) {
      if (!record->Unit || record->Unit->Hp <= 0) continue;
      // The last two cases work out as 3 x 10 - 20 + 6 = 16 and 4 x 10 - 20 + 6 = 26.
      EXPECT_EQ(record->PowerfulModeRate, c.rate);
      ++checked;
    }
    EXPECT_EQ(checked, 9u);
  }
}

TEST_F(EndlessRound, TheCountInHoldsEveryoneUntilTheFightStarts) {
  manager->StartGame();
  engine::Text* number = PublicText("Information_Text_1");
  engine::Text* round = PublicText("Information_Text_0");
  ASSERT_TRUE(number && round);
  EXPECT_EQ(round->text, "Round 1");
  EXPECT_EQ(number->fontSize, 192) << "each second starts at full size";
  CameraController* camera = manager->cameraController;
  // The camera starts to follow when the fight starts, so this flag serves as the sign of "Go"
  // here and in the test of the held fighters.
  EXPECT_FALSE(camera->isFollowTarget);
  EXPECT_EQ(camera->InitialSize, manager->vice_GameManager->Items.GetfloatNumber("_4_StartCamera"));

  // The shown numbers, each with the frames it stayed.
  std::vector<std::pair<std::string, int>> shown;
  bool everyoneHeld = true;
  // The button goes down once and is not released, so the moves injected below count as one long
  // drag.
  t.input().Inject({engine::InputEvent::Type::MouseDown, {}, 0, {200, 250}});
  // Four seconds are 240 frames; the ten more let the empty text after the last number be seen
  // too.
  for (int frame = 0; frame < 250; ++frame) {
    // The text is read before the frame is stepped, so the number standing right after StartGame
    // gets its full count. A change of text opens a new entry.
    if (shown.empty() || shown.back().first != number->text) shown.emplace_back(number->text, 0);
    ++shown.back().second;
    // The stick is dragged all along: nobody may move before the fight.
    t.input().Inject(Drag(325.0f + static_cast<float>(frame % 2)));
    t.StepFrames(1);
    // Only the holding check ends here; the texts go on being recorded until the loop is over.
    if (camera->isFollowTarget) continue;  // the fight has started
    everyoneHeld &= !player->isMove;
    for (UnitController* unit : manager->UnitRank) everyoneHeld &= !unit->isActive;
  }
  EXPECT_TRUE(everyoneHeld);
  // Four, three, two, one, a second each, and no second of zero.
  ASSERT_EQ(shown.size(), 5u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(shown[i].first, std::to_string(4 - i));
    EXPECT_NEAR(shown[i].second, 60, 1) << "a second of " << shown[i].first;
  }
  EXPECT_EQ(shown[4].first, "");
  EXPECT_EQ(round->text, "");

  // The fight has started: everyone moves, the stick steers.
  for (UnitController* unit : manager->UnitRank) EXPECT_TRUE(unit->isActive);
  EXPECT_TRUE(player->canControll);
  EXPECT_TRUE(RoundUi::UiItem(*manager, "GamingPanel")->activeInHierarchy());
  EXPECT_EQ(camera->InitialSize, manager->vice_GameManager->Items.GetfloatNumber("GamingCamera"));
  // A new position after the start shows that the drag which had no effect before now moves the
  // player.
  t.input().Inject(Drag(330));
  t.StepFrames(2);
  EXPECT_TRUE(player->isMove);
}

// Nine enemies on their widest circle: the round and the seconds of the
// count-in stand off the arena and cover no fighter's name tag.
TEST_F(EndlessRound, TheCountInCoversNoNameTag) {
  struct Screen {
    int orientation, width, height;
  };
  Profile().RankingNumber = 15;
  for (const Screen screen : {Screen{3, 1280, 720}, Screen{1, 720, 1280}, Screen{1, 720, 1560}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    // The window size and the game's own orientation are set separately and have to match; both
    // come before StartGame, with time in between for the change to take effect.
    t.runtime().SetScreenSize(screen.width, screen.height);
    PLController::Instance->ChangeScreenOrientation(screen.orientation);
    t.StepSeconds(1.2f);
    manager->StartGame();
    ASSERT_EQ(Enemies().size(), 9u);
    // Takes six samples half a second apart, the last after three seconds, so the count-in of four
    // seconds is still showing and neither text may be empty.
    for (int frame = 0; frame < 3 * 60; frame += 30) {
      t.StepFrames(30);
      for (const char* name : {"Information_Text_0", "Information_Text_1"}) {
        engine::Text* text = PublicText(name);
        ASSERT_NE(text, nullptr);
        ASSERT_FALSE(text->text.empty()) << name;
        const ScreenBox glyphs = ScreenBox::OfText(*text);
        for (UnitController* unit : manager->UnitRank) {
          engine::SceneObject* tag = unit->unitDataPack.InformationCase;
          // A fighter without a visible tag has nothing that could be covered.
          if (!tag || !tag->activeInHierarchy()) continue;
          EXPECT_FALSE(glyphs.Overlaps(ScreenBox::Of(tag)))
              << name << " covers " << unit->unitDataPack.Name << "'s tag";
        }
      }
    }
    manager->ToMenu();
  }
}

// The ball is followed through BagTransform, so a swing is noticed even when the body stands
// still.
engine::Vec3 Ball(const UnitController* unit) {
  return unit->BagTransform->transform()->position();
}

TEST_F(EndlessRound, NobodyMovesSwingsOrClashesBeforeGo) {
  // Rank 1: four enemies close round the player, their flails within reach.
  ASSERT_EQ(Profile().RankingNumber, 1);
  int32_t clashes = 0;
  // Added once for all seeds. Events with other names are ignored, and the count goes back to zero
  // for each round.
  hub->UnitsEvent.Add([&](const std::string& name, UnitController*, UnitController*) {
    if (name == "TouchKnife" || name == "BeAttacked") ++clashes;
  });
  for (int32_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    manager->ToMenu();
    // Seeded after the return to the menu and right before the start, so that each seed gives a
    // round that can be repeated.
    engine::Random::InitState(seed);
    manager->StartGame();
    clashes = 0;
    std::vector<std::pair<UnitController*, engine::Vec3>> bodies, balls;
    for (UnitController* unit : manager->UnitRank) {
      bodies.emplace_back(unit, unit->position());
      balls.emplace_back(unit, Ball(unit));
    }
    const int32_t knives = player->KnifeCount();
    // Keeps the largest distance from the starting place over all frames, so a fighter that moves
    // and comes back is caught as well.
    float farthest = 0;
    // Until "Go" (a round lost meanwhile never gets there).
    for (int frame = 0; frame < 300 && !manager->cameraController->isFollowTarget; ++frame) {
      t.StepFrames(1);
      for (auto& [unit, at] : bodies)
        farthest = std::max(farthest, engine::math::Distance(unit->position(), at));
      for (auto& [unit, at] : balls)
        farthest = std::max(farthest, engine::math::Distance(Ball(unit), at));
    }
    EXPECT_LT(farthest, 0.01f) << "a body or a ball moved";
    EXPECT_EQ(clashes, 0);
    // Gaining a knife is allowed; losing one would mean a clash.
    EXPECT_GE(player->KnifeCount(), knives) << "no knife lost";
  }
}

TEST_F(EndlessRound, AWonRoundPaysAndTheNextIsOneStepStronger) {
  for (int32_t multiple : {1, 2}) {
    SCOPED_TRACE("multiplier " + std::to_string(multiple));
    manager->ToMenu();
    EXPECT_EQ(RoundNumber(), 0) << "the menu ends the run";
    manager->StartGame();
    // Changed after the round has started, so the payout has to use the value that holds at its
    // end: 400 coins, then 800.
    manager->Items.GetNumber("_4_MoneyMultiple").intNumber = multiple;
    t.StepSeconds(4.1f);
    // Read just before the kills, so the difference below is the round's pay alone.
    const int32_t coins = Profile().Money;
    KillAllEnemies();
    ASSERT_EQ(manager->gameState, State::End);
    FinishRoundEnd();
    ASSERT_FALSE(OfferShown()) << "a winner is offered no revive";
    EXPECT_EQ(Profile().Money, coins + 400 * multiple);
    EXPECT_EQ(SettlementText("GameSituation_Text"), "Round cleared!");
    EXPECT_EQ(SettlementText("Gain_Coin_Number_Text"), std::to_string(400 * multiple));
    EXPECT_EQ(SettlementText("Round_Text"), "Round 1");
    EXPECT_EQ(RoundNumber(), 1) << "the run goes on";

    // The continue control starts the second round, with a boss in front.
    auto* next = PublicController::GetChild<engine::Button>("ContinueButton", Settlement());
    ASSERT_NE(next, nullptr);
    // Invokes the button's own handlers, which covers the way from the settlement into the next
    // round.
    next->onClick.Invoke();
    ASSERT_EQ(manager->gameState, State::Gaming);
    EXPECT_EQ(RoundNumber(), 2);
    // Entry 41 is the look that the round table gives the first enemy after one round played.
    EXPECT_EQ(Enemies().front()->unitDataPack.SkinName, manager->UnitDataPacks[41].Name);
    EXPECT_EQ(PublicText("Information_Text_0")->text, "Round 2");
  }
}

TEST_F(EndlessRound, TheTaskNamesTheNextRoundsThreatAndReward) {
  struct Case {
    int32_t round;
    const char* task;
  };
  // The reward is 400 coins times the round's number: after round 3 the next one promises 4 x 400
  // = 1600, after round 6 it is 7 x 400 = 2800.
  const Case cases[] = {{3, "Next round: threat 12, reward 1600 coins"},
                        {6, "Next round: threat 14, reward 2800 coins"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.round);
    manager->ToMenu();
    manager->StartGame();
    // Set after StartGame, so the enemies are still those of round 1 while the settlement reckons
    // with the later round.
    manager->Items.GetNumber("_4_Round").intNumber = c.round;
    t.StepSeconds(4.1f);
    const int32_t coins = Profile().Money;
    KillAllEnemies();
    FinishRoundEnd();
    EXPECT_EQ(SettlementText("Task_Text"), c.task);
    EXPECT_EQ(Profile().Money, coins + 400 * c.round);
  }
}

TEST_F(EndlessRound, ALostRoundStartsTheRunAgainAtRoundOne) {
  manager->StartGame();
  // A number well above 1 makes the fall back to 0 visible.
  manager->Items.GetNumber("_4_Round").intNumber = 4;
  t.StepSeconds(4.1f);
  const int32_t coins = Profile().Money;
  // Taken away first so that invincibility cannot stand in the way of the kill.
  player->isInvincible = false;
  player->BeKilled(Enemies().front());
  FinishRoundEnd();
  ASSERT_TRUE(OfferShown()) << "a desktop run offers the revive";
  manager->SkipReLife();
  ASSERT_TRUE(Settlement()->activeInHierarchy());
  // The counter is 0 once the revive has been turned down; the continue button then raises it to 1
  // like a first start.
  EXPECT_EQ(RoundNumber(), 0);
  EXPECT_EQ(Profile().Money, coins) << "a lost round pays nothing";
  EXPECT_EQ(SettlementText("GameSituation_Text"), "Defeated");
  EXPECT_EQ(SettlementText("Text"), "Start over");
  EXPECT_FALSE(PublicController::GetChild("Gain_Case", Settlement())->activeSelf());
  ASSERT_FALSE(PublicController::GetChild("AdContinueButton", Settlement())->activeSelf());
  auto* startOver = dynamic_cast<engine::RectTransform*>(
      PublicController::GetChild("ContinueButton", Settlement())->transform());
  // Its usual place leaves room for the video button, which the check above has found switched
  // off.
  EXPECT_EQ(startOver->anchoredPosition.x, 0) << "with no video beside it, it stands in the middle";

  PublicController::GetChild<engine::Button>("ContinueButton", Settlement())->onClick.Invoke();
  EXPECT_EQ(RoundNumber(), 1);
  EXPECT_EQ(Enemies().front()->unitDataPack.SkinName, manager->UnitDataPacks[40].Name);
}

TEST_F(EndlessRound, ARevivePutsTheArenasKnivesBackAndKeepsTheRound) {
  manager->StartGame();
  t.StepSeconds(4.1f);
  ASSERT_EQ(RoundNumber(), 1);
  // A knife shed somewhere and one left over from the scatter both go.
  player->isInvincible = false;
  player->BeKilled(Enemies().front());
  FinishRoundEnd();
  ASSERT_TRUE(OfferShown());
  // Taken before the revive, as the knives carried afterwards are counted for exactly these
  // enemies.
  const std::vector<UnitController*> survivors = Enemies();
  manager->AdsReLife();
  ASSERT_EQ(manager->gameState, State::Gaming);
  EXPECT_EQ(RoundNumber(), 1) << "a revive is not a new round";

  const Knives knives = KnivesInPlay();
  EXPECT_EQ(knives.loose, manager->KnifeCount) << "the full count, nothing left from before";
  // Six for each enemy of round 1 and six for the player; four survivors would make 30.
  EXPECT_EQ(knives.carried, 6 * static_cast<int32_t>(survivors.size()) + 6);
  for (UnitController* enemy : survivors) EXPECT_EQ(enemy->KnifeCount(), 6);
}

// A run's rounds can be set against the first round of a launch: the report
// names the knives in play and the enemies' own as each fight starts.
TEST_F(EndlessRound, TheReportCountsTheKnivesAsTheFightStarts) {
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    // The second round is entered through the settlement, where knives of the first may still lie
    // about.
    if (round == 1)
      manager->StartGame();
    else
      PublicController::GetChild<engine::Button>("ContinueButton", Settlement())->onClick.Invoke();
    // Waits for the moment the fighters are let go and not for a fixed time, because the report is
    // compared with the knives counted right then.
    ASSERT_TRUE(t.Until([&] { return !manager->fightersHeld; }, 5 * 60));
    const Knives knives = KnivesInPlay();
    int32_t enemyKnives = 0;
    for (UnitController* enemy : Enemies()) enemyKnives += enemy->KnifeCount();
    engine::Json::Value line = engine::Json::Value::object();
    mode->WriteRoundResult(line);
    EXPECT_EQ(line["knives_in_play"], knives.loose + knives.carried);
    EXPECT_EQ(line["enemy_knives"], enemyKnives);
    // The player is the one carrier who is not an enemy, so taking its knives off must leave the
    // enemies' share.
    EXPECT_EQ(enemyKnives, knives.carried - player->KnifeCount());
    KillAllEnemies();
    FinishRoundEnd();
  }
}

TEST_F(EndlessRound, ARevivedPlayerKeepsTheRunsPace) {
  manager->StartGame();
  t.StepSeconds(4.1f);
  // Read after the count-in as the pace to keep; the same 1.2 is expected one second after the
  // revive.
  ASSERT_FLOAT_EQ(player->SpeedBuff, 1.2f);
  player->isInvincible = false;
  player->BeKilled(Enemies().front());
  FinishRoundEnd();
  ASSERT_TRUE(OfferShown());
  manager->AdsReLife();
  ASSERT_EQ(manager->gameState, State::Gaming);
  t.StepSeconds(1);
  EXPECT_FLOAT_EQ(player->SpeedBuff, 1.2f);
}

TEST_F(EndlessRound, StartingOverBeginsLikeTheFirstRunOfALaunch) {
  manager->StartGame();
  // Taken directly after StartGame, as is the second one after the restart, so both describe the
  // same moment before anyone has moved.
  const RoundStart first = StartOfFight();
  t.StepSeconds(4.1f);
  // The lost run: the team has gathered knives, the player is far off its place.
  for (UnitController* enemy : Enemies()) manager->Addknife(enemy, 50);
  player->transform()->SetPosition({6, 4, 0});
  player->isInvincible = false;
  player->BeKilled(Enemies().front());
  FinishRoundEnd();
  // An offer is turned down if there is one, since the restart is reached only through the
  // settlement.
  if (OfferShown()) manager->SkipReLife();
  ASSERT_EQ(RoundNumber(), 0);

  PublicController::GetChild<engine::Button>("ContinueButton", Settlement())->onClick.Invoke();
  ASSERT_EQ(manager->gameState, State::Gaming);
  ExpectSameStart(StartOfFight(), first);
}

TEST_F(EndlessRound, EveryRoundStartsWithTheKnivesItsTableGives) {
  manager->StartGame();
  t.StepSeconds(4.1f);
  KillAllEnemies();
  FinishRoundEnd();
  ASSERT_EQ(RoundNumber(), 1);
  // Knives shed by the fallen team and the scatter's leftovers lie about.
  ASSERT_GT(KnivesInPlay().loose, 0);

  PublicController::GetChild<engine::Button>("ContinueButton", Settlement())->onClick.Invoke();
  ASSERT_EQ(manager->gameState, State::Gaming);
  const std::vector<UnitController*> team = Enemies();
  int32_t carried = 6;  // the player's
  for (size_t i = 0; i < team.size(); ++i) {
    // The table is asked with the rounds already played, so 1 means the second round. Its first
    // enemy has 10 knives and the others 6, so a team of four and the player carry 6 + 10 + 18 =
    // 34.
    const int32_t given = EndlessMode::RoundEnemy(1, static_cast<int32_t>(i), 0).knives;
    EXPECT_EQ(team[i]->KnifeCount(), given) << "enemy " << i;
    carried += given;
  }
  EXPECT_EQ(player->KnifeCount(), 6);
  const Knives knives = KnivesInPlay();
  EXPECT_EQ(knives.carried, carried);
  // The scatter at a round's start depends on the size of the team, unlike after a revive, where
  // the full KnifeCount lies loose.
  EXPECT_EQ(knives.loose,
            DefaultMode::KnivesScattered(manager->KnifeCount, static_cast<int32_t>(team.size())));
}

}  // namespace
