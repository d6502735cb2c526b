// Fighters are moved by their transforms; walls must still stop them.
#include <algorithm>

#include "PhysicsTestWorld.h"

namespace physics_test {
namespace {

struct WalkCase {
  const char* name;
  // Distance added to the transform after each frame's physics step, in world units, not a speed
  // per second.
  float stepPerFrame;
};

void PrintTo(const WalkCase& c, std::ostream* os) {
  *os << c.name;
}

class WallTest : public PhysicsTest {
 protected:
  // One physics step per frame, so that every frame ends on a step's result.
  WallTest() { world.frameTime = world.scene().settings.fixedStep; }

  // A wall whose left face is at x = 1.5.
  SceneObject* AddWall() {
    // The wall has no Rigidbody2D and so is static. It is 10 high, reaching from y = -5 to 5.
    SceneObject* wall = Object("Wall", {2, 0});
    Box(wall, {1, 10});
    return wall;
  }
};

class WallStop : public WallTest, public ::testing::WithParamInterface<WalkCase> {};

// The fastest case adds 0.3 at a time, so from rest at x = 1 the circle's front gets to 1.8,
// inside the wall, before the next step pushes it back. Its centre at 1.3 is still in front of the
// face at 1.5.
TEST_P(WallStop, BodyPushedIntoAWallEveryFrameStaysAtTheWall) {
  AddWall();
  SceneObject* fighter = Object("Fighter", {0, 0});
  Body(fighter, RigidbodyType2D::Dynamic);
  Circle(fighter, 0.5f);
  ContactLog* log = Log(fighter);
  Walk(fighter, {GetParam().stepPerFrame, 0});

  float furthest = 0;
  for (int frame = 0; frame < 240; ++frame) {
    world.StepFrames(1);
    // Where the step left it, before this frame's walk.
    furthest = std::max(furthest, X(fighter) - GetParam().stepPerFrame);
  }
  // The circle's edge rests on the wall's face at 1.5, give or take Box2D's slop.
  EXPECT_NEAR(X(fighter) - GetParam().stepPerFrame, 1.0f, 0.03f);
  // Looks at the deepest point of the whole run, as a body could slip in for a frame and be back
  // in place at the end.
  EXPECT_LT(furthest, 1.05f);
  // Being pushed in and out each frame must count as one lasting contact, without a run of exits
  // and enters.
  EXPECT_EQ(log->Count("CollisionEnter Wall"), 1u);
  EXPECT_EQ(log->Count("CollisionExit Wall"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WallStop,
                         ::testing::Values(WalkCase{"slow", 0.02f}, WalkCase{"walk", 0.1f},
                                           WalkCase{"dash", 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallTest, WallContactReportsTheWallAndANormalPointingAwayFromIt) {
  AddWall();
  SceneObject* fighter = Object("Fighter", {0, 0});
  Body(fighter, RigidbodyType2D::Dynamic);
  auto* circle = Circle(fighter, 0.5f);
  ContactLog* log = Log(fighter);
  ContactLog* wallLog = Log(world.scene().Find("Wall"));
  Walk(fighter, {0.1f, 0});
  world.StepFrames(30);

  ASSERT_FALSE(log->collisions.empty());
  const Collision2D& hit = log->collisions.front();
  // The fields are seen from the receiver: gameObject and rigidbody belong to the other side,
  // while otherCollider is the receiver's own. The rigidbody is null because the wall has none.
  EXPECT_EQ(hit.gameObject, world.scene().Find("Wall"));
  EXPECT_EQ(hit.otherCollider, circle);
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts[0].normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(hit.contacts[0].point.x, 1.5f, 0.1f);
  ASSERT_EQ(wallLog->lines, std::vector<std::string>{"CollisionEnter Fighter"});
  EXPECT_EQ(wallLog->collisions[0].rigidbody, fighter->GetComponent<Rigidbody2D>());
  // The same contact told to the wall has its normal turned round, so on either side it points
  // from the other object towards the receiver.
  EXPECT_NEAR(wallLog->collisions[0].contacts[0].normal.x, 1.0f, 1e-3f);
}

TEST_F(WallTest, WalkingAwayFromTheWallEndsTheContact) {
  AddWall();
  SceneObject* fighter = Object("Fighter", {0, 0});
  Body(fighter, RigidbodyType2D::Dynamic);
  Circle(fighter, 0.5f);
  ContactLog* log = Log(fighter);
  Walker* walker = Walk(fighter, {0.1f, 0});
  world.StepFrames(30);
  // The fighter reaches the wall after about 10 of the first 30 frames and is held near x = 1.
  // Thirty steps of -0.1 then take it to about -2.
  walker->step = {-0.1f, 0, 0};
  world.StepFrames(30);
  EXPECT_EQ(log->lines, (std::vector<std::string>{"CollisionEnter Wall", "CollisionExit Wall"}));
  EXPECT_LT(X(fighter), -1.0f);
}

TEST_F(WallTest, VelocityMovesBodiesAndOnlyDynamicOnesAreStoppedByWalls) {
  AddWall();
  SceneObject* ball = Object("Ball", {0, 2});
  Rigidbody2D* ballBody = Body(ball, RigidbodyType2D::Dynamic);
  ballBody->SetVelocity({5, 0});
  Circle(ball, 0.5f);
  SceneObject* ghost = Object("Ghost", {0, -2});
  Body(ghost, RigidbodyType2D::Kinematic)->SetVelocity({5, 0});
  Circle(ghost, 0.5f);
  ContactLog* ghostLog = Log(ghost);

  world.StepFrames(10);  // 10 steps of 0.02 s at 5 units per second
  EXPECT_NEAR(X(ball), 1.0f, 0.05f);
  EXPECT_NEAR(X(ghost), 1.0f, 0.05f);
  world.StepFrames(30);
  EXPECT_NEAR(X(ball), 1.0f, 0.03f);
  // The body and the transform must agree after a step, or the next sync would take the difference
  // for a move.
  EXPECT_NEAR(ballBody->position().x, X(ball), 1e-5f);
  // Forty steps of 0.02 s at 5 units per second give 4. Its back edge at 3.5 is then past the
  // wall's far face at 2.5, hence the exit.
  EXPECT_NEAR(X(ghost), 4.0f, 0.05f);
  // The kinematic body passed through, yet the contact was reported.
  EXPECT_EQ(ghostLog->lines,
            (std::vector<std::string>{"CollisionEnter Wall", "CollisionExit Wall"}));
}

TEST_F(WallTest, StaticCollidersFollowTheirMovedAndScaledObjects) {
  // The arena shrink moves and stretches walls by their transforms.
  SceneObject* wall = Object("Wall", {0, 5});
  Box(wall, {1, 1});
  SceneObject* probe = Object("Probe", {3, 0});
  Body(probe, RigidbodyType2D::Kinematic);
  Circle(probe, 0.2f, true);
  ContactLog* log = Log(probe);
  world.StepFrames(3);
  ASSERT_TRUE(log->lines.empty());

  wall->transform()->SetPosition({0, 0, 0});
  world.StepFrames(3);
  EXPECT_TRUE(log->lines.empty()) << "still 3 units away";
  // The half width grows from 0.5 to 3.5 and passes the probe's left edge at 3 - 0.2 = 2.8. The
  // wall has no body, so the change has to be picked up from its transform and the shape rebuilt.
  wall->transform()->SetLocalScale({7, 1, 1});
  world.StepFrames(3);
  EXPECT_EQ(log->lines, std::vector<std::string>{"TriggerEnter Wall"});
  wall->transform()->SetLocalScale({1, 1, 1});
  world.StepFrames(3);
  EXPECT_EQ(log->Count("TriggerExit Wall"), 1u);
}

}  // namespace
}  // namespace physics_test
