#include "game/foundation/utils.h"

#include "engine/scene/Facades.h"

int64_t utils::CurrentSeconds() {
  return engine::Clock::UtcNow().ToUnixSeconds();
}

std::string utils::GetWritablePath(const std::string& abPath) {
  const std::string data = engine::Application::PersistentDataPath();
  const engine::RuntimePlatform platform = engine::Application::Platform();
  if (platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IOS)
    return data;
  // A desktop without a data folder must not write to the file system's root.
  if (data.empty()) return "";
  return data + (abPath.empty() ? "/CacheData" : abPath);
}
