#pragma once
#include "engine/scene/Component.h"

// The demo scene: a scripted showcase round for recording footage, run in
// place of the normal round start when the build's record flag is set.
class RecordGamemanager_0 final : public engine::Component {
  RB_COMPONENT(RecordGamemanager_0)
 public:
  static inline RecordGamemanager_0* Instance = nullptr;

  ~RecordGamemanager_0() override;
  void Awake() override;

  // True when a showcase took over the round.
  bool GameStart();
};
