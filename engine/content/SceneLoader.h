#pragma once
#include <string>
#include <string_view>

#include "engine/content/LoadReport.h"

namespace engine {

class World;
class Scene;

// Reads scene files (see README.md) into a scene. Objects are created while
// the scene is loading, so Awake and OnEnable run only once every reference
// is wired and every post-load check has passed. A load with errors leaves
// nothing behind: its objects are destroyed before any lifecycle call and the
// scene settings are restored.
class SceneLoader {
 public:
  static bool Load(World& world, Scene& scene, const std::string& path, LoadReport& report);
  // The same for a file's text; fileName names it in errors and includes
  // resolve relative to its folder.
  static bool LoadText(World& world, Scene& scene, std::string_view text,
                       const std::string& fileName, LoadReport& report);
  // World::LoadSceneNow(name) then loads <contentRoot>/scenes/<name>.json.
  static void Install(World& world, std::string contentRoot);
};

}  // namespace engine
