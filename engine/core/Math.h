#pragma once
// Vector helpers with the conventions the game relies on: clamped lerps,
// planar angles in degrees, rotations about z.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

namespace math {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
// A vector "equals zero" below this squared length.
constexpr float kZeroSqr = 1e-10f;

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
int ClampInt(int v, int lo, int hi);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
Vec2 Lerp(Vec2 a, Vec2 b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Quat Identity();

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep);
bool IsZero(Vec3 v);
bool IsZero(Vec2 v);
bool Approximately(Vec3 a, Vec3 b);  // difference "equals zero"
float Magnitude(Vec3 v);
float Distance(Vec3 a, Vec3 b);
float Distance(Vec2 a, Vec2 b);
// Unit vector, or zero for vectors too short to normalise.
Vec3 Normalized(Vec3 v);
Vec2 Normalized(Vec2 v);

// Unsigned angle in degrees between two vectors; 0 when either is zero.
float Angle(Vec3 a, Vec3 b);
// Signed planar angle (about +z) from a to b in degrees, in (-180, 180].
float SignedAngleZ(Vec3 a, Vec3 b);

// Rotation about z by the given degrees.
Quat RotationZ(float degrees);
// Euler angles (degrees) applied z, then x, then y, as authoring tools do.
Quat Euler(Vec3 degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 ToEuler(Quat q);
// The rotation that turns +y onto dir within the plane (identity for zero).
Quat UpRotation(Vec3 dir);
// The rotation that turns +x onto dir within the plane (identity for zero).
Quat RightRotation(Vec3 dir);
Vec3 RotateZ(Vec3 v, float degrees);

// Rounds half to even at the given number of decimals.
double RoundHalfEven(double v, int decimals);

// Whole-number arithmetic that stops at the int32 limits instead of
// wrapping: a stored profile may hold any int32, and coins, experience and
// prices computed from it must never turn negative by overflow.
int32_t SaturatingAdd(int32_t a, int32_t b);
int32_t SaturatingMul(int32_t a, int32_t b);
// The nearest int32 to v.
int32_t Saturate(int64_t v);
// The nearest int32 to a whole number held in a float (a counter
// animating toward a stored value near the limit); NaN gives 0.
int32_t SaturateWhole(double v);

}  // namespace math
}  // namespace engine
