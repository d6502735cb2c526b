// The game manager's panel switches and options.
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/UiController.h"

// Shows or hides the skin panel; the camera follows only while it is closed.
// The camera's move to the skin stand comes with the skins.
void GameManager_0::OpenSkinPanel(bool _Active) {
  if (vice_GameManager && vice_GameManager->uiController)
    if (engine::SceneObject* panel = vice_GameManager->uiController->UiPacks.GetItem("SkinPanel"))
      panel->SetActive(_Active);
  if (cameraController) cameraController->isFollowTarget = !_Active;
}

// Vibration on (0) or off (1); the button's tint comes with the option strip.
void GameManager_0::PhoneShakeChange() {
  NumberPack& shake = Items.GetNumber("ShakeState");
  shake.intNumber = shake.intNumber == 0 ? 1 : 0;
}
