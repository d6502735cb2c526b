/*
 * Keeps settings in a SQLite file with a full copy in memory. Reads are answered from the copy
 * alone; a write changes the copy first, then joins a queue that is written to the file in one
 * transaction. When the file is locked by another process the queue stays and is tried again on
 * the next write, RetryPending, Flush or Close. Open takes a lock file, checks and loads the
 * database and prepares the statements; if any of that fails, the store runs from memory, filled
 * from the file when it can still be read.
 */
#include "engine/platform/SqliteSettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"

namespace engine {
namespace {

// The first column of the first row of sql as text ("" when there is no row).
bool QueryText(sqlite3* db, const char* sql, std::string& result, std::string& error) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  // No row is a success too and leaves result empty; only other codes are errors.
  bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    result = text ? reinterpret_cast<const char*>(text) : "";
  } else {
    result.clear();
  }
  // Copied before the statement is finalized, because later calls on the connection can replace
  // the message.
  if (!ok) error = sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return ok;
}

// Steps the statement once, which is enough for SQL that yields at most one row.
bool Execute(sqlite3* db, const char* sql, std::string& error) {
  std::string ignored;
  return QueryText(db, sql, ignored, error);
}

bool PrepareStatement(sqlite3* db, const char* sql, sqlite3_stmt*& statement, std::string& error) {
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) return true;
  error = sqlite3_errmsg(db);
  return false;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so text must stay alive and
  // unchanged until Run has cleared the bindings.
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  // Read by pointer and length, so a zero byte inside the text does not cut it short. An empty
  // value can come back as a null pointer and becomes an empty string.
  const void* data = sqlite3_column_blob(statement, column);
  int size = sqlite3_column_bytes(statement, column);
  return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size))
              : std::string();
}

// A file URI for path: everything but unreserved characters and '/' escaped.
std::string FileUri(const std::string& path, const char* query) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  // A '?' or '#' left as it is would end the path part of the URI. A space is 0x20, so "/a b" with
  // the query "mode=ro" becomes "file:/a%20b?mode=ro".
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

// How long Close waits for a locked file, so that changes still pending at
// the end of a run are not given up at once.
constexpr int kCloseWaitMilliseconds = 2000;

bool IsBusy(int rc) {
  // The low byte holds the primary code. Prepare turns extended codes on, so a busy file may
  // answer 517 (SQLITE_BUSY_SNAPSHOT), and 517 & 0xff is 5, SQLITE_BUSY.
  return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// The database and its companions must be regular files when they exist:
// opening a pipe or a device for reading can wait forever.
bool OnlyRegularFiles(const std::string& filePath, std::string& reason) {
  for (const char* suffix : {"", "-wal", "-shm", ".lock"}) {
    const std::string path = filePath + suffix;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A file that does not exist passes, since SQLite or TakeLock may create it later.
    if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) continue;
    reason = path + " is not a regular file";
    return false;
  }
  return true;
}

}  // namespace

SqliteSettingsStore::~SqliteSettingsStore() {
  Close();
}

bool SqliteSettingsStore::Open(const std::string& filePath, std::string* error) {
  // Writes out what still waits for the former file and frees its lock, so a store can be opened
  // again on another path.
  Close();
  values_.DeleteAll();
  path_ = filePath;
  std::string reason;
  if (!OnlyRegularFiles(filePath, reason)) return Refuse(filePath, reason, false, error);
  // Without the lock the file is only read: LoadReadOnly fills the memory copy and db_ ends up
  // null, so later writes stay in memory and return false.
  if (!TakeLock(filePath, reason)) return Refuse(filePath, reason, LoadReadOnly(filePath), error);
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(filePath.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // SQLite hands back a connection even when opening fails, except when it could not allocate
    // one.
    reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
  } else if (Prepare(reason)) {
    // From here on a locked file makes a write wait in memory, not in the frame.
    sqlite3_busy_timeout(db_, 0);
    return true;
  }
  // The failed connection has to go first, because LoadReadOnly opens its own in db_. Values that
  // Prepare may have loaded are dropped so that the read starts from nothing.
  Close();
  values_.DeleteAll();
  return Refuse(filePath, reason, LoadReadOnly(filePath), error);
}

// The common end of a failed Open: logs the reason, hands it to the caller and returns false. The
// read flag only selects the wording.
bool SqliteSettingsStore::Refuse(const std::string& filePath, const std::string& reason, bool read,
                                 std::string* error) {
  std::string message = "Settings file " + filePath + " cannot be used (" + reason + "); " +
                        (read ? "its values were read and changes" : "settings") +
                        " are kept in memory for this run and the file is left as it is";
  Log::Error(message);
  if (error) *error = message;
  return false;
}

// An advisory lock beside the file, held while the store is open; a folder
// where no lock can be made (read-only) is judged by the database itself.
bool SqliteSettingsStore::TakeLock(const std::string& filePath, std::string& reason) {
  // O_CLOEXEC keeps the descriptor out of programs started later, which would otherwise go on
  // holding the lock after this store has closed it.
  lockFd_ = ::open((filePath + ".lock").c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (lockFd_ < 0) return true;
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
  // Taken before ReleaseLock, whose close call may change errno. Any error other than a lock held
  // elsewhere lets Open go on without one.
  const bool held = errno == EWOULDBLOCK;
  ReleaseLock();
  if (held) reason = "another running copy of the game is using it";
  return !held;
}

void SqliteSettingsStore::ReleaseLock() {
  // Closing the descriptor gives up the lock; the lock file itself stays in the folder.
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

bool SqliteSettingsStore::OpenInFolder(const std::string& folder, std::string* error) {
  std::string reason;
  if (!DataPaths::EnsureDir(folder, &reason)) {
    // A store opened before is closed and emptied, so none of its values show up as those of the
    // new folder.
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
  // While opening, a locked file may be waited for; Open sets the wait to zero once this has
  // succeeded.
  sqlite3_busy_timeout(db_, 2000);
  // SQLite falls back to a read-only connection when the file is write-protected, although read
  // and write access was asked for.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    error = "the file is read-only";
    return false;
  }
  std::string check;
  if (!QueryText(db_, "PRAGMA quick_check", check, error)) return false;
  // A sound database gives the single row "ok"; otherwise the first row describes a problem and
  // goes into the reason.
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
  // Loaded before the journal mode is set, as that is the first step that can change the file.
  if (hasTable && !LoadAll(error)) return false;

  std::string journal;
  const char* mode = options_.writeAheadLog ? "wal" : "delete";
  if (!QueryText(db_, (std::string("PRAGMA journal_mode = ") + mode).c_str(), journal, error))
    return false;
  // A rollback journal is just as safe against crashes, only slower.
  if (journal != mode)
    Log::Warning("Settings file " + path_ + " keeps a " + journal + " journal (asked for " + mode +
                 ")");
  if (!Execute(db_, "PRAGMA synchronous = NORMAL", error)) return false;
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
  // The second try tells SQLite that the file cannot change, which makes it skip locking and
  // ignore the write-ahead log.
  for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
    std::string uri = FileUri(filePath, query), error, tables;
    bool loaded =
        sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK &&
        QueryText(db_,
                  "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'settings'",
                  tables, error) &&
        tables == "1" && LoadAll(error);
    // The connection is needed only for loading. Closing it leaves db_ null, which is how the
    // other methods know that there is no file to write to.
    Close();
    if (loaded) return true;
    // A load that broke off halfway may have left some rows behind.
    values_.DeleteAll();
  }
  return false;
}

bool SqliteSettingsStore::LoadAll(std::string& error) {
  sqlite3_stmt* select = nullptr;
  if (!PrepareStatement(db_, "SELECT key, value FROM settings", select, error)) return false;
  int rc;
  // The loop ends on SQLITE_DONE after the last row or on an error code; rows read before an error
  // stay in values_ and the callers clear them.
  while ((rc = sqlite3_step(select)) == SQLITE_ROW)
    values_.SetString(ColumnText(select, 0), ColumnText(select, 1));
  bool ok = rc == SQLITE_DONE;
  if (!ok) error = sqlite3_errmsg(db_);
  sqlite3_finalize(select);
  return ok;
}

void SqliteSettingsStore::FinalizeStatements() {
  for (sqlite3_stmt** statement : {&upsert_, &deleteOne_, &deleteAll_}) {
    // Finalizing a null statement does nothing, so this also serves a store whose Prepare stopped
    // early.
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
}

void SqliteSettingsStore::Close() {
  // Pending changes go first because writing them needs the connection and the prepared
  // statements. These are then finalized, the connection is closed, and the lock is released last,
  // so no other copy can take it while this one still writes.
  if (db_ && !pending_.empty()) {
    sqlite3_busy_timeout(db_, kCloseWaitMilliseconds);
    WritePending();
    if (!pending_.empty())
      Log::Error("Settings: " + std::to_string(pending_.size()) +
                 " changes could not be written to " + path_ + " (another process kept it locked)");
  }
  // Changes that could not be written are given up here, so they cannot end up in a file opened
  // afterwards.
  pending_.clear();
  waiting_ = false;
  FinalizeStatements();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  ReleaseLock();
}

bool SqliteSettingsStore::Run(sqlite3_stmt* statement, const char* what, const std::string& key) {
  int rc = sqlite3_step(statement);
  bool ok = rc == SQLITE_DONE;
  if (!ok)
    Log::Error(std::string("Settings: could not ") + what + " \"" + key + "\" in " + path_ + ": " +
               sqlite3_errmsg(db_));
  // Reset makes the statement ready for its next use and clearing drops the pointers to the
  // caller's strings. Both come after the error text has been read.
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
  // Memory is changed first, so a read sees the new value even when the file refuses it or there
  // is no file.
  values_.SetString(key, value);
  return db_ && Write({Change::Kind::Set, key, value});
}

bool SqliteSettingsStore::DeleteKey(const std::string& key) {
  values_.DeleteKey(key);
  return db_ && Write({Change::Kind::Delete, key, ""});
}

bool SqliteSettingsStore::DeleteAll() {
  values_.DeleteAll();
  return db_ && Write({Change::Kind::DeleteAll, "", ""});
}

void SqliteSettingsStore::RetryPending() {
  // Lets waiting changes reach the file without a new write having to arrive.
  if (!pending_.empty()) WritePending();
}

// Only each key's newest change waits: the file gets every key at its
// newest value, all in one transaction.
bool SqliteSettingsStore::Write(Change change) {
  // Emptying the table makes all earlier changes pointless. A later change removes only the
  // waiting one for its own key and goes to the end: delete all, a=1, b=3, then a=2 leaves delete
  // all, b=3, a=2. The delete all stays in front, so it cannot wipe newer values.
  if (change.kind == Change::Kind::DeleteAll)
    pending_.clear();
  else
    std::erase_if(pending_, [&](const Change& c) {
      return c.kind != Change::Kind::DeleteAll && c.key == change.key;
    });
  pending_.push_back(std::move(change));
  return WritePending();
}

bool SqliteSettingsStore::WritePending() {
  if (!db_ || pending_.empty()) return true;
  // IMMEDIATE takes the write lock at the start, so a file locked by another writer shows up here,
  // before any change is applied.
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    bool applied = true;
    for (size_t i = 0; applied && i < pending_.size(); ++i) applied = Apply(pending_[i]);
    // SQLITE_ABORT only marks the failure so that the rollback below runs.
    rc = applied ? sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) : SQLITE_ABORT;
    // Also undoes a commit that failed. If the file was merely busy, the queue is still whole and
    // the entire batch is applied again later.
    if (rc != SQLITE_OK) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!applied) {  // Run has logged the change that failed
      // The rollback undid the whole batch, and none of it is tried again; the values remain in
      // memory for this run.
      pending_.clear();
      return false;
    }
  }
  if (IsBusy(rc)) {
    // The flag limits the warning to one for each wait, however many writes arrive meanwhile.
    if (!waiting_)
      Log::Warning("Settings file " + path_ +
                   " is locked by another process; changes wait in memory and are written as "
                   "soon as it is free");
    waiting_ = true;
    // A waiting change counts as accepted, so SetString returns true for it.
    return true;
  }
  pending_.clear();
  if (rc != SQLITE_OK) {
    // The text is taken from rc, because the rollback may have replaced the connection's own
    // message.
    Log::Error("Settings: could not write to " + path_ + ": " + sqlite3_errstr(rc));
    return false;
  }
  if (waiting_)
    Log::Warning("Settings file " + path_ + " is free again; the waiting changes are written");
  waiting_ = false;
  // Called only after a successful commit, with the queue already empty.
  if (options_.written) options_.written();
  return true;
}

bool SqliteSettingsStore::Apply(const Change& change) {
  switch (change.kind) {
    case Change::Kind::Set:
      // The bound strings belong to an entry of pending_, which WritePending leaves untouched
      // until the transaction is over.
      BindText(upsert_, 1, change.key);
      BindText(upsert_, 2, change.value);
      return Run(upsert_, "write", change.key);
    case Change::Kind::Delete:
      BindText(deleteOne_, 1, change.key);
      return Run(deleteOne_, "delete", change.key);
    case Change::Kind::DeleteAll:
      return Run(deleteAll_, "delete", "every key");
  }
  return false;
}

bool SqliteSettingsStore::Flush() {
  if (!db_) return false;
  WritePending();
  // Moves what the write-ahead log holds into the database file. PASSIVE does as much as it can
  // without waiting for other connections, and with a rollback journal there is nothing to move.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  Log::Error("Settings: could not flush " + path_ + ": " + sqlite3_errmsg(db_));
  return false;
}

}  // namespace engine
