#pragma once
#include <cstdint>
#include <string>

class utils {
 public:
  // Whole seconds since 1970-01-01 00:00:00 UTC, from the engine's clock.
  static int64_t CurrentSeconds();
  // The folder the game may write files to: on a phone the app's data
  // folder (empty when it has none), elsewhere its "CacheData" folder or
  // abPath under the data folder. Empty when there is no data folder.
  static std::string GetWritablePath(const std::string& abPath);
};
