#include "game/modes/RecordGamemanager_0.h"

RecordGamemanager_0::~RecordGamemanager_0() {
  if (Instance == this) Instance = nullptr;
}

void RecordGamemanager_0::Awake() {
  Instance = this;
}

// The showcases of maps "2" and "3" come with the demo scene; until then no
// round is taken over.
bool RecordGamemanager_0::GameStart() {
  return false;
}
