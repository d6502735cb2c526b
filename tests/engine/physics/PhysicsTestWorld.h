#pragma once
// A headless world with physics and a few helpers to build small arenas.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

namespace physics_test {

using namespace engine;

// Writes every contact callback it receives as "<kind> <other object>",
// kind being TriggerEnter, TriggerExit, CollisionEnter or CollisionExit.
class ContactLog final : public Component {
  RB_COMPONENT(ContactLog)
 public:
  std::vector<std::string> lines;
  std::vector<Collision2D> collisions;
  // Shared by several logs: every line, prefixed by the receiver, in the
  // order of delivery.
  std::vector<std::string>* journal = nullptr;

  void OnTriggerEnter2D(Collider2D* other) override { Add("TriggerEnter", other); }
  void OnTriggerExit2D(Collider2D* other) override { Add("TriggerExit", other); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    collisions.push_back(c);
    Add("CollisionEnter", c.collider);
  }
  void OnCollisionExit2D(const Collision2D& c) override {
    collisions.push_back(c);
    Add("CollisionExit", c.collider);
  }
  size_t Count(const std::string& line) const {
    size_t n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }

 private:
  void Add(const char* kind, Collider2D* other) {
    lines.push_back(std::string(kind) + " " + (other ? other->gameObject()->name() : "?"));
    if (journal) journal->push_back(gameObject()->name() + ": " + lines.back());
  }
};

// Moves its object by a fixed step every frame, as the game moves fighters.
class Walker final : public Component {
  RB_COMPONENT(Walker)
 public:
  Vec3 step{0, 0, 0};
  void Update() override { transform()->SetPosition(transform()->position() + step); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { physics = world.OwnService(std::make_unique<PhysicsWorld>()); }

  SceneObject* Object(const std::string& name, Vec2 position, SceneObject* parent = nullptr) {
    SceneObject* o = world.scene().CreateObject(name, parent);
    o->transform()->SetPosition({position.x, position.y, 0});
    return o;
  }
  Rigidbody2D* Body(SceneObject* o, RigidbodyType2D type) {
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->bodyType = type;
    return rb;
  }
  BoxCollider2D* Box(SceneObject* o, Vec2 size, bool trigger = false) {
    auto* c = o->AddComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
  }
  CircleCollider2D* Circle(SceneObject* o, float radius, bool trigger = false) {
    auto* c = o->AddComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
  }
  ContactLog* Log(SceneObject* o) { return o->AddComponent<ContactLog>(); }
  Walker* Walk(SceneObject* o, Vec2 step) {
    auto* w = o->AddComponent<Walker>();
    w->step = {step.x, step.y, 0};
    return w;
  }
  static float X(SceneObject* o) { return o->transform()->position().x; }

  World world;
  PhysicsWorld* physics = nullptr;
};

}  // namespace physics_test
