#pragma once
// A picture file; its pixel size is known from the manifest, so headless
// runs can size pictures without decoding them.
#include <string>

namespace engine {

struct Texture {
  std::string name;
  std::string path;  // absolute file path of the PNG
  int width = 0;
  int height = 0;
};

}  // namespace engine
