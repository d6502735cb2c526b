/*
 * Gives the modes their shared access to the manager and its named template objects, looked up
 * afresh on each call and null while no manager exists.
 */
#include "game/modes/ModeBase.h"

#include "game/flow/GameManager_0.h"

namespace {
engine::SceneObject* Template(const char* name) {
  return GameManager_0::Instance ? GameManager_0::Instance->Items.GetItem(name) : nullptr;
}
}  // namespace

GameManager_0* ModeBase::gameManager() const {
  return GameManager_0::Instance;
}
engine::SceneObject* ModeBase::Enemy() const {
  return Template("Enemy");
}
engine::SceneObject* ModeBase::Knife() const {
  return Template("Knife");
}
engine::SceneObject* ModeBase::RankUnitCase() const {
  return Template("RankUnitCase");
}
