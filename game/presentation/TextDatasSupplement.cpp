/*
 * Appends copies of its groups to the text manager's store; the manager must be awake first, or
 * nothing is added.
 */
#include "game/presentation/TextDatasSupplement.h"

#include "game/presentation/TextManager.h"

void TextDatasSupplement::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "textDataPacks", textDataPacks);
}

void TextDatasSupplement::Awake() {
  if (!TextManager::Instance) return;
  auto& store = TextManager::Instance->textDataPacks;
  store.insert(store.end(), textDataPacks.begin(), textDataPacks.end());
}
