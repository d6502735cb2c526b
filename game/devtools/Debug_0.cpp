/*
 * Turns a cube about its y axis in eased steps during a developer run: TurnCube moves it toward
 * TargetDiraction, counts a rest in time_1, then sets the next target.
 */
#include "game/devtools/Debug_0.h"

#include <cmath>

#include "engine/scene/Facades.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/GameManager_0.h"

void Debug_0::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "manager", manager);
  engine::Field(v, "Cube", Cube);
  engine::Field(v, "LastDiration", LastDiration);
  engine::Field(v, "TargetDiraction", TargetDiraction);
  engine::Field(v, "Angle", Angle);
  engine::Field(v, "time", time);
  engine::Field(v, "time_1", time_1);
}

void Debug_0::Update() {
  if (!manager || !manager->DeveloperRun()) return;
  if (Cube) TurnCube();
  // The map's bounds are traced by editor-only lines, which a build has no
  // surface for; MapOutline gives their corners to whoever draws them.
}

void Debug_0::TurnCube() {
  engine::Transform* cube = Cube->transform();
  const float gap = std::abs(cube->eulerAngles().y - TargetDiraction.y);
  // A target of 360 read back as 0 leaves a gap of 360, which also counts as arrived.
  if (gap > 0.01f && gap < 360) {
    time += engine::Time::DeltaTime();
    // time is the blend weight, so a turn takes one second.
    cube->SetEulerAngles(engine::math::Lerp(LastDiration, TargetDiraction, time));
    return;
  }
  time_1 += engine::Time::DeltaTime();
  if (time_1 < 0.5f) return;
  LastDiration = cube->eulerAngles();
  TargetDiraction = LastDiration + engine::Vec3(0, Angle, 0);
  time = 0;
  time_1 = 0;
}

std::array<engine::Vec3, 4> Debug_0::MapOutline() const {
  // The map is centred on the origin: a Width of 20 runs from -10 to 10.
  const float w = manager ? manager->Map.Width / 2 : 0;
  const float h = manager ? manager->Map.Height / 2 : 0;
  return {engine::Vec3(-w, -h, 0), engine::Vec3(w, -h, 0), engine::Vec3(w, h, 0),
          engine::Vec3(-w, h, 0)};
}
