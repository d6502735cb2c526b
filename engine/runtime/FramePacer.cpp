#include "engine/runtime/FramePacer.h"

namespace engine {

double FramePacer::WaitAfterFrame(double now, int framesPerSecond) {
  // Zero or less means the platform default, as the game sets it.
  int fps = framesPerSecond > 0 ? framesPerSecond : 60;
  due_ += 1.0 / fps;
  if (now - due_ > kMaxLag) due_ = now;
  return due_ > now ? due_ - now : 0.0;
}

}  // namespace engine
