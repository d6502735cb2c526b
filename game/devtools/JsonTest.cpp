/*
 * Logs what Hash makes of three pairs, or an empty line.
 */
#include "game/devtools/JsonTest.h"

#include "engine/scene/Facades.h"
#include "game/foundation/SimpleJsonToString.h"

void JsonTest::Start() {
  engine::Debug::Log(SimpleJsonToString::Hash({"1", "_1", "2", "_2", "3", 3}).value_or(""));
}
