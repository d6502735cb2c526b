#pragma once
// A sound file and its length.
#include <string>

namespace engine {

struct AudioClip {
  std::string name;
  std::string path;  // absolute file path (WAV or OGG)
  float length = 0;  // seconds
};

}  // namespace engine
