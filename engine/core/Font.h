#pragma once
// A font file and the face in it.
#include <string>

namespace engine {

struct Font {
  std::string name;
  std::string path;  // font file; empty means the system default found by fontconfig
  int faceIndex = 0;
};

}  // namespace engine
