#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "game/foundation/PackGroup.h"

// One interface set's controller. Only its registry is here so far; the
// menus, dialogs and counters that drive it come with the menu work.
class UiController final : public engine::Component {
  RB_COMPONENT(UiController)
 public:
  PackGroup UiPacks;

  void Reflect(engine::FieldVisitor& v) override { engine::Field(v, "UiPacks", UiPacks); }

  // --- coin counter and experience bar ---
  // The value each counting animation started from, by timer name.
  std::unordered_map<std::string, float> NumberCase;
  bool isMoneyTextRun = false;
  void ReSetPlayerDataUi();
  void MenuUi();
  // One step of a counting animation toward the target (or, when full,
  // toward FullNumberTarget); Number follows the result.
  int32_t NumberLerpToTarget(int32_t& Number, int32_t FullNumberTarget, int32_t TargetNumber,
                             const std::string& TimerName, float time, bool isFull,
                             bool isRemoveTimmerName);
};
