#pragma once
#include "engine/scene/Component.h"

// Self-test of the enable and disable calls: logs each one.
class Test_Avtive final : public engine::Component {
  RB_COMPONENT(Test_Avtive)
 public:
  void OnEnable() override;
  void OnDisable() override;
};
