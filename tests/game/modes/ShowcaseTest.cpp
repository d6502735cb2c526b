// The recorded showcase: with the build's record flag set, maps "2" and "3"
// play their scripts in place of the brawl's round start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/runtime/LaunchRequests.h"
#include "engine/ui/Text.h"
#include "game/ai/AiUnit.h"
#include "game/flow/CameraController.h"
#include "game/flow/RoundUi.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/modes/DefaultMode.h"
#include "game/modes/RecordGamemanager_0.h"
#include "game/presentation/FlagBitController.h"
#include "game/units/BallController.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"
#include "tests/game/GameSceneTest.h"
#include "tests/game/LastHit.h"

namespace {

using State = GameManager_0::GameState;
// Length of one step in seconds, used to add up elapsed time and as the tolerance for events that
// land on a frame boundary.
constexpr float kFrame = 1.0f / 60;

bool Contains(const std::vector<UnitController*>& units, const UnitController* unit) {
  return std::find(units.begin(), units.end(), unit) != units.end();
}

// A unit without a collider gives the same answer as one whose collider is disabled: its ball
// touches nothing.
bool BallTouches(const UnitController* unit) {
  auto* collider = unit->BagTransform->GetComponent<engine::Collider2D>();
  return collider && collider->enabled();
}

// The game scene of a recording build, in the menu.
class Showcase : public GameSceneTest {
 protected:
  // The flag has to be up before the first frame runs, so that whatever reads it from then on sees
  // a recording build.
  void BeforeFirstFrame() override {
    ASSERT_NE(FlagBitController::Instance, nullptr);
    FlagBitController::Instance->isRecord = true;
  }
  // The base set-up comes first because it provides `manager`. A failed ASSERT inside it returns
  // from that function alone, so the explicit check keeps the lines below from using a scene that
  // did not load.
  void SetUp() override {
    GameSceneTest::SetUp();
    if (HasFatalFailure()) return;
    showcase = RecordGamemanager_0::Instance;
    ASSERT_NE(showcase, nullptr);
    player = manager->playerController;
    camera = manager->cameraController;
    hub = manager->publicController;
  }

  // Selects the map by name and starts its round. The name is compared before the start, so a
  // wrong index shows up here and not as a puzzling failure later. An ASSERT in this helper leaves
  // the helper, not the test that called it.
  void StartOn(const std::string& map) {
    manager->SelectMapButton(manager->GetIndexByMapName(map));
    ASSERT_EQ(manager->Map.Name, map);
    manager->StartGame();
    ASSERT_EQ(manager->gameState, State::Gaming);
  }

  // Returns a copy of the pointers. A list taken earlier keeps its fighters after the showcase
  // clears its own, but does not gain newcomers, so call it again after more have come.
  std::vector<UnitController*> Fighters() const {
    std::vector<UnitController*> fighters;
    for (const auto& record : showcase->Enemies) fighters.push_back(record->Unit);
    return fighters;
  }

  engine::SceneObject* Ui(const char* name) { return RoundUi::UiItem(*manager, name); }
  // False both for a missing item and for one hidden through an inactive parent.
  bool Shown(const char* name) { return Ui(name) && Ui(name)->activeInHierarchy(); }
  engine::SceneObject* RecordingButton() {
    return manager->vice_GameManager->objectsPacksGroup.GetObjectByName("StripCaseButtons",
                                                                        "RecordingButton");
  }
  // A missing text yields a marker instead of an empty string, since an empty string is the
  // expected value once the count-in is over.
  std::string CountInText() {
    auto* text = PublicController::GetChild<engine::Text>("Information_Text_1", Ui("PublicPanel"));
    return text ? text->text : "<missing>";
  }
  float StartCamera() { return manager->vice_GameManager->Items.GetfloatNumber("_4_StartCamera"); }

  // One frame in which nobody dies by chance: the kills below are the test's own.
  void StepSparingEveryone() {
    // Set again before each step because the ring gains fighters between calls, and a newcomer has
    // not been covered by the calls before it.
    player->isInvincible = true;
    for (UnitController* fighter : Fighters()) fighter->isInvincible = true;
    t.StepFrames(1);
  }
  // Long enough for the whole ring: the tenth comes within 9 x 0.5 s.
  void WaitForTheRing() {
    // 4.6 x 60 makes 276 steps, a little more than the 4.5 s the slowest ring takes, so rounding
    // to whole frames cannot leave the tenth fighter out.
    for (int frame = 0; frame < 4.6f * 60; ++frame) StepSparingEveryone();
    ASSERT_EQ(showcase->Enemies.size(), 10u);
  }

  // Kills the fighter with a hit of the killer's.
  void Kill(UnitController* victim, UnitController* killer) {
    // The check that the victim is really down keeps growth tests from counting a kill that did
    // not happen.
    LastHit(victim, killer);
    ASSERT_LE(victim->Hp, 0);
  }

  RecordGamemanager_0* showcase = nullptr;
  PlayerController* player = nullptr;
  CameraController* camera = nullptr;
  PublicController* hub = nullptr;
};

// `GameStart` answers false when the showcase leaves the round to the map's own mode. Each pass
// goes back to the menu first, as the round of the previous map is still running.
TEST_F(Showcase, TakesOverOnlyTheMapsTwoAndThree) {
  for (const char* map : {"0", "1", "4", "5", "6"}) {
    SCOPED_TRACE(std::string("map ") + map);
    manager->ToMenu();
    StartOn(map);
    EXPECT_FALSE(showcase->GameStart());
    EXPECT_TRUE(showcase->Enemies.empty());
    EXPECT_FALSE(manager->Enemies.empty()) << "the map's own mode spawned its fighters";
  }
}

// A recording build whose player last played map "2": the menu opens on the
// whirlpool's arena.
class ShowcaseOnTheWhirlpool : public Showcase {
 protected:
  void SetUp() override {
    // The saved data must be in place before the base set-up loads the scene, because the menu
    // picks its map from it.
    StoreSignedInToday(t.world(), R"("UsedMapID":"2")");
    Showcase::SetUp();
  }
};

// Three seconds pass in the menu without any protection for the player, so a start position within
// reach of the whirlpool would show as lost health.
TEST_F(ShowcaseOnTheWhirlpool, TheMenuKeepsThePlayerAliveWithEverySpecialSkinOpen) {
  ASSERT_EQ(manager->Map.Name, "2");
  t.StepSeconds(3);
  EXPECT_EQ(manager->gameState, State::Menu);
  EXPECT_GT(player->Hp, 0);
  EXPECT_GT(engine::math::Magnitude(player->position()), 2) << "clear of the whirlpool";
  EXPECT_EQ(PlayerData_0::Instance().data.GetSpecualSkinCount, 4);
}

// The shipped recording scene is the game's own with the record flag set: its
// menu opens on the crowd's map, and the round it starts is the showcase.
TEST(ShowcaseScene, StartsTheShowcaseFromItsMenu) {
  // The player data is a singleton that outlives a test world. This test has no fixture to renew
  // it, so it resets the data before the world is built and again at the end.
  PlayerData_0::ResetInstance();
  TestWorld t(TestWorld::DefaultOptions(), &RegisterGameComponents);
  StoreSignedInToday(t.world());
  ASSERT_TRUE(t.LoadScene("Showcase"));
  t.StepFrames(1);
  ASSERT_NE(FlagBitController::Instance, nullptr);
  EXPECT_TRUE(FlagBitController::Instance->isRecord);
  auto* manager = t.FindComponent<GameManager_0>("GameManager");
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->Map.Name, "3");
  manager->StartGame();
  // The extra 0.2 s carries the clock past the end of the count-in, when the whole crowd arrives
  // together.
  t.StepSeconds(RecordGamemanager_0::Instance->CountDownTime + 0.2f);
  EXPECT_EQ(RecordGamemanager_0::Instance->Enemies.size(), 30u);
  PlayerData_0::ResetInstance();
}

// Runs on the plain fixture, which leaves the record flag alone. The showcase object exists in the
// scene all the same; what must differ is that it declines the round and leaves the skin count at
// 0, where a recording build has 4.
TEST_F(GameSceneTest, WithoutTheRecordFlagTheShowcaseStaysOut) {
  EXPECT_EQ(PlayerData_0::Instance().data.GetSpecualSkinCount, 0);
  RecordGamemanager_0* showcase = RecordGamemanager_0::Instance;
  ASSERT_NE(showcase, nullptr);
  manager->SelectMapButton(manager->GetIndexByMapName("2"));
  manager->StartGame();
  EXPECT_FALSE(showcase->GameStart());
  EXPECT_TRUE(showcase->Enemies.empty());
  EXPECT_FALSE(manager->Enemies.empty()) << "the brawl runs as always";
  EXPECT_TRUE(manager->playerController->canControll);
}

// The centre is deliberately off the origin and the last argument turns the ring by 15 degrees, so
// a spot computed without either of them fails the comparison.
TEST_F(Showcase, FightersStandOnTheRingTenDirectionsApart) {
  StartOn("3");
  engine::SceneObject* centre = t.CreateObject("Centre");
  centre->transform()->SetPosition({2, -1, 0});
  const float distance = showcase->CreatDistance;
  ASSERT_GT(distance, 0);
  std::vector<UnitController*> made;
  for (int32_t k = 0; k < 30; ++k) {
    UnitController* unit = showcase->CreatEnemy(10, k, centre, 15);
    ASSERT_NE(unit, nullptr);
    made.push_back(unit);
    // Angles run counter-clockwise from straight up, hence minus sine for x and cosine for y.
    // Fighter 5 stands at 36 x 5 + 15 = 195 degrees, which is below and slightly right of the
    // centre; fighter 15 gets the same angle, since the direction repeats after ten.
    const float angle = static_cast<float>(36 * (k % 10) + 15) * engine::math::kDeg2Rad;
    const engine::Vec3 want{2 - std::sin(angle) * distance, -1 + std::cos(angle) * distance, 0};
    EXPECT_NEAR(unit->position().x, want.x, 1e-3) << "fighter " << k;
    EXPECT_NEAR(unit->position().y, want.y, 1e-3) << "fighter " << k;
  }
  for (int32_t k = 0; k < 10; ++k)
    EXPECT_LT(engine::math::Distance(made[k]->position(), made[k + 20]->position()), 1e-4)
        << "three share direction " << k;
  // Thirty distinct fighters, each listed once.
  std::vector<UnitController*> distinct = made;
  // Sorting brings equal pointers together, so `unique` returns the end iterator exactly when no
  // fighter was handed out twice. That matters because fighters come from a pool.
  std::sort(distinct.begin(), distinct.end());
  EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
  for (UnitController* unit : made)
    EXPECT_EQ(std::count(manager->UnitRank.begin(), manager->UnitRank.end(), unit), 1);
}

TEST_F(Showcase, AFighterWearsAShowcaseLookAtFourFifthsSize) {
  StartOn("3");
  for (int32_t k = 0; k < 10; ++k) {
    UnitController* unit = showcase->CreatEnemy(10, k, showcase->gameObject(), 0);
    ASSERT_NE(unit, nullptr);
    // The look is found through the skin name the unit wears, then judged by its position in the
    // table: 43 to 57, both included, are fifteen looks. Reordering the table therefore breaks
    // this test even if the names stay the same.
    const auto look = std::find_if(
        manager->UnitDataPacks.begin(), manager->UnitDataPacks.end(),
        [&](const UnitDataPack& pack) { return pack.Name == unit->unitDataPack.SkinName; });
    ASSERT_NE(look, manager->UnitDataPacks.end());
    const auto index = look - manager->UnitDataPacks.begin();
    EXPECT_GE(index, 43);
    EXPECT_LE(index, 57);
    EXPECT_EQ(unit->Hp, 1);
    // The showcase's 0.8 is multiplied by a base scale of 1.5, giving 1.2. The player's size is
    // checked against the same base further down.
    EXPECT_NEAR(unit->transform()->localScale().x, 0.8f * 1.5f, 1e-5);
    // A new record is appended, so the last one belongs to the fighter just made.
    const AiUnit& record = *showcase->Enemies.back();
    EXPECT_EQ(record.Unit, unit);
    ASSERT_EQ(record.RateStates.size(), 2u);
    EXPECT_EQ(record.RateStates[0].first, "Idle");
    // The numbers may differ from fighter to fighter, so they are held to ranges with both ends
    // included: 10 to 19 for "Idle" and 15 to 34 for "Walk".
    EXPECT_GE(record.RateStates[0].second, 10);
    EXPECT_LE(record.RateStates[0].second, 19);
    EXPECT_EQ(record.RateStates[1].first, "Walk");
    EXPECT_GE(record.RateStates[1].second, 15);
    EXPECT_LE(record.RateStates[1].second, 34);
  }
}

TEST_F(Showcase, MapTwoGathersARingThatGrowsThePlayerWithEveryKill) {
  // The player will be placed at the mirrored point, which is as far from the origin as the centre
  // itself. Checking the centre's distance therefore covers the player's too.
  const engine::Vec3 centre = showcase->CreatPoint->transform()->position();
  ASSERT_GT(engine::math::Magnitude(centre), 2) << "the player stays clear of the whirlpool";
  // Read before the start, since the set-up adds to whatever knives the player already holds.
  const int32_t knivesBefore = player->KnifeCount();
  StartOn("2");

  // The set-up: the player opposite the ring's centre, held, with 14 more knives.
  EXPECT_NEAR(player->position().x, -centre.x, 1e-4);
  EXPECT_NEAR(player->position().y, -centre.y, 1e-4);
  EXPECT_EQ(player->KnifeCount(), knivesBefore + 14);
  EXPECT_EQ(player->Length, 1);
  EXPECT_FALSE(player->canControll);
  EXPECT_EQ(player->SpeedBuff, 1);
  EXPECT_EQ(player->StrongBuff, 1);
  EXPECT_TRUE(Contains(manager->UnitRank, player));
  EXPECT_TRUE(Shown("MenuPanel"));
  EXPECT_EQ(camera->InitialSize, StartCamera());
  EXPECT_FALSE(camera->isFollowTarget);
  EXPECT_EQ(camera->transform()->position(), engine::Vec3(0, 0, -10));
  EXPECT_EQ(CountInText(), "4");
  EXPECT_TRUE(manager->Enemies.empty()) << "the brawl's own start was skipped";
  // No frame has been stepped since the start, so this fighter was made inside the start itself.
  // That is why the time list below begins with 0.
  ASSERT_EQ(showcase->Enemies.size(), 1u) << "the first fighter comes at once";

  // The ring fills one by one, the tenth within 9 x 0.5 s, every fighter
  // walking straight out from the middle until half the count-in is over.
  auto checkNewcomer = [&](UnitController* fighter) {
    EXPECT_EQ(fighter->Team, "1");
    EXPECT_FALSE(BallTouches(fighter)) << "its ball hurts nobody";
    EXPECT_TRUE(fighter->isActive);
    EXPECT_EQ(fighter->KnifeCount(), 1);
    EXPECT_TRUE(Contains(manager->UnitRank, fighter));
  };
  checkNewcomer(Fighters()[0]);
  // Both lists run parallel to the showcase's own: index i is the same fighter in all three. This
  // holds because nobody is killed while the ring fills.
  std::vector<float> madeAt{0};
  std::vector<float> distanceAtStart{engine::math::Magnitude(Fighters()[0]->position())};
  float time = 0;
  // Nine gaps of at most 0.5 s make 4.5 s; the two spare frames absorb rounding in the summed
  // time. The loop's end is thus the upper bound on the tenth arrival.
  while (time < 4.5f + 2 * kFrame) {
    StepSparingEveryone();
    time += kFrame;
    // A loop and not a single check, so that several arrivals in one frame are each recorded.
    while (madeAt.size() < showcase->Enemies.size()) {
      madeAt.push_back(time);
      UnitController* newcomer = Fighters()[madeAt.size() - 1];
      distanceAtStart.push_back(engine::math::Magnitude(newcomer->position()));
      checkNewcomer(newcomer);
    }
    // Picks one single step, the 114th (114 / 60 = 1.9 s), shortly before the showcase's
    // invincibility ends. The half-frame tolerance is needed because the summed time does not hit
    // 1.9 exactly.
    if (std::abs(time - 1.9f) < kFrame / 2) {
      for (size_t i = 0; i < madeAt.size(); ++i) {
        // Fighters made at 1.5 s or later have walked for 0.4 s at most, too short to demand the
        // 0.1 of progress from them.
        if (madeAt[i] >= 1.5f) continue;
        EXPECT_GT(engine::math::Magnitude(Fighters()[i]->position()), distanceAtStart[i] + 0.1f)
            << "fighter " << i << " walks outward";
      }
      EXPECT_TRUE(showcase->isInvincible);
    }
  }
  ASSERT_EQ(showcase->Enemies.size(), 10u);
  // The lower bound on the pace: nine gaps of at least 0.1 s each, less one frame for rounding.
  EXPECT_GE(madeAt[9], 9 * 0.1f - kFrame);
  for (size_t i = 1; i < madeAt.size(); ++i) EXPECT_GE(madeAt[i], madeAt[i - 1]);
  EXPECT_FALSE(showcase->isInvincible) << "half the count-in is over";

  // The fight start at the end of the count-in.
  EXPECT_TRUE(camera->isMove);
  EXPECT_TRUE(camera->isFollowTarget);
  // This and the player scale are ASSERTs because the growth sums below start from 12 and 1.
  ASSERT_EQ(camera->InitialSize, 12);
  ASSERT_EQ(showcase->PlayerScale, 1);
  EXPECT_TRUE(player->canControll);
  EXPECT_TRUE(Shown("GamingPanel"));
  EXPECT_TRUE(Shown("VirtualHandle"));
  EXPECT_FALSE(RecordingButton()->activeSelf());
  EXPECT_FALSE(PublicController::GetChild("MoneyCase", Ui("PublicPanel"))->activeSelf());
  EXPECT_EQ(CountInText(), "");
  for (UnitController* fighter : manager->UnitRank) EXPECT_TRUE(fighter->isActive);

  // A kill by someone else changes nothing; each of the player's grows it.
  Fighters()[1]->Team.reset();
  Kill(Fighters()[0], Fighters()[1]);
  EXPECT_EQ(showcase->PlayerScale, 1);
  EXPECT_EQ(camera->InitialSize, 12);
  // Starts at 1 because fighter 0 is already dead, which leaves nine kills. Each adds 0.05 to the
  // scale, 0.6 to the camera and 0.5 to the length: 1.45, 17.4 and 5.5.
  for (size_t i = 1; i < Fighters().size(); ++i) Kill(Fighters()[i], player);
  EXPECT_NEAR(showcase->PlayerScale, 1.45f, 1e-5);
  EXPECT_NEAR(camera->InitialSize, 12 + 9 * 0.6f, 1e-4);
  EXPECT_NEAR(player->Length, 1 + 9 * 0.5f, 1e-4);
  EXPECT_NEAR(player->transform()->localScale().x, 1.45f * 1.5f, 1e-4);
  EXPECT_EQ(manager->gameState, State::Gaming) << "the showcase keeps the round on its clock";
}

TEST_F(Showcase, TenKillsMakeThePlayerHalfAgainAsLarge) {
  StartOn("2");
  WaitForTheRing();
  // Read after the ring is complete, when the camera has its fight size, so the difference
  // measured below comes from the kills alone: 10 x 0.6 = 6.
  const float cameraAtStart = camera->InitialSize;
  for (UnitController* fighter : Fighters()) Kill(fighter, player);
  EXPECT_NEAR(showcase->PlayerScale, 1.5f, 1e-5);
  EXPECT_NEAR(camera->InitialSize, cameraAtStart + 6, 1e-4);
}

TEST_F(Showcase, MapThreeDropsACrowdOfThirtyAfterTheCountIn) {
  // Moved away on purpose: without this, the check for the origin would also pass if the start did
  // not place the player at all.
  player->transform()->SetPosition({4, 4, 0});
  StartOn("3");
  EXPECT_EQ(player->position(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(player->Hp, 1);
  // The round may not end while the player is the sole showcase unit; the flag has to turn true
  // again once the crowd is in.
  EXPECT_FALSE(manager->canEnd);
  EXPECT_EQ(camera->InitialSize, 20);
  EXPECT_EQ(camera->transform()->position(), engine::Vec3(0, 0, -10));
  EXPECT_TRUE(Contains(manager->UnitRank, player));
  EXPECT_EQ(CountInText(), "4");
  EXPECT_TRUE(manager->Enemies.empty());

  // Stops 0.1 s short of the end of the count-in. The 12 frames allowed below are 0.2 s, so the
  // crowd must arrive within about 0.1 s on either side of the due time.
  t.StepSeconds(showcase->CountDownTime - 0.1f);
  EXPECT_TRUE(showcase->Enemies.empty()) << "nobody before the count-in is over";
  EXPECT_FALSE(player->canControll);
  ASSERT_TRUE(t.Until([&] { return !showcase->Enemies.empty(); }, 12));
  ASSERT_EQ(showcase->Enemies.size(), 30u) << "all at once";
  static const char* const kNine[] = {"Idle",      "Walk",       "Attack",
                                      "Follow",    "Collecting", "Escape",
                                      "WalkRound", "AttackWalk", "AttackContinuity"};
  for (const auto& record : showcase->Enemies) {
    UnitController* fighter = record->Unit;
    EXPECT_FALSE(BallTouches(fighter));
    EXPECT_TRUE(fighter->isActive);
    EXPECT_EQ(fighter->KnifeCount(), 6);
    EXPECT_TRUE(Contains(manager->UnitRank, fighter));
    ASSERT_EQ(record->RateStates.size(), 9u);
    // Compared index by index, so the order of the states counts as well as their names.
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(record->RateStates[i].first, kNine[i]);
  }
  EXPECT_TRUE(manager->canEnd);
  EXPECT_TRUE(camera->isMove);
  EXPECT_TRUE(camera->isFollowTarget);
  EXPECT_TRUE(player->canControll);
  EXPECT_TRUE(Shown("MenuPanel"));
  EXPECT_EQ(CountInText(), "");
}

// The crowd comes spread over the arena, clear of the player, so the fight
// plays out: most of it, and the player, still stand a moment after it came.
TEST_F(Showcase, MapThreesCrowdComesSpreadOutAndFightsOn) {
  StartOn("3");
  ASSERT_TRUE(t.Until([&] { return !showcase->Enemies.empty(); }, 6 * 60));
  const std::vector<UnitController*> crowd = Fighters();
  ASSERT_EQ(crowd.size(), 30u);
  // Positions are measured from the origin, so half the width is the limit along both axes. Taking
  // the larger of |x| and |y| tests against a square arena.
  const float half = manager->Map.Width / 2;
  // Starts above any distance possible in the arena, so the first pair replaces it. The inner loop
  // begins at a + 1 to visit each pair once and to avoid comparing a fighter with itself, which
  // would give 0.
  float nearest = 1e9f;
  for (size_t a = 0; a < crowd.size(); ++a) {
    const engine::Vec3 at = crowd[a]->position();
    EXPECT_LT(std::max(std::abs(at.x), std::abs(at.y)), half) << "inside the arena";
    EXPECT_GT(engine::math::Distance(at, player->position()), 8) << "clear of the player";
    for (size_t b = a + 1; b < crowd.size(); ++b)
      nearest = std::min(nearest, engine::math::Distance(at, crowd[b]->position()));
  }
  EXPECT_GT(nearest, 3.5f) << "nobody shares a spot";
  t.StepSeconds(0.1f);
  // Nobody is made invincible in this test, so real losses are allowed: up to 7 of the 30 may fall
  // in the first 0.1 s. The count is kept as the mark that the last check must fall below.
  const auto standing =
      std::count_if(crowd.begin(), crowd.end(), [](const UnitController* u) { return u->Hp > 0; });
  EXPECT_GE(standing, 23) << "the crowd does not fall the moment it comes";
  t.StepSeconds(0.4f);
  EXPECT_GT(player->Hp, 0) << "nor does the player";
  t.StepSeconds(4);
  EXPECT_LT(
      std::count_if(crowd.begin(), crowd.end(), [](const UnitController* u) { return u->Hp > 0; }),
      standing)
      << "and it fights on";
}

// Walking out, a fighter's first step must not count as a sharp turn: the
// whip that follows throws its ball, knives and all, into the fighter
// behind it. Checked on a second showcase too, whose crowd comes back from
// the pool still facing the way it last walked.
TEST_F(Showcase, TheCrowdWalksOutWithoutWhippingItsFlails) {
  StartOn("3");
  // The round under test is started before the loop for the first pass and at the end of the pass
  // for the second. A change to the loop must keep both starts, or the wait for 30 fighters runs
  // out.
  for (const char* round : {"first showcase", "second showcase"}) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(t.Until([&] { return showcase->Enemies.size() == 30u; }, 6 * 60));
    for (int frame = 0; frame < 6; ++frame) {
      StepSparingEveryone();
      // The length is compared exactly, since a flail at rest keeps the value it was given and
      // even a small change means it has started to whip out. Everyone is spared so that no death
      // changes the crowd during these six frames.
      for (UnitController* fighter : Fighters())
        ASSERT_EQ(fighter->Length, 0.8f) << "frame " << frame << ": a flail whipped out";
    }
    manager->ToMenu();
    t.StepFrames(1);
    manager->StartGame();
    ASSERT_EQ(manager->gameState, State::Gaming);
  }
}

TEST_F(Showcase, EveryEntryIntoTheRoundStartsTheScriptAfresh) {
  StartOn("2");
  WaitForTheRing();
  // Kept for later: the fighters go back to the pool instead of being destroyed, so these pointers
  // can still be examined after the round is left.
  const std::vector<UnitController*> first = Fighters();
  // Moves the player's scale off 1, so that finding 1 after the restart proves a reset.
  Kill(first[0], player);
  manager->ToMenu();
  // One frame passes between leaving the round and looking at the result, giving the showcase a
  // step in which to clear up.
  t.StepFrames(1);
  EXPECT_TRUE(showcase->Enemies.empty()) << "back in the menu the showcase is over";
  for (UnitController* fighter : first) {
    EXPECT_FALSE(fighter->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Contains(manager->UnitRank, fighter));
  }

  manager->StartGame();
  EXPECT_EQ(showcase->PlayerScale, 1) << "the player starts at its own size again";
  EXPECT_TRUE(showcase->isInvincible);
  WaitForTheRing();
  const std::vector<UnitController*> second = Fighters();
  std::vector<UnitController*> reused = second;
  // Both lists are sorted before comparing because the pool may hand the same fighters out in
  // another order.
  std::sort(reused.begin(), reused.end());
  std::vector<UnitController*> before = first;
  std::sort(before.begin(), before.end());
  EXPECT_EQ(reused, before) << "the pool gives the same fighters back";
  // Ten fighters and the player; a higher number would mean entries left over from the first
  // round.
  EXPECT_EQ(manager->UnitRank.size(), 11u);
}

// The brawl's settlement closes every showcase round, and each round's
// report is its own: the next showcase opens a fresh one. Each round here
// ends as soon as the first showcase fighter is in.
TEST_F(Showcase, EachRoundIsSettledOnItsOwn) {
  auto* brawl = dynamic_cast<DefaultMode*>(manager->Map.MapGameMode);
  // The order matters: a round on map "2" is cut short after its first fighter, and the rounds on
  // map "3" then show that the rest of that ring does not turn up later.
  for (const char* map : {"2", "3"}) {
    SCOPED_TRACE(std::string("map ") + map);
    for (int round = 0; round < 2; ++round) {
      manager->ToMenu();
      StartOn(map);
      // Fetched again after every start, because the mode belongs to the map just selected and the
      // pointer from before may be another map's.
      brawl = dynamic_cast<DefaultMode*>(manager->Map.MapGameMode);
      ASSERT_NE(brawl, nullptr);
      EXPECT_FALSE(brawl->RoundSettled()) << "round " << round + 1 << " is still being played";
      if (std::string(map) == "3") {
        // The ring of the map "2" round, cut short, stays away too.
        t.StepSeconds(showcase->CountDownTime - 0.2f);
        EXPECT_TRUE(showcase->Enemies.empty()) << "nobody before the crowd";
      }
      ASSERT_TRUE(t.Until([&] { return !showcase->Enemies.empty(); }, 6 * 60));
      // The player's death is what brings the round to its end here, well before its clock would.
      Kill(player, showcase->Enemies[0]->Unit);
      ASSERT_TRUE(t.Until(
          [&] {
            // The panel is tested first, so the revive case is looked up only while the panel is
            // on screen. Declining the offer lets the settlement go on.
            if (Shown("EndPanel") &&
                PublicController::GetChild("RelifeCase", Ui("EndPanel"))->activeInHierarchy())
              manager->SkipReLife();
            return brawl->RoundSettled();
          },
          20 * 60));
    }
  }
}

// Knock-back on map "3" lasts per fighter: two fighters that share one name
// (and one object name, as copies of one template do) each keep their own.
TEST_F(Showcase, FightersSharingANameEachKeepTheirOwnKnockBack) {
  // `seconds` is how long the knock-back started by that event lasts.
  struct Case {
    const char* event;
    float seconds;
  };
  const Case cases[] = {{"AttackUnit", 3}, {"AfterBeAttacked", 10}};
  // Must be set before the start, so that the count-in of this round already uses it.
  showcase->CountDownTime = 1000;  // no crowd: only the fighters below
  StartOn("3");
  // Thrown balls fly all over the arena: with every knife put away no other
  // hit can come in between.
  ASSERT_FALSE(player->Collections.empty());
  // The knife is picked while the player still holds it. Its keeper is set again after all knives
  // have been put away, so the hit reported below has the player behind it.
  CollectionController* knife = player->Collections[0];
  manager->PutAwayKnives();
  knife->Keeper = player;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // Directions 0 and 5 are opposite each other on the ring, 180 degrees apart.
    UnitController* a = showcase->CreatEnemy(10, 0, showcase->gameObject(), 0);
    UnitController* b = showcase->CreatEnemy(10, 5, showcase->gameObject(), 0);
    ASSERT_NE(a, b);
    a->unitDataPack.Name = b->unitDataPack.Name = "Twin";
    ASSERT_EQ(a->gameObject()->name(), b->gameObject()->name());
    // The two events take different sources, a knife or a unit. After "AfterBeAttacked" the flag
    // is cleared by hand, so both cases enter the wait in the same state and what is measured is
    // when the flag comes back.
    auto hit = [&](UnitController* unit) {
      if (std::string(c.event) == "AttackUnit") {
        showcase->Event(c.event, unit, knife);
      } else {
        showcase->Event(c.event, unit, player);
        unit->isSubtractBagVelocity = false;
      }
      EXPECT_FALSE(unit->isSubtractBagVelocity);
    };
    hit(a);
    t.StepSeconds(2);
    hit(b);
    // For the 3 s case a is hit at 0 s and b at 2 s. At 3.2 s a is through while b is 1.2 s in; at
    // 5.2 s b is through as well. A timer shared through the name would release or hold both
    // together. The 10 s case is read at 10.2 s and 12.2 s.
    t.StepSeconds(c.seconds - 2 + 0.2f);
    EXPECT_TRUE(a->isSubtractBagVelocity) << "the first hit's time is over";
    EXPECT_FALSE(b->isSubtractBagVelocity) << "the second hit still throws its ball";
    t.StepSeconds(2);
    EXPECT_TRUE(b->isSubtractBagVelocity);
  }
}

TEST_F(Showcase, HitsThrowTheBallOnlyOnTheCrowdMap) {
  struct Case {
    const char* map;
    bool knockedBack;
  };
  for (const Case c : {Case{"3", true}, Case{"2", false}}) {
    SCOPED_TRACE(std::string("map ") + c.map);
    // Keeps the crowd of map "3" away, so the fighter made below is alone with the player there.
    showcase->CountDownTime = 1000;
    manager->ToMenu();
    StartOn(c.map);
    UnitController* fighter = showcase->CreatEnemy(10, 0, showcase->gameObject(), 0);
    // Set by hand so that finding it false afterwards can be put down to the hit.
    fighter->isActive = true;
    ASSERT_FALSE(player->Collections.empty());
    showcase->Event("AttackUnit", fighter, player->Collections[0]);
    // The flag reads the opposite way to the case: false means the ball is flying, true that the
    // hit left it alone.
    EXPECT_EQ(fighter->isSubtractBagVelocity, !c.knockedBack);
    EXPECT_EQ(fighter->isActive, !c.knockedBack) << "a knocked-back fighter is out of play";
  }
}

// An unattended run of a recording build plays both showcases round after
// round: the count-in, the fight, the round end, the results and back.
TEST(ShowcaseRun, AnUnattendedRecordingRunPlaysBothShowcasesToTheEnd) {
  for (const char* map : {"2", "3"}) {
    SCOPED_TRACE(std::string("map ") + map);
    PlayerData_0::ResetInstance();
    engine::RuntimeOptions options = TestWorld::DefaultOptions();
    options.launch.autoplay = true;
    options.launch.rounds = 2;
    options.launch.map = map;
    options.launch.report = true;
    TestWorld t(options, &RegisterGameComponents);
    StoreSignedInToday(t.world());
    ASSERT_TRUE(t.LoadScene("Main"));
    ASSERT_NE(FlagBitController::Instance, nullptr);
    // Set after the scene is loaded, since the flag's object comes with it, and before the first
    // step is taken.
    FlagBitController::Instance->isRecord = true;
    auto& requests = *t.world().Service<engine::LaunchRequests>();
    RecordGamemanager_0* showcase = RecordGamemanager_0::Instance;
    size_t mostFighters = 0;
    // A ring fighter felled before the ring is full comes back from the pool
    // as a later one: until then nobody falls, so the count shows the ring.
    const size_t ring = std::string(map) == "2" ? 10u : 30u;
    ASSERT_TRUE(t.Until(
        [&] {
          // The peak is kept because the list is emptied between rounds and would say nothing at
          // the end. It is updated before the loop below, so protection stops being renewed in the
          // very frame the ring is full and the fight can run its course.
          mostFighters = std::max(mostFighters, showcase->Enemies.size());
          for (const auto& record : showcase->Enemies)
            if (record->Unit && mostFighters < ring) record->Unit->isInvincible = true;
          return requests.finished();
        },
        2 * 200 * 60));
    // One report line for each of the two rounds asked for, so a round that was skipped or settled
    // twice changes the count.
    EXPECT_EQ(requests.TakeReportLines().size(), 2u);
    EXPECT_EQ(mostFighters, ring);
    PlayerData_0::ResetInstance();
  }
}

}  // namespace
