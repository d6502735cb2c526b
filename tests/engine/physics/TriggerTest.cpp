// Trigger and collision callbacks: who gets them, how often, and when
// contacts end because something was switched off.
#include "PhysicsTestWorld.h"

namespace physics_test {

// A knife picked up turns its collider off from inside the enter callback.
class TurnOffOnEnter final : public Component {
  RB_COMPONENT(TurnOffOnEnter)
 public:
  void OnTriggerEnter2D(Collider2D*) override {
    // Changes the set of colliders while contacts are being delivered, so the delivery loop must
    // cope with it. The object needs a CircleCollider2D, because the result is used unchecked.
    GetComponent<CircleCollider2D>()->SetEnabled(false);
  }
};

namespace {

using Lines = std::vector<std::string>;

// A knife-like mover crossing a sensor zone at the origin.
struct CrossingCase {
  const char* name;
  RigidbodyType2D moverBody;
  bool moverIsTrigger;
};

// GoogleTest finds this by its name and argument types and prints the case name in messages
// instead of the struct's raw bytes.
void PrintTo(const CrossingCase& c, std::ostream* os) {
  *os << c.name;
}

class Crossing : public PhysicsTest, public ::testing::WithParamInterface<CrossingCase> {};

// The knife's front meets the zone when its centre is at -1.25, after about 28 frames, and its
// back leaves at 1.25, after about 53. Checks at 40 and 100 frames therefore fall well inside and
// well past. Comparing whole logs also catches repeated callbacks.
TEST_P(Crossing, EnteringAndLeavingASensorRaisesOneEnterAndOneExitOnBothSides) {
  SceneObject* zone = Object("Zone", {0, 0});
  Box(zone, {2, 2}, true);
  ContactLog* zoneLog = Log(zone);
  SceneObject* knife = Object("Knife", {-4, 0});
  Body(knife, GetParam().moverBody);
  // The zone is a trigger in all the cases, so a solid knife must still raise trigger callbacks,
  // not collisions, and must not be stopped.
  Box(knife, {0.5f, 0.2f}, GetParam().moverIsTrigger);
  ContactLog* knifeLog = Log(knife);
  Walk(knife, {0.1f, 0});

  world.StepFrames(40);  // inside by now
  EXPECT_EQ(zoneLog->lines, Lines{"TriggerEnter Knife"});
  EXPECT_EQ(knifeLog->lines, Lines{"TriggerEnter Zone"});
  world.StepFrames(60);  // well past
  EXPECT_EQ(zoneLog->lines, (Lines{"TriggerEnter Knife", "TriggerExit Knife"}));
  EXPECT_EQ(knifeLog->lines, (Lines{"TriggerEnter Zone", "TriggerExit Zone"}));
  EXPECT_GT(X(knife), 4.0f) << "a sensor never blocks";
}

INSTANTIATE_TEST_SUITE_P(
    Movers, Crossing,
    ::testing::Values(CrossingCase{"KinematicTrigger", RigidbodyType2D::Kinematic, true},
                      CrossingCase{"DynamicTrigger", RigidbodyType2D::Dynamic, true},
                      CrossingCase{"KinematicSolid", RigidbodyType2D::Kinematic, false},
                      CrossingCase{"DynamicSolid", RigidbodyType2D::Dynamic, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Knives, balls and fighters are all moved by their transforms; every pair
// of them has to meet, whatever body each one has.
struct PairCase {
  const char* name;
  int bodyA;  // a RigidbodyType2D, or -1 for no body at all
  int bodyB;
  bool solid;  // both colliders solid rather than triggers
};

void PrintTo(const PairCase& c, std::ostream* os) {
  *os << c.name;
}

class MovedPair : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {
 protected:
  // Builds one side of the pair. With no body the collider is static, yet it is still moved by its
  // transform, and the engine has to carry that movement over to Box2D.
  SceneObject* Mover(const char* name, Vec2 at, Vec2 step, int body) {
    SceneObject* o = Object(name, at);
    // The test for a negative value must come before the cast, since -1 is no RigidbodyType2D.
    if (body >= 0) Body(o, RigidbodyType2D(body));
    Circle(o, 0.5f, !GetParam().solid);
    Walk(o, step);
    return o;
  }
};

TEST_P(MovedPair, TwoTransformMovedObjectsMeet) {
  const PairCase& p = GetParam();
  SceneObject* a = Mover("A", {-3, 0}, {0.05f, 0}, p.bodyA);
  SceneObject* b = Mover("B", {3, 0}, {-0.05f, 0}, p.bodyB);
  ContactLog* logA = Log(a);
  ContactLog* logB = Log(b);
  // A is at -3 + 55 * 0.05 = -0.25 and B at 0.25, so the centres are 0.5 apart. Contact begins
  // below 1, the sum of the radii, at about frame 50, which leaves a few frames to spare and no
  // time for an exit.
  world.StepFrames(55);  // 2.75 apart each way: overlapping
  const char* kind = p.solid ? "CollisionEnter " : "TriggerEnter ";
  EXPECT_EQ(logA->lines, Lines{std::string(kind) + "B"});
  EXPECT_EQ(logB->lines, Lines{std::string(kind) + "A"});
}

// Held as int so that body types and the "no body" value fit in the same PairCase field.
constexpr int kDynamic = int(RigidbodyType2D::Dynamic);
constexpr int kKinematic = int(RigidbodyType2D::Kinematic);
constexpr int kNone = -1;

// At least one side has a body in each case, as two colliders without bodies never meet. Box2D by
// itself makes no contacts between two bodies that are not dynamic, so the kinematic pairs show
// that the engine arranges for them.
INSTANTIATE_TEST_SUITE_P(
    Bodies, MovedPair,
    ::testing::Values(PairCase{"KinematicKinematic", kKinematic, kKinematic, false},
                      PairCase{"KinematicDynamic", kKinematic, kDynamic, false},
                      PairCase{"DynamicDynamic", kDynamic, kDynamic, false},
                      PairCase{"KinematicWithoutBody", kKinematic, kNone, false},
                      PairCase{"DynamicWithoutBody", kDynamic, kNone, false},
                      PairCase{"KinematicKinematicSolid", kKinematic, kKinematic, true},
                      PairCase{"KinematicWithoutBodySolid", kKinematic, kNone, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The circles overlap by 0.5 from the start. A solver that treated them as dynamic would push them
// apart, so unchanged positions after ten frames show that the contact is reported and not
// resolved.
TEST_F(PhysicsTest, KinematicSolidsMeetButDoNotPushEachOther) {
  SceneObject* a = Object("A", {-0.25f, 0});
  Body(a, RigidbodyType2D::Kinematic);
  Circle(a, 0.5f);
  SceneObject* b = Object("B", {0.25f, 0});
  Body(b, RigidbodyType2D::Kinematic);
  Circle(b, 0.5f);
  ContactLog* log = Log(a);
  world.StepFrames(10);
  EXPECT_EQ(log->lines, Lines{"CollisionEnter B"});
  EXPECT_FLOAT_EQ(X(a), -0.25f);
  EXPECT_FLOAT_EQ(X(b), 0.25f);
}

TEST_F(PhysicsTest, TwoCollidersWithoutBodiesNeverMeet) {
  // Like the engines the game was written for: something must carry a body.
  SceneObject* a = Object("A", {0, 0});
  Circle(a, 0.5f, true);
  // The centres are 0.2 apart and the radii add up to 1, so the silence comes from the missing
  // bodies and not from a gap.
  SceneObject* b = Object("B", {0.2f, 0});
  Circle(b, 0.5f, true);
  ContactLog* log = Log(a);
  world.StepFrames(5);
  EXPECT_TRUE(log->lines.empty());
}

class ZoneTest : public PhysicsTest {
 protected:
  // A knife resting inside a zone, both already in contact.
  ZoneTest() {
    zone = Object("Zone", {0, 0});
    Box(zone, {2, 2}, true);
    zoneLog = Log(zone);
    knife = Object("Knife", {0, 0});
    Body(knife, RigidbodyType2D::Kinematic);
    knifeCollider = Box(knife, {0.5f, 0.2f}, true);
    knifeLog = Log(knife);
    // Lets the first contact be made and delivered, so each test starts with one enter in both
    // logs. Counts further down include that first enter.
    world.StepFrames(3);
  }
  SceneObject* zone;
  SceneObject* knife;
  BoxCollider2D* knifeCollider;
  ContactLog* zoneLog;
  ContactLog* knifeLog;
};

TEST_F(ZoneTest, DeactivatingAnObjectInsideATriggerRaisesItsExit) {
  ASSERT_EQ(zoneLog->lines, Lines{"TriggerEnter Knife"});
  ASSERT_TRUE(knifeCollider->IsTouching(zone->GetComponent<BoxCollider2D>()));
  // Two effects with different timing: IsTouching turns false at once, while the zone's exit
  // callback is checked after further steps.
  knife->SetActive(false);
  EXPECT_FALSE(knifeCollider->IsTouching(zone->GetComponent<BoxCollider2D>()));
  world.StepFrames(3);
  EXPECT_EQ(zoneLog->lines, (Lines{"TriggerEnter Knife", "TriggerExit Knife"}));
  // The inactive object itself hears nothing.
  EXPECT_EQ(knifeLog->lines, Lines{"TriggerEnter Zone"});

  knife->SetActive(true);  // back from the pool, still in the zone
  world.StepFrames(3);
  EXPECT_EQ(zoneLog->Count("TriggerEnter Knife"), 2u);
  // The knife heard no exit while it was inactive, so its log has two enters in a row. A component
  // that pairs enters with exits cannot rely on the exit when its own object is switched off.
  EXPECT_EQ(knifeLog->Count("TriggerEnter Zone"), 2u);
}

TEST_F(ZoneTest, DeactivatingAParentEndsTheContactsOfItsChildren) {
  SceneObject* holder = Object("Holder", {0, 0});
  knife->SetParent(holder);
  // Steps once more after the change of parent. The exact log below then also shows that
  // reparenting alone neither ends the contact nor starts it again.
  world.StepFrames(2);
  // The knife's own active flag is untouched; it goes inactive through its parent, and that has to
  // end its contacts just the same.
  holder->SetActive(false);
  world.StepFrames(2);
  EXPECT_EQ(zoneLog->lines, (Lines{"TriggerEnter Knife", "TriggerExit Knife"}));
}

TEST_F(ZoneTest, DisablingAColliderEndsItsContactsOnBothSides) {
  // Unlike SetActive(false), this leaves the object active, so the knife's log gets its exit too.
  knifeCollider->SetEnabled(false);
  world.StepFrames(3);
  EXPECT_EQ(zoneLog->lines, (Lines{"TriggerEnter Knife", "TriggerExit Knife"}));
  // The object is still active: its other components are told.
  EXPECT_EQ(knifeLog->lines, (Lines{"TriggerEnter Zone", "TriggerExit Zone"}));
  knifeCollider->SetEnabled(true);
  world.StepFrames(3);
  EXPECT_EQ(zoneLog->Count("TriggerEnter Knife"), 2u);
}

TEST_F(ZoneTest, ACallbackThatSwitchesAColliderOffEndsItsContactsInTheSameStep) {
  SceneObject* picker = Object("Picker", {3, 0});
  Body(picker, RigidbodyType2D::Kinematic);
  Circle(picker, 0.3f, true);
  picker->AddComponent<TurnOffOnEnter>();
  world.StepFrames(2);
  // Jumps from x = 3, clear of the zone's edge at 1, to well inside it. The picker also reaches
  // the knife there, but the zone's log is the one checked.
  picker->transform()->SetPosition({0.5f, 0, 0});
  // One frame must deliver both the enter and the exit. If the exit waited for a later step, the
  // last line expected below would be missing.
  world.StepFrames(1);
  EXPECT_EQ(zoneLog->lines,
            (Lines{"TriggerEnter Knife", "TriggerEnter Picker", "TriggerExit Picker"}));
}

TEST_F(ZoneTest, TriggerAndLayerChangesApplyAtTheNextStep) {
  world.scene().settings.layers.names = {"Default", "FlyThing"};
  // One mask for each layer, indexed by layer number, where bit n allows contact with layer n.
  // Default meets itself; FlyThing, with no bits set, meets nothing.
  world.scene().settings.layers.collides = {0b01, 0b00};  // FlyThing meets nothing
  knife->SetLayer(1);
  // The layer has changed but no step has run, so the old contact still stands. The steps that
  // follow apply the new mask and raise the exit.
  EXPECT_TRUE(knifeCollider->IsTouching(zone->GetComponent<BoxCollider2D>()));
  world.StepFrames(3);
  EXPECT_EQ(zoneLog->lines, (Lines{"TriggerEnter Knife", "TriggerExit Knife"}));
  knife->SetLayer(0);
  world.StepFrames(3);
  EXPECT_EQ(zoneLog->Count("TriggerEnter Knife"), 2u);

  // Turning a trigger solid ends the trigger contact and starts a collision.
  knifeCollider->isTrigger = false;
  zone->GetComponent<BoxCollider2D>()->isTrigger = false;
  world.StepFrames(3);
  // The second exit: the first came from the layer change above, and this one closes the trigger
  // contact before the collision is counted.
  EXPECT_EQ(zoneLog->Count("TriggerExit Knife"), 2u);
  EXPECT_EQ(zoneLog->Count("CollisionEnter Knife"), 1u);
}

TEST_F(PhysicsTest, LayersMaskedOffNeverMeet) {
  world.scene().settings.layers.names = {"Default", "FlyThing", "Fighter"};
  // Default meets Default and Fighter; FlyThing meets only Fighter.
  world.scene().settings.layers.collides = {0b101, 0b100, 0b111};
  SceneObject* zone = Object("Zone", {0, 0});
  Box(zone, {2, 2}, true);
  ContactLog* zoneLog = Log(zone);
  SceneObject* flying = Object("Flying", {-3, 0});
  flying->SetLayer(1);
  Body(flying, RigidbodyType2D::Kinematic);
  Circle(flying, 0.3f);
  ContactLog* flyingLog = Log(flying);
  Walk(flying, {0.1f, 0});
  SceneObject* fighter = Object("Fighter", {3, 0.1f});
  fighter->SetLayer(2);
  Body(fighter, RigidbodyType2D::Kinematic);
  Circle(fighter, 0.3f, true);
  Walk(fighter, {-0.1f, 0});

  // In 80 frames each mover covers 8 units and crosses the whole zone, and the two pass each other
  // on the way. The zone hears nothing of Flying, although Flying goes right through it.
  world.StepFrames(80);
  EXPECT_EQ(zoneLog->lines, (Lines{"TriggerEnter Fighter", "TriggerExit Fighter"}));
  EXPECT_EQ(flyingLog->lines, (Lines{"TriggerEnter Fighter", "TriggerExit Fighter"}));
}

TEST_F(PhysicsTest, CallbacksReachTheColliderObjectAndTheBodyObjectOnceEach) {
  SceneObject* zone = Object("Zone", {5, 0});
  Box(zone, {1, 1}, true);
  // A ball carrying a knife: the knife's collider is a fixture of the ball's body.
  SceneObject* ball = Object("Ball", {0, 0});
  auto* ballBody = Body(ball, RigidbodyType2D::Kinematic);
  Circle(ball, 0.5f, true);
  ContactLog* ballLog = Log(ball);
  SceneObject* knife = Object("Knife", {2, 0}, ball);
  auto* knifeBox = Box(knife, {0.4f, 0.4f}, true);
  ContactLog* knifeLog = Log(knife);
  world.StepFrames(2);
  // The knife has no body of its own, so it is attached to the one on its parent.
  EXPECT_EQ(knifeBox->attachedRigidbody(), ballBody);

  // The knife rides along to x = 5, the zone's centre, while the ball's edge at 3.5 stays short of
  // the zone's at 4.5. The ball's log can therefore come only from its child's collider.
  ball->transform()->SetPosition({3, 0, 0});  // the knife, not the ball, reaches the zone
  world.StepFrames(2);
  // The callback goes to the collider's object and to the body's object, once each. The whole logs
  // are compared, so a double delivery would fail here.
  EXPECT_EQ(knifeLog->lines, Lines{"TriggerEnter Zone"});
  EXPECT_EQ(ballLog->lines, Lines{"TriggerEnter Zone"});

  ball->transform()->SetPosition({0, 0, 0});
  world.StepFrames(2);
  EXPECT_EQ(knifeLog->lines, (Lines{"TriggerEnter Zone", "TriggerExit Zone"}));
  EXPECT_EQ(ballLog->lines, (Lines{"TriggerEnter Zone", "TriggerExit Zone"}));
}

TEST_F(PhysicsTest, AColliderMovedUnderAnotherBodyFollowsThatBody) {
  SceneObject* zone = Object("Zone", {0, 0});
  Box(zone, {1, 1}, true);
  ContactLog* zoneLog = Log(zone);
  SceneObject* oldBall = Object("OldBall", {-10, 0});
  Body(oldBall, RigidbodyType2D::Kinematic);
  ContactLog* oldLog = Log(oldBall);
  SceneObject* newBall = Object("NewBall", {10, 0});
  auto* newBody = Body(newBall, RigidbodyType2D::Kinematic);
  ContactLog* newLog = Log(newBall);
  SceneObject* knife = Object("Knife", {-10, 0}, oldBall);
  auto* knifeBox = Box(knife, {0.4f, 0.4f}, true);
  // Attaches the knife to the old ball's body first, so that the change of parent has a real link
  // to undo.
  world.StepFrames(2);

  // With false the local position is kept, so the knife jumps from x = -10 to x = 10. It must
  // leave the old body's fixtures and join the new one's.
  knife->SetParent(newBall, false);  // local position (0, 0): at the new ball
  world.StepFrames(2);
  EXPECT_EQ(knifeBox->attachedRigidbody(), newBody);
  newBall->transform()->SetPosition({0, 0, 0});
  world.StepFrames(2);
  EXPECT_EQ(zoneLog->lines, Lines{"TriggerEnter Knife"});
  EXPECT_EQ(newLog->lines, Lines{"TriggerEnter Zone"});
  // The old ball would hear of the zone if the knife's callbacks still went to its body.
  EXPECT_TRUE(oldLog->lines.empty());
}

TEST_F(PhysicsTest, DisablingABodyHandsItsCollidersToAStaticBody) {
  SceneObject* wall = Object("Wall", {0, 0});
  Box(wall, {1, 1}, true);
  SceneObject* ball = Object("Ball", {0, 0});
  auto* body = Body(ball, RigidbodyType2D::Kinematic);
  auto* circle = Circle(ball, 0.3f, true);
  ContactLog* log = Log(ball);
  world.StepFrames(2);
  ASSERT_EQ(log->lines, Lines{"TriggerEnter Wall"});
  // The circle stays enabled and in place, overlapping the wall. The exit comes purely from losing
  // the body, as neither side can then move on its own.
  body->SetEnabled(false);
  world.StepFrames(2);
  // Now both are static and static colliders never meet.
  EXPECT_EQ(circle->attachedRigidbody(), nullptr);
  EXPECT_EQ(log->lines, (Lines{"TriggerEnter Wall", "TriggerExit Wall"}));
}

TEST_F(PhysicsTest, InstantiatedCopiesCollideOnTheirOwn) {
  SceneObject* templates = Object("Templates", {0, 0});
  // The parent is switched off before the knife is built below it, so the template itself is
  // inactive and takes no part in contacts.
  templates->SetActive(false);
  SceneObject* knifeTemplate = Object("Knife", {0, 0}, templates);
  Body(knifeTemplate, RigidbodyType2D::Kinematic);
  Box(knifeTemplate, {0.4f, 0.4f}, true);
  SceneObject* zone = Object("Zone", {5, 0});
  Box(zone, {1, 1}, true);
  ContactLog* zoneLog = Log(zone);
  world.StepFrames(1);

  // The copies are made without the inactive parent, so they are active. They also keep the name
  // "Knife", which is what the zone's log shows.
  SceneObject* first = world.scene().Instantiate(knifeTemplate);
  SceneObject* second = world.scene().Instantiate(knifeTemplate);
  first->transform()->SetPosition({5, 0, 0});
  // Kept 10 units from the zone, so a contact on this copy would mean that the two share state
  // with each other.
  second->transform()->SetPosition({-5, 0, 0});
  world.StepFrames(2);
  EXPECT_EQ(zoneLog->lines, Lines{"TriggerEnter Knife"});
  EXPECT_TRUE(
      first->GetComponent<BoxCollider2D>()->IsTouching(zone->GetComponent<BoxCollider2D>()));
  EXPECT_FALSE(
      second->GetComponent<BoxCollider2D>()->IsTouching(zone->GetComponent<BoxCollider2D>()));
}

TEST_F(PhysicsTest, ReloadingTheSceneDropsEveryBodyAndContact) {
  SceneObject* zone = Object("Zone", {0, 0});
  Box(zone, {1, 1}, true);
  SceneObject* knife = Object("Knife", {0, 0});
  Body(knife, RigidbodyType2D::Kinematic);
  Box(knife, {0.4f, 0.4f}, true);
  world.StepFrames(2);
  // Makes sure there was something to drop; otherwise the final count of 0 would prove nothing.
  ASSERT_GT(physics->bodyCount(), 0u);
  // Replaces the scene, so the zone and knife pointers must not be used after this line.
  world.CreateScene("next");
  world.StepFrames(2);
  EXPECT_EQ(physics->bodyCount(), 0u);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Every callback of a crowded crossing, in the order it was delivered.
std::vector<std::string> CrowdedCrossing() {
  // A World of its own for each call, so nothing carries over from one run to the next.
  World world;
  world.OwnService(std::make_unique<PhysicsWorld>());
  std::vector<std::string> journal;
  for (int i = 0; i < 6; ++i) {
    SceneObject* zone = world.scene().CreateObject("Zone" + std::to_string(i));
    zone->transform()->SetPosition({float(i) * 2 - 5, 0, 0});
    zone->AddComponent<BoxCollider2D>()->isTrigger = true;
    // All logs write to one journal, which keeps the order between objects. Separate logs would
    // hide two callbacks that swapped places.
    zone->AddComponent<ContactLog>()->journal = &journal;
  }
  for (int i = 0; i < 20; ++i) {
    SceneObject* knife = world.scene().CreateObject("Knife" + std::to_string(i));
    // The remainders by 4 and by 5 give a different pair for each i from 0 to 19, so no two knives
    // start at the same spot, yet many overlap and reach the zones close together.
    knife->transform()->SetPosition({-8.0f + float(i % 4), float(i % 5) * 0.2f - 0.4f, 0});
    knife->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    knife->AddComponent<CircleCollider2D>()->radius = 0.3f;
    // Three speeds, 0.05, 0.06 and 0.07 per frame, let knives overtake one another, so contacts
    // between knives also begin and end during the run.
    knife->AddComponent<Walker>()->step = {0.05f + 0.01f * float(i % 3), 0, 0};
    knife->AddComponent<ContactLog>()->journal = &journal;
  }
  world.StepFrames(200);
  return journal;
}

TEST(PhysicsReplay, ContactsComeInTheSameOrderOnEveryRun) {
  std::vector<std::string> first = CrowdedCrossing();
  // Two empty journals would be equal too, so a minimum length proves that the crossing was busy.
  EXPECT_GT(first.size(), 200u);
  EXPECT_EQ(CrowdedCrossing(), first);
}

}  // namespace
}  // namespace physics_test
