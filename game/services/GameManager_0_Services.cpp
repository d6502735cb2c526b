// The game manager's host services.
#include "game/flow/GameManager_0.h"

// The daily notice is registered once the notification flow exists.
void GameManager_0::RequestLocalNotice() {}
