/*
 * Exercises the PublicController hub in a bare engine world: named counters and timers, delayed
 * and repeating tasks, events, the object pool, and a few static helpers. The fixture gives each
 * hub test its own world and hub, so counter, timer and task names do not carry over between
 * tests. Time moves when a test calls StepFrames, at a fixed 0.1 s per frame, and the expected
 * times and call counts follow from that step. The helper tests at the end call static functions
 * and need no hub.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/foundation/PublicController.h"

namespace {

struct HubFixture : ::testing::Test {
  engine::World world;
  // Members are initialised in declaration order, so world has to stay above the two pointers that
  // are built from it.
  engine::SceneObject* hubObject = world.scene().CreateObject("PublicController");
  PublicController* hub = hubObject->AddComponent<PublicController>();

  // With 0.1 s per frame, a delay of 0.15 s ends on the second frame and one of 0.25 s on the
  // third.
  HubFixture() { world.frameTime = 0.1f; }
};

// Instance is already set when AddComponent returns; no frame has run yet.
TEST_F(HubFixture, RegistersItselfAsTheHub) {
  EXPECT_EQ(PublicController::Instance, hub);
}

TEST_F(HubFixture, CounterAndFlagIdioms) {
  struct Step {
    const char* op;
    bool flag;
    int32_t expected;
  };
  // The first add creates the counter at 0 instead of 1, and later adds count up from there. A
  // true flag sets it back to 0 whatever it held, so the next add gives 1. After set stores 7, add
  // continues with 8.
  const Step steps[] = {
      {"add", false, 0}, {"add", false, 1}, {"add", false, 2}, {"add", true, 0},
      {"add", false, 1}, {"get", false, 1}, {"set", false, 7}, {"add", false, 8},
  };
  for (const Step& s : steps) {
    std::string op = s.op;
    int32_t got = op == "add"   ? hub->AddSteper("A", s.flag)
                  : op == "set" ? hub->SetSteper("A", 7)
                                : hub->GetSteper("A");
    EXPECT_EQ(got, s.expected) << op;
  }
}

TEST_F(HubFixture, MissingCountersReadZeroWithoutBeingCreated) {
  // A missing counter and one that holds 0 both read 0; FindSteper is what tells them apart.
  EXPECT_EQ(hub->GetSteper("Missing"), 0);
  EXPECT_FALSE(hub->FindSteper("Missing"));
  EXPECT_EQ(hub->SetSteper("Fresh", 4), 4);
  EXPECT_TRUE(hub->FindSteper("Fresh"));
  // Adding with a true flag also creates a counter that did not exist.
  hub->AddSteper("Flag", true);
  EXPECT_TRUE(hub->FindSteper("Flag"));
  hub->RemoveSteper("Flag");
  EXPECT_FALSE(hub->FindSteper("Flag"));
}

TEST_F(HubFixture, TimersAdvanceByTheFrameOnlyFromTheSecondCall) {
  world.StepFrames(1);  // a frame has a duration now
  // The first call registers the timer at 0 without adding time. Later calls add the frame's
  // duration per call, not per frame, so three calls within one frame read 0, 0.1 and 0.2.
  EXPECT_FLOAT_EQ(hub->AddTimer("T", false), 0.0f);
  EXPECT_FLOAT_EQ(hub->AddTimer("T", false), 0.1f);
  EXPECT_FLOAT_EQ(hub->AddTimer("T", false), 0.2f);
  EXPECT_FLOAT_EQ(hub->GetTimer("T"), 0.2f);
  EXPECT_FLOAT_EQ(hub->GetTimer("T"), 0.2f) << "reading a hub timer leaves it as it is";
  EXPECT_FLOAT_EQ(hub->AddTimer("T", true), 0.0f);
  // Brings the timer to 0.1 first, so the 0 read below comes from the removal and not from the
  // reset above.
  hub->AddTimer("T", false);
  hub->RemoveTimer("T");
  EXPECT_FLOAT_EQ(hub->GetTimer("T"), 0.0f);
  // Checked after GetTimer on purpose: reading a missing timer must not create it again.
  EXPECT_FALSE(hub->Timer.contains("T"));
  EXPECT_FLOAT_EQ(hub->AddTimer("T", false), 0.0f) << "a removed timer starts again from 0";
  EXPECT_FLOAT_EQ(hub->AddTimer("T", false), 0.1f);
}

TEST_F(HubFixture, WaitTimeEventOfZeroRunsBeforeTheCallReturns) {
  int calls = 0;
  // A delay of zero or less runs the callback inside the call, so no frame is stepped here.
  hub->WaitTimeEvent(0, false, "", [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  hub->WaitTimeEvent(-1, true, "Now", [&] { ++calls; });
  EXPECT_EQ(calls, 2);
}

TEST_F(HubFixture, WaitTimeEventCountsDownByFrames) {
  world.StepFrames(1);
  int calls = 0;
  // Two frames leave 0.05 s of the 0.25 s, so nothing has run yet; the third frame passes the end.
  // The three extra frames show that the callback runs once.
  hub->WaitTimeEvent(0.25f, false, "", [&] { ++calls; });
  world.StepFrames(2);
  EXPECT_EQ(calls, 0);
  world.StepFrames(1);
  EXPECT_EQ(calls, 1);
  world.StepFrames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(HubFixture, SingletonTaskReplacesTheRunningOneOfItsName) {
  int first = 0, second = 0;
  // The first step runs inside the call and one more follows per frame, so two frames give 1 + 2 =
  // 3. Returning true keeps the task going.
  hub->KeepTimeEvent(true, "Spin", [&] {
    ++first;
    return true;
  });
  world.StepFrames(2);
  EXPECT_EQ(first, 3);
  // The same name with a true flag stops the earlier task before the new one starts. The new one
  // again runs at once, then twice more.
  hub->KeepTimeEvent(true, "Spin", [&] {
    ++second;
    return true;
  });
  world.StepFrames(2);
  EXPECT_EQ(first, 3) << "the old task was stopped";
  EXPECT_EQ(second, 3);
  hub->StopIE("Spin");
  world.StepFrames(2);
  EXPECT_EQ(second, 3);
  // StopIE leaves the name in IEs, so finding a name there does not mean that its task is running.
  EXPECT_TRUE(hub->IEs.contains("Spin")) << "the registration stays";
}

TEST_F(HubFixture, AnonymousTasksCannotBeStoppedByName) {
  int steps = 0;
  // With a false flag the name is not registered and StopIE finds nothing to stop. The task ends
  // itself by returning false on its fourth step: one in the call and three in the frames that
  // follow.
  hub->KeepTimeEvent(false, "Loose", [&] {
    ++steps;
    return steps < 4;
  });
  hub->StopIE("Loose");
  world.StepFrames(5);
  EXPECT_EQ(steps, 4);
}

TEST_F(HubFixture, KeepTimeEventForADurationThenFinishes) {
  world.StepFrames(1);
  std::vector<float> remaining;
  bool finished = false;
  // The step callback receives the time left before the frame is taken off: 0.25, 0.15, 0.05. The
  // next value would be negative, so the finish callback runs instead.
  hub->KeepTimeEvent(
      0.25f, false, "", [&](float t) { remaining.push_back(t); }, [&] { finished = true; });
  world.StepFrames(5);
  ASSERT_EQ(remaining.size(), 3u);
  EXPECT_FLOAT_EQ(remaining[0], 0.25f);
  // Repeated subtraction of 0.1f gathers rounding error, hence the wider tolerance.
  EXPECT_NEAR(remaining[2], 0.05f, 1e-5f);
  EXPECT_TRUE(finished);
}

TEST_F(HubFixture, SetActiveWaitTimeSwitchesTheObjectAfterTheDelay) {
  world.StepFrames(1);
  engine::SceneObject* box = world.scene().CreateObject("Box");
  hub->SetActiveWaitTime(box, false, 0.15f);
  EXPECT_TRUE(box->activeSelf());
  world.StepFrames(1);
  EXPECT_TRUE(box->activeSelf());
  world.StepFrames(1);
  EXPECT_FALSE(box->activeSelf());
}

TEST_F(HubFixture, EventsReachEverySubscriberInOrder) {
  std::vector<std::string> seen;
  auto first = hub->UnitsEvent.Add([&](const std::string& name, UnitController*, UnitController*) {
    seen.push_back("1:" + name);
  });
  hub->UnitsEvent.Add([&](const std::string& name, UnitController*, UnitController*) {
    seen.push_back("2:" + name);
  });
  // A bare nullptr would fit both the UnitController and the CollectionController overload, so the
  // casts choose which event is raised.
  hub->Event("AttackUnit", static_cast<UnitController*>(nullptr),
             static_cast<UnitController*>(nullptr));
  hub->UnitsEvent.Remove(first);
  hub->Event("BeKilled", static_cast<UnitController*>(nullptr),
             static_cast<UnitController*>(nullptr));
  EXPECT_EQ(seen, (std::vector<std::string>{"1:AttackUnit", "2:AttackUnit", "2:BeKilled"}));
  // This overload has no subscriber here; the call just has to return.
  hub->Event("TouchKnife", static_cast<UnitController*>(nullptr),
             static_cast<CollectionController*>(nullptr));
}

TEST_F(HubFixture, AHandlerMayUnsubscribeWhileTheEventRuns) {
  int calls = 0;
  int token = 0;
  // The handler needs its own token, which Add returns after the lambda is built. That is why
  // token is declared earlier and captured by reference.
  token = hub->UnitsEvent.Add([&](const std::string&, UnitController*, UnitController*) {
    ++calls;
    hub->UnitsEvent.Remove(token);
  });
  hub->Event("A", static_cast<UnitController*>(nullptr), static_cast<UnitController*>(nullptr));
  hub->Event("A", static_cast<UnitController*>(nullptr), static_cast<UnitController*>(nullptr));
  EXPECT_EQ(calls, 1);
}

TEST_F(HubFixture, GetItemAsksTheLastProvider) {
  EXPECT_EQ(hub->GetItem("Enemy"), nullptr);
  engine::SceneObject* a = world.scene().CreateObject("A");
  engine::SceneObject* b = world.scene().CreateObject("B");
  hub->StringEvent.Add([&](const std::string&) { return a; });
  // The last provider's answer counts even when it is null: "A" gives nullptr although the first
  // provider would return an object.
  hub->StringEvent.Add([&](const std::string& name) { return name == "B" ? b : nullptr; });
  EXPECT_EQ(hub->GetItem("B"), b);
  EXPECT_EQ(hub->GetItem("A"), nullptr);
}

TEST_F(HubFixture, PoolGrowsWhenAllAreActiveAndReusesDeactivatedOnes) {
  engine::SceneObject* root = world.scene().CreateObject("Templates");
  engine::SceneObject* knife = world.scene().CreateObject("Knife", root);
  engine::SceneObject* parent = world.scene().CreateObject("Arena");
  int initialised = 0;
  // Runs on every object handed out, new or reused, so two new knives and one reused make three
  // calls.
  auto init = [&](engine::SceneObject* o) {
    ++initialised;
    return o;
  };
  EXPECT_EQ(hub->GetPool("Knife"), nullptr);
  engine::SceneObject* a = hub->CreatObject("Knife", knife, {1, 2, 0}, parent, init, true);
  engine::SceneObject* b = hub->CreatObject("Knife", knife, {3, 4, 0}, parent, init, true);
  ASSERT_NE(a, b);
  EXPECT_EQ(a->name(), "Knife");
  EXPECT_EQ(a->parent(), parent);
  EXPECT_FLOAT_EQ(b->transform()->position().x, 3);
  ASSERT_NE(hub->GetPool("Knife"), nullptr);
  EXPECT_EQ(hub->GetPool("Knife")->size(), 2u);
  // Deactivating an object is what returns it to the pool. The next request hands out the same
  // object, active again and at the new position, and the pool stays at two.
  a->SetActive(false);
  engine::SceneObject* c = hub->CreatObject("Knife", knife, {5, 6, 0}, parent, init, true);
  EXPECT_EQ(c, a);
  EXPECT_TRUE(c->activeSelf());
  EXPECT_FLOAT_EQ(c->transform()->position().y, 6);
  EXPECT_EQ(hub->GetPool("Knife")->size(), 2u);
  EXPECT_EQ(initialised, 3);
  b->SetActive(false);
  // b is idle, but the false argument rules out reuse, so the pool grows to three.
  hub->CreatObject("Knife", knife, {0, 0, 0}, parent, init, false);
  EXPECT_EQ(hub->GetPool("Knife")->size(), 3u) << "without reuse a new copy is made";
  // The typed form counts the inactive b as well, and gives an empty list for an unknown name
  // where the untyped form gives null.
  EXPECT_EQ(hub->GetPool<engine::Transform>("Knife").size(), 3u);
  EXPECT_TRUE(hub->GetPool<engine::Transform>("Nothing").empty());
}

TEST_F(HubFixture, PoolWithoutParentCreatesAtTheTopLevel) {
  engine::SceneObject* coin = world.scene().CreateObject("Coin");
  engine::SceneObject* made =
      hub->CreatObject("Coin", coin, {0, 0, 0}, [](engine::SceneObject* o) { return o; });
  EXPECT_EQ(made->parent(), nullptr);
  EXPECT_NE(made, coin);
}

TEST(GetUnitCorvanTest, DividesByThePlanarLength) {
  struct Case {
    engine::Vec3 in, out;
  };
  // All three components are divided by the length of x and y alone: {3, 4, 10} has planar length
  // 5, so z becomes 10 / 5 = 2. A length of zero or close to it, such as 1e-6, gives the zero
  // vector instead of a division.
  const Case cases[] = {
      {{3, 4, 0}, {0.6f, 0.8f, 0}}, {{0, 0, 0}, {0, 0, 0}},   {{3, 4, 10}, {0.6f, 0.8f, 2}},
      {{1e-6f, 0, 0}, {0, 0, 0}},   {{0, -2, 0}, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    engine::Vec3 got = PublicController::GetUnitCorvan(c.in);
    EXPECT_NEAR(got.x, c.out.x, 1e-6f);
    EXPECT_NEAR(got.y, c.out.y, 1e-6f);
    EXPECT_NEAR(got.z, c.out.z, 1e-6f);
  }
}

TEST(GetChildTest, FindsTheRootAndInactiveDescendantsDepthFirst) {
  engine::World world;
  engine::SceneObject* root = world.scene().CreateObject("Panel");
  engine::SceneObject* a = world.scene().CreateObject("A", root);
  engine::SceneObject* deep = world.scene().CreateObject("Target", a);
  world.scene().CreateObject("Target", root);
  a->SetActive(false);
  EXPECT_EQ(PublicController::GetChild("Panel", root), root);
  // The search goes down through A, although A is inactive, before it reaches the root's own child
  // of the same name.
  EXPECT_EQ(PublicController::GetChild("Target", root), deep);
  EXPECT_EQ(PublicController::GetChild("Missing", root), nullptr);
  EXPECT_EQ(PublicController::GetChild("Target", nullptr), nullptr);
}

TEST(CalculateLengthOfTextTest, SumsTheGlyphAdvancesAtTheLabelsSize) {
  engine::World world;
  auto* label = world.scene().CreateObject("Hint", nullptr, true)->AddComponent<engine::Text>();
  label->fontSize = 20;
  struct Case {
    const char* message;
    int expected;
  };
  // The world has no font service, so glyphs are half an em wide, wide ones a full em.
  const Case cases[] = {{"", 0}, {"ab", 20}, {"刀刀", 40}, {"a刀", 30}, {"abc", 30}};
  for (const Case& c : cases)
    EXPECT_EQ(PublicController::CalculateLengthOfText(c.message, label), c.expected) << c.message;
  // Three glyphs of 4.5 make 13.5, cut to 13. The cut comes after the sum: cutting each glyph
  // first would give 12.
  label->fontSize = 9;
  EXPECT_EQ(PublicController::CalculateLengthOfText("abc", label), 13)
      << "whole pixels, fractions dropped";
  EXPECT_EQ(PublicController::CalculateLengthOfText("abc", nullptr), 0);
}

}  // namespace
