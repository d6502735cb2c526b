#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class GameManager_0;
namespace engine {
class SceneObject;
}

// A developer's turning cube: it turns by Angle every time it has rested for
// half a second. With a manager it also traces the current map's bounds.
class Debug_0 final : public engine::Component {
  RB_COMPONENT(Debug_0)
 public:
  GameManager_0* manager = nullptr;
  engine::SceneObject* Cube = nullptr;
  engine::Vec3 LastDiration{0, 0, 0};     // Euler angles, degrees
  engine::Vec3 TargetDiraction{0, 0, 0};  // Euler angles, degrees
  float Angle = 0;                        // degrees per turn
  float time = 0;
  float time_1 = 0;

  void Reflect(engine::FieldVisitor& v) override;
  void Update() override;

  // The current map's bounds, corner by corner, as the trace draws them.
  std::array<engine::Vec3, 4> MapOutline() const;

 private:
  void TurnCube();
};
