#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Math.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/progression/MapPack.h"
#include "game/units/UnitController.h"
#include "tests/support/TestWorld.h"

namespace {

engine::Vec3 UpAt(float degrees) {
  const float radians = degrees * engine::math::kDeg2Rad;
  return {-std::sin(radians), std::cos(radians), 0};
}

void ExpectNear(engine::Vec3 actual, engine::Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct MapCircle : ::testing::Test {
  TestWorld t{&RegisterGameComponents};
  MapPack map;

  MapCircle() {
    map.centerTransform = t.CreateObject("SpawnPivot");
    map.UnitPointDistance = 10;
  }
};

TEST_F(MapCircle, TurnsThePivotToThePlaceAndReturnsItsUpTimesTheRadius) {
  struct Case {
    int32_t count, index;
    float startAngle, pivotAngle;
  };
  const Case cases[] = {
      {4, 1, 30, 120},  // a quarter turn per place
      {7, 1, 0, 51},    // 360 / 7 truncated
      {0, 2, 30, 750},  // no places count as one: two full turns
      {1, 0, 45, 45},   // the player's own place is the start angle
      {10, 9, -90, 234},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("place " + std::to_string(c.index) + " of " + std::to_string(c.count));
    map.centerTransformInitEuler = c.startAngle;
    const engine::Vec3 point = map.UnitChangePoint(c.count, c.index);
    ExpectNear(map.centerTransform->transform()->up(), UpAt(c.pivotAngle));
    ExpectNear(point, UpAt(c.pivotAngle) * 10.0f);
  }
}

TEST_F(MapCircle, AMapWithoutItsPivotStillSpreadsTheCircle) {
  map.centerTransform = nullptr;
  map.centerTransformInitEuler = 30;
  ExpectNear(map.UnitChangePoint(4, 1), UpAt(120) * 10.0f);
}

TEST_F(MapCircle, MovesAFighterToItsPlaceAndReadiesIt) {
  auto* fighter = t.CreateObject("Fighter")->AddComponent<UnitController>();
  fighter->Hp = 0;
  fighter->isMove = true;
  map.centerTransformInitEuler = 90;
  map.UnitChangePoint(fighter, 2, 1);
  ExpectNear(fighter->transform()->position(), UpAt(270) * 10.0f);
  EXPECT_EQ(fighter->Hp, 1);
  EXPECT_FALSE(fighter->isMove) << "re-initialised with a reset";
  ExpectNear(fighter->transform()->localScale(), engine::Vec3(1.5f));
  map.UnitChangePoint(nullptr, 2, 1);  // no fighter: nothing to move
}

}  // namespace

namespace {

// Every map of the game scene puts a full round's fighters well inside its walls.
TEST(MapCircleOnTheGameScene, EveryMapStartsItsFightersInsideTheArena) {
  TestWorld t{&RegisterGameComponents};
  ASSERT_TRUE(t.LoadScene("Main"));
  auto* manager = t.FindComponent<GameManager_0>("GameManager");
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->CandidateMaps.size(), 7u);
  constexpr float kFighterReach = 3;  // body, chain and ball around the place
  for (MapPack& map : manager->CandidateMaps) {
    SCOPED_TRACE("map " + map.Name);
    EXPECT_NE(map.centerTransform, nullptr);
    // The endless arena starts the player in its middle; its team stands on
    // a circle of its own around it.
    if (map.Name != "4") {
      EXPECT_GT(map.UnitPointDistance, kFighterReach)
          << "fighters do not start on top of each other";
    }
    for (int32_t count = 1; count <= 10; ++count) {
      for (int32_t index = 0; index < count; ++index) {
        const engine::Vec3 place = map.UnitChangePoint(count, index);
        EXPECT_LT(std::abs(place.x), map.Width / 2 - kFighterReach) << index << " of " << count;
        EXPECT_LT(std::abs(place.y), map.Height / 2 - kFighterReach) << index << " of " << count;
      }
    }
  }
}

}  // namespace
