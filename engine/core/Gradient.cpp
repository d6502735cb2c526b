/*
 * Evaluates a colour track and an alpha track at the same time value and joins the results into
 * one Color. Both constructors go through SetKeys, which sorts each track by time; EvaluateKeys
 * needs that order for its end checks and its forward scan. The mode is shared by both tracks.
 */
#include "engine/core/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient() : Gradient({{Color::White(), 0}, {Color::White(), 1}}, {{1, 0}, {1, 1}}) {}

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  SetKeys(std::move(colors), std::move(alphas));
}

// The two lists may differ in length and in times, since each is sorted and searched on its own.
void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  std::stable_sort(colors.begin(), colors.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
  std::stable_sort(alphas.begin(), alphas.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
  colorKeys_ = std::move(colors);
  alphaKeys_ = std::move(alphas);
}

// Evaluates one channel set over sorted keys: clamped at both ends, linear or
// stepped (the first key at or after t) in between.
template <class Key, class Value, class Get>
static Value EvaluateKeys(const std::vector<Key>& keys, float t, Gradient::Mode mode, Value none,
                          Get get) {
  // With no keys the caller's fallback applies: white for colour, 1 for alpha.
  if (keys.empty()) return none;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  size_t i = 1;
  while (i < keys.size() && keys[i].time < t) ++i;
  const Key& a = keys[i - 1];
  const Key& b = keys[i];
  // Fixed takes the later key: with keys at 0, 0.5 and 1, t = 0.2 already gives the value of the
  // key at 0.5.
  if (mode == Gradient::Mode::Fixed) return get(b);
  float span = b.time - a.time;
  float f = span > 0 ? (t - a.time) / span : 1.0f;
  Value va = get(a), vb = get(b);
  return va + (vb - va) * f;
}

Color Gradient::Evaluate(float t) const {
  // Supplies the arithmetic that EvaluateKeys blends with, and leaves out alpha so that a colour
  // key's own alpha cannot reach the result.
  struct Rgb {
    float r, g, b;
    Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(const Rgb& o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float f) const { return {r * f, g * f, b * f}; }
  };
  Rgb rgb = EvaluateKeys(colorKeys_, t, mode, Rgb{1, 1, 1}, [](const GradientColorKey& k) {
    return Rgb{k.color.r, k.color.g, k.color.b};
  });
  float alpha =
      EvaluateKeys(alphaKeys_, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {rgb.r, rgb.g, rgb.b, alpha};
}

// Colour keys are compared with their alpha, so two gradients that evaluate alike can still be
// unequal.
bool Gradient::operator==(const Gradient& o) const {
  if (mode != o.mode || colorKeys_.size() != o.colorKeys_.size() ||
      alphaKeys_.size() != o.alphaKeys_.size())
    return false;
  for (size_t i = 0; i < colorKeys_.size(); ++i)
    if (!(colorKeys_[i].color == o.colorKeys_[i].color) ||
        colorKeys_[i].time != o.colorKeys_[i].time)
      return false;
  for (size_t i = 0; i < alphaKeys_.size(); ++i)
    if (alphaKeys_[i].alpha != o.alphaKeys_[i].alpha || alphaKeys_[i].time != o.alphaKeys_[i].time)
      return false;
  return true;
}

}  // namespace engine
