#include "game/foundation/utils.h"

#include "engine/scene/Facades.h"

int64_t utils::CurrentSeconds() {
  return engine::Clock::UtcNow().ToUnixSeconds();
}
