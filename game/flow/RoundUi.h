/*
 * Fetches localised texts, fills their numbered marks and reaches interface objects by name. An
 * item is found from the manager through its UI controller and that controller's UiPacks, and the
 * result can be handed straight to Child, because a null root yields a null child. The setters at
 * the end of such a chain test the pointer themselves and do nothing on null. The functions keep
 * no state of their own.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/TextManager.h"
#include "game/presentation/UiController.h"
#include "game/units/PlayerController.h"

// Small lookups the round end and the settlement make on the interface;
// every missing object is skipped.
namespace RoundUi {

inline std::string Text(std::string_view group, std::string_view key) {
  return TextManager::Instance ? TextManager::Instance->GetText(group, key) : std::string();
}

// "{0}" in a text replaced by the value.
inline std::string Format(std::string text, const std::string& value) {
  // Just the first mark is replaced: "{0} of {0}" with 5 becomes "5 of {0}". A text without the
  // mark comes back unchanged.
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

// "{0}", "{1}", ... in a text replaced by the values in order.
inline std::string Format(std::string text, std::initializer_list<std::string> values) {
  size_t index = 0;
  for (const std::string& value : values) {
    const std::string mark = "{" + std::to_string(index++) + "}";
    // Each pass searches the text as filled so far, from its start: "{0}/{1}" with 3 and 10
    // becomes "3/{1}" and then "3/10". A value that itself contains a later mark therefore gets
    // that mark filled too.
    if (size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
  }
  return text;
}

inline engine::Vec3 PositionOf(engine::SceneObject* object) {
  return object ? object->transform()->position() : engine::Vec3{0, 0, 0};
}

inline void SetActive(engine::SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

inline void SetAnimatorState(engine::SceneObject* object, int32_t state) {
  if (auto* animator = object ? object->GetComponent<engine::Animator>() : nullptr)
    animator->SetInteger("State", state);
}

inline engine::SceneObject* Child(std::string_view name, engine::SceneObject* root) {
  return PublicController::GetChild(name, root);
}

inline engine::Image* ImageIn(std::string_view name, engine::SceneObject* root) {
  return PublicController::GetChild<engine::Image>(name, root);
}

inline void SetText(std::string_view name, engine::SceneObject* root, const std::string& value) {
  if (auto* text = PublicController::GetChild<engine::Text>(name, root)) text->text = value;
}

inline UiController* Ui(const GameManager_0& manager) {
  return manager.vice_GameManager ? manager.vice_GameManager->uiController : nullptr;
}

inline engine::SceneObject* UiItem(const GameManager_0& manager, std::string_view name) {
  UiController* ui = Ui(manager);
  return ui ? ui->UiPacks.GetItem(name) : nullptr;
}

// The player's 0-based place in the ranking (its size when absent).
inline int32_t PlaceOf(const GameManager_0& manager) {
  auto found = std::find(manager.UnitRank.begin(), manager.UnitRank.end(),
                         static_cast<UnitController*>(manager.playerController));
  // With the player third of five this is 2; when absent, end() makes it 5, so compare it with the
  // size before using it as an index.
  return static_cast<int32_t>(found - manager.UnitRank.begin());
}

}  // namespace RoundUi
