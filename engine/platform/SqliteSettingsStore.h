#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/ISettingsStore.h"
#include "engine/platform/MemorySettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// How the settings file is kept.
struct SqliteSettingsOptions {
  // Off: a rollback journal, deleted as each write commits, so the file alone
  // is whole between writes and a copy of it taken then is never half-written.
  bool writeAheadLog = true;
  // Called after each write reached the file (the browser build copies the
  // file to lasting storage from here).
  std::function<void()> written;
};

// Settings in an SQLite file. Every write is its own transaction and the
// journal is a write-ahead log, so a crash leaves each key at its old or its
// new value. Reads come from a copy in memory loaded at Open.
//
// A file that cannot be used (corrupt, not a database, read-only, missing
// folder, locked by another process, in use by another running game) is
// never deleted or overwritten: Open reports it, logs an error, reads what
// it can from the file without writing, and keeps every value in memory for
// the rest of the run. Anything that is not a regular file (a pipe, a
// device, a folder) is not even read: reading it could wait forever.
//
// One store at a time writes a file: Open holds an advisory lock on
// "<file>.lock" until Close, so a second game on the same data folder plays
// unsaved instead of overwriting the first one's progress.
//
// Writes never wait: when another process holds the file's write lock, the
// changes stay pending (in order, each key at its newest value) and are
// written in one transaction as soon as the lock is free: at the next
// write, at RetryPending, at Flush, or at Close (which waits a little).
class SqliteSettingsStore : public ISettingsStore {
 public:
  static constexpr const char* kFileName = "settings.db";

  explicit SqliteSettingsStore(SqliteSettingsOptions options = {}) : options_(std::move(options)) {}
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
  std::vector<std::pair<std::string, std::string>> Entries() const override {
    return values_.Entries();
  }
  bool Flush() override;
  bool Writable() const override { return persistent(); }
  void RetryPending() override;
  // Changes waiting for the file to be free.
  size_t pendingCount() const { return pending_.size(); }

 private:
  struct Change {
    enum class Kind { Set, Delete, DeleteAll } kind;
    std::string key, value;
  };
  // A refusal at Open: the message logged and given back, false returned.
  bool Refuse(const std::string& filePath, const std::string& reason, bool read,
              std::string* error);
  bool TakeLock(const std::string& filePath, std::string& reason);
  void ReleaseLock();
  // Queues a change and writes everything pending; false on a real failure
  // (a wait for the lock is not one).
  bool Write(Change change);
  bool WritePending();
  bool Apply(const Change& change);
  bool Prepare(std::string& error);
  bool LoadAll(std::string& error);
  // Fills the values from a file that cannot be written, never changing it.
  bool LoadReadOnly(const std::string& filePath);
  bool Run(sqlite3_stmt* statement, const char* what, const std::string& key);
  void FinalizeStatements();

  SqliteSettingsOptions options_;
  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteOne_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  int lockFd_ = -1;
  std::vector<Change> pending_;
  bool waiting_ = false;  // the last write found the file locked
  MemorySettingsStore values_;
};

}  // namespace engine
