#pragma once
#include "engine/scene/Component.h"

// Self-test of the analytics text builder: logs a small object at its first frame.
class JsonTest final : public engine::Component {
  RB_COMPONENT(JsonTest)
 public:
  void Start() override;
};
