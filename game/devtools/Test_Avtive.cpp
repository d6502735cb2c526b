/*
 * Writes one log line per enable and one per disable.
 */
#include "game/devtools/Test_Avtive.h"

#include "engine/scene/Facades.h"

void Test_Avtive::OnEnable() {
  engine::Debug::Log("Active");
}

void Test_Avtive::OnDisable() {
  engine::Debug::Log("UnActive");
}
