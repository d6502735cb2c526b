/*
 * Checks how coroutine tasks run on a component and how the block pool beneath them hands out
 * memory. A test starts a task on the fixture's owner, advances the world by whole frames and
 * compares a step counter with the steps that should have run. Since StartTask runs the first step
 * at once, a counter reads one more than the frames stepped while its task lives. Tasks reach the
 * counters through raw pointers, so a counter must outlive the last step that writes to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/scene/World.h"
#include "engine/tasks/BlockPool.h"

using namespace engine;

namespace {

class Owner final : public Component {
  RB_COMPONENT(Owner)
};

Task CountSteps(int* steps) {
  for (;;) {
    ++*steps;
    co_await NextFrame{};
  }
}

Task StepsThenEnds(int* steps, int total) {
  // With total 2, step one runs in the start and step two in the first frame; the second frame
  // only leaves the loop and finishes the task.
  for (int i = 0; i < total; ++i) {
    ++*steps;
    co_await NextFrame{};
  }
}

struct TaskFixture : ::testing::Test {
  World world;
  SceneObject* object = world.scene().CreateObject("Owner");
  Owner* owner = object->AddComponent<Owner>();
  int steps = 0;
};

TEST_F(TaskFixture, FirstStepRunsInsideStartThenOnePerFrame) {
  TaskHandle h = owner->StartTask(CountSteps(&steps));
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(h.IsRunning());
  world.StepFrames(3);
  EXPECT_EQ(steps, 4);
}

TEST_F(TaskFixture, FinishedTaskIsNoLongerRunning) {
  TaskHandle h = owner->StartTask(StepsThenEnds(&steps, 2));
  world.StepFrames(5);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(world.tasks().RunningCount(), 0u);
}

TEST_F(TaskFixture, StopByHandleAndByOwnerEndAtOnce) {
  TaskHandle a = owner->StartTask(CountSteps(&steps));
  int other = 0;
  owner->StartTask(CountSteps(&other));
  owner->StopTask(a);
  EXPECT_FALSE(a.IsRunning());
  world.StepFrames(2);
  // The stopped task keeps the one step from its start, while the other has that step plus two
  // frames, which makes 3.
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(other, 3);
  owner->StopAllTasks();
  world.StepFrames(2);
  EXPECT_EQ(other, 3);
}

TEST_F(TaskFixture, DeactivationAndDisablingStopTasks) {
  TaskHandle h = owner->StartTask(CountSteps(&steps));
  object->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  object->SetActive(true);
  h = owner->StartTask(CountSteps(&steps));
  owner->SetEnabled(false);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(TaskFixture, StartOnInactiveObjectIsRefused) {
  object->SetActive(false);
  TaskHandle h = owner->StartTask(CountSteps(&steps));
  EXPECT_FALSE(h);
  EXPECT_EQ(steps, 0);
  world.StepFrames(2);
  EXPECT_EQ(steps, 0);
}

// A task that stops itself ends when its step returns.
Task StopsItself(Owner* owner, TaskHandle* self, int* steps) {
  ++*steps;
  co_await NextFrame{};
  ++*steps;
  owner->StopTask(*self);
  co_await NextFrame{};
  ++*steps;
}

TEST_F(TaskFixture, TaskStoppingItselfEndsAfterItsStep) {
  // Declared before the start because the task takes its address. The first step runs inside
  // StartTask, before the handle is assigned, so the task may use the handle only after its first
  // wait.
  TaskHandle self;
  self = owner->StartTask(StopsItself(owner, &self, &steps));
  world.StepFrames(3);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(self.IsRunning());
}

class Starter final : public Component {
  RB_COMPONENT(Starter)
 public:
  int* steps = nullptr;
  bool started = false;
  void Update() override {
    if (!started) StartTask(CountSteps(steps));
    started = true;
  }
};

TEST_F(TaskFixture, TaskStartedDuringUpdateWaitsForTheNextFrame) {
  auto* starter = object->AddComponent<Starter>();
  starter->steps = &steps;
  world.StepFrames(1);
  // Step one ran in the start inside Update; a count of 2 here would mean the task was resumed
  // again in the same frame.
  EXPECT_EQ(steps, 1);
  world.StepFrames(1);
  EXPECT_EQ(steps, 2);
}

// Task frames and states live in reused blocks: one given back serves the
// next request of its size, live ones are never handed out twice, and
// blocks too big to keep still work.
TEST(BlockPool, ReusesGivenBackBlocksAndNeverSharesLiveOnes) {
  void* first = detail::TakeBlock(100);
  void* second = detail::TakeBlock(100);
  EXPECT_NE(first, second);
  std::memset(first, 0xab, 100);
  std::memset(second, 0xcd, 100);
  detail::GiveBlock(first, 100);
  void* again = detail::TakeBlock(100);
  EXPECT_EQ(again, first);
  void* third = detail::TakeBlock(100);
  EXPECT_NE(third, second);
  for (void* block : {again, second, third}) detail::GiveBlock(block, 100);

  // Blocks taken in a run, past a refill, are each their own.
  std::vector<unsigned char*> run;
  for (int i = 0; i < 40; ++i) {
    run.push_back(static_cast<unsigned char*>(detail::TakeBlock(100)));
    // A different fill per block reveals overlap, since a later block laid over an earlier one
    // would change its bytes.
    std::memset(run.back(), i, 100);
  }
  for (int i = 0; i < 40; ++i)
    EXPECT_TRUE(std::all_of(run[i], run[i] + 100, [i](unsigned char b) { return b == i; }))
        << "block " << i << " was written over";
  for (unsigned char* block : run) detail::GiveBlock(block, 100);

  void* big = detail::TakeBlock(1 << 20);
  std::memset(big, 0, 1 << 20);
  detail::GiveBlock(big, 1 << 20);
}

TEST_F(TaskFixture, TasksStartedAndEndedOverAndOverKeepRunning) {
  for (int round = 0; round < 100; ++round) {
    TaskHandle h = owner->StartTask(StepsThenEnds(&steps, 2));
    // Two frames are needed: the first runs step two, the second lets the task return.
    world.StepFrames(2);
    EXPECT_FALSE(h.IsRunning());
  }
  EXPECT_EQ(steps, 200);
}

}  // namespace
