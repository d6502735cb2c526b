#pragma once
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct GradientColorKey {
  Color color;  // alpha ignored
  float time = 0;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

// Colour keys and alpha keys evaluated separately and blended linearly,
// clamped to the first and last key outside their range.
class Gradient {
 public:
  enum class Mode { Blend = 0, Fixed = 1 };

  Gradient();  // white, opaque
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);

  Color Evaluate(float t) const;
  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
  Mode mode = Mode::Blend;

  bool operator==(const Gradient& o) const;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
