#pragma once
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Makes the audio components known to scene files.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
