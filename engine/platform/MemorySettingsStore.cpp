/*
 * Answers the settings interface from one ordered map, so writes and deletes report success
 * without touching a file.
 */
#include "engine/platform/MemorySettingsStore.h"

namespace engine {

std::string MemorySettingsStore::GetString(const std::string& key,
                                           const std::string& defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool MemorySettingsStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  return true;
}

bool MemorySettingsStore::HasKey(const std::string& key) const {
  return values_.contains(key);
}

bool MemorySettingsStore::DeleteKey(const std::string& key) {
  // Erasing a missing key changes nothing and still counts as done.
  values_.erase(key);
  return true;
}

bool MemorySettingsStore::DeleteAll() {
  values_.clear();
  return true;
}

std::vector<std::pair<std::string, std::string>> MemorySettingsStore::Entries() const {
  // Copied in the map's order, so the list comes out sorted by key.
  return {values_.begin(), values_.end()};
}

}  // namespace engine
