#pragma once
#include <cstdint>
#include <string>

namespace engine {

class ISettingsStore;

// The settings store of the current World as the game reads it. Numbers are
// kept as their decimal text; a stored text that is not such a number reads
// as the default. With no World or no store every read gives its default and
// every write is dropped.
class PlayerPrefs {
 public:
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int32_t value);
  static void SetFloat(const std::string& key, float value);
  // False when the value could not reach the backing file (it is still
  // kept for the rest of the run).
  static bool SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
  // False while writes cannot reach the backing file.
  static bool Writable();

 private:
  static ISettingsStore* Store();
};

}  // namespace engine
