#pragma once
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

// The resting floor of a crowd: Box2D alone stepping the world's bodies left
// to themselves, a frame's worth of steps per measured frame as the frames
// take them (five steps in six frames at 60 frames and 50 steps a second),
// with no game or engine code and nothing moved.
inline void MeasureRestingFloor(benchmark::State& state, engine::World& world) {
  auto* physics = world.Service<engine::PhysicsWorld>();
  const float step = world.time().fixedDeltaTime;
  const int64_t stepsPerSecond = std::lround(1 / step);
  const int64_t framesPerSecond = std::lround(1 / world.frameTime);
  int64_t frame = 0;
  for (auto _ : state) {
    const int64_t steps =
        (frame + 1) * stepsPerSecond / framesPerSecond - frame * stepsPerSecond / framesPerSecond;
    for (int64_t i = 0; i < steps; ++i)
      physics->box2d().Step(step, physics->velocityIterations, physics->positionIterations);
    ++frame;
  }
}
