/*
 * Checks the arithmetic behind a brawl round with tables of inputs and expected results, without
 * loading a scene. RankTier turns a place into a new rank, and a rank into tier, step and bar
 * fill. DefaultMode gives the number of enemies and loose knives, the gains, and the card and
 * position for each place on the settlement.
 */
#include <gtest/gtest.h>

#include "game/modes/DefaultMode.h"
#include "game/modes/RankTier.h"

namespace {

TEST(RankChange, TopThreeClimbWithinTheTierAndTheRestFallOneStep) {
  struct Case {
    // The place counts from 0. From rank 1, first place gains three steps to 4; from rank 2, third
    // place gains one to 3. Places from 3 on lose one.
    int32_t rank, place, expected;
  };
  const Case cases[] = {
      {5, 0, 6},  // last step of a tier: into the next tier only
      {3, 0, 5},  // the gain stops at the tier's last step
      {3, 1, 5},   {4, 2, 5},   {1, 0, 4},   {2, 2, 3},
      {52, 0, 55},  // near the top the ladder ends at 55
      {55, 0, 55}, {55, 1, 55}, {55, 2, 55}, {53, 2, 54},
      {6, 4, 6},  // a tier's first step is never left downward
      {8, 4, 7},   {1, 3, 1},   {55, 9, 54}, {10, 3, 9},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RankTier::AfterRound(c.rank, c.place), c.expected)
        << "rank " << c.rank << " place " << c.place;
}

TEST(RankChange, TierStepAndBarFill) {
  struct Case {
    int32_t rank, tier, step;
    float fill;
  };
  // A tier has five steps: rank 14 is (14 - 1) / 5 = tier 2 with remainder 3, so step 4. The fill
  // follows the step alone, which is why ranks 1 and 6 share 0.196.
  const Case cases[] = {{1, 0, 1, 0.196f},  {5, 0, 5, 1.0f},    {6, 1, 1, 0.196f},
                        {14, 2, 4, 0.662f}, {33, 6, 3, 0.508f}, {55, 10, 5, 1.0f},
                        {52, 10, 2, 0.351f}};
  for (const Case& c : cases) {
    EXPECT_EQ(RankTier::Tier(c.rank), c.tier) << c.rank;
    EXPECT_EQ(RankTier::Step(c.rank), c.step) << c.rank;
    EXPECT_FLOAT_EQ(RankTier::StripFill(c.rank), c.fill) << c.rank;
  }
}

TEST(BrawlRound, EnemiesAndKnivesByRank) {
  struct Case {
    int32_t rank, enemies, knives;
  };
  // Knives: 150 less six per spawned fighter.
  const Case cases[] = {{1, 4, 126},  {2, 4, 126}, {3, 5, 120},
                        {14, 8, 102}, {15, 9, 96}, {55, 9, 96}};
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultMode::EnemyCount(c.rank), c.enemies) << c.rank;
    EXPECT_EQ(DefaultMode::KnivesScattered(150, c.enemies), c.knives) << c.rank;
  }
}

TEST(BrawlRound, TooFewKnivesLeftScattersTen) {
  // Nine enemies take 54 knives. From 60 only 6 would remain, so the minimum of 10 applies; 64
  // leaves exactly 10, and 65 leaves 11.
  EXPECT_EQ(DefaultMode::KnivesScattered(60, 9), 10);
  EXPECT_EQ(DefaultMode::KnivesScattered(64, 9), 10);
  EXPECT_EQ(DefaultMode::KnivesScattered(65, 9), 11);
}

TEST(BrawlSettlement, CoinsAndExperienceByPlaceKillsAndMap) {
  struct Case {
    const char* map;
    // Unlike the place in the rank change, rank counts from 1 here: 1 is the winner and a rank
    // equal to count is the last.
    int32_t count, rank, kills, money, experience;
  };
  const Case cases[] = {
      {"0", 5, 1, 3, 210, 110},   // first of five with three kills
      {"3", 10, 10, 0, 130, 40},  // last of ten on the richest map
      {"1", 6, 2, 1, 210, 100},  {"2", 8, 4, 2, 250, 140},
      {"7", 5, 5, 1, 50, 50},  // an unknown map pays like map "0"
  };
  for (const Case& c : cases) {
    DefaultMode::Gains gains = DefaultMode::RoundGains(c.map, c.count, c.rank, c.kills);
    EXPECT_EQ(gains.money, c.money) << c.map << " rank " << c.rank;
    EXPECT_EQ(gains.experience, c.experience) << c.map << " rank " << c.rank;
  }
}

TEST(BrawlSettlement, TenFightersWithThePlayerNinth) {
  // Ninth place, counted from 0, lies beyond the eight positions, so the player's card takes the
  // last one.
  const int32_t place = 8;
  auto player = DefaultMode::CardFor(place, place);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->card, 0);
  EXPECT_EQ(player->position, engine::Vec2(140, -116));
  for (int32_t k = 0; k < 7; ++k) {
    auto slot = DefaultMode::CardFor(k, place);
    ASSERT_TRUE(slot) << k;
    EXPECT_EQ(slot->card, 7 - k) << k;
    // Two columns of four: k = 5 lies in the right column at 124 - 80 * 1 = 44 and shows card 7 -
    // 5 = 2.
    EXPECT_EQ(slot->position, engine::Vec2(k <= 3 ? -660 : 140, 124 - 80 * (k % 4))) << k;
  }
  // The eighth fighter gives up its position to the player, and the tenth has none, so both get no
  // card.
  EXPECT_FALSE(DefaultMode::CardFor(7, place));
  EXPECT_FALSE(DefaultMode::CardFor(9, place));
}

TEST(BrawlSettlement, CardsAfterThePlayerShiftByOne) {
  struct Case {
    int32_t k, place, card;
    float x, y;
  };
  // The player always has card 0. Fighters before the player take 7 - k and those after it 8 - k,
  // so no number is skipped: with the player at 2, k = 3 gets card 5.
  const Case cases[] = {{0, 0, 0, -660, 124}, {1, 0, 7, -660, 44},   {4, 0, 4, 140, 124},
                        {2, 2, 0, -660, -36}, {3, 2, 5, -660, -116}, {7, 0, 1, 140, -116}};
  for (const Case& c : cases) {
    auto slot = DefaultMode::CardFor(c.k, c.place);
    ASSERT_TRUE(slot) << c.k;
    EXPECT_EQ(slot->card, c.card) << c.k;
    EXPECT_EQ(slot->position, engine::Vec2(c.x, c.y)) << c.k;
  }
  // With the player among the first eight, the ninth fighter finds no position left.
  EXPECT_FALSE(DefaultMode::CardFor(8, 0));
}

}  // namespace
