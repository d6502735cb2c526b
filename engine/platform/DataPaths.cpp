/*
 * Picks the player's data folder and creates it on demand. PrepareUserDataDir chains the other two
 * steps and turns either failure into a log line and an empty string, so callers need only test
 * for empty.
 */
#include "engine/platform/DataPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// getenv gives null for an unset name, which std::string must not be built from; unset and empty
// thus look alike.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::string DataPaths::UserDataDir(const std::string& overrideDir) {
  if (!overrideDir.empty()) return overrideDir;
  // Relative values are to be ignored, as the XDG rules say.
  std::string xdg = Environment("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return xdg + "/" + kAppFolder;
  std::string home = Environment("HOME");
  if (!home.empty()) return home + "/.local/share/" + kAppFolder;
  return "";
}

bool DataPaths::EnsureDir(const std::string& dir, std::string* error) {
  auto fail = [&](const std::string& reason) {
    if (error) *error = reason;
    return false;
  };
  if (dir.empty()) return fail("no folder given");
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Judged by ec, since create_directories also returns false when the folder already exists.
  return ec ? fail(ec.message()) : true;
}

std::string DataPaths::PrepareUserDataDir(const std::string& overrideDir) {
  std::string dir = UserDataDir(overrideDir);
  if (dir.empty()) {
    Log::Error("No data folder: set HOME or XDG_DATA_HOME, or pass --data-dir");
    return "";
  }
  std::string reason;
  if (!EnsureDir(dir, &reason)) {
    Log::Error("Data folder " + dir + " cannot be created: " + reason);
    return "";
  }
  return dir;
}

}  // namespace engine
