#pragma once

namespace engine {

// Keeps a windowed run at the game's frame rate whatever the display does:
// a 144 Hz screen with vsync must not make the game faster. Frames are due
// at fixed intervals; a run that falls far behind drops the backlog instead
// of racing to catch up.
class FramePacer {
 public:
  explicit FramePacer(double now) : due_(now) {}
  // Called after a frame was presented: how long to wait (seconds, >= 0)
  // before the next frame starts.
  double WaitAfterFrame(double now, int framesPerSecond);

  static constexpr double kMaxLag = 0.25;  // seconds behind before giving up on them

 private:
  double due_;
};

}  // namespace engine
