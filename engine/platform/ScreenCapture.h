#pragma once
#include <string>

namespace engine {

// Saves what is on screen as a PNG file; the renderer provides it.
class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // False when nothing could be captured or the file not written.
  virtual bool Capture(const std::string& path) = 0;
};

}  // namespace engine
