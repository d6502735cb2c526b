/*
 * Keeps settings in memory and mirrors each change to an SQLite table. Open loads the table into
 * values_, and from then on reads use only that copy, while writes change it first and then run a
 * prepared statement. When the file cannot be used, db_ stays null: the store goes on in memory,
 * with whatever values could be read, and writes return false. Prepared statements belong to the
 * open connection, so Close releases them before it.
 */
#include "engine/platform/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"

namespace engine {
namespace {

// The first column of the first row of sql as text ("" when there is no row).
bool QueryText(sqlite3* db, const char* sql, std::string& result, std::string& error) {
  // Stays null if preparing fails, which sqlite3_finalize accepts. Both the column text and the
  // error message are copied before finalizing, since that frees the first and may replace the
  // second.
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    result = text ? reinterpret_cast<const char*>(text) : "";
  } else {
    result.clear();
  }
  if (!ok) error = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return ok;
}

bool Execute(sqlite3* db, const char* sql, std::string& error) {
  std::string ignored;
  return QueryText(db, sql, ignored, error);
}

bool PrepareStatement(sqlite3* db, const char* sql, sqlite3_stmt*& statement, std::string& error) {
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) return true;
  error = sqlite3_errmsg(db);
  return false;
}

// SQLITE_STATIC makes no copy, so text must live until the statement has run. Run clears the
// bindings before the caller's strings can go away.
void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Uses the byte count instead of a terminator, so a NUL inside a value survives. An empty value
// may come as a null pointer and reads as "".
std::string ColumnText(sqlite3_stmt* statement, int column) {
  const void* data = sqlite3_column_blob(statement, column);
  int size = sqlite3_column_bytes(statement, column);
  return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size))
              : std::string();
}

// A file URI for path: everything but unreserved characters and '/' escaped.
std::string FileUri(const std::string& path, const char* query) {
  // Unescaped, a '?' or '#' in the path would end the file name early. A space, 0x20, becomes
  // "%20" from its two halves 2 and 0.
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?" + query;
}

}  // namespace

SqliteSettingsStore::~SqliteSettingsStore() {
  Close();
}

bool SqliteSettingsStore::Open(const std::string& filePath, std::string* error) {
  // Drops the previous file and its values first, so settings of two files never mix.
  Close();
  values_.DeleteAll();
  path_ = filePath;
  std::string reason;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(filePath.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still leaves a handle, which holds the message and must be closed; it
    // is null only when memory ran out.
    reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
  } else if (Prepare(reason)) {
    return true;
  }
  Close();
  // Prepare may have loaded values before it failed; they are dropped so that the read-only
  // attempt starts empty.
  values_.DeleteAll();
  const bool read = LoadReadOnly(filePath);
  std::string message = "Settings file " + filePath + " cannot be used (" + reason + "); " +
                        (read ? "its values were read and changes" : "settings") +
                        " are kept in memory for this run and the file is left as it is";
  Log::Error(message);
  if (error) *error = message;
  return false;
}

bool SqliteSettingsStore::OpenInFolder(const std::string& folder, std::string* error) {
  std::string reason;
  if (!DataPaths::EnsureDir(folder, &reason)) {
    // Leaves the store usable but without a file, even if another one was open before.
    Close();
    values_.DeleteAll();
    path_.clear();
    std::string message = "Settings folder " + folder + " cannot be used (" + reason +
                          "); settings are kept in memory for this run";
    Log::Error(message);
    if (error) *error = message;
    return false;
  }
  return Open(folder + "/" + kFileName, error);
}

// Everything that only reads comes first, so that a file we refuse is never
// written to.
bool SqliteSettingsStore::Prepare(std::string& error) {
  sqlite3_extended_result_codes(db_, 1);
  // Waits up to 2 seconds for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db_, 2000);
  // SQLite may open a write-protected file read-only although writing was asked for, and still
  // report success, so this has to be checked separately.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    error = "the file is read-only";
    return false;
  }
  std::string check;
  // The first row is "ok" for a sound file, otherwise the first problem found, which goes into the
  // message.
  if (!QueryText(db_, "PRAGMA quick_check", check, error)) return false;
  if (check != "ok") {
    error = "damaged: " + check;
    return false;
  }
  std::string tables;
  if (!QueryText(db_,
                 "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'",
                 tables, error))
    return false;
  bool hasTable = tables == "1";
  if (hasTable && !LoadAll(error)) return false;

  std::string journal;
  if (!QueryText(db_, "PRAGMA journal_mode = WAL", journal, error)) return false;
  // A rollback journal is just as safe against crashes, only slower.
  if (journal != "wal")
    Log::Warning("Settings file " + path_ + " keeps a " + journal +
                 " journal (no write-ahead log)");
  // With a write-ahead log this avoids a sync on each commit: a power cut may lose the latest
  // changes but does not corrupt the file.
  if (!Execute(db_, "PRAGMA synchronous = NORMAL", error)) return false;
  // The upsert below needs key to be the primary key, as its ON CONFLICT clause names that column.
  if (!hasTable && !Execute(db_,
                            "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, "
                            "value TEXT NOT NULL) WITHOUT ROWID",
                            error))
    return false;
  // Outside a transaction each statement commits on its own.
  return PrepareStatement(db_,
                          "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                          "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                          upsert_, error) &&
         PrepareStatement(db_, "DELETE FROM settings WHERE key = ?1", deleteOne_, error) &&
         PrepareStatement(db_, "DELETE FROM settings", deleteAll_, error);
}

// A read-only connection first; a file locked by another process can still be
// read without any locking (missing only what that process has not yet
// moved from its log into the file).
bool SqliteSettingsStore::LoadReadOnly(const std::string& filePath) {
  // The immutable attempt comes second because it skips locking and change detection, so it is
  // used only when the ordinary read fails.
  for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
    std::string uri = FileUri(filePath, query), error, tables;
    bool loaded =
        sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK &&
        QueryText(db_,
                  "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'",
                  tables, error) &&
        tables == "1" && LoadAll(error);
    // Closed after a successful read too: db_ is then null, which is what makes later writes stay
    // in memory.
    Close();
    if (loaded) return true;
    values_.DeleteAll();
  }
  return false;
}

// Adds to values_ without clearing it. After an error midway the rows read so far remain, and
// callers that get false must clear them.
bool SqliteSettingsStore::LoadAll(std::string& error) {
  sqlite3_stmt* select = nullptr;
  if (!PrepareStatement(db_, "SELECT key, value FROM settings", select, error)) return false;
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW)
    values_.SetString(ColumnText(select, 0), ColumnText(select, 1));
  bool ok = rc == SQLITE_DONE;
  if (!ok) error = sqlite3_errmsg(db_);
  sqlite3_finalize(select);
  return ok;
}

// Works after a Prepare that stopped halfway, since finalizing a null statement does nothing;
// resetting the pointers makes a second call harmless.
void SqliteSettingsStore::FinalizeStatements() {
  for (sqlite3_stmt** statement : {&upsert_, &deleteOne_, &deleteAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
}

void SqliteSettingsStore::Close() {
  // Must come before the close: with statements left, sqlite3_close_v2 would keep the connection
  // alive until they are finalized.
  FinalizeStatements();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

// Expects a statement that returns no rows, with its values already bound. The error is logged
// before the reset, and the reset and cleared bindings make the statement ready for its next use.
bool SqliteSettingsStore::Run(sqlite3_stmt* statement, const char* what, const std::string& key) {
  int rc = sqlite3_step(statement);
  bool ok = rc == SQLITE_DONE;
  if (!ok)
    Log::Error(std::string("Settings: could not ") + what + " \"" + key + "\" in " + path_ + ": " +
               sqlite3_errmsg(db_));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return ok;
}

std::string SqliteSettingsStore::GetString(const std::string& key,
                                           const std::string& defaultValue) const {
  return values_.GetString(key, defaultValue);
}

bool SqliteSettingsStore::HasKey(const std::string& key) const {
  return values_.HasKey(key);
}

bool SqliteSettingsStore::SetString(const std::string& key, const std::string& value) {
  // Memory comes first, so the new value is read back for the rest of the run even when the file
  // write fails.
  values_.SetString(key, value);
  if (!db_) return false;
  BindText(upsert_, 1, key);
  BindText(upsert_, 2, value);
  return Run(upsert_, "write", key);
}

bool SqliteSettingsStore::DeleteKey(const std::string& key) {
  values_.DeleteKey(key);
  if (!db_) return false;
  BindText(deleteOne_, 1, key);
  return Run(deleteOne_, "delete", key);
}

bool SqliteSettingsStore::DeleteAll() {
  values_.DeleteAll();
  // Without a connection the statement is null, and && keeps it from being run.
  return db_ && Run(deleteAll_, "delete", "every key");
}

bool SqliteSettingsStore::Flush() {
  if (!db_) return false;
  // A passive checkpoint moves what it can from the log into the file without waiting for readers
  // or writers, so success does not mean that the log is empty.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  Log::Error("Settings: could not flush " + path_ + ": " + sqlite3_errmsg(db_));
  return false;
}

}  // namespace engine
