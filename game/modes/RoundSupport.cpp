/*
 * Hands a fighter knives by spawning them at the fighter's position and collecting each one in its
 * spawn callback. Resuming a round switches the manager to Gaming first and then gives the player
 * six knives the same way. The revive offer depends on the engine's platform alone.
 */
#include "game/modes/RoundSupport.h"

#include "engine/scene/Facades.h"
#include "game/flow/GameManager_0.h"
#include "engine/platform/Device.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"

namespace RoundSupport {

void GiveKnives(GameManager_0& manager, UnitController* unit, int32_t count) {
  engine::SceneObject* knife = manager.Items.GetItem("Knife");
  // Without a fighter, a knife item or a public controller nothing is handed out.
  if (!unit || !knife || !manager.publicController) return;
  engine::Vec3 at = unit->gameObject()->transform()->position();
  for (int32_t i = 0; i < count; ++i) {
    manager.publicController->CreatObject(
        "Knife", knife, at, manager.CollectionCase,
        [unit](engine::SceneObject* object) {
          if (auto* collection = ComponentOf<CollectionController>(object)) collection->GetCollection(unit, 0, false);
          return object;
        },
        true);
  }
}

void ContinueRound(GameManager_0& manager) {
  engine::Debug::Log("ContinueGame");
  manager.ChangeGameState(GameManager_0::GameState::Gaming, false);
  GiveKnives(manager, manager.playerController, 6);
}

bool ReviveOffered() { return engine::Application::Platform() == engine::RuntimePlatform::PC; }

}  // namespace RoundSupport
