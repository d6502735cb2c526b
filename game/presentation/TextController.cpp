/*
 * Fills the text component on its own object at start and at every enabling; without that
 * component or a text manager, nothing changes.
 */
#include "game/presentation/TextController.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/presentation/TextManager.h"

void TextController::Refresh() {
  auto* label = GetComponent<engine::Text>();
  if (!label || !TextManager::Instance) return;
  std::string text = Class.empty() ? TextManager::Instance->GetText(Key)
                                   : TextManager::Instance->GetText(Class, Key);
  if (!text.empty()) label->text = text;
}
