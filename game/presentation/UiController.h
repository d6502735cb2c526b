#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "game/foundation/PackGroup.h"

namespace engine {
class Text;
}

// One interface set's controller: its registry, the darkening overlay and
// the counters of the coins and the experience bar.
class UiController final : public engine::Component {
  RB_COMPONENT(UiController)
 public:
  PackGroup UiPacks;

  void Reflect(engine::FieldVisitor& v) override;

  // --- overlay and round texts ---
  engine::TaskHandle BlackIE;
  engine::Text* TextTime = nullptr;
  engine::SceneObject* RankGrop = nullptr;
  engine::Text* TextKillCout = nullptr;
  // Fades the overlay "Black" to Alpha over time seconds; it catches presses
  // while it is meant to darken.
  void Black(float Alpha, float time);
  void Black(float StartAlpha, float StartTime, float EndAlpha, float EndTime);
  // --- end of overlay and round texts ---

  // --- coin counter and experience bar ---
  // The value each counting animation started from, by timer name.
  std::unordered_map<std::string, float> NumberCase;
  bool isMoneyTextRun = false;
  // The counters start from the profile as it stands.
  void Start() override;
  void ReSetPlayerDataUi();
  void MenuUi();
  // One step of a counting animation toward the target (or, when full,
  // toward FullNumberTarget); Number follows the result.
  int32_t NumberLerpToTarget(int32_t& Number, int32_t FullNumberTarget, int32_t TargetNumber,
                             const std::string& TimerName, float time, bool isFull,
                             bool isRemoveTimmerName);
};
