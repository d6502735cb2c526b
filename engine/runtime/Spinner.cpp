/*
 * Turns the object by speed times frame time: 90 degrees per second over 0.5 s adds 45.
 */
#include "engine/runtime/Spinner.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

void Spinner::Update() {
  transform()->RotateZ(degreesPerSecond * world().time().deltaTime);
}

void Spinner::Reflect(FieldVisitor& v) {
  Field(v, "degreesPerSecond", degreesPerSecond);
}

}  // namespace engine
