/*
 * Plays whole situations in the arena and checks how they end: sliding along a wall, being pulled
 * by the ball, gaining and shedding knives, and which hits hurt. A body is steered by calling Move
 * before each frame, while a ball is launched by setting its velocity and adding the
 * "BagMoveVelocity" timer. The damage tests call BeKilled directly and read from Hp whether the
 * hit counted. Where order matters, the events recorded by the fixture are compared.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/physics/BoxCollider2D.h"
#include "tests/game/units/FighterArena.h"

using engine::Vec3;
namespace math = engine::math;

namespace {

using FighterScenario = FighterArena;

TEST_F(FighterScenario, FighterSteeredIntoAWallSlidesAlongIt) {
  UnitController* unit = SpawnEnemy({18.0f, 0, 0});
  const float startY = unit->position().y;
  for (int frame = 0; frame < 60; ++frame) {
    // The steering is renewed before every step, as a held stick would do.
    unit->Move({1, 1, 0});
    tw.StepFrames(1);
  }
  // The right wall's inner face is at x = 20; the body's radius is 0.5 at scale 1.5.
  EXPECT_LE(unit->position().x, 19.3f);
  // The radius of 0.5 times the scale of 1.5 is 0.75, so the centre should stop near 20 - 0.75 =
  // 19.25, between the two bounds.
  EXPECT_GT(unit->position().x, 19.1f);
  // The wall takes away just the horizontal part of the diagonal move; the vertical part must go
  // on.
  EXPECT_TRUE(unit->LockHorizontal);
  EXPECT_FALSE(unit->LockVertical);
  EXPECT_GT(unit->position().y - startY, 10.0f) << "blocked instead of sliding";
  EXPECT_FLOAT_EQ(unit->RealDiraction.x, 0);
}

TEST_F(FighterScenario, RestingFighterIsCarriedByItsFlyingBall) {
  UnitController* unit = SpawnEnemy({-10, 5, 0});
  unit->SetBagVelocity({1, 0, 0}, 40);
  unit->AddTimer("BagMoveVelocity", true);
  tw.StepFrames(20);
  // Move was not called, so the body is at rest and any distance it covers comes from the ball.
  EXPECT_FALSE(unit->isMove);
  EXPECT_GT(unit->position().x, 0.0f) << "the ball should have carried the body ~14 units";
  EXPECT_LT(math::Distance(unit->position(), unit->BagTransform->transform()->position()), 2.01f);
  // 36 is nine tenths of the launch speed of 40, so at least a tenth must be gone after 20 frames.
  EXPECT_LT(unit->BagMoveVelocity.x, 36.0f) << "the free velocity decays";
}

TEST_F(FighterScenario, BallTouchingALooseKnifeCollectsItAtTheFront) {
  UnitController* unit = SpawnEnemy({-5, 8, 0});
  GiveKnives(unit, 2);
  const std::vector<CollectionController*> before = unit->Collections;
  // Steering stretches the gap between body and ball beyond 3 units, so a knife laid at the ball
  // is met by the ball and not by the body.
  for (int frame = 0; frame < 40; ++frame) {
    unit->Move({1, 0, 0});
    tw.StepFrames(1);
  }
  const Vec3 ball = unit->BagTransform->transform()->position();
  ASSERT_GT(math::Distance(ball, unit->position()), 3.0f)
      << "the ball trails behind the steered body";
  CollectionController* loose = LooseKnife(ball);
  events.clear();
  tw.StepFrames(2);
  ASSERT_EQ(unit->Collections.size(), 3u);
  // The new knife takes index 0 and the older ones move back one place, keeping their order.
  EXPECT_EQ(unit->Collections[0], loose);
  EXPECT_EQ(unit->Collections[1], before[0]);
  EXPECT_EQ(unit->Collections[2], before[1]);
  EXPECT_EQ(loose->Keeper, unit);
  EXPECT_FALSE(loose->CanGain);
  // The contact counts as a pick-up, so it must not be reported as a ball touch as well.
  EXPECT_EQ(Count("BallTouch"), 0u);
  EXPECT_EQ(Count("AfterCollection"), 1u);
}

TEST_F(FighterScenario, DyingFighterShedsItsKnivesLastFirstBetweenKillAndAfterKill) {
  UnitController* victim = SpawnEnemy({5, -5, 0});
  GiveKnives(victim, 3);
  tw.StepFrames(30);
  const std::vector<CollectionController*> knives = victim->Collections;
  const Vec3 deathPlace = victim->BagTransform->transform()->position();
  // The arena has no listener that acts on "Drop", so the test adds one that throws the knife away
  // from the dying fighter's ball.
  hub->UnitCollectionEvent.Add(
      [](const std::string& name, UnitController* unit, CollectionController* knife) {
        if (name == "Drop") knife->DropCollection(unit->BagTransform->gameObject(), false);
      });
  events.clear();
  victim->BeKilled(player);

  // For each knife the killer's "Snatch" comes before the victim's "Drop". Knives leave from the
  // end of the list, so the indices of those still carried stay valid: 2, then 1, then 0.
  const std::vector<RaisedEvent> expected = {
      {"BeforBeKilled", victim, player}, {"BeKilled", victim, player},
      {"Snatch", player, knives[2]},     {"Drop", victim, knives[2]},
      {"Snatch", player, knives[1]},     {"Drop", victim, knives[1]},
      {"Snatch", player, knives[0]},     {"Drop", victim, knives[0]},
      {"AfterBeKilled", victim, player}};
  EXPECT_EQ(events, expected);
  EXPECT_LE(victim->Hp, 0);
  EXPECT_FALSE(victim->gameObject()->activeInHierarchy());
  EXPECT_TRUE(victim->Collections.empty());

  for (CollectionController* knife : knives) {
    EXPECT_EQ(knife->Keeper, nullptr);
    EXPECT_FALSE(knife->CanGain) << "not gainable while flying";
  }
  // By now each flight must be over, which makes the knife gainable again and turns its collider
  // on.
  tw.StepSeconds(3.1f);
  for (CollectionController* knife : knives) {
    EXPECT_TRUE(knife->CanGain);
    EXPECT_GT(math::Distance(knife->transform()->position(), deathPlace), 3.0f);
    EXPECT_TRUE(knife->collider()->enabled());
  }
}

TEST_F(FighterScenario, BigRingShieldHoldsAgainstFightersNotTraps) {
  struct Case {
    const char* what;
    int knives;
    bool sourceIsTrap;
    bool hurt;
  };
  // The second and third rows each change one thing from the first: the source's type, then the
  // knife count. Seven against six pins the number of knives at which the shield begins to hold.
  const Case cases[] = {
      {"seven knives, resting, fighter's knife", 7, false, false},
      {"seven knives, resting, trap", 7, true, true},
      {"six knives, resting, fighter's knife", 6, false, true},
  };
  float x = -15;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnitController* target = SpawnEnemy({x, 12, 0});
    UnitController* source = SpawnEnemy({x, -12, 0});
    // The pairs stand 12 apart in x, and source and target 24 apart in y, to keep the rings of
    // different cases from meeting.
    x += 12;
    if (c.sourceIsTrap) source->type = UnitController::Type::Trap;
    GiveKnives(target, c.knives);
    tw.StepFrames(1);
    // The shield is tried at rest, so the ball must lie close to the body; otherwise the pose and
    // not the row's values could decide the result.
    ASSERT_LT(math::Distance(target->BagTransform->transform()->position(), target->position()),
              0.3f);
    target->BeKilled(source);
    EXPECT_EQ(target->Hp <= 0, c.hurt);
  }
}

TEST_F(FighterScenario, TeammatesNeverHurtEachOther) {
  struct Case {
    std::optional<std::string> targetTeam;
    std::optional<std::string> sourceTeam;
    bool hurt;
  };
  const std::nullopt_t none = std::nullopt;
  // A hit is refused when both teams are present, not empty and equal, which is true of the first
  // row alone. Two empty or two absent teams match as values but still hurt, so neither counts as
  // a team.
  const Case cases[] = {{"1", "1", false}, {"1", "2", true},   {"", "", true},
                        {"1", "", true},   {none, none, true}, {"", none, true}};
  float x = -15;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.targetTeam.value_or("<none>") + "/" + c.sourceTeam.value_or("<none>"));
    UnitController* target = SpawnEnemy({x, 10, 0});
    UnitController* source = SpawnEnemy({x, -10, 0});
    x += 6;
    target->Team = c.targetTeam;
    source->Team = c.sourceTeam;
    target->BeKilled(source);
    EXPECT_EQ(target->Hp <= 0, c.hurt);
  }
}

}  // namespace
