/*
 * Steps a small test world frame by frame and compares the camera's place and view size with
 * values worked out by hand. The fixture builds a camera with its controller and a fighter to
 * follow. Each test sets fields on them, steps a counted number of frames and reads the result
 * back. The attack zoom and the wobble are tasks made by the game manager but started on the
 * camera controller, so they advance with the same stepped frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/GameComponents.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"
#include "game/units/UnitController.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vec3;
namespace math = engine::math;

constexpr float kFrame = 0.02f;
// Targets are placed at z 0, so a follow that copied the target's depth too would show at once.
constexpr float kDepth = -10;

// The rig on a camera at depth -10, following a fighter it can zoom by.
struct CameraRig : ::testing::Test {
  // Owns the scene. The pointers below only refer to objects in it.
  TestWorld tw{RegisterGameComponents};
  engine::Camera* lens = nullptr;
  CameraController* rig = nullptr;
  UnitController* target = nullptr;

  void SetUp() override {
    tw.world().targetFrameRate = 50;  // frames of kFrame
    tw.world().frameTime = kFrame;
    engine::SceneObject* cameraObject = tw.CreateObject("GameCamera");
    cameraObject->transform()->SetPosition({0, 0, kDepth});
    lens = cameraObject->AddComponent<engine::Camera>();
    // The zoom tests count from this size: it is what the view settles at with no knives and no
    // increment.
    lens->orthographicSize = 20;
    rig = cameraObject->AddComponent<CameraController>();
    rig->camera = lens;
    target = tw.CreateObject("Target")->AddComponent<UnitController>();
    rig->FollowTarget = target->gameObject();
  }

  Vec3 CameraAt() const { return rig->transform()->position(); }
  void PlaceTarget(Vec3 at) { target->transform()->SetPosition(at); }
  // Adds to the knives already carried. A test that needs an exact count clears the list first.
  void GiveKnives(int count) {
    for (int i = 0; i < count; ++i)
      target->Collections.push_back(tw.CreateObject("Knife")->AddComponent<CollectionController>());
  }
};

TEST_F(CameraRig, FollowsByJumpingOrGliding) {
  struct Case {
    bool isMove;
    Vec3 targetAt;
    Vec3 expectedAfterOneFrame;
  };
  // Gliding covers at most 70 units per second: 1.4 per 0.02 s frame.
  const Case cases[] = {
      {false, {30, 40, 0}, {30, 40, kDepth}},
      {true, {30, 40, 0}, {0.84f, 1.12f, kDepth}},
      {true, {1, 0, 0}, {1, 0, kDepth}},
  };
  // The target in the second case is 50 away, so one frame covers 1.4 / 50 of each axis: 30 gives
  // 0.84 and 40 gives 1.12. In the third it is 1 away, less than one frame's reach, so the camera
  // must land on it without overshooting.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isMove ? "gliding" : "jumping");
    rig->transform()->SetPosition({0, 0, kDepth});
    rig->isMove = c.isMove;
    PlaceTarget(c.targetAt);
    tw.StepFrames(1);
    EXPECT_NEAR(CameraAt().x, c.expectedAfterOneFrame.x, 1e-4f);
    EXPECT_NEAR(CameraAt().y, c.expectedAfterOneFrame.y, 1e-4f);
    EXPECT_EQ(CameraAt().z, kDepth) << "the camera keeps its own depth";
  }
  rig->transform()->SetPosition({0, 0, kDepth});
  rig->isMove = true;
  PlaceTarget({30, 40, 0});
  // The way is 50 units long, so 1 is left here and the next, shorter step has to end exactly on
  // the target.
  tw.StepFrames(35);  // 35 frames of 1.4 units = 49 units
  EXPECT_NEAR(math::Distance(CameraAt(), {30, 40, kDepth}), 1, 1e-3f);
  tw.StepFrames(1);
  EXPECT_NEAR(math::Distance(CameraAt(), {30, 40, kDepth}), 0, 1e-4f);
}

TEST_F(CameraRig, ZoomsOutWithTheKnivesCarried) {
  struct Case {
    int knives;
    float increment;
    float settled;
  };
  // The settled size is 20 + 0.13 per knife + the increment: 100 knives and 3 give 20 + 13 + 3 =
  // 36.
  const Case cases[] = {{0, 0, 20}, {10, 0, 21.3f}, {100, 0, 33}, {100, 3, 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.knives);
    target->Collections.clear();
    GiveKnives(c.knives);
    rig->IncrementSize = c.increment;
    // Starts below every settled size, so each case has a gap to close. With no knives the first
    // frame goes from 10 to 12.
    lens->orthographicSize = 10;
    tw.StepFrames(1);
    EXPECT_NEAR(lens->orthographicSize, 10 + 0.2f * (c.settled - 10), 1e-3f)
        << "a fifth of the gap per frame";
    tw.StepFrames(120);
    EXPECT_NEAR(lens->orthographicSize, c.settled, 1e-3f);
  }
}

TEST_F(CameraRig, WithoutFollowingItEasesBackToTheBaseSizeAndStays) {
  GiveKnives(50);
  rig->isFollowTarget = false;
  lens->orthographicSize = 30;
  // Moved away from the camera, so that a camera still at the origin proves it did not follow. The
  // 50 knives likewise must not widen the view.
  PlaceTarget({5, 5, 0});
  tw.StepFrames(1);
  EXPECT_NEAR(lens->orthographicSize, 26, 1e-4f) << "40 % of the gap to 20";
  tw.StepFrames(60);
  EXPECT_NEAR(lens->orthographicSize, 20, 1e-3f);
  EXPECT_EQ(CameraAt(), (Vec3{0, 0, kDepth}));
}

TEST_F(CameraRig, HitShakeHoldsTheCameraNearTheTargetThenResumesFollowing) {
  rig->ShakeDistance = 0.5f;
  tw.StepFrames(1);
  rig->ShakeCamera();
  ASSERT_TRUE(rig->isShaking);
  PlaceTarget({8, 0, 0});
  int shakingFrames = 0;
  // The limit makes a shake that never ends fail the checks below instead of hanging the test.
  while (rig->isShaking && shakingFrames < 100) {
    tw.StepFrames(1);
    ++shakingFrames;
    // The frame that ends the shake is counted, but its position is left to the exact check after
    // the loop.
    if (!rig->isShaking) break;
    if (shakingFrames < 3) continue;  // the shake moves on every other frame at most
    EXPECT_LE(std::abs(CameraAt().x - 8), 0.5f + 1e-4f)
        << "shakes around the target, frame " << shakingFrames;
    EXPECT_LE(std::abs(CameraAt().y), 0.5f + 1e-4f);
    EXPECT_EQ(CameraAt().z, kDepth);
  }
  EXPECT_FALSE(rig->isShaking);
  // 0.2 s counted down in 0.02 s steps (ten, or eleven after rounding), one
  // or two frames each.
  EXPECT_GE(shakingFrames, 10);
  EXPECT_LE(shakingFrames, 22);
  EXPECT_EQ(CameraAt(), (Vec3{8, 0, kDepth})) << "back over the target";
}

TEST_F(CameraRig, SecondShakeRestartsTheTime) {
  rig->ShakeCamera();
  // Eight frames are 0.16 s, so the first shake is still running when the second begins.
  tw.StepFrames(8);
  ASSERT_TRUE(rig->isShaking);
  rig->ShakeCamera();
  tw.StepFrames(9);
  EXPECT_TRUE(rig->isShaking) << "0.34 s since the first shake, 0.18 s since the second";
  tw.Until([&] { return !rig->isShaking; }, 30);
  // Restarting in mid-shake must not take the shaken position for the resting one.
  EXPECT_EQ(CameraAt(), (Vec3{0, 0, kDepth}));
}

// The zoom eases towards 3 x chain length, but never widens the view by
// more than a fifth, or fighters and their tags shrink out of reading.
TEST_F(CameraRig, AttackZoomGrowsWithTheChainUpToAFifthOfTheViewWhileTheAttackLasts) {
  engine::SceneObject* hub = tw.CreateObject("GameManager");
  hub->SetActive(false);
  auto* manager = hub->AddComponent<GameManager_0>();
  auto* player = tw.CreateObject("Player")->AddComponent<PlayerController>();
  manager->playerController = player;
  manager->cameraController = rig;
  tw.StepFrames(1);  // the fighter's first frame is behind it
  struct Case {
    float chain;
    int knives;
    float settled;
  };
  // InitialSize 20: a fifth is 4, or 4.52 with 20 knives (20 + 2.6).
  const Case cases[] = {{1, 0, 3}, {2, 0, 4}, {2, 20, 4.52f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chain);
    GiveKnives(c.knives);
    player->RealLenght = c.chain;
    // The zoom lasts as long as this timer. Removing it below ends the task and clears the
    // increment within one frame.
    player->AddTimer("canAttack", true);
    rig->IncrementSize = 0;
    engine::TaskHandle zoom = rig->StartTask(manager->PlayerAttackIncrementCameraSize());
    // No frame has been stepped yet: starting the task already runs its first step.
    EXPECT_NEAR(rig->IncrementSize, 0.2f * c.settled, 1e-5f) << "a fifth of the way at once";
    tw.StepFrames(60);
    EXPECT_NEAR(rig->IncrementSize, c.settled, 1e-3f);
    EXPECT_TRUE(zoom.IsRunning());

    player->RemoveTimer("canAttack");
    tw.StepFrames(1);
    EXPECT_EQ(rig->IncrementSize, 0);
    EXPECT_FALSE(zoom.IsRunning());
  }
}

TEST_F(CameraRig, WobbleMovesAroundTheRestingPlaceAndReturns) {
  engine::SceneObject* hub = tw.CreateObject("GameManager");
  hub->SetActive(false);
  auto* manager = hub->AddComponent<GameManager_0>();
  engine::SceneObject* button = tw.CreateObject("Button");
  const Vec3 rest{3, 4, 0};
  button->transform()->SetLocalPosition(rest);

  rig->StartTask(manager->ShakeTransform(0, button, 5, 1000));
  EXPECT_EQ(button->transform()->localPosition(), rest) << "no time: back at once";

  // 0.3 s are 15 frames. The loop watches 14 of them, and the three frames after it pass the end.
  engine::TaskHandle wobble = rig->StartTask(manager->ShakeTransform(0.3f, button, 5, 100));
  float farthest = 0;
  for (int frame = 0; frame < 14; ++frame) {
    tw.StepFrames(1);
    const Vec3 at = button->transform()->localPosition();
    EXPECT_LE(std::abs(at.x - rest.x), 5 + 1e-4f);
    EXPECT_LE(std::abs(at.y - rest.y), 5 + 1e-4f);
    EXPECT_EQ(at.z, rest.z);
    // The limits above would also hold for a button that never moved, so the largest distance is
    // kept to prove that it did.
    farthest = std::max(farthest, math::Distance(at, rest));
  }
  EXPECT_GT(farthest, 0.5f) << "it moved";
  tw.StepFrames(3);
  EXPECT_FALSE(wobble.IsRunning());
  EXPECT_EQ(button->transform()->localPosition(), rest);
}

}  // namespace
