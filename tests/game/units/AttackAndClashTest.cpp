/*
 * Puts pairs of fighters through clashes, attacks, hits and ball contact, then checks both their
 * state and the events the arena recorded. Events go into a shared list, so tests clear it after
 * setup when they compare it exactly or count from a known point. Effects that take time are
 * observed by stepping the world between calls, which makes the order of spawn, setup, trigger and
 * step matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/units/FighterArena.h"

using engine::Vec3;
namespace math = engine::math;

namespace {

using AttackAndClash = FighterArena;

// Sheds knives by the larger of the carried count and the passed count, capped at what is carried.
// With 8 carried and 30 passed, a steered unit loses 30 / 4 = 7 and a resting one 30 / 6 = 5; with
// only 3 carried, the 7 is cut to 3.
TEST_F(AttackAndClash, ClashShedsTheKnivesNearestTheOtherBall) {
  struct Case {
    const char* what;
    int knives;
    int kinfeCount;
    bool steered;
    const char* team;
    const char* sourceTeam;
    int dropped;
  };
  const Case cases[] = {
      {"steered: a quarter of the larger count", 8, 30, true, "", "", 7},
      {"resting: a sixth", 8, 30, false, "", "", 5},
      {"never more than carried", 3, 30, true, "", "", 3},
      {"teammates shed nothing", 8, 30, true, "1", "1", 0},
      {"different teams shed", 8, 30, false, "1", "2", 5},
  };
  // Fighters from earlier cases stay in the arena, so each pair gets its own column, 7 units
  // further right.
  float x = -15;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnitController* unit = SpawnEnemy({x, 8, 0});
    UnitController* source = SpawnEnemy({x, -8, 0});
    x += 7;
    unit->Team = c.team;
    source->Team = c.sourceTeam;
    GiveKnives(unit, c.knives);
    tw.StepFrames(40);  // the knives settle on the ring
    // The contact point lies 3 units right of the ball rather than on it, so the knives differ in
    // distance and "nearest" has a definite meaning.
    const Vec3 centre = unit->BagTransform->transform()->position() + Vec3(3, 0, 0);
    // Work on a copy taken before the clash, because shed knives leave Collections and could no
    // longer be looked up there afterwards.
    std::vector<CollectionController*> byDistance = unit->Collections;
    std::stable_sort(byDistance.begin(), byDistance.end(), [&](auto* a, auto* b) {
      return math::Distance(a->transform()->position(), centre) <
             math::Distance(b->transform()->position(), centre);
    });
    // Steering must come before the clash: it selects the quarter share and also decides whether
    // the unit loses control.
    if (c.steered) unit->Move({0, 1, 0});
    events.clear();
    unit->BeAttacked(source, centre, c.kinfeCount);

    EXPECT_EQ(unit->KnifeCount(), c.knives - c.dropped);
    for (int i = 0; i < c.dropped; ++i) {
      EXPECT_EQ(byDistance[size_t(i)]->Keeper, nullptr) << "nearest " << i;
      EXPECT_EQ(
          std::count(unit->Collections.begin(), unit->Collections.end(), byDistance[size_t(i)]), 0);
    }
    // An empty team means no team, so two fighters with empty names are still rivals. Wrapping one
    // side in std::string compares the text, not the pointers.
    const bool rivals = c.team != std::string(c.sourceTeam) || std::string(c.team).empty();
    std::vector<RaisedEvent> expected;
    // Teammates skip BeAttacked but still raise AfterBeAttacked, and the order of the two events
    // is part of the check.
    if (rivals) expected.push_back({"BeAttacked", unit, source});
    expected.push_back({"AfterBeAttacked", unit, source});
    EXPECT_EQ(events, expected);
    EXPECT_NEAR(math::Magnitude(unit->BagMoveVelocity), 60, 1e-3)
        << "the ball is thrown either way";
    EXPECT_EQ(unit->isLoseControl, c.steered);
  }
}

TEST_F(AttackAndClash, OnePairClashesOncePerHalfSecond) {
  UnitController* unit = SpawnEnemy({-5, 0, 0});
  UnitController* source = SpawnEnemy({5, 0, 0});
  unit->BeAttacked(source, source->position(), 0);
  events.clear();
  unit->BeAttacked(source, source->position(), 0);
  EXPECT_TRUE(events.empty());
  // Refused calls must not restart the wait. The last call comes 0.3 + 0.25 = 0.55 s after the
  // first clash but only 0.25 s after the latest refusal, and it has to go through.
  tw.StepSeconds(0.3f);
  unit->BeAttacked(source, source->position(), 0);
  EXPECT_TRUE(events.empty());
  tw.StepSeconds(0.25f);
  unit->BeAttacked(source, source->position(), 0);
  EXPECT_EQ(Count("AfterBeAttacked"), 1u);
}

TEST_F(AttackAndClash, ClashEndsARunningAttackAtTheNextPhysicsStep) {
  UnitController* unit = SpawnEnemy({-5, 0, 0});
  UnitController* source = SpawnEnemy({5, 0, 0});
  unit->Attack_0();
  ASSERT_TRUE(unit->isAttack);
  unit->BeAttacked(source, source->position(), 0);
  // The flags change inside the call itself, while the Attack timer and the hardness raised by the
  // attack are put back only once the world steps.
  EXPECT_FALSE(unit->isAttack);
  EXPECT_TRUE(unit->canMove);
  tw.StepFrames(2);
  EXPECT_FALSE(unit->FindTimer("Attack"));
  EXPECT_FLOAT_EQ(unit->Hardness, 0.3f);
}

TEST_F(AttackAndClash, AttackSpinsForAQuarterSecondThenCoolsDown) {
  UnitController* unit = SpawnEnemy({0, 8, 0});
  events.clear();
  unit->Attack_0();
  EXPECT_EQ(events, (std::vector<RaisedEvent>{{"Attack", unit, unit}}));
  EXPECT_TRUE(unit->isAttack);
  EXPECT_FALSE(unit->canMove);
  EXPECT_FLOAT_EQ(unit->Hardness, 1);
  EXPECT_FLOAT_EQ(unit->Length, 3 + unit->StrongAddtion * unit->StrongAddtion);
  EXPECT_FLOAT_EQ(unit->RotateSpeed, -9);
  EXPECT_TRUE(math::IsZero(unit->BagMoveVelocity));

  // The checks fall at 0.15, 0.30 and 0.45 s, on either side of the 0.25 s spin and the 0.4 s
  // cooldown. At 0.30 s the unit can move again but cannot attack yet.
  tw.StepSeconds(0.15f);
  unit->Attack_0();  // still cooling down
  EXPECT_EQ(Count("Attack"), 1u);
  tw.StepSeconds(0.15f);
  EXPECT_FALSE(unit->isAttack) << "over after 0.25 s";
  EXPECT_TRUE(unit->canMove);
  EXPECT_FALSE(unit->canAttack);
  tw.StepSeconds(0.15f);
  EXPECT_TRUE(unit->canAttack) << "ready after 0.4 s";
  // The cooldown is over here, so isActive alone blocks the attack. Move still returns the
  // direction it was given but does not mark the unit as moving.
  unit->isActive = false;  // knocked back
  unit->Attack_0();
  EXPECT_EQ(Count("Attack"), 1u);
  EXPECT_EQ(unit->Move({1, 0, 0}), Vec3(1, 0, 0));
  EXPECT_FALSE(unit->isMove);
}

TEST_F(AttackAndClash, SurvivedHitRaisesOnlyTheWarning) {
  UnitController* unit = SpawnEnemy({0, 5, 0});
  UnitController* source = SpawnEnemy({0, -5, 0});
  unit->UnitInitalize(120, 1, true);
  events.clear();
  unit->BeKilled(source);
  // The hit takes 50 from 120 and leaves the unit alive, so no event follows the warning. The
  // invincible hit after it leaves the 70 untouched.
  EXPECT_EQ(unit->Hp, 70);
  EXPECT_EQ(events, (std::vector<RaisedEvent>{{"BeforBeKilled", unit, source}}));
  unit->isInvincible = true;
  unit->BeKilled(source);
  EXPECT_EQ(unit->Hp, 70);
}

TEST_F(AttackAndClash, UnarmedBallTouchingAFighterReportsIt) {
  UnitController* owner = SpawnEnemy({-10, 0, 0});
  UnitController* struck = SpawnEnemy({-3, 0, 0});
  owner->SetBagVelocity({1, 0, 0}, 40);
  owner->AddTimer("BagMoveVelocity", true);
  // The assertion ends the test if no touch occurs, which keeps events.back() from running on an
  // empty list.
  ASSERT_TRUE(tw.Until([&] { return Count("BallTouch") > 0; }, 40));
  EXPECT_EQ(events.back(), (RaisedEvent{"BallTouch", struck, owner}));
}

TEST_F(AttackAndClash, CarriedKnifeTouchingAnotherFighterReportsAHit) {
  UnitController* keeper = SpawnEnemy({-10, 0, 0});
  UnitController* struck = SpawnEnemy({-5, 0, 0});
  // Twelve knives fill the inner ring with 10 and put 2 in the outer one.
  GiveKnives(keeper, 12);  // both rings can hit
  tw.StepFrames(20);
  events.clear();
  keeper->SetBagVelocity({1, 0, 0}, 40);
  keeper->AddTimer("BagMoveVelocity", true);
  ASSERT_TRUE(tw.Until([&] { return Count("AttackUnit") > 0; }, 40));
  const auto hit = std::find_if(events.begin(), events.end(),
                                [](const RaisedEvent& e) { return e.name == "AttackUnit"; });
  EXPECT_EQ(hit->first, struck);
  // For this event the second party is the knife itself, not the fighter carrying it; the carrier
  // is reached through Keeper.
  const auto* knife = static_cast<const CollectionController*>(hit->second);
  EXPECT_EQ(knife->Keeper, keeper);
}

}  // namespace
