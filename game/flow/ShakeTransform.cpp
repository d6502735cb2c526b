/*
 * Runs a timed wobble as a coroutine that advances one step per frame: the object moves towards a
 * random point near its resting place, picks a new point on arrival, and is put back when the time
 * is up.
 */
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager_0.h"

namespace {

// Offsets x and y separately and leaves depth alone, so points fill a square: with range 1 a
// corner lies about 1.41 from rest.
engine::Vec3 WobblePoint(engine::Vec3 rest, float range, engine::RandomGenerator& random) {
  float x = random.Range(-range, range);
  float y = random.Range(-range, range);
  return rest + engine::Vec3{x, y, 0};
}

}  // namespace

// Wobbles an object around its resting place to catch the player's eye.
engine::Task GameManager_0::ShakeTransform(float time, engine::SceneObject* transform, float range,
                                           float speed) {
  if (!transform) co_return;
  engine::Transform* moved = transform->transform();
  const engine::Vec3 rest = moved->localPosition();
  engine::Vec3 target = WobblePoint(rest, range, world().random());
  while (time > 0) {
    engine::Vec3 at = moved->localPosition();
    if (engine::math::Distance(at, target) > 0.01f)
      moved->SetLocalPosition(
          engine::math::MoveTowards(at, target, speed * world().time().deltaTime));
    else
      target = WobblePoint(rest, range, world().random());
    time -= world().time().deltaTime;
    co_await engine::NextFrame{};
  }
  // Restores the exact start position, so that repeated shakes do not add up to a drift.
  moved->SetLocalPosition(rest);
}
