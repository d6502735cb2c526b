/*
 * Evaluates a piecewise linear curve by binary search, relying on SetKeys to keep the keys sorted
 * by time.
 */
#include "engine/core/Curve.h"

#include <algorithm>

namespace engine {

Curve::Curve(std::vector<CurveKey> keys) {
  SetKeys(std::move(keys));
}

Curve Curve::Constant(float value) {
  return Curve({{0, value}, {1, value}});
}

void Curve::SetKeys(std::vector<CurveKey> keys) {
  // Stable, so keys that share a time keep the order they were given in.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
  keys_ = std::move(keys);
}

float Curve::Evaluate(float t) const {
  if (keys_.empty()) return 1;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // The returns above handle both ends, so next has a key before it. Keys (0, 10) and (2, 20) at t
  // = 0.5 give 10 + 10 * 0.25 = 12.5.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float time, const CurveKey& k) { return time < k.time; });
  const CurveKey& b = *next;
  const CurveKey& a = *(next - 1);
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  return a.value + (b.value - a.value) * ((t - a.time) / span);
}

bool Curve::operator==(const Curve& o) const {
  if (keys_.size() != o.keys_.size()) return false;
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i].time != o.keys_[i].time || keys_[i].value != o.keys_[i].value) return false;
  return true;
}

}  // namespace engine
