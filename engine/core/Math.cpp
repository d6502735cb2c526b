#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::math {

float Clamp(float v, float lo, float hi) {
  return std::min(std::max(v, lo), hi);
}
float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
int ClampInt(int v, int lo, int hi) {
  return std::min(std::max(v, lo), hi);
}

float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
Vec2 Lerp(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * Clamp01(t);
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * Clamp01(t);
}
Quat Identity() {
  return Quat(1, 0, 0, 0);
}

template <class V>
static V MoveTowardsImpl(V from, V to, float maxStep) {
  V delta = to - from;
  float sqr = glm::dot(delta, delta);
  if (sqr == 0.0f || (maxStep >= 0 && sqr <= maxStep * maxStep)) return to;
  return from + delta / std::sqrt(sqr) * maxStep;
}
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  return MoveTowardsImpl(from, to, maxStep);
}
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
  return MoveTowardsImpl(from, to, maxStep);
}

bool IsZero(Vec3 v) {
  return glm::dot(v, v) < kZeroSqr;
}
bool IsZero(Vec2 v) {
  return glm::dot(v, v) < kZeroSqr;
}
bool Approximately(Vec3 a, Vec3 b) {
  return IsZero(a - b);
}
float Magnitude(Vec3 v) {
  return std::sqrt(glm::dot(v, v));
}
float Distance(Vec3 a, Vec3 b) {
  return Magnitude(a - b);
}
float Distance(Vec2 a, Vec2 b) {
  return std::sqrt(glm::dot(a - b, a - b));
}

// Below this length a vector has no usable direction.
constexpr float kNormalizeEpsilon = 1e-5f;

Vec3 Normalized(Vec3 v) {
  float m = Magnitude(v);
  return m > kNormalizeEpsilon ? v / m : Vec3(0);
}
Vec2 Normalized(Vec2 v) {
  float m = std::sqrt(glm::dot(v, v));
  return m > kNormalizeEpsilon ? v / m : Vec2(0);
}

float Angle(Vec3 a, Vec3 b) {
  float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denominator < 1e-15f) return 0;
  float cosine = Clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * kRad2Deg;
}

float SignedAngleZ(Vec3 a, Vec3 b) {
  if (IsZero(a) || IsZero(b)) return 0;
  float cross = a.x * b.y - a.y * b.x;
  float dot = a.x * b.x + a.y * b.y;
  float degrees = std::atan2(cross, dot) * kRad2Deg;
  return degrees <= -180.0f ? 180.0f : degrees;
}

Quat RotationZ(float degrees) {
  return glm::angleAxis(degrees * kDeg2Rad, Vec3(0, 0, 1));
}

Quat Euler(Vec3 degrees) {
  Quat qx = glm::angleAxis(degrees.x * kDeg2Rad, Vec3(1, 0, 0));
  Quat qy = glm::angleAxis(degrees.y * kDeg2Rad, Vec3(0, 1, 0));
  Quat qz = glm::angleAxis(degrees.z * kDeg2Rad, Vec3(0, 0, 1));
  return qy * qx * qz;
}

static float Wrap360(float degrees) {
  float w = std::fmod(degrees, 360.0f);
  if (w < 0) w += 360.0f;
  return w >= 360.0f ? 0.0f : w;
}

Vec3 ToEuler(Quat q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[column][row]; the rotation is Ry * Rx * Rz.
  float sx = Clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

namespace {

// The turn about z that takes +x onto the planar direction (x, y), of any
// length, with w >= 0 as RotationZ gives it. The half angle comes from
// square roots: an atan2 and a sincos for every joint of every chain and
// every step showed in a crowded round.
Quat TurnOnto(float x, float y) {
  const float length = std::sqrt(x * x + y * y);
  if (x >= 0) {
    const float w = length + x;  // (length + x, y) lies along the half angle
    const float norm = std::sqrt(w * w + y * y);
    return Quat(w / norm, 0, 0, y / norm);
  }
  // Towards a half turn length + x loses its digits; (|y|, length - x),
  // signed by y, is the same direction.
  const float z = length - x;
  const float norm = std::sqrt(y * y + z * z);
  return Quat(std::abs(y) / norm, 0, 0, std::copysign(z, y) / norm);
}

}  // namespace

Quat UpRotation(Vec3 dir) {
  if (IsZero(Vec2(dir))) return Identity();
  // What takes +y onto dir takes +x onto dir turned a quarter clockwise.
  return TurnOnto(dir.y, -dir.x);
}

Quat RightRotation(Vec3 dir) {
  if (IsZero(Vec2(dir))) return Identity();
  return TurnOnto(dir.x, dir.y);
}

Vec3 RotateZ(Vec3 v, float degrees) {
  return RotationZ(degrees) * v;
}

double RoundHalfEven(double v, int decimals) {
  double scale = std::pow(10.0, decimals);
  return std::nearbyint(v * scale) / scale;
}

int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t SaturateWhole(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(std::clamp<double>(v, std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()));
}

int32_t SaturatingAdd(int32_t a, int32_t b) {
  return Saturate(int64_t{a} + b);
}

int32_t SaturatingMul(int32_t a, int32_t b) {
  return Saturate(int64_t{a} * b);
}

}  // namespace engine::math
