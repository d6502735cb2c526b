#pragma once
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

// The camera rig. Its settings are here; following, zoom and shake come
// with the camera work.
class CameraController final : public engine::Component {
  RB_COMPONENT(CameraController)
 public:
  engine::Camera* camera = nullptr;
  engine::SceneObject* FollowTarget = nullptr;
  bool isFollowTarget = true;
  bool isMove = false;
  float InitialSize = 20;

  void Reflect(engine::FieldVisitor& v) override {
    engine::Field(v, "camera", camera);
    engine::Field(v, "FollowTarget", FollowTarget);
    engine::Field(v, "isFollowTarget", isFollowTarget);
    engine::Field(v, "isMove", isMove);
    engine::Field(v, "InitialSize", InitialSize);
  }
};
