/*
 * Checks the numbers and state a fighter derives from its data pack: statistics, attack reach,
 * timers, tasks, line widths, names and sounds. Most tests spawn an enemy in the arena, change its
 * pack or fields, call UnitInitalize and read the results back; the rest work on a bare
 * UnitDataPack. The names already drawn are kept in the static UserNamesCase, which outlives a
 * single pack, so the name tests either clear it or count from its present size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "game/presentation/TextManager.h"
#include "tests/game/units/FighterArena.h"

namespace {

using UnitStatistics = FighterArena;

TEST_F(UnitStatistics, DerivedFromAttributeLevelsAtReset) {
  struct Case {
    float speedLevel, strongLevel, healthLevel, attackLevel;
    int knives;
    float speedAddtion, realSpeed, collectionDistance, strongAddtion;
    int32_t fullHp, atk;
  };
  // The speed level is always read as 3 after a reset, whatever is stored.
  const Case cases[] = {
      {9, 0, 0, 0, 0, 0.09f, 0.24f, 1.5f, 0.0f, 60, 50},
      {9, 4, 2.5f, 1, 40, 0.09f, 0.31f, 1.8f, 0.4f, 110, 80},
      {0, 9, 1, 0.5f, 20, 0.09f, 0.275f, 1.95f, 0.6f, 80, 65},
  };
  float x = -15;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.knives);
    UnitController* unit = SpawnEnemy({x, 0, 0});
    x += 12;
    // The knives come before the reset because RealSpeed, checked right after it, depends on them.
    GiveKnives(unit, c.knives);
    UnitDataPack& pack = unit->unitDataPack;
    pack.SpeedLevel = c.speedLevel;
    pack.StrongLevel = c.strongLevel;
    pack.HealthLevel = c.healthLevel;
    pack.AttackLevel = c.attackLevel;
    unit->UnitInitalize(1, 1, true);
    EXPECT_FLOAT_EQ(pack.SpeedLevel, 3);
    EXPECT_NEAR(unit->SpeedAddtion, c.speedAddtion, 1e-5);
    EXPECT_NEAR(unit->RealSpeed, c.realSpeed, 1e-5);
    EXPECT_NEAR(unit->CollectionDistance, c.collectionDistance, 1e-5);
    EXPECT_NEAR(unit->StrongAddtion, c.strongAddtion, 1e-5);
    EXPECT_EQ(unit->FullHp(), c.fullHp);
    EXPECT_EQ(unit->Atk, c.atk);
    // The knife bonus is laid out before the attack is reset, so it waits
    // for the next ring layout.
    EXPECT_EQ(unit->RealAtk, c.atk);
    // Laying out the ring adds 2 attack per knife: 80 + 2 * 40 = 160 in the second row.
    unit->UpdateCollectionPosition();
    EXPECT_EQ(unit->RealAtk, c.atk + 2 * c.knives);
  }
}

TEST_F(UnitStatistics, AttackReachFollowsStrengthKnivesAndJoints) {
  struct Case {
    float strongBuff, strongAddtion;
    int knives;
    float reach;
  };
  // One unit serves all rows and knives are only ever added, so the knife counts must not fall
  // from row to row.
  const Case cases[] = {
      {1, 0.4f, 0, 16.853f}, {1, 0.4f, 25, 17.92f}, {2, 0, 25, 33.067f}, {-1, 0, 25, 14.933f}};
  UnitController* unit = SpawnEnemy({0, 0, 0});
  // The expected reaches hold for a body of 16 joints, so another count ends the test here.
  ASSERT_EQ(unit->Joints.size(), 16u);
  int carried = 0;
  for (const Case& c : cases) {
    if (c.knives > carried) {
      GiveKnives(unit, c.knives - carried);
      carried = c.knives;
    }
    unit->StrongBuff = c.strongBuff;
    unit->StrongAddtion = c.strongAddtion;
    EXPECT_NEAR(unit->AttackLengh(), c.reach, 1e-3) << c.knives << " knives";
  }
}

TEST_F(UnitStatistics, SizeWithoutHitPointsOnlyRescales) {
  UnitController* unit = SpawnEnemy({0, 0, 0});
  // The timer and the odd length are markers: both must still be there after the call with zero
  // hit points.
  unit->AddTimer("Mark", false);
  unit->Length = 1.7f;
  unit->UnitInitalize(0, 2, true);
  EXPECT_FLOAT_EQ(unit->transform()->localScale().x, 3);
  EXPECT_FLOAT_EQ(unit->BagTransform->transform()->localScale().y, 2);
  EXPECT_EQ(unit->Hp, 1);
  EXPECT_FLOAT_EQ(unit->Length, 1.7f);
  EXPECT_TRUE(unit->FindTimer("Mark"));
}

// Time is added by the reading itself, not by the frame: two reads within one frame add deltaTime
// twice.
TEST_F(UnitStatistics, ReadingATimerAdvancesIt) {
  UnitController* unit = SpawnEnemy({0, 0, 0});
  // A frame has to pass first, or deltaTime could be zero and the sums below would prove nothing.
  tw.StepFrames(1);
  const float dt = tw.world().time().deltaTime;
  ASSERT_GT(dt, 0);
  // Reading an unknown timer gives 0 and does not create it.
  EXPECT_FLOAT_EQ(unit->GetTimer("Missing"), 0);
  EXPECT_FALSE(unit->FindTimer("Missing"));
  EXPECT_FLOAT_EQ(unit->AddTimer("T", false), 0);
  EXPECT_FLOAT_EQ(unit->GetTimer("T"), dt);
  EXPECT_FLOAT_EQ(unit->GetTimer("T"), 2 * dt);
  // With true an existing timer starts again from 0; with false, as further down, the call acts as
  // a read and returns 5 + dt.
  EXPECT_FLOAT_EQ(unit->AddTimer("T", true), 0);
  unit->SetTimer("T", 5);
  // Setting a timer that was never added has no effect.
  unit->SetTimer("Absent", 5);
  EXPECT_FLOAT_EQ(unit->AddTimer("T", false), 5 + dt);
  EXPECT_FALSE(unit->FindTimer("Absent"));
  unit->StopAllTimer();
  EXPECT_TRUE(unit->Timer.empty());
}

TEST_F(UnitStatistics, TaskOfAnInactiveUnitIsRegisteredButNotStarted) {
  UnitController* unit = SpawnEnemy({0, 0, 0});
  // Clears the tasks left from spawning, so that the count of one at the end covers the face
  // change alone.
  unit->StopAllIE();
  // The unit is made inactive through its parent; its own flag is not touched.
  unit->gameObject()->parent()->SetActive(false);
  unit->ChangeFace(UnitController::FaceState::Happy, 1);
  ASSERT_TRUE(unit->_IEs().contains("ChangeFace"));
  EXPECT_FALSE(unit->_IEs().at("ChangeFace").IsRunning());
  unit->gameObject()->parent()->SetActive(true);
  unit->ChangeFace(UnitController::FaceState::Happy, 1);
  EXPECT_TRUE(unit->_IEs().at("ChangeFace").IsRunning());
  // The second call took over the entry of the same name instead of adding another.
  EXPECT_EQ(unit->_IEs().size(), 1u);
}

TEST_F(UnitStatistics, LineWidthsScaleWithSizeOnlyWhenTheStartWidthIsSet) {
  struct Case {
    float start, end, size, expectedStart, expectedEnd;
  };
  // Size 2 doubles 0.35 and 0.2 to 0.7 and 0.4. A start width of 0 gives 1 at both ends, whatever
  // the end width and size. The widths come from the pack each time, so nothing piles up although
  // the unit is reused.
  const Case cases[] = {
      {0.35f, 0.2f, 1, 0.35f, 0.2f}, {0.35f, 0.2f, 2, 0.7f, 0.4f}, {0, 0.2f, 2, 1, 1}};
  UnitController* unit = SpawnEnemy({0, 0, 0});
  for (const Case& c : cases) {
    unit->unitDataPack.LineWidthStart = c.start;
    unit->unitDataPack.LineWidthEnd = c.end;
    unit->UnitInitalize(1, c.size, true);
    ASSERT_NE(unit->lineRenderer, nullptr);
    EXPECT_FLOAT_EQ(unit->lineRenderer->startWidth, c.expectedStart);
    EXPECT_FLOAT_EQ(unit->lineRenderer->endWidth, c.expectedEnd);
  }
}

TEST_F(UnitStatistics, SkinCopyTakesLooksButKeepsLevelsAndDrawsANameOnlyWhenNoneIsGiven) {
  // Supplies the list that random names are drawn from.
  tw.CreateObject("TextManager")->AddComponent<TextManager>();
  UnitDataPack skin;
  skin.Name = "Skin7";
  skin.Class = "_3";
  skin.ID = 7;
  skin.LineWidthStart = 0.5f;
  UnitDataPack pack;
  pack.Name = "Old";
  pack.KillCount = 4;
  pack.StrongLevel = 2;
  // A name passed in is used as it is; only nullopt makes the pack draw one.
  pack.SetUnitData(skin, std::string());
  EXPECT_EQ(pack.Name, "");
  EXPECT_EQ(pack.SkinName, "Skin7");
  EXPECT_EQ(pack.Class, "_3");
  EXPECT_EQ(pack.ID, 7);
  EXPECT_EQ(pack.KillCount, 0);
  EXPECT_FLOAT_EQ(pack.StrongLevel, 2);
  EXPECT_FLOAT_EQ(pack.LineWidthStart, 0.5f);

  // Counted relative to the present size, since other tests may have left names in the shared
  // list.
  const size_t drawn = UnitDataPack::UserNamesCase.size();
  pack.SetUnitData(skin, std::nullopt);
  EXPECT_FALSE(pack.Name.empty());
  ASSERT_EQ(UnitDataPack::UserNamesCase.size(), drawn + 1);
  EXPECT_EQ(UnitDataPack::UserNamesCase.back(), pack.Name);

  const std::vector<UnitDataPack> catalogue = {skin};
  const std::string drawnName = pack.Name;
  pack.SetUnitData(catalogue, 5, std::string("Kept"));  // out of range: copies itself
  // As its own source, the pack hands its former name on as the skin name, while Name takes the
  // argument.
  EXPECT_EQ(pack.SkinName, drawnName);
  EXPECT_EQ(pack.Name, "Kept");
  pack.SetUnitData(catalogue, 0, std::string("Again"));
  EXPECT_EQ(pack.SkinName, "Skin7");
}

// Enemies of a round get names no other fighter of the round has, until the
// list is used up; the same seed gives the same names.
TEST_F(UnitStatistics, RandomNamesOfARoundAreDistinctUntilTheListIsUsedUp) {
  const std::vector<std::string> list =
      tw.CreateObject("TextManager")->AddComponent<TextManager>()->UserNames();
  ASSERT_GT(list.size(), 9u);
  auto drawRound = [](size_t count) {
    UnitDataPack::UserNamesCase.clear();  // as at a new round
    std::vector<std::string> drawn;
    // One pack serves the whole round, so what keeps the names apart is UserNamesCase and not the
    // pack.
    UnitDataPack pack;
    for (size_t i = 0; i < count; ++i) {
      pack.SetRandomName();
      drawn.push_back(pack.Name);
    }
    return drawn;
  };
  // One draw more than there are names: the last finds the list used up and has to repeat one.
  std::vector<std::string> drawn = drawRound(list.size() + 1);
  const std::string extra = drawn.back();
  drawn.pop_back();
  std::vector<std::string> sortedList = list;
  std::sort(sortedList.begin(), sortedList.end());
  std::sort(drawn.begin(), drawn.end());
  // Sorting both sides compares them regardless of the order of drawing.
  EXPECT_EQ(drawn, sortedList) << "every name once";
  EXPECT_NE(std::find(list.begin(), list.end(), extra), list.end()) << "then any of them again";

  tw.world().random().InitState(5);
  const std::vector<std::string> first = drawRound(9);
  // The seed alone would not repeat the names; drawRound also clears the used ones, so both rounds
  // choose from the full list.
  tw.world().random().InitState(5);
  EXPECT_EQ(drawRound(9), first);
}

TEST_F(UnitStatistics, EmptyEntriesInTheSceneDataAreLeftOut) {
  UnitController* unit = SpawnEnemy({5, 5, 0});
  // One gap lies in the middle of the joints, the others at the end of their lists; UnitInitalize
  // drops them all.
  unit->Joints.insert(unit->Joints.begin() + 3, nullptr);
  unit->LifeEffect.push_back(nullptr);
  unit->Collections.push_back(nullptr);
  unit->UnitInitalize(1, 1, true);
  EXPECT_EQ(unit->Joints.size(), 16u);
  EXPECT_EQ(unit->LifeEffect.size(), 1u);
  EXPECT_TRUE(unit->Collections.empty());
  // Moving afterwards shows that the body still works with the cleaned lists.
  unit->Move({1, 0, 0});
  tw.StepFrames(3);
  EXPECT_GT(unit->position().x, 5.0f);
}

TEST_F(UnitStatistics, OwnSoundsAreFoundByName) {
  UnitDataPack pack;
  // Of two entries with the same name the first wins, hence volume 1 and not 0.2. The lookup is
  // case-sensitive.
  pack.VoicePacks = {{"Attack", nullptr, 0.5f, false},
                     {"Dead", nullptr, 1, false},
                     {"Dead", nullptr, 0.2f, false}};
  ASSERT_TRUE(pack.GetVoice("Dead"));
  EXPECT_FLOAT_EQ(pack.GetVoice("Dead")->Volume, 1);
  EXPECT_FALSE(pack.GetVoice("dead"));
}

}  // namespace
