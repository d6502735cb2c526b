#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/physics/Collider2D.h"
#include "game/units/ArenaWalls.h"
#include "tests/game/units/FighterArena.h"

using engine::Vec3;

namespace {

// The arena as its four walls leave it: the faces they turn to the centre.
struct InnerFaces {
  float left = -1e9f, right = 1e9f, bottom = -1e9f, top = 1e9f;
  bool Hold(Vec3 p) const { return p.x > left && p.x < right && p.y > bottom && p.y < top; }
};

class FlailInsideWalls : public FighterArena {
 protected:
  InnerFaces faces;

  void SetUp() override {
    FighterArena::SetUp();
    tw.StepFrames(2);  // the walls' shapes are built at the first physics step
    MeasureFaces();
    ASSERT_LT(faces.right - faces.left, 100.0f) << "the arena has no side walls";
    ASSERT_LT(faces.top - faces.bottom, 100.0f) << "the arena has no top and bottom walls";
  }

  std::vector<engine::SceneObject*> WallsNamed(const std::string& name) {
    std::vector<engine::SceneObject*> found;
    for (engine::SceneObject* child : tw.FindObject("FighterArena")->children())
      if (child->name() == name) found.push_back(child);
    return found;
  }

  void MeasureFaces() {
    faces = {};
    for (const char* name : {"Wall_Horizontal", "Wall_Vertical"})
      for (engine::SceneObject* wall : WallsNamed(name))
        if (wall->activeInHierarchy()) Face(*wall->GetComponent<engine::Collider2D>());
  }

  void Face(const engine::Collider2D& wall) {
    const engine::Bounds b = wall.bounds();
    const Vec3 c = b.center;
    if (std::abs(c.x) > std::abs(c.y))
      (c.x > 0 ? faces.right : faces.left) = c.x > 0 ? b.min().x : b.max().x;
    else
      (c.y > 0 ? faces.top : faces.bottom) = c.y > 0 ? b.min().y : b.max().y;
  }

  // The first frame's message naming what lay outside, or "" when all was in.
  std::string Outside(const UnitController* unit) const {
    if (!faces.Hold(unit->BagTransform->transform()->position())) return "the ball";
    for (const CollectionController* knife : unit->Collections)
      if (knife->IsOnCase() && !faces.Hold(knife->transform()->position())) return "a knife";
    return "";
  }
};

// The arena's room is worked out again only when the walls change: it must
// follow them as the arena shrinks, a wall moves or one is taken away.
TEST_F(FlailInsideWalls, ArenaRoomFollowsTheWallsAsTheyChange) {
  engine::SceneObject* vertical = WallsNamed("Wall_Vertical").front();
  engine::SceneObject* horizontal = WallsNamed("Wall_Horizontal").front();
  struct Change {
    const char* name;
    std::function<void()> act;
  };
  const Change changes[] = {
      {"nothing", [] {}},
      {"the walls grown as the arena shrinks",
       [&] {
         for (engine::SceneObject* wall : {vertical, horizontal}) {
           const Vec3 s = wall->transform()->localScale();
           wall->transform()->SetLocalScale({s.x, s.y + 5, s.z});
         }
       }},
      {"a wall moved in",
       [&] {
         const Vec3 p = vertical->transform()->position();
         vertical->transform()->SetPosition(p * 0.8f);
       }},
      {"a wall taken away", [&] { horizontal->SetActive(false); }},
  };
  for (const Change& c : changes) {
    c.act();
    tw.StepFrames(1);
    MeasureFaces();
    const ArenaWalls& arena = ArenaWalls::Of(tw.world());
    const Vec3 far = arena.Keep({500, 500, 0}, 0), near = arena.Keep({-500, -500, 0}, 0);
    // A shape's box carries Box2D's skin (0.01) that the rays do not see.
    EXPECT_NEAR(far.x, std::min(faces.right, 500.0f), 0.05f) << c.name;
    EXPECT_NEAR(far.y, std::min(faces.top, 500.0f), 0.05f) << c.name;
    EXPECT_NEAR(near.x, std::max(faces.left, -500.0f), 0.05f) << c.name;
    EXPECT_NEAR(near.y, std::max(faces.bottom, -500.0f), 0.05f) << c.name;
  }
}

struct Heading {
  const char* name;
  Vec3 way;
};

const Heading kHeadings[] = {
    {"right wall", {1, 0, 0}},
    {"left wall", {-1, 0, 0}},
    {"top wall", {0, 1, 0}},
    {"bottom wall", {0, -1, 0}},
    {"top right corner", {1, 1, 0}},
    {"top left corner", {-1, 1, 0}},
    {"bottom right corner", {1, -1, 0}},
    {"bottom left corner", {-1, -1, 0}},
};

// A fighter with three rings of knives runs at a wall or a corner and, once
// there, attacks (the chain shoots out ahead), swings the chain with sharp
// turns, and flings its resting ball at the wall at clash speed. Every frame
// the ball and each knife on the ring must lie inside the walls.
TEST_F(FlailInsideWalls, BallAndRingStayInsideWhateverTheFighterDoesAtAWall) {
  for (const Heading& h : kHeadings) {
    UnitController* unit = SpawnEnemy(h.way * 8.0f);
    GiveKnives(unit, 45);
    tw.StepFrames(30);  // the knives ease onto their rings
    const Vec3 side{-h.way.y, h.way.x, 0};
    std::string outside;
    auto watch = [&](int frames, const std::function<void(int)>& act) {
      for (int f = 0; f < frames && outside.empty(); ++f) {
        act(f);
        tw.StepFrames(1);
        outside = Outside(unit);
      }
    };
    watch(150, [&](int) { unit->Move(h.way); });  // run into the wall
    watch(150, [&](int f) {                       // attack it again and again
      unit->Move(h.way);
      if (f % 25 == 0) unit->Attack_0();
    });
    watch(120, [&](int f) {  // sharp turns and reversals along it
      unit->Move(f % 20 < 10 ? h.way + side * (f % 40 < 20 ? 1.0f : -1.0f) : -h.way);
    });
    watch(120, [&](int f) {  // the resting ball flung at the wall
      if (f % 40 == 0) {
        unit->SetBagVelocity(h.way, 60);
        unit->AddTimer("BagMoveVelocity", true);
      }
    });
    EXPECT_EQ(outside, "") << h.name << ": lay outside the walls at "
                           << unit->BagTransform->transform()->position().x << ", "
                           << unit->BagTransform->transform()->position().y;
    unit->BeKilled(player);
  }
}

}  // namespace
