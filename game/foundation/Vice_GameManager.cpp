/*
 * Shows or hides an interface set by switching the object that carries its uiController; without a
 * controller, both calls do nothing.
 */
#include "game/foundation/Vice_GameManager.h"

#include "engine/scene/SceneObject.h"
#include "game/presentation/UiController.h"

void Vice_GameManager::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "Name", Name);
  engine::Field(v, "uiController", uiController);
  engine::Field(v, "Items", Items);
  engine::Field(v, "objectsPacksGroup", objectsPacksGroup);
}

void Vice_GameManager::On() {
  if (uiController) uiController->gameObject()->SetActive(true);
}

void Vice_GameManager::Off() {
  if (uiController) uiController->gameObject()->SetActive(false);
}
