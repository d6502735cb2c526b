// One physics step of a crowded arena: knives riding around balls (moving
// sensors), fighters with velocities and four walls. Raw Box2D is the floor
// the engine's PhysicsWorld is compared against.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Steps the same arena twice, once in bare Box2D and once through scene objects and PhysicsWorld,
// so the difference between the two figures is the engine's share. Both sides take positions and
// velocities from SensorAt, FighterStart and FighterVelocity and their walls from kWalls, and a
// change made to one side alone would spoil the comparison. Before a step the sensors are moved to
// their place for step t, then the simulation advances by kStep. A third benchmark casts rays
// through the scene-object arena.
constexpr int kSensors = 200;
constexpr int kFighters = 20;
constexpr float kStep = 0.02f;
constexpr float kArena = 20;  // half width of the square arena

// Where sensor i is at step t: on one of ten rings that turn.
Vec2 SensorAt(int i, int t) {
  // Sensor 13 rides on ring 2 + 3 * 1.5 = 6.5, and the widest ring is 15.5, well inside the walls.
  // A step turns it by 0.05 radians.
  float ring = 2.0f + float(i % 10) * 1.5f;
  float angle = float(i) * 0.37f + float(t) * 0.05f;
  return {ring * std::cos(angle), ring * std::sin(angle)};
}

Vec2 FighterStart(int i) {
  // Five columns 7.5 apart and rows 8 apart: fighter 7 starts at (0, -4).
  return {-15.0f + float(i % 5) * 7.5f, -12.0f + float(i / 5) * 8.0f};
}

Vec2 FighterVelocity(int i) {
  return {std::cos(float(i)) * 4, std::sin(float(i)) * 4};
}

struct Wall {
  Vec2 center, size;
};
const Wall kWalls[] = {{{0, kArena}, {2 * kArena, 1}},
                       {{0, -kArena}, {2 * kArena, 1}},
                       {{kArena, 0}, {1, 2 * kArena}},
                       {{-kArena, 0}, {1, 2 * kArena}}};

void BM_Box2DStepFloor(benchmark::State& state) {
  b2World world(b2Vec2(0, 0));
  // Bodies that came to rest could otherwise fall asleep, and later steps would do less work than
  // earlier ones.
  world.SetAllowSleeping(false);
  for (const Wall& w : kWalls) {
    b2BodyDef def;
    def.position.Set(w.center.x, w.center.y);
    b2PolygonShape box;
    // SetAsBox takes half extents, while Wall holds full sizes. For the same reason the sensor's
    // 0.25 by 0.1 below equals the 0.5 by 0.2 that Arena gives its knives.
    box.SetAsBox(w.size.x / 2, w.size.y / 2);
    world.CreateBody(&def)->CreateFixture(&box, 0);
  }
  std::vector<b2Body*> sensors;
  for (int i = 0; i < kSensors; ++i) {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    Vec2 p = SensorAt(i, 0);
    def.position.Set(p.x, p.y);
    b2PolygonShape box;
    box.SetAsBox(0.25f, 0.1f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    sensors.push_back(world.CreateBody(&def));
    sensors.back()->CreateFixture(&fixture);
  }
  for (int i = 0; i < kFighters; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    Vec2 p = FighterStart(i), v = FighterVelocity(i);
    def.position.Set(p.x, p.y);
    def.linearVelocity.Set(v.x, v.y);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    world.CreateBody(&def)->CreateFixture(&circle, 1);
  }
  int t = 0;
  for (auto _ : state) {
    ++t;
    for (int i = 0; i < kSensors; ++i) {
      Vec2 p = SensorAt(i, t);
      sensors[size_t(i)]->SetTransform({p.x, p.y}, 0);
    }
    world.Step(kStep, 8, 10);
  }
}
BENCHMARK(BM_Box2DStepFloor);

// The same arena as scene objects: knives are kinematic trigger bodies moved
// by their transforms, fighters dynamic bodies, walls bodiless boxes.
class Arena {
 public:
  Arena() {
    // The world takes over the unique_ptr, and physics stays a plain pointer to the same object.
    physics = world.OwnService(std::make_unique<PhysicsWorld>());
    Scene& scene = world.scene();
    for (const Wall& w : kWalls) {
      SceneObject* o = scene.CreateObject("Wall");
      o->transform()->SetPosition({w.center.x, w.center.y, 0});
      o->AddComponent<BoxCollider2D>()->size = w.size;
    }
    for (int i = 0; i < kSensors; ++i) {
      SceneObject* o = scene.CreateObject("Knife");
      Vec2 p = SensorAt(i, 0);
      o->transform()->SetPosition({p.x, p.y, 0});
      o->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
      auto* box = o->AddComponent<BoxCollider2D>();
      box->size = {0.5f, 0.2f};
      box->isTrigger = true;
      knives.push_back(o);
    }
    for (int i = 0; i < kFighters; ++i) {
      SceneObject* o = scene.CreateObject("Fighter");
      Vec2 p = FighterStart(i);
      o->transform()->SetPosition({p.x, p.y, 0});
      o->AddComponent<Rigidbody2D>()->SetVelocity(FighterVelocity(i));
      o->AddComponent<CircleCollider2D>();
    }
    // One step is taken here, so the cost of the first step stays out of the timed loops.
    Step();
  }

  void Step() {
    ++t;
    for (int i = 0; i < kSensors; ++i) {
      Vec2 p = SensorAt(i, t);
      knives[size_t(i)]->transform()->SetPosition({p.x, p.y, 0});
    }
    physics->FixedStep(world, kStep);
  }

  World world;
  PhysicsWorld* physics = nullptr;
  std::vector<SceneObject*> knives;
  int t = 0;
};

void BM_PhysicsWorldStep(benchmark::State& state) {
  Arena arena;
  for (auto _ : state) arena.Step();
}
BENCHMARK(BM_PhysicsWorldStep);

void BM_RaycastAllLength20(benchmark::State& state) {
  Arena arena;
  std::vector<RaycastHit2D> hits;
  int i = 0;
  for (auto _ : state) {
    // The direction turns by 0.1 radians per cast and comes full circle after about 63 casts, so
    // the figure averages over crowded and emptier directions.
    float angle = float(i++) * 0.1f;
    // The walls' inner faces lie at 19.5, so a ray of 20 reaches one near the axes, while a
    // diagonal ray ends at about (14.1, 14.1) without touching any.
    Physics2D::RaycastAll({0, 0}, {std::cos(angle), std::sin(angle)}, 20, LayerMask::kEverything,
                          hits);
    benchmark::DoNotOptimize(hits.data());
  }
  // The size of the list after the last cast, not an average.
  state.counters["hits"] = double(hits.size());
}
BENCHMARK(BM_RaycastAllLength20);

}  // namespace
