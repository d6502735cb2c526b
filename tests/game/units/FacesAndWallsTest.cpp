/*
 * Checks the face a fighter shows, how walls turn its ball back, and what death and revival do to
 * its looks. The tests run on the FighterArena fixture: they spawn a fighter, then call its
 * methods directly or let the arena's frame loop run, and read public fields back. Time passes
 * when a test steps tw, so a timer such as a face's revert is checked by stepping to either side
 * of the moment it is due.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/units/FighterArena.h"

using engine::Vec3;
namespace math = engine::math;

namespace {

using FacesAndWalls = FighterArena;

// The fighter's object must carry a SpriteRenderer, as the pointer is used directly. Callers
// compare the returned address with the entries of FacePices.
const engine::Sprite* Shown(const UnitController* unit) {
  return unit->GetComponent<engine::SpriteRenderer>()->sprite;
}

TEST_F(FacesAndWalls, TemporaryFaceRevertsToTheDefault) {
  UnitController* unit = SpawnEnemy({5, 5, 0});
  const auto& faces = unit->unitDataPack.FacePices;
  ASSERT_GE(faces.size(), 4u);
  // This revert would be due at 0.5 s. The second call, at 0.3 s, moves it to 0.8 s, so the happy
  // face must still show at 0.65 s and the default be back at 0.9 s.
  unit->ChangeFace(UnitController::FaceState::Stun, 0.5f);
  EXPECT_EQ(Shown(unit), faces[1]);
  tw.StepSeconds(0.3f);
  unit->ChangeFace(UnitController::FaceState::Happy, 0.5f);  // replaces the pending revert
  tw.StepSeconds(0.35f);
  EXPECT_EQ(Shown(unit), faces[3]);
  tw.StepSeconds(0.25f);
  EXPECT_EQ(Shown(unit), faces[0]);
  // size() is one past the last index, the smallest value out of range.
  unit->ChangeFace(static_cast<int32_t>(faces.size()), 1);  // no such face
  EXPECT_EQ(Shown(unit), faces[0]);
}

TEST_F(FacesAndWalls, IdleExpressionsNeedMoreThanOneFace) {
  struct Case {
    size_t faces;
    bool idleTask;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    UnitController* unit = SpawnEnemy({5, 5, 0});
    unit->unitDataPack.FacePices.resize(c.faces);
    // SpawnEnemy has already initialised the fighter with the template's full list, so with one
    // face this second run must also leave no idle task from the first.
    unit->UnitInitalize(1, 1, true);
    EXPECT_EQ(unit->_IEs().contains("ChangeFaceWorking"), c.idleTask) << c.faces;
    if (!c.idleTask) continue;
    // With two faces the only idle expression is face 1; waits are 2 to 11 s.
    bool sawExpression = false;
    // 720 frames are 12 s, one more than the longest wait. Each frame is checked because the
    // expression may be gone again by the end.
    for (int frame = 0; frame < 60 * 12 && !sawExpression; ++frame) {
      tw.StepFrames(1);
      sawExpression = Shown(unit) == unit->unitDataPack.FacePices[1];
    }
    EXPECT_TRUE(sawExpression);
  }
}

TEST_F(FacesAndWalls, RoundWallSendsTheBallTowardsTheCentre) {
  UnitController* unit = SpawnEnemy({6, 8, 0});
  engine::SceneObject* roundWall = tw.CreateObject("Wall_Circle");
  roundWall->SetTag("Wall");
  auto* collider = roundWall->AddComponent<engine::BoxCollider2D>();
  // The touch is entered by hand, so WallCollideJudge can be tried without a physics step.
  unit->TouchingWalls.push_back(collider);
  unit->WallCollideJudge();
  EXPECT_TRUE(unit->KeepTouchWall);
  // The fighter stands 10 from the origin, so the way to the centre is (-0.6, -0.8); at a speed of
  // 20 that gives (-12, -16).
  EXPECT_NEAR(unit->BagMoveVelocity.x, -12, 1e-4);
  EXPECT_NEAR(unit->BagMoveVelocity.y, -16, 1e-4);
  EXPECT_EQ(unit->BagMoveInitalVelocity, unit->BagMoveVelocity);
  unit->TouchWallExit(collider);
  unit->WallCollideJudge();
  EXPECT_FALSE(unit->KeepTouchWall);
}

TEST_F(FacesAndWalls, BallBouncesOffAWallAwayFromIt) {
  UnitController* unit = SpawnEnemy({5, 12, 0});
  unit->SetBagVelocity({0, 1, 0}, 40);
  unit->AddTimer("BagMoveVelocity", true);
  ASSERT_TRUE(tw.Until([&] { return unit->BagMoveVelocity.y < 0; }, 60)) << "never turned back";
  // The bounce replaces the starting velocity too: 40 upwards at launch, 20 downwards after the
  // wall.
  EXPECT_NEAR(unit->BagMoveInitalVelocity.y, -20, 1e-4);
  tw.StepFrames(20);
  EXPECT_LT(unit->BagTransform->transform()->position().y, 20.0f);
  EXPECT_LT(unit->position().y, 20.0f);
}

TEST_F(FacesAndWalls, DeathLeavesABurstInTheFightersColoursForTwoSeconds) {
  UnitController* victim = SpawnEnemy({-6, 6, 0});
  tw.StepFrames(1);  // the player's first frame arms it
  victim->BeKilled(player);
  const auto* pool = hub->GetPool("Dead");
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->size(), 1u);
  engine::SceneObject* burst = pool->front();
  EXPECT_TRUE(burst->activeInHierarchy());
  EXPECT_LT(math::Distance(burst->transform()->position(), victim->position()), 1e-4);
  EXPECT_EQ(burst->GetComponent<engine::ParticleSystem>()->colorOverLifetime,
            victim->unitDataPack.DeathParticalColor);
  // activeSelf is read because the ball and the shadow must be switched off themselves, not just
  // hidden through a parent.
  EXPECT_FALSE(victim->BagTransform->gameObject()->activeSelf());
  EXPECT_FALSE(victim->ShadowPictrue->gameObject()->activeSelf());
  tw.StepSeconds(2.1f);
  EXPECT_FALSE(burst->activeInHierarchy());
}

TEST_F(FacesAndWalls, RevivalRestoresTheChainAndTheLooks) {
  UnitController* unit = SpawnEnemy({-6, 6, 0});
  tw.StepFrames(1);
  unit->BeKilled(player);
  ASSERT_FALSE(unit->gameObject()->activeInHierarchy());
  // The call that sets up a new fighter also revives a dead one.
  unit->UnitInitalize(1, 1, true);
  EXPECT_TRUE(unit->gameObject()->activeInHierarchy());
  EXPECT_TRUE(unit->BagTransform->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(unit->GetComponent<engine::SpriteRenderer>()->color.a, 1);
  EXPECT_EQ(Shown(unit), unit->unitDataPack.FacePices[0]);
  for (engine::SceneObject* joint : unit->Joints)
    EXPECT_LT(math::Distance(joint->transform()->position(), unit->position()), 1e-4);
}

}  // namespace
