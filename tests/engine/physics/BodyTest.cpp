// Bodies and shapes follow the scene graph: rotations, scales, children,
// body settings, and the fields the scene loader sets.
#include <algorithm>
#include <map>

#include "PhysicsTestWorld.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace physics_test {
namespace {

// Looks at most 50 units far and returns -1 when nothing is hit, a value no real distance can
// have. It takes the first hit as the nearest, so it relies on the order in which RaycastAll
// returns its hits.
float FirstHitDistance(Vec2 origin, Vec2 direction) {
  std::vector<RaycastHit2D> hits = Physics2D::RaycastAll(origin, direction, 50);
  return hits.empty() ? -1 : hits.front().distance;
}

TEST_F(PhysicsTest, ChildShapesKeepTheirWorldPlaceUnderTurnedAndScaledBodies) {
  // A body turned by 90 degrees and scaled by 2 carries a child at local
  // (1, 0) scaled by (0.5, 0.25), whose box of 2 x 2 sits on offset (0, 1):
  // in the ball's frame the box spans x 0.5..1.5, y 0..0.5; scaled by 2,
  // turned and moved to (0, 2) it spans x -1..0, y 3..5.
  SceneObject* ball = Object("Ball", {0, 2});
  Body(ball, RigidbodyType2D::Kinematic);
  ball->transform()->SetEulerAngles({0, 0, 90});
  ball->transform()->SetLocalScale({2, 2, 1});
  SceneObject* knife = Object("Knife", {0, 0}, ball);
  // Object places things in world space, so the local position has to be set again here, after the
  // parent has been turned and scaled.
  knife->transform()->SetLocalPosition({1, 0, 0});
  knife->transform()->SetLocalScale({0.5f, 0.25f, 1});
  auto* box = Box(knife, {2, 2});
  box->offset = {0, 1};
  world.StepFrames(2);

  Bounds b = box->bounds();
  // The middle of x -1..0 and y 3..5 is (-0.5, 4), and the sides are 1 and 2 long. A box that kept
  // its unturned shape would have them swapped.
  EXPECT_NEAR(b.center.x, -0.5f, 0.02f);
  EXPECT_NEAR(b.center.y, 4.0f, 0.02f);
  EXPECT_NEAR(b.size.x, 1.0f, 0.05f);  // Box2D adds a skin of 0.01 per side
  EXPECT_NEAR(b.size.y, 2.0f, 0.05f);
  // From x -10 to the left side at x -1 is 9 units; the next ray goes up from y -5 to the lower
  // side at y 3, which is 8.
  EXPECT_NEAR(FirstHitDistance({-10, 4}, {1, 0}), 9.0f, 0.02f);
  EXPECT_NEAR(FirstHitDistance({-0.5f, -5}, {0, 1}), 8.0f, 0.02f);
}

TEST_F(PhysicsTest, ShapesFollowChildrenMovedWithinTheirBody) {
  // Knives slide along their ring inside the ball: a child moved relative to
  // its body moves its shape.
  SceneObject* ball = Object("Ball", {0, 0});
  Body(ball, RigidbodyType2D::Kinematic);
  // The knife gets no body of its own, so its shape belongs to the ball's body.
  SceneObject* knife = Object("Knife", {1, 0}, ball);
  auto* box = Box(knife, {0.2f, 0.2f}, true);
  world.StepFrames(2);
  EXPECT_NEAR(box->bounds().center.x, 1.0f, 1e-4f);
  // Only the child moves. The ball stays at the origin, so the local position (0, 3) is also the
  // expected world centre.
  knife->transform()->SetLocalPosition({0, 3, 0});
  world.StepFrames(2);
  EXPECT_NEAR(box->bounds().center.x, 0.0f, 1e-4f);
  EXPECT_NEAR(box->bounds().center.y, 3.0f, 1e-4f);
}

TEST_F(PhysicsTest, ConcaveOutlinesLeaveTheirNotchesEmpty) {
  // An L-shaped wall: the notch x 1..4, y 1..4 is open, whichever way the
  // outline runs.
  std::vector<Vec2> outline{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
    SceneObject* wall = Object(clockwise ? "WallCw" : "WallCcw", {0, 0});
    auto* polygon = wall->AddComponent<PolygonCollider2D>();
    polygon->points = outline;
    // The same corners in reverse order describe the same wall, so the checks below hold unchanged
    // for both runs.
    if (clockwise) std::reverse(polygon->points.begin(), polygon->points.end());
    world.StepFrames(2);

    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 2.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 3.5f}), polygon);
    EXPECT_EQ(Physics2D::OverlapPoint({3.5f, 0.5f}), polygon);
    // From y 3 down to the notch floor at y 1 is 2 units. A shape filled out to its convex hull
    // would be hit at y 2.5, after only 0.5.
    EXPECT_NEAR(FirstHitDistance({2.5f, 3}, {0, -1}), 2.0f, 0.02f);
    // From x 5 to the inner wall at x 1 is 4 units; the filled hull would be hit at x 2.5.
    EXPECT_NEAR(FirstHitDistance({5, 2.5f}, {-1, 0}), 4.0f, 0.02f);
    // Both walls stand in the same place, so the first is switched off before the second is built;
    // otherwise the queries could return the wrong collider.
    wall->SetActive(false);
  }
}

TEST_F(PhysicsTest, AngularVelocityTurnsTheTransform) {
  SceneObject* ball = Object("Ball", {0, 0});
  auto* body = Body(ball, RigidbodyType2D::Dynamic);
  Circle(ball, 0.5f);
  // Given in degrees per second, so one second of stepping should turn the ball by 90 degrees.
  body->SetAngularVelocity(90);
  world.StepSeconds(1.0f);
  EXPECT_NEAR(ball->transform()->eulerAngles().z, 90.0f, 2.0f);
  EXPECT_NEAR(body->angularVelocity(), 90.0f, 1e-3f);
  // Set while the body is already spinning. Another half second would have added 45 degrees, so an
  // angle still near 90 shows that the field takes effect on a live body.
  body->freezeRotation = true;
  world.StepSeconds(0.5f);
  EXPECT_NEAR(ball->transform()->eulerAngles().z, 90.0f, 2.0f);
}

TEST_F(PhysicsTest, BodiesThatAreNotSimulatedNeitherMoveNorMeet) {
  SceneObject* zone = Object("Zone", {0, 0});
  Box(zone, {2, 2}, true);
  SceneObject* ball = Object("Ball", {0, 0});
  auto* body = Body(ball, RigidbodyType2D::Dynamic);
  Circle(ball, 0.5f);
  ContactLog* log = Log(ball);
  world.StepFrames(2);
  // Fixes the starting point: the ball begins inside the zone, so there is exactly one entry to
  // leave again below.
  ASSERT_EQ(log->lines, std::vector<std::string>{"TriggerEnter Zone"});

  body->simulated = false;
  // The velocity is set while the body is switched off. It must not move the ball now, but it has
  // to be there when simulation returns.
  body->SetVelocity({3, 0});
  world.StepFrames(10);
  EXPECT_EQ(log->lines, (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
  // An exact comparison is right here, because a body that is not simulated should not have its
  // position written at all.
  EXPECT_EQ(X(ball), 0.0f);
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 20).size(), 1u) << "only the zone";
  body->simulated = true;
  world.StepFrames(3);
  EXPECT_GT(X(ball), 0.0f);
  // Switching the body back on counts as a new meeting, so the log holds a second entry for the
  // same zone.
  EXPECT_EQ(log->Count("TriggerEnter Zone"), 2u);
}

TEST_F(PhysicsTest, VelocityIsKeptWhileTheObjectIsInactive) {
  SceneObject* ball = Object("Ball", {0, 0});
  auto* body = Body(ball, RigidbodyType2D::Dynamic);
  body->SetVelocity({2, 0});
  world.StepFrames(2);
  ball->SetActive(false);
  // The velocity can be read while the object is inactive, without a step in between.
  EXPECT_EQ(body->velocity(), Vec2(2, 0));
  body->SetVelocity({0, 0});  // the game zeroes a joint's body before reuse
  ball->SetActive(true);
  // Taken after two frames of movement, so it need not be 0; the check compares against this place
  // and not the origin.
  float before = X(ball);
  world.StepFrames(5);
  EXPECT_EQ(X(ball), before);
}

// Sets fields by name, as the scene loader does.
class FieldSetter final : public FieldVisitor {
 public:
  // Values to hand out, looked up by field name with one map per type. A field whose name has no
  // entry keeps the value it had.
  std::map<std::string, float> floats;
  std::map<std::string, Vec2> vectors;
  std::map<std::string, bool> flags;
  std::map<std::string, int32_t> ints;
  // Not looked up by name: whichever list is visited receives these points.
  std::vector<Vec2> pointList;
  std::vector<std::string> seen;

  void Visit(const char* name, bool& v) override { Set(name, flags, v); }
  void Visit(const char* name, int32_t& v) override { Set(name, ints, v); }
  // Types without a map get an empty visit, so fields of those types stay as they are.
  void Visit(const char*, int64_t&) override {}
  void Visit(const char* name, float& v) override { Set(name, floats, v); }
  void Visit(const char*, double&) override {}
  void Visit(const char*, std::string&) override {}
  void Visit(const char* name, Vec2& v) override {
    // Elements of a list arrive without a name. Each takes the next point, so a list must not
    // visit more elements than BeginList announced.
    if (!name) {
      v = pointList[listIndex_++];
      return;
    }
    Set(name, vectors, v);
  }
  void Visit(const char*, Vec3&) override {}
  void Visit(const char*, Color&) override {}
  void Visit(const char*, Gradient&) override {}
  void Visit(const char*, Curve&) override {}
  void VisitObject(const char*, SceneObject*&) override {}
  void VisitComponent(const char*, Component*&, const char*, ComponentKindCheck) override {}
  void VisitTransform(const char*, Transform*&) override {}
  void VisitAsset(const char*, const Sprite*&) override {}
  void VisitAsset(const char*, const AudioClip*&) override {}
  void VisitAsset(const char*, const Material*&) override {}
  void VisitAsset(const char*, const Font*&) override {}
  void BeginRecord(const char*) override {}
  void EndRecord() override {}
  size_t BeginList(const char* name, size_t) override {
    seen.push_back(name);
    // Starting again at 0 lets one setter fill the lists of several components in turn.
    listIndex_ = 0;
    // The returned count tells the visited object how many elements to expect, whatever size its
    // list had before.
    return pointList.size();
  }
  void EndList() override {}

 private:
  template <class T>
  void Set(const char* name, std::map<std::string, T>& values, T& field) {
    seen.push_back(name);
    // Uses find because indexing the map would insert a zero value for an unknown name and
    // overwrite the field's default with it.
    auto it = values.find(name);
    if (it != values.end()) field = it->second;
  }
  size_t listIndex_ = 0;
};

TEST_F(PhysicsTest, SceneFilesCanCreateEveryPhysicsComponentAndSetItsFields) {
  ComponentRegistry registry;
  RegisterPhysicsComponents(registry);
  FieldSetter setter;
  // One setter serves all the components below; each picks out the names it visits, so values
  // meant for the others do no harm.
  setter.flags = {{"isTrigger", true}, {"simulated", false}, {"freezeRotation", true}};
  // The body type is visited as a 32-bit integer, hence the cast from the enum.
  setter.ints = {{"bodyType", int32_t(RigidbodyType2D::Kinematic)}};
  setter.floats = {{"radius", 1.5f}};
  setter.vectors = {{"size", {3, 4}}, {"offset", {0.5f, 0}}};
  setter.pointList = {{0, 0}, {1, 1}, {2, 0}};

  auto body = registry.Create("Rigidbody2D");
  ASSERT_NE(body, nullptr);
  // The component is filled on its own, without being attached to a scene object, so Reflect must
  // not need one.
  body->Reflect(setter);
  auto* rb = static_cast<Rigidbody2D*>(body.get());
  EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
  EXPECT_FALSE(rb->simulated);
  EXPECT_TRUE(rb->freezeRotation);

  auto box = registry.Create("BoxCollider2D");
  box->Reflect(setter);
  // The cast relies on the registry having created the type registered under this name.
  EXPECT_EQ(static_cast<BoxCollider2D*>(box.get())->size, Vec2(3, 4));
  EXPECT_TRUE(static_cast<BoxCollider2D*>(box.get())->isTrigger);
  EXPECT_EQ(static_cast<BoxCollider2D*>(box.get())->offset, Vec2(0.5f, 0));

  auto circle = registry.Create("CircleCollider2D");
  circle->Reflect(setter);
  EXPECT_EQ(static_cast<CircleCollider2D*>(circle.get())->radius, 1.5f);

  auto edge = registry.Create("EdgeCollider2D");
  edge->Reflect(setter);
  // Equal lists show that both the count and the order of the points survive the visit.
  EXPECT_EQ(static_cast<EdgeCollider2D*>(edge.get())->points, setter.pointList);

  // The base kind is only looked up here, not created. It must accept a circle, which derives from
  // it, and refuse a body, which does not.
  const ComponentRegistry::Kind* base = registry.Find("Collider2D");
  ASSERT_NE(base, nullptr);
  EXPECT_TRUE(base->isKind(circle.get()));
  EXPECT_FALSE(base->isKind(body.get()));
}

}  // namespace
}  // namespace physics_test
