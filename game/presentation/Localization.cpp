/*
 * Looks texts up in the "Localization" group, returning the caller's default when no manager or
 * text exists.
 */
#include "game/presentation/Localization.h"

#include "game/presentation/TextManager.h"

std::string Localization::getLocalString(const std::string& key, const std::string& defaultText) {
  if (!TextManager::Instance) return defaultText;
  std::string text = TextManager::Instance->GetText("Localization", key);
  return text.empty() ? defaultText : text;
}
