#pragma once
#include <cstddef>
#include <vector>

namespace engine {

struct CurveKey {
  float time = 0;
  float value = 0;
};

// Keys with linear interpolation, clamped outside their range.
class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys);
  static Curve Constant(float value);

  float Evaluate(float t) const;  // 1 when there are no keys
  const std::vector<CurveKey>& keys() const { return keys_; }
  size_t length() const { return keys_.size(); }
  void SetKeys(std::vector<CurveKey> keys);
  bool operator==(const Curve& o) const;

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace engine
