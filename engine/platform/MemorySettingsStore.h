#pragma once
#include <map>
#include <string>

#include "engine/platform/ISettingsStore.h"

namespace engine {

// Settings kept in memory only, forgotten at exit (tests, and the fallback
// when the settings file cannot be used).
class MemorySettingsStore : public ISettingsStore {
 public:
  std::string GetString(const std::string& key,
                        const std::string& defaultValue = "") const override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  std::vector<std::pair<std::string, std::string>> Entries() const override;
  bool Flush() override { return true; }

  size_t size() const { return values_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
