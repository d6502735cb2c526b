/*
 * Checks how the ball slows after a throw, how the chain swings, stretches and trails, and how
 * carried knives are arranged in rings. Rules that belong to the physics step are driven directly
 * through FixedSteps with a fixed step length, which gives exact numbers; easing, steering and
 * zone contact run through whole frames of the test world. Chain tests write the unit's direction,
 * length and timers by hand first, so the step under test starts from a known state. The ring
 * layout is a parameterised test fed by the table at the end.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "tests/game/units/FighterArena.h"

using engine::Vec3;
namespace math = engine::math;

namespace {

using ChainAndBall = FighterArena;

// Runs the physics-step rule n times with the given step length.
void FixedSteps(UnitController* unit, engine::World& world, int n) {
  for (int i = 0; i < n; ++i) {
    // FixedLife takes no step length, so it is set on the world's clock before every call.
    world.time().deltaTime = 0.02f;
    unit->FixedLife();
  }
}

TEST_F(ChainAndBall, FreeVelocityDecaysLinearlyOverTwoSecondsScaledBySmoothness) {
  struct Case {
    float smoothness;
    int steps;  // of 0.02 s
    float expected;
  };
  // A throw of 40 loses 20 per second times the smoothness. At 1.5 that is 30 per second: 66 steps
  // last 1.32 s and take 39.6, leaving 0.4, and step 67 would pass zero, so the speed must stop
  // there instead of reversing.
  const Case cases[] = {
      {1, 25, 30}, {1, 50, 20}, {1, 100, 0}, {1.5f, 25, 25}, {1.5f, 66, 0.4f}, {1.5f, 67, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "smoothness " << c.smoothness << ", " << c.steps << " steps");
    UnitController* unit = SpawnEnemy({0, 0, 0});
    unit->smoothness = c.smoothness;
    unit->SetBagVelocity({0, -1, 0}, 40);
    unit->AddTimer("BagMoveVelocity", true);
    FixedSteps(unit, tw.world(), c.steps);
    EXPECT_NEAR(math::Magnitude(unit->BagMoveVelocity), c.expected, 1e-3);
    EXPECT_NEAR(unit->BagMoveVelocity.x, 0, 1e-6) << "keeps its direction";
  }
}

TEST_F(ChainAndBall, SpentVelocityStopsItsTimer) {
  UnitController* unit = SpawnEnemy({0, 0, 0});
  unit->SetBagVelocity({1, 0, 0}, 40);
  unit->AddTimer("BagMoveVelocity", true);
  FixedSteps(unit, tw.world(), 100);
  // Step 100 brings the speed to zero but keeps the timer; the following step finds nothing left
  // to slow and removes it.
  EXPECT_TRUE(unit->FindTimer("BagMoveVelocity"));
  FixedSteps(unit, tw.world(), 1);
  EXPECT_FALSE(unit->FindTimer("BagMoveVelocity"));
}

TEST_F(ChainAndBall, EnteringSandSlowsTheDecayThroughTheZoneEvent) {
  UnitController* unit = SpawnEnemy({-12, -4, 0});
  // Steering is renewed every frame, and the frame limit ends the loop if the zone is never
  // reached, leaving the assertion below to report it.
  for (int frame = 0; frame < 60 && !Count("TouchSand"); ++frame) {
    unit->Move({0, -1, 0});
    tw.StepFrames(1);
  }
  ASSERT_EQ(Count("TouchSand"), 1u) << "the body's trigger reaches the zone";
  EXPECT_EQ(events.back(), (RaisedEvent{"TouchSand", unit, unit}));
  for (int frame = 0; frame < 200 && !Count("LeaveSand"); ++frame) {
    unit->Move({0, -1, 0});
    tw.StepFrames(1);
  }
  EXPECT_EQ(Count("LeaveSand"), 1u);
}

TEST_F(ChainAndBall, SharpTurnsSwingOrStraightenTheChain) {
  struct Case {
    const char* what;
    float turn;  // degrees, counter-clockwise
    float strongLevel;
    bool breakPending;
    int swingSign;  // of the chain angle after the turn
    float length;
    float hardness;
  };
  // Turns over 110 and under 140 degrees swing the chain and set the length to 1.8; sharper ones
  // count as reversals, giving 1.6 and no swing. A strength level of 4 adds 0.4 to the length. A
  // pending break removes only the angle: length and hardness still change.
  const Case cases[] = {
      {"exactly 110 degrees does nothing", 110, 0, false, 0, 1, 0.3f},
      {"just over 110 swings", 111, 0, false, +1, 1.8f, 0.9f},
      {"120 counter-clockwise swings +90", 120, 0, false, +1, 1.8f, 0.9f},
      {"just under 140 still swings", -139, 0, false, -1, 1.8f, 0.9f},
      {"120 clockwise swings -90", -120, 0, false, -1, 1.8f, 0.9f},
      {"120 with strength adds to the length", 120, 4, false, +1, 2.2f, 0.9f},
      {"150 is a reversal: no swing", 150, 0, false, 0, 1.6f, 0.9f},
      {"just over 140 is a reversal", -141, 0, false, 0, 1.6f, 0.9f},
      {"a pending break cancels the swing", 120, 0, true, 0, 1.8f, 0.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnitController* unit = SpawnEnemy({0, 0, 0});
    // Set before UnitInitalize so that initialising already sees the new level.
    unit->unitDataPack.StrongLevel = c.strongLevel;
    unit->UnitInitalize(1, 1, true);
    tw.StepFrames(1);
    // Written after the frame has run, so nothing in that frame can alter the starting values. The
    // leftover timer and break flag are also overwritten, since a pending break would suppress the
    // swing.
    unit->Length = 1;
    unit->Hardness = 0.3f;
    unit->RemoveTimer("EulerDiffer");
    unit->ChainEulerAngleDifferBreak = c.breakPending;
    // The turn is the angle between the previous direction, straight up, and the new one; the
    // single step below compares the two.
    unit->LateDiraction = {0, 1, 0};
    unit->Diraction = math::RotateZ({0, 1, 0}, c.turn);
    FixedSteps(unit, tw.world(), 1);
    EXPECT_FLOAT_EQ(unit->Length, c.length);
    EXPECT_FLOAT_EQ(unit->Hardness, c.hardness);
    // Hardness separates the cases: 0.9 means the chain was tightened and must have a running
    // ChainsState timer, 0.3 means nothing happened.
    EXPECT_EQ(unit->FindTimer("ChainsState"), c.hardness > 0.5f);
    if (c.swingSign == 0) {
      EXPECT_FLOAT_EQ(unit->ChainEulerAngleDiffer, 0);
    } else {
      EXPECT_EQ(unit->ChainEulerAngleDiffer > 0 ? 1 : -1, c.swingSign);
      // The first step only has to give the angle its sign. A quarter of a second later it must be
      // past halfway to 90 without overshooting.
      tw.StepSeconds(0.25f);
      EXPECT_GT(std::fabs(unit->ChainEulerAngleDiffer), 45.0f) << "eases towards 90";
      EXPECT_LE(std::fabs(unit->ChainEulerAngleDiffer), 90.0f);
    }
  }
}

TEST_F(ChainAndBall, SwingEasesBackAndTheChainRelaxes) {
  UnitController* unit = SpawnEnemy({0, 0, 0});
  tw.StepFrames(1);
  unit->ChainEulerAngleDifferBreak = false;
  unit->RemoveTimer("EulerDiffer");
  unit->LateDiraction = {0, 1, 0};
  // 125 degrees lies inside the swing range, so there is a swing to recover from. One second later
  // angle, hardness and length must all be back at rest.
  unit->Diraction = math::RotateZ({0, 1, 0}, 125);
  FixedSteps(unit, tw.world(), 1);
  tw.StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(unit->ChainEulerAngleDiffer, 0);
  EXPECT_FLOAT_EQ(unit->Hardness, 0.3f);
  EXPECT_FLOAT_EQ(unit->Length, 1);
  EXPECT_FALSE(unit->FindTimer("ChainsState"));
}

TEST_F(ChainAndBall, JointsTrailBehindTheSteeredBodyAtTheirSpacing) {
  UnitController* unit = SpawnEnemy({-12, 0, 0});
  GiveKnives(unit, 25);
  // Steering one way for 90 frames pulls the chain out straight, so the gaps can be read from x
  // alone.
  for (int frame = 0; frame < 90; ++frame) {
    unit->Move({1, 0, 0});
    tw.StepFrames(1);
  }
  // (1 + 25 div 10 x 0.1) / floor(16 x 0.125 + 1) = 0.4 between joints.
  const auto& joints = unit->Joints;
  EXPECT_NEAR(
      unit->CenterTransform->transform()->position().x - joints[0]->transform()->position().x, 1,
      0.05);
  for (size_t i = 1; i < joints.size(); ++i)
    EXPECT_NEAR(joints[i - 1]->transform()->position().x - joints[i]->transform()->position().x,
                0.4, 0.05)
        << i;
  // The line goes through the centre, then the joints.
  tw.StepFrames(1);
  // There are as many points as joints, so the centre takes the place of joint 0 and point 5 still
  // matches joint 5.
  ASSERT_EQ(unit->JointLinePoints.size(), joints.size());
  EXPECT_EQ(unit->JointLinePoints[0], unit->CenterTransform->transform()->position());
  EXPECT_EQ(unit->JointLinePoints[5], joints[5]->transform()->position());
}

TEST_F(ChainAndBall, UnseenFighterCollapsesItsChainOntoTheFirstJoint) {
  UnitController* unit = SpawnEnemy({-12, 0, 0});
  unit->isShow = false;
  for (int frame = 0; frame < 30; ++frame) {
    unit->Move({1, 0, 0});
    tw.StepFrames(1);
  }
  const Vec3 first = unit->Joints[0]->transform()->position();
  // Compared exactly, not within a tolerance: the joints share one position rather than merely
  // lying close together.
  for (engine::SceneObject* joint : unit->Joints) EXPECT_EQ(joint->transform()->position(), first);
}

TEST_F(ChainAndBall, KnifeRingSpinsWhileRestingOrAttackingButNotWhileSteered) {
  UnitController* unit = SpawnEnemy({-10, 10, 0});
  engine::Transform* ringCase = unit->BagTransform->Case->transform();
  auto spinOverOneFrame = [&](auto&& before) {
    // The order is given before the probe is taken, so the measured angle covers only the frame
    // that acts on it. A negative angle is clockwise.
    before();
    // Against the ball, which turns with the chain while steered.
    const Vec3 probe = ringCase->localRotation() * Vec3(1, 0, 0);
    tw.StepFrames(1);
    return math::SignedAngleZ(probe, ringCase->localRotation() * Vec3(1, 0, 0));
  };
  EXPECT_NEAR(spinOverOneFrame([] {}), -9, 1e-3) << "resting";
  EXPECT_NEAR(spinOverOneFrame([&] { unit->Move({1, 0, 0}); }), 0, 1e-3) << "steered";
  // Comes last because an attack clears canMove while it runs, which would spoil a steered
  // measurement after it.
  EXPECT_NEAR(spinOverOneFrame([&] { unit->Attack_0(); }), -9, 1e-3) << "attacking";
}

// The three lists run in parallel, one entry per ring from the inside out, and the ring sizes add
// up to the knife count.
struct RingCase {
  int knives;
  int rankLevel;
  std::vector<int> ringSizes;
  std::vector<float> spacing;  // degrees between neighbours of each ring
  std::vector<bool> collides;
};

// GoogleTest finds this overload by argument type and uses it to describe the parameter in its
// output.
void PrintTo(const RingCase& c, std::ostream* os) {
  *os << c.knives << " knives at rank " << c.rankLevel;
}

class KnifeRing : public FighterArena, public testing::WithParamInterface<RingCase> {};

TEST_P(KnifeRing, LaysKnivesOutRingByRing) {
  const RingCase& c = GetParam();
  UnitController* unit = SpawnEnemy({0, 0, 0});
  unit->unitDataPack.RankLevel = c.rankLevel;
  GiveKnives(unit, c.knives);
  ASSERT_EQ(unit->KnifeCount(), c.knives);
  // Integer division makes the bonus rise in steps of five ranks: rank 12 gives 12 / 5 + 2 = 4 per
  // knife, so 25 knives add 100, against 50 at rank 0.
  EXPECT_EQ(unit->RealAtk, unit->Atk + c.knives * (c.rankLevel / 5 + 2));

  // Runs on across the rings, because Collections holds the inner ring first and each further ring
  // after it.
  size_t index = 0;
  for (size_t ring = 0; ring < c.ringSizes.size(); ++ring) {
    SCOPED_TRACE(testing::Message() << "ring " << ring + 1);
    const float radius = 0.8f * float(ring + 1) + unit->CollectionDistance;
    for (int k = 0; k < c.ringSizes[ring]; ++k, ++index) {
      CollectionController* knife = unit->Collections[index];
      EXPECT_NEAR(math::Magnitude(knife->TargetWay), radius, 1e-4) << k;
      EXPECT_EQ(knife->collider()->enabled(), c.collides[ring]) << k;
      EXPECT_EQ(knife->Keeper, unit);
      // The first knife of a ring is skipped, as its predecessor sits in the ring inside it.
      if (k > 0) {
        const float step =
            math::SignedAngleZ(unit->Collections[index - 1]->TargetWay, knife->TargetWay);
        // The sign is dropped: either winding is accepted, and two knives 180 degrees apart have
        // no definite one.
        EXPECT_NEAR(std::fabs(step), c.spacing[ring], 1e-2) << k;
      }
    }
  }
  // Catches knives left over beyond the listed rings.
  EXPECT_EQ(index, unit->Collections.size());
}

// Ring n holds up to 10n knives, spread evenly over however many it has: 15 in the second ring
// stand 360 / 15 = 24 degrees apart. Inner rings stop colliding in the larger cases, yet with 12
// knives both rings collide. The two cases of 25 show that rank leaves the layout alone.
INSTANTIATE_TEST_SUITE_P(
    Counts, KnifeRing,
    testing::Values(RingCase{10, 0, {10}, {36}, {true}},
                    RingCase{12, 0, {10, 2}, {36, 180}, {true, true}},
                    RingCase{25, 0, {10, 15}, {36, 24}, {false, true}},
                    RingCase{25, 12, {10, 15}, {36, 24}, {false, true}},
                    RingCase{
                        100, 0, {10, 20, 30, 40}, {36, 18, 12, 9}, {false, false, false, true}}),
    [](const testing::TestParamInfo<RingCase>& info) {
      // The rank is part of the name because 25 knives appear twice and test names must be unique.
      return "N" + std::to_string(info.param.knives) + "_rank" +
             std::to_string(info.param.rankLevel);
    });

}  // namespace
