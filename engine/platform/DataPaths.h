#pragma once
#include <string>

namespace engine {

// Where the player's data lives: the folder a flag names, else
// $XDG_DATA_HOME/ringblade, else ~/.local/share/ringblade.
class DataPaths {
 public:
  static constexpr const char* kAppFolder = "ringblade";

  // The folder to use; empty when neither the flag nor the environment
  // names one.
  static std::string UserDataDir(const std::string& overrideDir = "");
  // Creates dir and its parents when missing; false with the reason.
  static bool EnsureDir(const std::string& dir, std::string* error = nullptr);
  // UserDataDir, created on demand; empty (and a Log error) on failure.
  static std::string PrepareUserDataDir(const std::string& overrideDir = "");
};

}  // namespace engine
