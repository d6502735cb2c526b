#pragma once
#include <cstdint>

namespace engine {

class Scene;

// A digest of the scene's observable state (every object's name, activity
// and world pose, in creation order): two runs that agree on it at a frame
// played the same up to there. Replays and determinism checks compare it.
uint64_t SceneChecksum(const Scene& scene);

}  // namespace engine
