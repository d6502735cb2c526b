#pragma once
#include <string>

#include "engine/platform/ISettingsStore.h"
#include "engine/platform/MemorySettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Settings in an SQLite file. Every write is its own transaction and the
// journal is a write-ahead log, so a crash leaves each key at its old or its
// new value. Reads come from a copy in memory loaded at Open.
//
// A file that cannot be used (corrupt, not a database, read-only, missing
// folder, locked by another process) is never deleted or overwritten: Open
// reports it, logs an error, reads what it can from the file without
// writing, and keeps every value in memory for the rest of the run.
class SqliteSettingsStore : public ISettingsStore {
 public:
  static constexpr const char* kFileName = "settings.db";

  SqliteSettingsStore() = default;
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  // Opens or creates the file; false (with the reason in error) when the
  // store falls back to memory.
  bool Open(const std::string& filePath, std::string* error = nullptr);
  // Open on kFileName inside folder, creating the folder when missing.
  bool OpenInFolder(const std::string& folder, std::string* error = nullptr);
  void Close();
  // True while values reach the file.
  bool persistent() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }

  std::string GetString(const std::string& key,
                        const std::string& defaultValue = "") const override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  bool Flush() override;
  bool Writable() const override { return persistent(); }

 private:
  bool Prepare(std::string& error);
  bool LoadAll(std::string& error);
  // Fills the values from a file that cannot be written, never changing it.
  bool LoadReadOnly(const std::string& filePath);
  bool Run(sqlite3_stmt* statement, const char* what, const std::string& key);
  void FinalizeStatements();

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteOne_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  MemorySettingsStore values_;
};

}  // namespace engine
