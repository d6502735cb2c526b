#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/FramePacer.h"

namespace engine {
namespace {

// Simulates one second of a display that presents every 1/refresh seconds
// (vsync) and counts the frames the pacer lets through.
int FramesInOneSecond(double refresh, int fps, double work = 0) {
  double now = 0;
  FramePacer pacer(now);
  int frames = 0;
  while (now < 1.0 - 1e-9) {
    ++frames;
    now += work;
    now = std::ceil(now * refresh - 1e-9) / refresh;  // waits for the next vsync
    if (now == 0) now = 1 / refresh;
    now += pacer.WaitAfterFrame(now, fps);
  }
  return frames;
}

TEST(FramePacer, FastDisplaysDoNotSpeedUpTheGame) {
  for (double refresh : {60.0, 75.0, 120.0, 144.0, 240.0}) {
    int frames = FramesInOneSecond(refresh, 60);
    EXPECT_GE(frames, 59) << refresh << " Hz";
    EXPECT_LE(frames, 61) << refresh << " Hz";
  }
}

TEST(FramePacer, FollowsTheGamesFrameRateAndDefaultsTo60) {
  EXPECT_NEAR(FramesInOneSecond(1000, 30), 30, 1);
  EXPECT_NEAR(FramesInOneSecond(1000, -1), 60, 1);
}

TEST(FramePacer, AFrameThatRanLongIsMadeUpByShorterWaits) {
  FramePacer pacer(0);
  EXPECT_NEAR(pacer.WaitAfterFrame(0.005, 50), 0.015, 1e-9);
  // The second frame took 30 ms: it is already late, no wait.
  EXPECT_EQ(pacer.WaitAfterFrame(0.045, 50), 0.0);
  // The third is due at 60 ms.
  EXPECT_NEAR(pacer.WaitAfterFrame(0.050, 50), 0.010, 1e-9);
}

TEST(FramePacer, FarBehindItDropsTheBacklogInsteadOfRacing) {
  FramePacer pacer(0);
  pacer.WaitAfterFrame(2.0, 60);  // a two-second stall (the window was dragged)
  EXPECT_NEAR(pacer.WaitAfterFrame(2.001, 60), 1.0 / 60 - 0.001, 1e-9)
      << "the next frame waits a normal interval again";
}

}  // namespace
}  // namespace engine
