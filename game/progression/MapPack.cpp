/*
 * Turns a place number into a point on a circle by adding whole-degree steps to the start angle,
 * and can put a fighter there.
 */
#include "game/progression/MapPack.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/units/UnitController.h"

namespace {

// The circle's up direction at an angle, for a map without its pivot.
engine::Vec3 UpAt(float degrees) {
  const float radians = degrees * engine::math::kDeg2Rad;
  return engine::Vec3{-std::sin(radians), std::cos(radians), 0};
}

}  // namespace

engine::Vec3 MapPack::UnitChangePoint(int32_t Count, int32_t Index) const {
  const int32_t places = Count == 0 ? 1 : Count;
  // The step is an integer: 4 places lie 90 degrees apart, but 7 lie 51 apart, leaving 54 between
  // last and first.
  const float degrees = centerTransformInitEuler + static_cast<float>(Index * (360 / places));
  if (!centerTransform) return UpAt(degrees) * UnitPointDistance;
  engine::Transform* pivot = centerTransform->transform();
  // Leaves the pivot object turned, although the method is const.
  pivot->SetEulerAngles({0, 0, degrees});
  return pivot->up() * UnitPointDistance;
}

void MapPack::UnitChangePoint(UnitController* Unit, int32_t Count, int32_t Index) const {
  if (!Unit) return;
  Unit->transform()->SetPosition(UnitChangePoint(Count, Index));
  Unit->UnitInitalize(1, 1, true);
}
