// Ray casts, point tests and contact tests as the fighters' probes use them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsTestWorld.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"

namespace physics_test {
namespace {

// Keeps order and duplicates, so comparing the names checks the sorting and that no collider is
// listed twice.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
  std::vector<std::string> names;
  for (const auto& h : hits) names.push_back(h.collider->gameObject()->name());
  return names;
}

class RayTest : public PhysicsTest {
 protected:
  // Along +x from the origin: a body the ray starts in, then a trigger, a
  // flying knife and a wall. Made farthest first: Box2D reports in no order.
  RayTest() {
    // The names must be set before NameToLayer looks one up, since it gives -1 for a name the
    // scene does not have.
    world.scene().settings.layers.names = {"Default", "FlyThing"};
    Box(Object("Wall", {9, 0}), {1, 4});
    SceneObject* knife = Object("Knife", {6, 0});
    knife->SetLayer(LayerMask::NameToLayer("FlyThing"));
    Box(knife, {1, 1}, true);
    Circle(Object("Zone", {3, 0}), 0.5f, true);
    SceneObject* fighter = Object("Fighter", {0, 0});
    Body(fighter, RigidbodyType2D::Dynamic);
    Circle(fighter, 0.5f);
  }
};

TEST_F(RayTest, RayFromInsideAColliderReportsItFirstThenEveryHitByDistance) {
  // No frame has run yet, so the query itself has to bring the new colliders into Box2D before it
  // casts.
  std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 20);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"Fighter", "Zone", "Knife", "Wall"}));
  // A ray that starts inside a collider hits it at distance zero, and the hit point is the start
  // itself.
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].point, Vec2(0, 0));
  // Centre minus half the width: Zone 3 - 0.5, Knife 6 - 0.5, Wall 9 - 0.5. The fraction is that
  // distance over the ray's length of 20.
  const float expected[] = {0, 2.5f, 5.5f, 8.5f};
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_NEAR(hits[i].distance, expected[i], 1e-3f) << Names(hits)[i];
    EXPECT_NEAR(hits[i].fraction, expected[i] / 20, 1e-4f);
  }
  EXPECT_NEAR(hits[1].point.x, 2.5f, 1e-3f);
  EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(hits[3].normal.x, -1.0f, 1e-3f);
}

TEST_F(PhysicsTest, ManyHitsComeBackNearestFirst) {
  // Scattered creation order and a mix of sizes shuffle Box2D's own order.
  for (int i = 0; i < 24; ++i) {
    // 7 and 24 share no factor, so the slots come as 0, 7, 14, 21, 4 and so on, each exactly once.
    int slot = (i * 7) % 24;
    // Centres stand 1 apart while the half widths stay between 0.15 and 0.43, so the near sides
    // keep the order of the slots. The heights shift by at most 0.1, less than the smallest half
    // height, so the ray along y = 0 meets all 24.
    SceneObject* o = Object("C" + std::to_string(slot), {2.0f + float(slot), 0.05f * float(i % 3)});
    if (i % 2)
      Circle(o, 0.2f + 0.01f * float(i), i % 4 == 1);
    else
      Box(o, {0.3f, 0.5f + 0.1f * float(i % 5)});
  }
  world.StepFrames(1);
  std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 40);
  ASSERT_EQ(hits.size(), 24u);
  for (size_t i = 0; i < hits.size(); ++i)
    EXPECT_EQ(hits[i].collider->gameObject()->name(), "C" + std::to_string(i));
}

TEST_F(RayTest, LayerMaskLeavesOutOtherLayers) {
  // Zone is a trigger on the default layer and stays in the list: the mask looks at layers, not at
  // triggers. A mask of 0 matches no layer at all.
  int32_t defaultOnly = LayerMask::GetMask({"Default"});
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 20, defaultOnly)),
            (std::vector<std::string>{"Fighter", "Zone", "Wall"}));
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 20, LayerMask::GetMask({"FlyThing"}))),
            std::vector<std::string>{"Knife"});
  EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {1, 0}, 20, 0).empty());
}

TEST_F(RayTest, DistanceAndDirectionLimitTheRay) {
  // Zone begins at 2.5 and Knife at 5.5, so a length of 4 reaches the first and stops short of the
  // second.
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 4)),
            (std::vector<std::string>{"Fighter", "Zone"}));
  // The length is along the direction, whatever the direction's own length.
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {10, 0}, 4)),
            (std::vector<std::string>{"Fighter", "Zone"}));
  // The ray leads away from everything, yet Fighter holds its start and is still reported.
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {-1, 0}, 20)), std::vector<std::string>{"Fighter"});
  // Coming from the right, the wall's far face at 9.5 is 2.5 away. Knife's right side at 6.5 would
  // take 5.5, more than the 4 allowed.
  EXPECT_EQ(Names(Physics2D::RaycastAll({12, 0}, {-1, 0}, 4)), std::vector<std::string>{"Wall"});
  EXPECT_TRUE(Physics2D::RaycastAll({0, 5}, {1, 0}, 20).empty());
}

TEST_F(RayTest, DegenerateRaysFindOnlyWhatHoldsTheirStart) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Row {
    const char* name;
    Vec2 direction;
    float distance;
  };
  // Each row leaves the ray without a usable length, so it shrinks to its start point, which lies
  // in Fighter. NaN needs its own row because every ordered comparison with it is false, so a
  // plain check for "zero or less" would let it through.
  for (Row row : {Row{"zero length", {1, 0}, 0}, Row{"negative length", {1, 0}, -3},
                  Row{"zero direction", {0, 0}, 20}, Row{"no length at all", {1, 0}, nan}}) {
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, row.direction, row.distance)),
              std::vector<std::string>{"Fighter"})
        << row.name;
  }
  // Infinity, unlike NaN, is a valid length and finds all four.
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, inf).size(), 4u);
}

// Asking about one collider must agree with the full list for every
// collider, ray and mask, bodies switched off included.
TEST_F(RayTest, RayHitsAgreesWithRaycastAllForEachCollider) {
  // Stands across the ray that goes up from (2, 0), so it would be hit if a body that is not
  // simulated still took part.
  SceneObject* parked = Object("Parked", {2, 2});
  Body(parked, RigidbodyType2D::Kinematic)->simulated = false;
  Box(parked, {1, 1});
  world.StepFrames(1);
  struct Ray {
    Vec2 origin, direction;
    float distance;
  };
  // Some rays are picked for their edges. The one from -3 with direction (3, 0) and length 5.6
  // ends at 2.6, just past Zone's side at 2.5; scaling the length by the direction would take it
  // to 13.8. The one from (6, 0) has no length and starts inside Knife.
  const Ray rays[] = {
      {{0, 0}, {1, 0}, 20},  {{0, 0}, {1, 0}, 4},
      {{0, 0}, {1, 0}, 0},   {{6, 0}, {0, 1}, 0},
      {{6, 0}, {-1, 0}, 10}, {{-3, 0}, {3, 0}, 5.6f},
      {{2, 0}, {0, 1}, 5},   {{12, 0}, {-1, 0}, 1e9f},
      {{3, 0}, {0, 0}, 5},   {{0, 0}, {1, 0}, std::numeric_limits<float>::quiet_NaN()}};
  const int32_t masks[] = {LayerMask::kEverything, LayerMask::GetMask({"Default"}),
                           LayerMask::GetMask({"FlyThing"})};
  // The loop below counts on GetComponents adding to the list without clearing it first.
  std::vector<Collider2D*> colliders;
  for (const char* name : {"Fighter", "Zone", "Knife", "Wall", "Parked"})
    world.scene().Find(name)->GetComponents(colliders);
  // Counts the listed pairs, as two functions that found nothing would agree as well. The first
  // two rays alone bring 8 and 4 over the three masks.
  int hits = 0;
  for (const Ray& r : rays) {
    for (int32_t mask : masks) {
      std::vector<RaycastHit2D> all =
          Physics2D::RaycastAll(r.origin, r.direction, r.distance, mask);
      for (Collider2D* c : colliders) {
        bool listed = std::any_of(all.begin(), all.end(), [c](auto& h) { return h.collider == c; });
        hits += listed;
        EXPECT_EQ(Physics2D::RayHits(c, r.origin, r.direction, r.distance, mask), listed)
            << c->gameObject()->name() << " from " << r.origin.x << "," << r.origin.y;
      }
    }
  }
  EXPECT_GT(hits, 10) << "the rays must meet something";
  EXPECT_FALSE(Physics2D::RayHits(nullptr, {0, 0}, {1, 0}, 20));
}

TEST_F(RayTest, RaycastGivesTheNearestHitOnly) {
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 20).collider->gameObject()->name(), "Fighter");
  // The start at x = 1 lies outside Fighter, whose edge is at 0.5, so Zone's side at 2.5 comes
  // first, 1.5 away. With a length of 1 the ray ends at x = 2 in free space, and the empty hit
  // reads as false.
  RaycastHit2D zone = Physics2D::Raycast({1, 0}, {1, 0}, 20);
  ASSERT_TRUE(zone);
  EXPECT_EQ(zone.collider->gameObject()->name(), "Zone");
  EXPECT_NEAR(zone.distance, 1.5f, 1e-3f);
  EXPECT_FALSE(Physics2D::Raycast({1, 0}, {1, 0}, 1));
}

// The overload with a list returns the number of hits. The second, shorter result must replace the
// four hits of the first call, not follow them.
TEST_F(RayTest, TheReusedListIsRefilledOnEachCall) {
  std::vector<RaycastHit2D> hits;
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 20, LayerMask::kEverything, hits), 4);
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {0, 1}, 20, LayerMask::kEverything, hits), 1);
  EXPECT_EQ(Names(hits), std::vector<std::string>{"Fighter"});
}

TEST_F(RayTest, CollidersSeenByRaysFollowTheLastStep) {
  SceneObject* zone = world.scene().Find("Zone");
  // Two frames, because the first one of 1/60 s takes no physics step of 0.02 s yet.
  world.StepFrames(2);
  zone->transform()->SetPosition({0, 3, 0});
  EXPECT_EQ(Physics2D::Raycast({1, 0}, {1, 0}, 20).collider->gameObject(), zone)
      << "not stepped yet";
  // Carries moved transforms over to Box2D without a step. Before this call the ray still meets
  // Zone at its old place.
  physics->SyncTransforms();
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 20)),
            (std::vector<std::string>{"Fighter", "Knife", "Wall"}));
  // Unlike a move, switching an object off counts at once: Zone now stands at (0, 3), right in the
  // way of this upward ray, and is no longer hit.
  zone->SetActive(false);
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {0, 1}, 20)), std::vector<std::string>{"Fighter"});
}

// Between steps, queries link only what has no Box2D side yet; each way of
// getting there must still be seen by the next ray.
class NewcomerTest;
// One way for a collider to come into being between steps. arrive is a plain function pointer, so
// its lambdas cannot capture and get the test passed in.
struct Newcomer {
  const char* name;
  void (*arrive)(NewcomerTest& test, SceneObject* ball);
};

// The using lines make protected members of PhysicsTest public, because the lambdas in the
// parameter list below are not part of the class.
class NewcomerTest : public PhysicsTest, public ::testing::WithParamInterface<Newcomer> {
 public:
  using PhysicsTest::Circle;
  using PhysicsTest::world;
};

TEST_P(NewcomerTest, ColliderLinkedAfterTheLastStepIsHitByTheNextRay) {
  SceneObject* ball = Object("Ball", {4, 0});
  Body(ball, RigidbodyType2D::Kinematic);
  // Lets the world take in the body while it has no collider, so that whatever arrive does comes
  // after the last step.
  world.StepFrames(1);
  GetParam().arrive(*this, ball);
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 20)), std::vector<std::string>{"Ball"});
  // The point is 0.2 above the centre, well within the radius of 0.5. The point query must see the
  // newcomer just as the ray does.
  EXPECT_EQ(Physics2D::OverlapPoint({4, 0.2f}), ball->GetComponent<CircleCollider2D>());
}

// The name of each entry becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryWayIn, NewcomerTest,
    ::testing::Values(Newcomer{"ColliderAdded",
                               [](NewcomerTest& t, SceneObject* ball) { t.Circle(ball, 0.5f); }},
                      Newcomer{"ColliderEnabledAgain",
                               [](NewcomerTest& t, SceneObject* ball) {
                                 CircleCollider2D* circle = t.Circle(ball, 0.5f);
                                 // A frame after each switch lets the world take in the circle and
                                 // then its absence, so that enabling it again is a fresh arrival.
                                 t.world.StepFrames(1);
                                 circle->SetEnabled(false);
                                 t.world.StepFrames(1);
                                 circle->SetEnabled(true);
                               }},
                      Newcomer{"BodyRemovedFromUnderIt",
                               [](NewcomerTest& t, SceneObject* ball) {
                                 t.Circle(ball, 0.5f);
                                 t.world.StepFrames(1);
                                 // Only the body goes. The circle stays enabled and must still be
                                 // found at the same place without it.
                                 ball->GetComponent<Rigidbody2D>()->SetEnabled(false);
                               }}),
    [](const ::testing::TestParamInfo<Newcomer>& info) { return std::string(info.param.name); });

TEST_F(RayTest, OverlapPointFindsTheColliderHoldingThePoint) {
  // The points sit close inside the edges: Zone ends at x = 3.5, Knife at y = 0.5, Wall at y = 2.
  // The point at x = 4.5 falls in the gap between Zone and Knife.
  EXPECT_EQ(Physics2D::OverlapPoint({3.2f, 0})->gameObject()->name(), "Zone");
  EXPECT_EQ(Physics2D::OverlapPoint({6, 0.4f})->gameObject()->name(), "Knife");
  EXPECT_EQ(Physics2D::OverlapPoint({6, 0}, LayerMask::GetMask({"Default"})), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({4.5f, 0}), nullptr);
  EXPECT_TRUE(world.scene().Find("Wall")->GetComponent<BoxCollider2D>()->OverlapPoint({9, 1.9f}));
}

TEST_F(PhysicsTest, EdgeWallsStopBodiesFromBothSidesAndAreHitByRays) {
  // A round arena wall of 32 segments, radius 5, closed by repeating the first point.
  SceneObject* arena = Object("Wall_Circle", {0, 0});
  auto* ring = arena->AddComponent<EdgeCollider2D>();
  // Drops any points the new collider starts with, so that the ring holds only its own.
  ring->points.clear();
  for (int i = 0; i <= 32; ++i) {
    // The last round has i = 32 and wraps to angle 0, so the closing point equals the first one
    // exactly. Computing it from a full turn could miss by a rounding error.
    float a = 2 * math::kPi * float(i % 32) / 32;
    ring->points.push_back({5 * std::cos(a), 5 * std::sin(a)});
  }
  SceneObject* inside = Object("Inside", {0, 0});
  Body(inside, RigidbodyType2D::Dynamic);
  Circle(inside, 0.5f);
  Walker* inWalk = Walk(inside, {0.1f, 0.05f});
  SceneObject* outside = Object("Outside", {-8, 0});
  Body(outside, RigidbodyType2D::Dynamic);
  Circle(outside, 0.5f);
  Walker* outWalk = Walk(outside, {0.1f, 0});
  ContactLog* log = Log(arena);
  // One frame now lasts exactly one physics step, so 120 frames push the walkers against the wall
  // 120 times.
  world.frameTime = world.scene().settings.fixedStep;
  world.StepFrames(120);
  // Walkers move in Update, after the frame's physics, so stopping right after a push would
  // measure a ball pressed into the wall. One frame without a push leaves the position the solver
  // gave.
  inWalk->step = outWalk->step = {0, 0, 0};
  world.StepFrames(1);  // ends on a step's result

  // The segments' middles lie at 5 * cos(pi / 32) = 4.976 from the centre, a little inside the
  // corners at 5. A ball of radius 0.5 thus stays within 4.5 on the inside and beyond about 5.476
  // on the outside; the limits add a small margin for the solver.
  EXPECT_LT(glm::length(Vec2(inside->transform()->position())), 4.52f);
  EXPECT_GT(glm::length(Vec2(outside->transform()->position())), 5.45f);
  // The balls press against a ring of many segments, yet the ring is one collider and reports one
  // enter for each ball.
  EXPECT_EQ(log->Count("CollisionEnter Inside"), 1u);
  EXPECT_EQ(log->Count("CollisionEnter Outside"), 1u);
  // The ray starts at y = -2 and meets the top of the ring at y = 5, hence the 7. Inside may lie
  // in its way, so the ring is looked for at the end of the list.
  std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0, -2}, {0, 1}, 20);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.back().collider, ring) << "the ring is hit once, at its nearest segment";
  EXPECT_EQ(std::count_if(hits.begin(), hits.end(), [ring](auto& h) { return h.collider == ring; }),
            1);
  EXPECT_NEAR(hits.back().distance, 7.0f, 0.1f);
}

TEST_F(PhysicsTest, IsTouchingAnswersFromTheLastStep) {
  SceneObject* ball = Object("Ball", {0, 0});
  Body(ball, RigidbodyType2D::Kinematic);
  auto* ballCircle = Circle(ball, 0.5f, true);
  // Its left side is at 0.6 - 0.25 = 0.35, inside the ball's radius of 0.5. Far begins at 2.75 and
  // stays clear.
  auto* near = Box(Object("Near", {0.6f, 0}), {0.5f, 0.5f});
  auto* far = Box(Object("Far", {3, 0}), {0.5f, 0.5f});
  EXPECT_FALSE(Physics2D::IsTouching(ballCircle, near)) << "no step yet";
  // The second frame brings the first physics step. Contacts are answered from that step,
  // whichever of the two colliders is named first.
  world.StepFrames(2);
  EXPECT_TRUE(Physics2D::IsTouching(ballCircle, near));
  EXPECT_TRUE(Physics2D::IsTouching(near, ballCircle));
  EXPECT_FALSE(Physics2D::IsTouching(ballCircle, far));
  EXPECT_FALSE(Physics2D::IsTouching(near, far)) << "two static colliders never touch";
  EXPECT_FALSE(Physics2D::IsTouching(ballCircle, nullptr));
}

TEST_F(PhysicsTest, GetContactsListsEveryColliderTouchingFromTheLastStep) {
  SceneObject* ball = Object("Ball", {0, 0});
  Body(ball, RigidbodyType2D::Kinematic);
  auto* ballCircle = Circle(ball, 0.5f, true);
  auto* left = Box(Object("Left", {-0.6f, 0}), {0.5f, 0.5f});
  auto* right = Box(Object("Right", {0.6f, 0}), {0.5f, 0.5f});
  auto* far = Box(Object("Far", {3, 0}), {0.5f, 0.5f});
  // Starts with an entry that does not belong, to show that the list is emptied even when no
  // contact is found.
  std::vector<Collider2D*> contacts{far};
  EXPECT_EQ(Physics2D::GetContacts(ballCircle, contacts), 0) << "no step yet";
  EXPECT_TRUE(contacts.empty());
  world.StepFrames(2);
  EXPECT_EQ(Physics2D::GetContacts(ballCircle, contacts), 2);
  // The comparison covers the order too: left before right.
  EXPECT_EQ(contacts, (std::vector<Collider2D*>{left, right}));
  EXPECT_EQ(Physics2D::GetContacts(right, contacts), 1);
  EXPECT_EQ(contacts, std::vector<Collider2D*>{ballCircle});
  EXPECT_EQ(Physics2D::GetContacts(far, contacts), 0);
  // No frame runs after this, so the contact has to vanish with the switch-off itself and not with
  // the next step.
  right->gameObject()->SetActive(false);
  EXPECT_EQ(Physics2D::GetContacts(ballCircle, contacts), 1)
      << "a disabled collider touches nothing";
  EXPECT_EQ(Physics2D::GetContacts(nullptr, contacts), 0);
}

TEST_F(PhysicsTest, DegenerateShapesAreSkippedUntilTheyRegainASize) {
  SceneObject* wall = Object("Wall", {0, 0});
  Box(wall, {1, 1});
  // A zero x scale leaves the box without width, a shape Box2D cannot take. It has to be passed
  // over without harm to the rest of the step.
  wall->transform()->SetLocalScale({0, 1, 1});  // hidden by a zero scale
  SceneObject* ball = Object("Ball", {0, 0});
  Body(ball, RigidbodyType2D::Kinematic);
  Circle(ball, 0.3f, true);
  ContactLog* log = Log(ball);
  world.StepFrames(2);
  EXPECT_TRUE(log->lines.empty());
  // The one hit is the ball; the flat wall at the same place is not found.
  EXPECT_TRUE(Physics2D::RaycastAll({-3, 0}, {1, 0}, 20).size() == 1u);
  wall->transform()->SetLocalScale({1, 1, 1});
  world.StepFrames(2);
  // Regaining its size makes the wall a newcomer that already overlaps the ball, so exactly one
  // enter is reported.
  EXPECT_EQ(log->lines, std::vector<std::string>{"TriggerEnter Wall"});
}

// Asking whether the walls changed must see every change to the wall layer
// and may skip what moves on the others.
TEST_F(PhysicsTest, LayerRevisionGrowsWhenWhatTheLayerHoldsChanges) {
  world.scene().settings.layers.names = {"Default", "FlyThing", "Wall"};
  const int wallLayer = LayerMask::NameToLayer("Wall");
  SceneObject* wall = Object("Wall", {9, 0});
  wall->SetLayer(wallLayer);
  Box(wall, {1, 4});
  SceneObject* fighter = Object("Fighter", {0, 0});
  Body(fighter, RigidbodyType2D::Dynamic);
  Circle(fighter, 0.5f);
  Walk(fighter, {0.1f, 0});
  const int32_t walls = LayerMask::GetMask({"Wall"});
  // Lets the first step take in both objects, so that their arrival is not counted in the first
  // case.
  world.StepFrames(2);
  // One change and whether the wall layer's revision must differ after it. The first case has an
  // empty change because the fighter's Walker moves it every frame anyway.
  struct Case {
    const char* name;
    std::function<void()> change;
    bool grows;
  };
  const Case cases[] = {
      {"a fighter walking on another layer", [] {}, false},
      {"the wall moved",
       [&] {
         wall->transform()->SetPosition({8, 0, 0});
       },
       true},
      {"the wall grown",
       [&] {
         wall->transform()->SetLocalScale({2, 1, 1});
       },
       true},
      {"the wall switched off", [&] { wall->SetActive(false); }, true},
      {"the wall switched on", [&] { wall->SetActive(true); }, true},
      {"a knife given the wall layer",
       [&] {
         SceneObject* knife = Object("Knife", {3, 0});
         Box(knife, {1, 1}, true);
         // The knife is first taken in on the default layer, so that SetLayer acts on a collider
         // the world already knows.
         world.StepFrames(1);
         knife->SetLayer(wallLayer);
       },
       true},
      {"a new wall",
       [&] {
         SceneObject* more = Object("Wall", {-9, 0});
         more->SetLayer(wallLayer);
         Box(more, {1, 4});
       },
       true},
  };
  // The cases share one scene and build on each other: the wall can only be switched on because
  // the case before switched it off. Keep their order.
  for (const Case& c : cases) {
    const uint64_t before = physics->LayerRevision(walls);
    c.change();
    world.StepFrames(1);
    EXPECT_EQ(physics->LayerRevision(walls) != before, c.grows) << c.name;
  }
}

TEST_F(PhysicsTest, QueriesWithoutAPhysicsWorldFindNothing) {
  // Owns no PhysicsWorld, unlike the fixture's world. Queries then give an empty list or null
  // instead of failing.
  World bare;
  Box(bare.scene().CreateObject("Wall"), {1, 1});
  EXPECT_TRUE(Physics2D::RaycastAll({-3, 0}, {1, 0}, 20).empty());
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsTest, LayerNamesComeFromTheScene) {
  // A name's place in this list is its layer number, so FlyThing is 1.
  world.scene().settings.layers.names = {"Default", "FlyThing"};
  EXPECT_EQ(LayerMask::NameToLayer("FlyThing"), 1);
  EXPECT_EQ(LayerMask::NameToLayer("Water"), -1);
  EXPECT_EQ(LayerMask::LayerToName(1), "FlyThing");
  EXPECT_EQ(LayerMask::LayerToName(7), "");
  // Default gives bit 0 and FlyThing bit 1, together 3. Water is unknown and adds nothing; its -1
  // must not be used as a shift.
  EXPECT_EQ(LayerMask::GetMask({"Default", "FlyThing", "Water"}), 0b11);
}

}  // namespace
}  // namespace physics_test
