// Frame order and component lifecycle as the game relies on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Facades.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Points at the running test's list. While it is null, Record drops the call.
std::vector<std::string>* gCalls = nullptr;

void Record(const std::string& who, const char* what) {
  if (gCalls) gCalls->push_back(who + "." + what);
}

// Writes each lifecycle callback to gCalls as "id.Callback". On an active object Awake runs inside
// AddComponent, so a test that wants to see it under a proper name sets id before adding the
// component.
class Recorder final : public Component {
  RB_COMPONENT(Recorder)
 public:
  std::string id = "?";
  float lastFixedDelta = -1;
  void Awake() override { Record(id, "Awake"); }
  void OnEnable() override { Record(id, "OnEnable"); }
  void OnDisable() override { Record(id, "OnDisable"); }
  void Start() override { Record(id, "Start"); }
  void Update() override { Record(id, "Update"); }
  void FixedUpdate() override {
    lastFixedDelta = Time::DeltaTime();
    Record(id, "FixedUpdate");
  }
  void LateUpdate() override { Record(id, "LateUpdate"); }
  void OnDestroy() override { Record(id, "OnDestroy"); }
};

// Records a step of a task once per frame.
class TaskOwner final : public Component {
  RB_COMPONENT(TaskOwner)
 public:
  // The id is taken by value so that the coroutine keeps its own copy. A reference to the caller's
  // temporary would dangle after the first co_await. The loop has no end, so the task goes on for
  // as long as something resumes it.
  static Task Ticker(std::string id) {
    for (int step = 0;; ++step) {
      Record(id, ("task" + std::to_string(step)).c_str());
      co_await NextFrame{};
    }
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls = &calls; }
  // Members are destroyed in reverse order, so calls goes before world. With the pointer already
  // null, a callback during the world's teardown cannot write to a dead vector.
  void TearDown() override { gCalls = nullptr; }

  Recorder* AddRecorder(SceneObject* o, std::string id) {
    auto* r = o->AddComponent<Recorder>();
    // Awake and OnEnable have just been recorded under the id "?". Clearing also drops whatever
    // earlier recorders left, so add them all before the frames under test.
    calls.clear();  // creation calls are checked separately
    r->id = std::move(id);
    return r;
  }

  World world;
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, CreationOnActiveObjectAwakensAndEnables) {
  SceneObject* o = world.scene().CreateObject("A");
  // AddComponent takes over the ownership again two lines down. The raw pointer only serves to set
  // the id before Awake runs.
  auto* r = std::make_unique<Recorder>().release();
  r->id = "a";
  o->AddComponent(std::unique_ptr<Component>(r));
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
  SceneObject* parent = world.scene().CreateObject("Parent");
  // The child is never switched off itself. An inactive parent is enough to hold back its Awake.
  parent->SetActive(false);
  SceneObject* child = world.scene().CreateObject("Child", parent);
  auto r = std::make_unique<Recorder>();
  r->id = "c";
  child->AddComponent(std::move(r));
  EXPECT_TRUE(calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(calls, (Calls{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(calls.back(), "c.OnDisable");
}

TEST_F(LifecycleTest, FrameRunsPhysicsStartUpdateTasksLateInOrder) {
  SceneObject* o = world.scene().CreateObject("A");
  Recorder* a = AddRecorder(o, "a");
  auto* owner = o->AddComponent<TaskOwner>();
  calls.clear();
  // The task runs up to its first co_await at once, which gives task0. Each later frame resumes it
  // once, between Update and LateUpdate.
  owner->StartTask(TaskOwner::Ticker("t"));
  EXPECT_EQ(calls, (Calls{"t.task0"})) << "first step runs inside the start call";
  calls.clear();

  // 1/60 s frames against a 0.02 s physics step: no step in frame 1, one in frame 2.
  world.StepFrames(1);
  EXPECT_EQ(calls, (Calls{"a.Start", "a.Update", "t.task1", "a.LateUpdate"}));
  calls.clear();
  world.StepFrames(1);
  EXPECT_EQ(calls, (Calls{"a.FixedUpdate", "a.Update", "t.task2", "a.LateUpdate"}));
  // Two frames bank 2/60 = 0.033 s, enough for one step of 0.02 s. Inside that step DeltaTime
  // gives 0.02, and after the frame it gives the frame's 1/60 again.
  EXPECT_FLOAT_EQ(a->lastFixedDelta, 0.02f) << "deltaTime reads the fixed step in FixedUpdate";
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60.0f);
}

TEST_F(LifecycleTest, PhysicsStepsFollowTheAccumulatedTime) {
  SceneObject* o = world.scene().CreateObject("A");
  AddRecorder(o, "a");
  world.StepFrames(60);  // one second
  long steps = std::count(calls.begin(), calls.end(), "a.FixedUpdate");
  // One second divided by 0.02 s makes 50 steps, though there are 60 frames.
  EXPECT_EQ(steps, 50);
}

// Held frames take no physics step and bank no time for later ones, while
// Update goes on: a second with every other frame held steps half as often.
TEST_F(LifecycleTest, HeldFramesTakeNoPhysicsStepButStillUpdate) {
  SceneObject* o = world.scene().CreateObject("A");
  AddRecorder(o, "a");
  for (int frame = 0; frame < 60; ++frame) {
    // Odd frames are held, so 30 frames of 1/60 s count: 0.5 s / 0.02 s = 25 steps. Had the held
    // time been banked, the count would come near 50.
    world.time().holdFixedSteps = frame % 2 == 1;
    world.StepFrames(1);
  }
  world.time().holdFixedSteps = false;
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.FixedUpdate"), 25);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Update"), 60);
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndResumesWithoutSecondStart) {
  world.scene().settings.fixedStep = 1000;  // no physics steps in the way
  SceneObject* o = world.scene().CreateObject("A");
  Recorder* a = AddRecorder(o, "a");
  world.StepFrames(1);
  a->SetEnabled(false);
  // Clearing after the switch-off keeps its OnDisable out of the check that disabled frames record
  // nothing.
  calls.clear();
  world.StepFrames(2);
  EXPECT_TRUE(calls.empty());
  a->SetEnabled(true);
  world.StepFrames(1);
  EXPECT_EQ(calls, (Calls{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsRunInCreationOrder) {
  // The names run against the order of creation, so sorting by name would fail here. Each phase
  // also goes through all components before the next phase begins.
  SceneObject* second = world.scene().CreateObject("Second");
  SceneObject* first = world.scene().CreateObject("First");
  AddRecorder(second, "x");
  AddRecorder(first, "y");
  world.StepFrames(1);
  EXPECT_EQ(calls,
            (Calls{"x.Start", "y.Start", "x.Update", "y.Update", "x.LateUpdate", "y.LateUpdate"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
  world.scene().settings.fixedStep = 1000;
  SceneObject* parent = world.scene().CreateObject("Parent");
  SceneObject* child = world.scene().CreateObject("Child", parent);
  AddRecorder(child, "c");
  world.StepFrames(1);
  // Destroy only marks the object. The child still gets its Update and LateUpdate in the coming
  // frame, then OnDisable and OnDestroy, and only then is it gone.
  world.scene().Destroy(parent);
  EXPECT_EQ(world.scene().Find("Child"), child) << "still there until the frame ends";
  calls.clear();
  world.StepFrames(1);
  EXPECT_EQ(calls, (Calls{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(world.scene().Find("Child"), nullptr);
  EXPECT_EQ(world.scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, ParentAndChildDestroyedInOneFrameGoOnce) {
  SceneObject* parent = world.scene().CreateObject("Parent");
  SceneObject* child = world.scene().CreateObject("Child", parent);
  AddRecorder(child, "c");
  world.scene().CreateObject("Keeper");
  // Destroying the parent already takes the child along, so the child is doomed twice and the
  // parent is named twice. One OnDestroy must come of it, and Keeper alone is left.
  world.scene().Destroy(parent);
  world.scene().Destroy(child);
  world.scene().Destroy(parent);
  world.StepFrames(1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.OnDestroy"), 1);
  EXPECT_EQ(world.scene().objectCount(), 1u);
}

TEST_F(LifecycleTest, LoadingHoldsLifecycleUntilTheEnd) {
  // Every BeginLoading needs its EndLoading: components added in between stay asleep until then,
  // so that they can awaken in a scene that is complete.
  world.scene().BeginLoading();
  SceneObject* o = world.scene().CreateObject("A");
  auto r = std::make_unique<Recorder>();
  r->id = "a";
  o->AddComponent(std::move(r));
  EXPECT_TRUE(calls.empty());
  world.scene().EndLoading();
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, SceneLoadReplacesEveryObject) {
  AddRecorder(world.scene().CreateObject("Old"), "old");
  // The loader fills the scene it is given and returns true for success. Here it builds one object
  // out of the scene's name, so "Next" yields "From Next".
  world.SetSceneLoader([](World&, Scene& scene, const std::string& name, std::string*) {
    scene.CreateObject("From " + name);
    return true;
  });
  SceneManager::LoadScene("Next");
  world.StepFrames(1);
  EXPECT_EQ(world.scene().name(), "Next");
  EXPECT_NE(world.scene().Find("From Next"), nullptr);
  EXPECT_EQ(world.scene().Find("Old"), nullptr);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "old.OnDestroy"), calls.end());
}

TEST_F(LifecycleTest, LoadWithoutLoaderFailsByValue) {
  // The capture must exist before the call to catch the one error it logs. The same failure also
  // comes back as false and as text in error.
  LogCapture log;
  std::string error;
  EXPECT_FALSE(world.LoadSceneNow("Missing", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace
