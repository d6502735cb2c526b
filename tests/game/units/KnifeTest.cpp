/*
 * Follows a knife from loose to carried to dropped, and checks how carried knives report hits and
 * clashes. GetCollection gives a knife its keeper, DropCollection takes the keeper away and may
 * start a flight, and CanGain tells whether a loose knife can be picked up. A forced pick-up works
 * even while CanGain is false, but not for a dead fighter. Several tests set these flags by hand
 * to begin in the middle of that cycle. Reports are read from the events the fixture records.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "tests/game/units/FighterArena.h"

using engine::Vec3;
namespace math = engine::math;

namespace {

using Knives = FighterArena;

TEST_F(Knives, DeadFighterGainsNothingEvenWhenForced) {
  UnitController* unit = SpawnEnemy({5, 5, 0});
  // Hp is set directly instead of through BeKilled, so the object stays active and the Hp alone
  // can be the reason for the refusal.
  unit->Hp = 0;
  CollectionController* knife = LooseKnife({5, 5, 0});
  knife->GetCollection(unit, 0, true);
  knife->GetCollection(unit, 0, false);
  EXPECT_EQ(knife->Keeper, nullptr);
  EXPECT_TRUE(unit->Collections.empty());
}

TEST_F(Knives, CarriedKnifeIsNotTakenByAnotherFighter) {
  UnitController* a = SpawnEnemy({5, 5, 0});
  UnitController* b = SpawnEnemy({-5, 5, 0});
  GiveKnives(a, 1);
  CollectionController* knife = a->Collections[0];
  // A refused pick-up must leave both sides as they were: the keeper is still a, and b's list
  // gains nothing.
  knife->GetCollection(b, 0, false);
  EXPECT_EQ(knife->Keeper, a);
  EXPECT_TRUE(b->Collections.empty());
}

TEST_F(Knives, ForcedPickUpFliesToAnUnseenKeeperAtOnce) {
  UnitController* killer = SpawnEnemy({8, 8, 0});
  // With isShow false the flight is skipped: the knife is on its ring place when the call returns,
  // before any frame is stepped.
  killer->isShow = false;
  CollectionController* knife = LooseKnife({-8, -8, 0});
  knife->CanGain = false;  // still flying after a drop
  knife->isSnach = true;
  events.clear();
  knife->GetCollection(killer, 0, true);
  ASSERT_EQ(knife->Keeper, killer);
  EXPECT_TRUE(knife->IsOnCase()) << "put straight onto its ring place";
  // TargetWay is a place in the parent's space, hence the local position.
  EXPECT_LT(math::Distance(knife->transform()->localPosition(), knife->TargetWay), 1e-4);
  EXPECT_FALSE(knife->canGoToRightWay);
  // No "SnatchKeep" comes here although isSnach is set; the next test expects it at the end of a
  // flight.
  EXPECT_EQ(Count("SnatchKeep"), 0u);
}

TEST_F(Knives, ForcedPickUpFliesToASeenKeeperAndReportsTheSnatchOnArrival) {
  UnitController* killer = SpawnEnemy({8, 8, 0});
  CollectionController* knife = LooseKnife({-8, -8, 0});
  knife->CanGain = false;
  knife->isSnach = true;
  events.clear();
  knife->GetCollection(killer, 0, true);
  EXPECT_FALSE(knife->IsOnCase());
  // Measured to the ball and not to the body, since the ring lies around the ball.
  const float before =
      math::Distance(knife->transform()->position(), killer->BagTransform->transform()->position());
  tw.StepFrames(3);
  const float after =
      math::Distance(knife->transform()->position(), killer->BagTransform->transform()->position());
  // Three frames at one unit each make 3; the 0.1 leaves room for a path that does not point
  // exactly at the ball.
  EXPECT_NEAR(before - after, 3, 0.1) << "one unit per frame";
  ASSERT_TRUE(tw.Until([&] { return knife->IsOnCase(); }, 60));
  // Arrival raises both events, once each: "Keep" for the pick-up and "SnatchKeep" because the
  // knife was marked as snatched.
  EXPECT_EQ(Count("Keep"), 1u);
  EXPECT_EQ(Count("SnatchKeep"), 1u);
}

TEST_F(Knives, KnifeDroppedAgainstAWallStopsAndIsGainableAtOnce) {
  UnitController* unit = SpawnEnemy({10, 0, 0});
  GiveKnives(unit, 1);
  CollectionController* knife = unit->Collections[0];
  engine::SceneObject* from = tw.CreateObject("From");
  // The object lies one unit to the left of the knife, so the knife flies off to the right,
  // towards the wall.
  from->transform()->SetPosition(knife->transform()->position() - Vec3(1, 0, 0));
  knife->DropCollection(from, false);
  EXPECT_FALSE(knife->CanGain) << "not while it flies";
  EXPECT_FALSE(knife->collider()->enabled()) << "off for the first half of the flight";
  ASSERT_TRUE(tw.Until([&] { return knife->collider()->enabled(); }, 100));
  EXPECT_FALSE(knife->CanGain);
  // Moved only after the collider is on, 0.4 short of the wall's inner face, so the wall is met in
  // the second half of the flight whatever its length.
  knife->transform()->SetPosition({19.6f, 0, 0});  // flying into the right wall
  ASSERT_TRUE(tw.Until([&] { return knife->CanGain; }, 5));
  EXPECT_TRUE(knife->isTouchWall);
  const Vec3 stopped = knife->transform()->position();
  // The stop must be final: ten more frames may not move the knife at all.
  tw.StepFrames(10);
  EXPECT_EQ(knife->transform()->position(), stopped);
  EXPECT_LT(stopped.x, 20.0f);
}

// A knife flies up to 30 units with its collider off for the first half:
// dropped next to a wall or in a corner it must still come to rest inside
// the arena (the walls' inner faces lie at 20 from the centre), where it can
// be picked up again.
struct WallDrop {
  const char* name;
  Vec3 ball;   // the object the knife flies away from
  Vec3 knife;  // where it is dropped
};

TEST_F(Knives, DroppedKnivesComeToRestInsideTheWalls) {
  // The last three cases start the knife beyond the inner faces, at 21, 20.5 and 21.5, so it has
  // to be brought back inside and not merely stopped. The corner cases must hold on both axes at
  // once.
  const WallDrop cases[] = {
      {"right wall", {17, 0, 0}, {18.5f, 0, 0}},
      {"left wall", {-17, 3, 0}, {-18.5f, 3, 0}},
      {"top wall", {2, 17, 0}, {2, 18.5f, 0}},
      {"bottom wall", {-2, -17, 0}, {-2, -18.5f, 0}},
      {"glancing along the top wall", {0, 17, 0}, {3, 18, 0}},
      {"top right corner", {17, 17, 0}, {18, 18, 0}},
      {"bottom left corner", {-17, -17, 0}, {-18, -18, 0}},
      {"bottom right corner", {17, -17, 0}, {18, -18, 0}},
      {"ring reaching into the right wall", {18.5f, 5, 0}, {21, 5, 0}},
      {"ring reaching into the top left corner", {-18.5f, 18.5f, 0}, {-20.5f, 20.5f, 0}},
      {"ball knocked into the top wall", {13, 21, 0}, {13, 21.5f, 0}},
  };
  engine::SceneObject* ball = tw.CreateObject("Ball");
  for (const WallDrop& c : cases) {
    for (int drop = 0; drop < 4; ++drop) {  // four random flight lengths
      SCOPED_TRACE(std::string(c.name) + ", drop " + std::to_string(drop));
      ball->transform()->SetPosition(c.ball);
      CollectionController* knife = LooseKnife(c.knife);
      // Without this, a flag still true from spawning could end the wait below before the flight
      // does.
      knife->CanGain = false;  // as on a ring
      knife->DropCollection(ball, false);
      ASSERT_TRUE(tw.Until([&] { return knife->CanGain; }, 200));
      const Vec3 at = knife->transform()->position();
      EXPECT_LT(std::fabs(at.x), 20.0f) << at.x << ", " << at.y;
      EXPECT_LT(std::fabs(at.y), 20.0f) << at.x << ", " << at.y;
      EXPECT_TRUE(knife->collider()->enabled()) << "it can be picked up";
      EXPECT_TRUE(knife->isTouchWall) << "it lies against the wall";
      // Takes the knife out of the arena, so that it plays no part in the next drop.
      knife->gameObject()->SetActive(false);
    }
  }
}

TEST_F(Knives, DropInPlaceIsGainableWithoutFlying) {
  UnitController* unit = SpawnEnemy({5, 5, 0});
  GiveKnives(unit, 2);
  CollectionController* knife = unit->Collections[1];
  const Vec3 at = knife->transform()->position();
  // With true as the second argument the knife is let go where it is: no flight, and gainable at
  // once.
  knife->DropCollection(unit->BagTransform->gameObject(), true);
  EXPECT_TRUE(knife->CanGain);
  EXPECT_EQ(knife->Keeper, nullptr);
  EXPECT_EQ(unit->KnifeCount(), 1);
  tw.StepFrames(5);
  EXPECT_EQ(knife->transform()->position(), at);
}

TEST_F(Knives, ArmedRingsMeetingReportTheClashFromEachSideUnlessOneHolds) {
  for (const bool hold : {false, true}) {
    SCOPED_TRACE(hold ? "b holds" : "no hold");
    // The two rounds are 20 apart in y, which keeps the fighters left from the first away from the
    // second.
    UnitController* a = SpawnEnemy({-10, hold ? 10.0f : -10.0f, 0});
    UnitController* b = SpawnEnemy({-2, hold ? 10.0f : -10.0f, 0});
    if (hold) b->Team = "Hold";
    GiveKnives(a, 12);
    GiveKnives(b, 12);
    tw.StepFrames(20);
    events.clear();
    a->SetBagVelocity({1, 0, 0}, 40);
    a->AddTimer("BagMoveVelocity", true);
    // After two reports, two more frames run so that the slower side can still report before the
    // counting.
    ASSERT_TRUE(tw.Until([&] { return Count("TouchKnife") >= 2; }, 60));
    tw.StepFrames(2);
    size_t fromA = 0, fromB = 0;
    for (const RaisedEvent& e : events) {
      if (e.name != "TouchKnife") continue;
      fromA += e.first == a && e.second == b;
      fromB += e.first == b && e.second == a;
    }
    // When b holds, events with a first must be missing while those with b first still come, so
    // holding silences the other side and not the holder.
    EXPECT_EQ(fromA > 0, !hold);
    EXPECT_GT(fromB, 0u);
  }
}

TEST_F(Knives, InvincibleFighterIsReportedOnceItsInvincibilityEnds) {
  UnitController* keeper = SpawnEnemy({-8, 8, 0});
  UnitController* touched = SpawnEnemy({8, 8, 0});
  GiveKnives(keeper, 1);
  CollectionController* knife = keeper->Collections[0];
  touched->isInvincible = true;
  // The touch is entered by hand; the fighters stand 16 apart, so no real contact adds another.
  knife->TouchUnitContrller.push_back(touched);
  events.clear();
  // Called by hand with no frame stepped. An invincible fighter is not reported, but its entry has
  // to stay for a later call.
  knife->Life();
  EXPECT_EQ(Count("AttackUnit"), 0u);
  EXPECT_EQ(knife->TouchUnitContrller.size(), 1u);
  touched->isInvincible = false;
  knife->Life();
  // The second call shows that reporting removed the entry: there is still a single "AttackUnit".
  knife->Life();
  EXPECT_EQ(events, (std::vector<RaisedEvent>{{"AttackUnit", touched, knife}}));
  EXPECT_TRUE(knife->TouchUnitContrller.empty());
}

TEST_F(Knives, BladesLieAlongTheRingWhileSteeredAndPointAtTheBallAtRest) {
  UnitController* unit = SpawnEnemy({-8, 0, 0});
  GiveKnives(unit, 5);
  tw.StepFrames(40);
  // The cosine, without its sign, between the knife's right axis and the way to the ball: 1 when
  // the blade points along that line, 0 when it lies square to it, along the ring.
  auto alignment = [&](CollectionController* knife) {
    const Vec3 toBall = math::Normalized(unit->BagTransform->transform()->position() -
                                         knife->transform()->position());
    return std::fabs(glm::dot(math::Normalized(knife->transform()->right()), toBall));
  };
  // Above 0.95 means within about 18 degrees of the line to the ball; below 0.1, for the steered
  // blades, means within about 6 degrees of square to it.
  for (CollectionController* knife : unit->Collections)
    EXPECT_GT(alignment(knife), 0.95f) << "resting";
  for (int frame = 0; frame < 3; ++frame) {
    unit->Move({0, 1, 0});
    tw.StepFrames(1);
  }
  for (CollectionController* knife : unit->Collections)
    EXPECT_LT(alignment(knife), 0.1f) << "steered";
}

TEST_F(Knives, EnabledKnivesAreListedForTheSearch) {
  CollectionController* knife = LooseKnife({3, 3, 0});
  auto listed = [&] {
    // Counting instead of searching also catches a knife that is entered twice when it is enabled
    // again.
    return std::count(CollectionController::AllActiveCollection.begin(),
                      CollectionController::AllActiveCollection.end(), knife);
  };
  EXPECT_EQ(listed(), 1);
  knife->gameObject()->SetActive(false);
  EXPECT_EQ(listed(), 0);
  knife->gameObject()->SetActive(true);
  EXPECT_EQ(listed(), 1);
}

}  // namespace
