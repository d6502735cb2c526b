// One physics step plus one frame's Life of 10 fighters, each carrying 25
// knives, with 100 knives loose: the fighters' own cost on top of the
// physics, against raw Box2D stepping the same bodies.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "bench/BenchOptions.h"
#include "engine/content/LoadReport.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/foundation/PublicController.h"
#include "game/units/CollectionController.h"
#include "game/units/UnitController.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kFighters = 10;
constexpr int kCarried = 25;
constexpr int kLoose = 100;
// Equal to fixedStep in kArena; the fighters' frame and the plain Box2D loop both step by it,
// which keeps their times comparable.
constexpr float kStep = 0.02f;

// Two rows of five, 7 apart: fighter 7 starts at (0, 8).
Vec3 FighterStart(int i) {
  return {-14.0f + float(i % 5) * 7.0f, i < 5 ? -8.0f : 8.0f, 0};
}
// A 10 by 10 grid, 4 apart, from -18 to 18 on both axes: knife 37 lies at (10, -6).
Vec3 LooseAt(int i) {
  return {-18.0f + float(i % 10) * 4.0f, -18.0f + float(i / 10) * 4.0f, 0};
}
// A unit vector that turns 0.02 radians per step, so a fighter walks a full circle in about 314
// steps; the i term gives each one a different heading.
Vec3 Steering(int i, int t) {
  return {std::cos(float(i) + float(t) * 0.02f), std::sin(float(i) + float(t) * 0.02f), 0};
}

constexpr const char* kArena = R"({
  "settings": {"fixedStep": 0.02, "layers": ["Default", "FlyThing", "Wall"],
               "ignoreCollisions": [["FlyThing", "Default"], ["FlyThing", "FlyThing"]]},
  "include": ["Fighters.json"]
})";

// Drives the fighters by hand instead of through runtime.Frame(), so only the calls made in
// Frame() are timed. Build() must succeed before Frame() is of use, since it fills the fighters
// list.
struct FighterCrowd {
  engine::Runtime runtime{BenchOptions()};
  std::vector<UnitController*> fighters;

  engine::SceneObject* Copy(const char* templateName) {
    engine::Scene& scene = runtime.world().scene();
    engine::SceneObject* copy = scene.Instantiate(scene.Find(templateName));
    copy->SetActive(true);
    return copy;
  }

  bool Build() {
    engine::World& world = runtime.world();
    RegisterGameComponents(world.registry());
    world.CreateScene("UnitsBench");
    engine::LoadReport report;
    if (!engine::SceneLoader::LoadText(world, world.scene(), kArena,
                                       RB_CONTENT_DIR "/scenes/UnitsBench.json", report))
      return false;
    world.scene().CreateObject("PublicController")->AddComponent<PublicController>();
    for (int i = 0; i < kFighters; ++i) {
      auto* unit = Copy("Enemy")->GetComponentInChildren<UnitController>(true);
      unit->transform()->SetPosition(FighterStart(i));
      unit->UnitInitalize(1, 1, true);
      for (int k = 0; k < kCarried; ++k) {
        auto* knife = Copy("Knife")->GetComponent<CollectionController>();
        // Put at its fighter first, so it does not have to cross the arena to reach its ring.
        knife->transform()->SetPosition(FighterStart(i));
        knife->GetCollection(unit, 0, false);
      }
      fighters.push_back(unit);
    }
    // Loose knives keep meeting balls and bodies but are never picked up, so
    // every frame carries the same load.
    for (int i = 0; i < kLoose; ++i) {
      engine::SceneObject* knife = Copy("Knife");
      knife->transform()->SetPosition(LooseAt(i));
      knife->GetComponent<CollectionController>()->CanGain = false;
    }
    for (int t = 0; t < 30; ++t) Frame(t);  // the knives settle on their rings
    return true;
  }

  // The order is fixed-step life, physics, then per-frame life and steering. Move comes after the
  // step, so what it sets reaches the physics in the next call. t only picks the steering
  // direction.
  void Frame(int t) {
    engine::World& world = runtime.world();
    world.time().deltaTime = kStep;
    for (UnitController* unit : fighters)
      if (unit->Hp > 0) unit->FixedLife();
    world.Service<engine::PhysicsWorld>()->FixedStep(world, kStep);
    for (size_t i = 0; i < fighters.size(); ++i) {
      UnitController* unit = fighters[i];
      // Tested again because Hp may have dropped since the first loop.
      if (unit->Hp <= 0) continue;
      unit->Life();
      unit->Move(Steering(int(i), t));
    }
  }
};

void BM_FightersStepAndLife(benchmark::State& state) {
  FighterCrowd crowd;
  if (!crowd.Build()) {
    state.SkipWithError("the fighters' scene did not load");
    return;
  }
  // Build() has played steps 0 to 29, so the steering carries on without a jump.
  int t = 30;
  for (auto _ : state) crowd.Frame(t++);
  int carried = 0;
  for (UnitController* unit : crowd.fighters) carried += unit->KnifeCount();
  state.counters["carried"] = carried;
}
BENCHMARK(BM_FightersStepAndLife);

// The same bodies in Box2D alone: fighters with a body and a trigger, a ball
// and a chain end each, the carried knives moved around their balls, the
// loose knives and four walls.
void BM_FightersBox2DFloor(benchmark::State& state) {
  b2World world(b2Vec2(0, 0));
  // Resting bodies would otherwise fall asleep and drop out of the step, making the floor look
  // cheaper.
  world.SetAllowSleeping(false);
  auto addBody = [&](b2BodyType type, Vec3 at) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(at.x, at.y);
    return world.CreateBody(&def);
  };
  // Box2D copies the shape in CreateFixture, so the local circle may go out of scope. A sensor
  // reports overlaps but pushes nothing.
  auto addCircle = [](b2Body* body, float radius, bool sensor) {
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.isSensor = sensor;
    fixture.density = 1;
    body->CreateFixture(&fixture);
  };
  auto addKnife = [&](Vec3 at) {
    b2Body* body = addBody(b2_dynamicBody, at);
    b2PolygonShape box;
    // Half extents: the knife is 0.3 wide and 0.9 long.
    box.SetAsBox(0.15f, 0.45f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    fixture.density = 1;
    body->CreateFixture(&fixture);
    return body;
  };
  // Each wall is a centre and its half extents: the first covers x from -21 to -20 and y from -21
  // to 21.
  const Vec2 walls[][2] = {{{-20.5f, 0}, {0.5f, 21}},
                           {{20.5f, 0}, {0.5f, 21}},
                           {{0, 20.5f}, {21, 0.5f}},
                           {{0, -20.5f}, {21, 0.5f}}};
  for (const auto& w : walls) {
    b2PolygonShape box;
    box.SetAsBox(w[1].x, w[1].y);
    addBody(b2_staticBody, {w[0].x, w[0].y, 0})->CreateFixture(&box, 0);
  }
  // Knives lie in one flat list, 25 per fighter in order: knife 4 of fighter 3 is at index 79. The
  // loose ones are not stored, as nothing moves them by hand.
  std::vector<b2Body*> bodies, balls, knives;
  for (int i = 0; i < kFighters; ++i) {
    b2Body* body = addBody(b2_dynamicBody, FighterStart(i));
    addCircle(body, 0.75f, false);
    addCircle(body, 1.05f, true);
    bodies.push_back(body);
    b2Body* ball = addBody(b2_dynamicBody, FighterStart(i));
    addCircle(ball, 0.5f, true);
    balls.push_back(ball);
    addBody(b2_dynamicBody, FighterStart(i));  // the chain's end
    for (int k = 0; k < kCarried; ++k) knives.push_back(addKnife(FighterStart(i)));
  }
  for (int i = 0; i < kLoose; ++i) addKnife(LooseAt(i));
  int t = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFighters; ++i) {
      // 0.24 per step of 0.02 s is a speed of 12 units a second.
      const Vec3 d = Steering(i, t) * 0.24f;
      b2Vec2 p = bodies[size_t(i)]->GetPosition() + b2Vec2(d.x, d.y);
      bodies[size_t(i)]->SetTransform(p, 0);
      // The ball is held 25 steps' worth of travel behind its body, 6 units.
      balls[size_t(i)]->SetTransform(p - b2Vec2(d.x * 25, d.y * 25), 0);
      for (int k = 0; k < kCarried; ++k) {
        // Knives sit 0.25 radians apart and the whole set turns 0.15 per step. The first 10 take
        // the inner ring, the other 15 the outer one.
        const float angle = float(k) * 0.25f + float(t) * 0.15f;
        const float radius = k < 10 ? 2.3f : 3.1f;
        // Reads the ball's new position, so the ball has to be moved before its knives.
        b2Vec2 at = balls[size_t(i)]->GetPosition() +
                    b2Vec2(radius * std::cos(angle), radius * std::sin(angle));
        knives[size_t(i * kCarried + k)]->SetTransform(at, angle);
      }
    }
    world.Step(kStep, 8, 10);
    ++t;
  }
}
BENCHMARK(BM_FightersBox2DFloor);

}  // namespace
