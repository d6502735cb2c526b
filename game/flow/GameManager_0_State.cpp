// Game state changes. The entry work of each state (round entry, menu
// entry, round end) comes with the state machine; here only the reset and
// the menu's map choice run.
#include "engine/scene/Facades.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/progression/PlayerData_0.h"

void GameManager_0::ChangeGameState(GameState _gameState, bool Real) {
  if (_gameState == gameState && !Real) return;
  gameState = _gameState;
  GameInitalize();
  if (gameState == GameState::Menu) {
    int index = GetIndexByMapName(PlayerData_0::Instance().data.UsedMapID);
    if (static_cast<size_t>(index) < CandidateMaps.size()) Map = CandidateMaps[index];
    if (cameraController && vice_GameManager)
      cameraController->InitialSize = vice_GameManager->Items.GetfloatNumber("MenuCamera");
    GamingInitalize();
  }
}

void GameManager_0::GamingInitalize() {
  getTaskCall();
  getTaskCall = [] { engine::Debug::Log("结算重制"); };
  CountDownTime = 150;
  Stage = 0;
}
