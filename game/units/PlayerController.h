#pragma once
#include "game/units/UnitController.h"

// The player's fighter; its input handling comes with the fighters.
class PlayerController final : public UnitController {
  RB_COMPONENT(PlayerController)
 public:
  static inline PlayerController* Instance = nullptr;

  bool canControll = true;

  ~PlayerController() override {
    if (Instance == this) Instance = nullptr;
  }
  void Awake() override { Instance = this; }
  void Reflect(engine::FieldVisitor& v) override {
    UnitController::Reflect(v);
    engine::Field(v, "canControll", canControll);
  }
};
