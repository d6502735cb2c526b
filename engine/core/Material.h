#pragma once
// How a line or particle is filled: a texture or a plain colour.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Texture.h"

namespace engine {

struct Material {
  std::string name;
  const Texture* texture = nullptr;  // none: plain colour
  Color color = Color::White();
};

}  // namespace engine
