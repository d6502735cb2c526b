#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Strings by key: where the profile and the configuration values live.
// Writes report false when the value could not reach the backing file; it is
// still kept for the rest of the run.
class ISettingsStore {
 public:
  virtual ~ISettingsStore() = default;

  virtual std::string GetString(const std::string& key,
                                const std::string& defaultValue = "") const = 0;
  virtual bool SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual bool DeleteKey(const std::string& key) = 0;
  virtual bool DeleteAll() = 0;
  // Every key with its value, in key order (a replay keeps the profile it
  // started from).
  virtual std::vector<std::pair<std::string, std::string>> Entries() const = 0;
  // Makes every write so far durable.
  virtual bool Flush() = 0;
  // False while writes cannot reach the backing file (values then live for
  // this run only).
  virtual bool Writable() const { return true; }
  // Tries again the writes that had to wait (another process held the
  // file); called once a frame, so a wait never holds a frame up.
  virtual void RetryPending() {}
};

}  // namespace engine
