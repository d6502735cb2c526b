/*
 * Checks the record that holds an AI fighter's rate table, its queued state, its turning goal and
 * the fighter it drives. The draw tests replace the random source so that every outcome can be
 * computed by hand from running sums of the weights. The first tests work on a record without a
 * fighter; those about turning, taking over and new looks create one and attach it with ReSetUnit
 * before anything else is asked of the record.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/GameComponents.h"
#include "game/ai/AiUnit.h"
#include "game/presentation/TextManager.h"
#include "game/units/UnitController.h"
#include "tests/support/TestWorld.h"

namespace {

std::vector<NumberPack> Rates(std::initializer_list<std::pair<const char*, int32_t>> rates) {
  std::vector<NumberPack> packs;
  for (auto [name, weight] : rates) packs.emplace_back(name, weight, 0);
  return packs;
}

struct AiUnitFixture : ::testing::Test {
  TestWorld tw{RegisterGameComponents};
  AiUnit record{nullptr};

  // Every raw draw of the shared generator returns r, so an integer draw
  // over [0, S) yields exactly r.
  void DrawAlways(uint32_t r) {
    // The source stays in force until it is replaced, so both rolls in one loop pass see the same
    // r.
    tw.world().random().SetSourceForTesting([r] { return r; });
  }
};

// The weights 10, 20 and 0 give running sums 10, 30 and 30, and the first name whose sum is at
// least r wins. Idle therefore takes r = 0 to 10, eleven values, and Walk takes 11 to 29, nineteen
// values. Attack shares its sum with Walk and stands behind it, so it is not drawn.
TEST_F(AiUnitFixture, WeightedDrawGivesTheFirstNameOneExtraChance) {
  const std::vector<NumberPack> packs = Rates({{"Idle", 10}, {"Walk", 20}, {"Attack", 0}});
  record.SetRates(packs);
  int idle = 0, walk = 0;
  for (uint32_t r = 0; r < 30; ++r) {
    DrawAlways(r);
    const std::string expected = r <= 10 ? "Idle" : "Walk";
    // An empty list of names means the whole table. This form leaves its running sums in
    // BaseRates, which must be rebuilt by each roll and not grow from one to the next.
    const std::string byName = record.RollRate(std::vector<std::string>{});
    EXPECT_EQ(byName, expected) << "r = " << r;
    EXPECT_EQ(record.BaseRates, (std::vector<int32_t>{10, 30, 30})) << "r = " << r;
    EXPECT_EQ(record.RollRate(packs), expected) << "packs, r = " << r;
    idle += byName == "Idle";
    walk += byName == "Walk";
  }
  EXPECT_EQ(idle, 11);
  EXPECT_EQ(walk, 19);
}

TEST_F(AiUnitFixture, DrawOverChosenNamesWeighsUnknownNamesZero) {
  record.SetRates(Rates({{"Idle", 10}, {"Walk", 20}, {"Attack", 5}}));
  struct Case {
    uint32_t r;
    std::vector<std::string> names;
    std::string expected;
  };
  // Sums follow the order of the names asked for, not the table's. Attack and Walk give 5 and 25,
  // so r = 5 is still Attack and 6 is Walk. An unknown name adds nothing, yet at the front its sum
  // 0 still catches r = 0.
  const Case cases[] = {
      {0, {"Attack", "Walk"}, "Attack"},
      {5, {"Attack", "Walk"}, "Attack"},
      {6, {"Attack", "Walk"}, "Walk"},
      {24, {"Attack", "Walk"}, "Walk"},
      {0, {"Missing", "Walk"}, "Missing"},
      {1, {"Missing", "Walk"}, "Walk"},
      {3, {"Missing", "Gone"}, "Missing"},
      // Sums 5, 15, 35: each name owns its sum, the next starts one above.
      {5, {"Attack", "Idle", "Walk"}, "Attack"},
      {6, {"Attack", "Idle", "Walk"}, "Idle"},
      {15, {"Attack", "Idle", "Walk"}, "Idle"},
      {16, {"Attack", "Idle", "Walk"}, "Walk"},
      {34, {"Attack", "Idle", "Walk"}, "Walk"},
  };
  for (const Case& c : cases) {
    DrawAlways(c.r);
    EXPECT_EQ(record.RollRate(c.names), c.expected) << c.r << " " << c.names[0];
  }
}

// With a total of 1 the only possible draw is 0, whatever the raw value, so even 0xFFFFFFFF ends
// up on Walk.
TEST_F(AiUnitFixture, SingleRateAlwaysWins) {
  record.SetRates(Rates({{"Walk", 1}}));
  for (uint32_t r : {0u, 1u, 7u, 0xFFFFFFFFu}) {
    DrawAlways(r);
    EXPECT_EQ(record.RollRate(std::vector<std::string>{}), "Walk") << r;
    EXPECT_EQ(record.RollRate(Rates({{"Walk", 1}})), "Walk") << r;
  }
}

TEST_F(AiUnitFixture, NothingToDrawFromGivesEmptyName) {
  record.SetRates({});
  // Stale sums are planted here to show that a roll over an empty table clears them and does not
  // pick from them.
  record.BaseRates = {4, 5};
  EXPECT_EQ(record.RollRate(std::vector<std::string>{}), "");
  EXPECT_TRUE(record.BaseRates.empty());
  EXPECT_EQ(record.RollRate(std::vector<NumberPack>{}), "");
  EXPECT_EQ(record.RateFullNumber(), 0);
}

// The total is 0 and so is the first running sum, which already satisfies the comparison; no
// division or range error may come from the empty range.
TEST_F(AiUnitFixture, AllWeightsZeroGiveTheFirstName) {
  record.SetRates(Rates({{"Escape", 0}, {"Walk", 0}}));
  DrawAlways(12345);
  EXPECT_EQ(record.RollRate(std::vector<std::string>{}), "Escape");
}

TEST_F(AiUnitFixture, SetRatesReplacesTheTableInOrder) {
  record.SetRates(Rates({{"Idle", 3}, {"Walk", 4}}));
  record.SetRates(Rates({{"Follow", 7}, {"Attack", 2}, {"Escape", 1}}));
  EXPECT_EQ(record.RateStateArray(), (std::vector<std::string>{"Follow", "Attack", "Escape"}));
  EXPECT_EQ(record.RateFullNumber(), 10);
  ASSERT_EQ(record.ListRateSates.size(), 3u);
  EXPECT_EQ(record.ListRateSates[1].Name, "Attack");
  EXPECT_EQ(record.ListRateSates[1].intNumber, 2);
  EXPECT_EQ(record.GetRate("Attack"), (AiUnit::RateEntry{"Attack", 2}));
  // A name that is not in the table yields an entry with an empty name and weight 0, not a
  // failure.
  EXPECT_EQ(record.GetRate("Idle"), (AiUnit::RateEntry{"", 0}));
  // A shorter table leaves nothing of the longer one behind.
  record.SetRates(Rates({{"Walk", 5}}));
  EXPECT_EQ(record.RateStateArray(), std::vector<std::string>{"Walk"});
  EXPECT_EQ(record.RateFullNumber(), 5);
  ASSERT_EQ(record.ListRateSates.size(), 1u);
  EXPECT_EQ(record.ListRateSates[0].Name, "Walk");
  EXPECT_EQ(record.GetRate("Attack"), (AiUnit::RateEntry{"", 0}));
}

// The queue holds one state: Escape is replaced by Collecting before it runs. Running it also
// empties it, so the second run leaves Idle alone.
TEST_F(AiUnitFixture, QueuedStateRunsOnceThenTheQueueIsEmpty) {
  record.State = "Walk";
  record.SetNextState("Escape");
  record.SetNextState("Collecting");
  record.RunNextState();
  EXPECT_EQ(record.State, "Collecting");
  record.State = "Idle";
  record.RunNextState();
  EXPECT_EQ(record.State, "Idle");
}

struct AiUnitWithFighter : AiUnitFixture {
  UnitController* fighter = nullptr;
  void SetUp() override {
    fighter = tw.CreateObject("Enemy")->AddComponent<UnitController>();
    fighter->transform()->SetPosition({0, 0, 0});
  }
};

TEST_F(AiUnitWithFighter, TurnToZeroKeepsTheGoalButRestartsTheBlend) {
  record.ReSetUnit(fighter);
  record.AiDiraction = {0, 1, 0};
  // A length of 5 turns (3, 4) into (0.6, 0.8), the start of the blend. A zero goal cannot be
  // normalised, so the old goal stays while both timers restart; (0, -5, 0) is normalised and
  // replaces it.
  fighter->Diraction = {3, 4, 0};
  record.SetDiration({0, 0, 0}, 2);
  EXPECT_EQ(record.AiDiraction, (engine::Vec3{0, 1, 0}));
  EXPECT_NEAR(record.LastDiraction.x, 0.6f, 1e-6f);
  EXPECT_NEAR(record.LastDiraction.y, 0.8f, 1e-6f);
  EXPECT_EQ(record.RotateTime, 2);
  EXPECT_EQ(record.RotateTimeLengh, 2);

  record.SetDiration({0, -5, 0}, 0.5f);
  EXPECT_EQ(record.AiDiraction, (engine::Vec3{0, -1, 0}));
  EXPECT_EQ(record.RotateTimeLengh, 0.5f);
}

TEST_F(AiUnitWithFighter, TakingAFighterResetsItForTheAi) {
  // The fighter's new name is picked from the manager's list, so the manager has to exist before
  // ReSetUnit runs.
  auto* texts = tw.CreateObject("TextManager")->AddComponent<TextManager>();
  ASSERT_EQ(TextManager::Instance, texts);
  // Parsing with exceptions turned off gives a discarded value for bad text, which the array check
  // below then reports as an ordinary test failure.
  const nlohmann::json names = nlohmann::json::parse(texts->GetUserName(), nullptr, false);
  ASSERT_TRUE(names.is_array() && !names.empty());

  // An old table and old grudges are planted so that the takeover has something to drop;
  // afterwards the table holds Walk alone with weight 1.
  record.SetRates(Rates({{"Idle", 3}, {"Follow", 4}}));
  record.EnmityUnits = {fighter, fighter};
  fighter->Speed = 3;
  record.ReSetUnit(fighter);
  EXPECT_EQ(record.Unit, fighter);
  EXPECT_FLOAT_EQ(fighter->Speed, 0.2f);
  EXPECT_NE(std::find(names.begin(), names.end(), fighter->unitDataPack.Name), names.end())
      << fighter->unitDataPack.Name;
  EXPECT_LE(std::abs(fighter->Diraction.x), 1.0f);
  EXPECT_LE(std::abs(fighter->Diraction.y), 1.0f);
  EXPECT_EQ(fighter->Diraction.z, 0);
  EXPECT_TRUE(record.EnmityUnits.empty());
  EXPECT_EQ(record.RateStateArray(), std::vector<std::string>{"Walk"});
  EXPECT_EQ(record.RateFullNumber(), 1);
}

TEST_F(AiUnitWithFighter, NewLooksDropTheQueuedState) {
  record.ReSetUnit(fighter);
  std::vector<UnitDataPack> looks(2);
  looks[1].Name = "Skin_7";
  record.SetNextState("Escape");
  // The given name replaces the look's own, and the look's name "Skin_7" moves to SkinName. The
  // queued Escape must be gone, or the last RunNextState would overwrite Walk.
  record.SetUnitData(looks, 1, std::string("Rowan"), nullptr);
  EXPECT_EQ(fighter->unitDataPack.Name, "Rowan");
  EXPECT_EQ(fighter->unitDataPack.SkinName, "Skin_7");
  record.State = "Walk";
  record.RunNextState();
  EXPECT_EQ(record.State, "Walk");
}

}  // namespace
