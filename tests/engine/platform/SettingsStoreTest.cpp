/*
 * Checks the settings stores in two layers. Typed tests run the same key and value rules against
 * the memory store and the SQLite store, so the two stay interchangeable. The remaining tests are
 * about the SQLite file: what survives closing or a killed writer, and what happens when the file
 * is damaged, foreign, locked, not a regular file or already in use. Most follow one pattern:
 * prepare the file, open a store in an inner scope so that it closes, then reopen or reread the
 * file to see what was really kept. Raw sqlite3 connections and child processes play the other
 * users of the file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "tests/engine/platform/TempFolder.h"

using engine::ISettingsStore;
using engine::LogCapture;
using engine::MemorySettingsStore;
using engine::SqliteSettingsStore;

namespace {

// --- what every store does ---

struct MemoryStoreMaker {
  // The folder goes unused, but the signature must match SqliteStoreMaker's, since the fixture
  // calls either one in the same way.
  std::unique_ptr<ISettingsStore> Make(const TempFolder&) {
    return std::make_unique<MemorySettingsStore>();
  }
};

struct SqliteStoreMaker {
  std::unique_ptr<ISettingsStore> Make(const TempFolder& folder) {
    auto store = std::make_unique<SqliteSettingsStore>();
    EXPECT_TRUE(store->Open(folder.File("settings.db")));
    return store;
  }
};

template <class Maker>
class SettingsStoreTest : public ::testing::Test {
 protected:
  // Declared before store because the store's initializer uses it. Destruction runs the other way,
  // so the store is gone before its folder object is.
  TempFolder folder;
  std::unique_ptr<ISettingsStore> store = Maker().Make(folder);
};

using StoreKinds = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(SettingsStoreTest, StoreKinds);

TYPED_TEST(SettingsStoreTest, MissingKeyGivesTheDefaultAndAnEmptyValueIsStillAValue) {
  // The explicit this is required: the fixture is a template base class here, and its members are
  // not found by plain name.
  ISettingsStore& s = *this->store;
  EXPECT_FALSE(s.HasKey("GameFile"));
  EXPECT_EQ(s.GetString("GameFile", "none"), "none");
  // Without a given default a missing key reads as an empty string, just like a stored empty
  // value, so only HasKey can tell the two apart.
  EXPECT_EQ(s.GetString("GameFile"), "");

  s.SetString("GameFile", "");
  EXPECT_TRUE(s.HasKey("GameFile"));
  EXPECT_EQ(s.GetString("GameFile", "none"), "");
}

TYPED_TEST(SettingsStoreTest, SetOverwritesAndKeysAreExactAndCaseSensitive) {
  ISettingsStore& s = *this->store;
  s.SetString("key_sound", "on");
  s.SetString("key_sound", "off");
  s.SetString("Key_Sound", "other");
  EXPECT_EQ(s.GetString("key_sound"), "off");
  EXPECT_EQ(s.GetString("Key_Sound"), "other");
  EXPECT_FALSE(s.HasKey("key_sound "));
}

TYPED_TEST(SettingsStoreTest, KeepsAnyBytesIncludingChineseTextAndZeroBytes) {
  ISettingsStore& s = *this->store;
  using namespace std::string_literals;
  // The s suffix builds the string with its full length. From a plain literal the std::string
  // would end at the zero byte and the test would lose its point.
  std::string odd = "玩家\0after zero\n\"quoted\""s;
  std::string large(100000, 'x');
  s.SetString("name", odd);
  s.SetString("large", large);
  s.SetString(odd, "as a key");
  EXPECT_EQ(s.GetString("name"), odd);
  EXPECT_EQ(s.GetString("large"), large);
  EXPECT_EQ(s.GetString(odd), "as a key");
}

TYPED_TEST(SettingsStoreTest, DeleteOneLeavesTheOthersAndDeleteAllRemovesEverything) {
  ISettingsStore& s = *this->store;
  // One key is the beginning of another, so a delete that matched by prefix would take both and
  // fail below.
  for (const char* key : {"GameFile", "key_refusenotification", "key_refusenotification_s"})
    s.SetString(key, "v");
  s.DeleteKey("key_refusenotification");
  EXPECT_FALSE(s.HasKey("key_refusenotification"));
  EXPECT_TRUE(s.HasKey("key_refusenotification_s"));
  s.DeleteKey("never-set");
  EXPECT_TRUE(s.HasKey("GameFile"));

  s.DeleteAll();
  for (const char* key : {"GameFile", "key_refusenotification_s"}) EXPECT_FALSE(s.HasKey(key));
  // The store must stay usable after DeleteAll, not just be empty.
  s.SetString("after", "1");
  EXPECT_EQ(s.GetString("after"), "1");
  EXPECT_TRUE(s.Flush());
}

// --- the settings file ---

class SqliteSettingsFileTest : public ::testing::Test {
 protected:
  std::string Path() const { return folder.File(SqliteSettingsStore::kFileName); }

  TempFolder folder;
};

TEST_F(SqliteSettingsFileTest, ValuesSurviveClosingAndReopening) {
  {
    SqliteSettingsStore store;
    // The inner scope closes the store at its end, so the values below come from the file and not
    // from this object's memory.
    ASSERT_TRUE(store.Open(Path()));
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(store.SetString("GameFile", R"({"Name":"玩家","Level":3})"));
    EXPECT_TRUE(store.SetString("key_sound", "old"));
    EXPECT_TRUE(store.SetString("key_sound", "new"));
    EXPECT_TRUE(store.SetString("doomed", "x"));
    EXPECT_TRUE(store.DeleteKey("doomed"));
  }
  SqliteSettingsStore reopened;
  ASSERT_TRUE(reopened.Open(Path()));
  EXPECT_EQ(reopened.GetString("GameFile"), R"({"Name":"玩家","Level":3})");
  EXPECT_EQ(reopened.GetString("key_sound"), "new");
  EXPECT_FALSE(reopened.HasKey("doomed"));
}

TEST_F(SqliteSettingsFileTest, DeleteAllIsKeptAfterReopening) {
  {
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(Path()));
    store.SetString("a", "1");
    store.SetString("b", "2");
    EXPECT_TRUE(store.DeleteAll());
    // Written after DeleteAll, so it must survive while "a" and "b" do not: the delete covers only
    // what came before it.
    store.SetString("c", "3");
  }
  SqliteSettingsStore reopened;
  ASSERT_TRUE(reopened.Open(Path()));
  EXPECT_FALSE(reopened.HasKey("a"));
  EXPECT_FALSE(reopened.HasKey("b"));
  EXPECT_EQ(reopened.GetString("c"), "3");
}

TEST_F(SqliteSettingsFileTest, UsesAWriteAheadLog) {
  SqliteSettingsStore store;
  ASSERT_TRUE(store.Open(Path()));
  store.SetString("a", "1");
  sqlite3* db = nullptr;
  // The journal mode is asked through a second connection, because write-ahead logging is recorded
  // in the database file itself and so shows up for whoever opens it.
  ASSERT_EQ(sqlite3_open_v2(Path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &query, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), "wal");
  sqlite3_finalize(query);
  sqlite3_close(db);
}

// The browser keeps the profile by copying the file after each write.
TEST_F(SqliteSettingsFileTest, WithoutTheLogACopyOfTheFileAloneAfterEachWriteIsWhole) {
  // Declared before the store, whose callback holds a reference to it, so that it outlives the
  // store.
  int written = 0;
  SqliteSettingsStore store({.writeAheadLog = false, .written = [&written] { ++written; }});
  ASSERT_TRUE(store.Open(Path()));
  store.SetString("GameFile", R"({"Coin":260})");
  store.SetString("doomed", "x");
  store.DeleteKey("doomed");
  EXPECT_EQ(written, 3) << "each write is announced once";
  // These are the side files SQLite keeps next to a database. If one were present, part of the
  // data could sit outside the main file and a copy of that file alone would be incomplete.
  for (const char* beside : {"-journal", "-wal", "-shm"})
    EXPECT_FALSE(std::filesystem::exists(Path() + beside)) << beside;
  std::string copy = folder.File("copy.db");
  // The copy is taken while the store is still open, so it cannot rely on any work done at
  // closing.
  std::filesystem::copy_file(Path(), copy);
  SqliteSettingsStore reopened;
  ASSERT_TRUE(reopened.Open(copy));
  EXPECT_EQ(reopened.GetString("GameFile"), R"({"Coin":260})");
  EXPECT_FALSE(reopened.HasKey("doomed"));
}

TEST_F(SqliteSettingsFileTest, OpenInFolderCreatesTheFolder) {
  // Three levels are missing here, so the whole chain of folders has to be created and not just
  // the last one.
  std::string nested = folder.File("deep/er/ringblade");
  SqliteSettingsStore store;
  ASSERT_TRUE(store.OpenInFolder(nested));
  store.SetString("a", "1");
  EXPECT_EQ(store.path(), nested + "/" + SqliteSettingsStore::kFileName);
  EXPECT_TRUE(std::filesystem::exists(store.path()));
}

// A writer killed at an arbitrary moment of a burst leaves every key at its
// old or its new value: never torn, never lost.
std::string BurstValue(int key, int generation) {
  std::string head = "key " + std::to_string(key) + " generation " + std::to_string(generation);
  // The filler letter moves on with each generation: key 0 has 'a' in generation 0 and 'b' in
  // generation 1. Neighbouring generations of a key therefore differ through all 3000 bytes, and a
  // mixture of them equals neither.
  return head + " " + std::string(3000, static_cast<char>('a' + (key + generation) % 26));
}

// Reads the generation from the head, then rebuilds the whole value and compares. A head of
// generation 5 followed by filler of generation 4 gives -1, as do a missing value and another
// key's value.
int GenerationOf(const std::string& value, int key) {
  std::string prefix = "key " + std::to_string(key) + " generation ";
  if (!value.starts_with(prefix)) return -1;
  int generation = std::atoi(value.c_str() + prefix.size());
  return value == BurstValue(key, generation) ? generation : -1;
}

// Runs in the forked child and leaves only through _exit, which skips the exit handlers and
// buffered output inherited from the test process. The codes 2, 3 and 4 tell a failed open, a
// failed write and a failed signal apart.
[[noreturn]] void WriteBurstsForever(const std::string& path, int keys, int readyPipe) {
  SqliteSettingsStore store;
  if (!store.Open(path)) _exit(2);
  for (int generation = 1;; ++generation) {
    for (int key = 0; key < keys; ++key)
      if (!store.SetString("k" + std::to_string(key), BurstValue(key, generation))) _exit(3);
    // The byte goes out once, after every key has reached generation 1, so the parent knows that a
    // full burst is stored before it kills.
    if (generation == 1 && write(readyPipe, "x", 1) != 1) _exit(4);
  }
}

TEST_F(SqliteSettingsFileTest, WriterKilledMidBurstLeavesEveryKeyAtItsOldOrNewValue) {
  constexpr int kKeys = 40;
  {
    // Lays down generation 0 and closes before the fork, as an open SQLite connection must not be
    // carried into a child process.
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(Path()));
    for (int key = 0; key < kKeys; ++key)
      store.SetString("k" + std::to_string(key), BurstValue(key, 0));
  }
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    WriteBurstsForever(Path(), kKeys, ready[1]);
  }
  // The parent has to drop its own write end. Otherwise the read below would wait forever if the
  // child died early; this way it returns 0 and the assertion fails.
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the writer never finished its first burst";
  close(ready[0]);
  // Gives the writer time to get into later bursts. The checks below hold wherever the kill lands,
  // so the exact delay is not critical.
  std::this_thread::sleep_for(std::chrono::milliseconds(7));
  kill(child, SIGKILL);
  int status = 0;
  // Waiting for the child to be gone also means that its file locks are released before the store
  // is opened again.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the writer stopped on its own with status " << status;

  SqliteSettingsStore store;
  ASSERT_TRUE(store.Open(Path()));
  // Keys are written in order, so the file holds a newer burst up to some key
  // and the one before it from there on.
  int newer = GenerationOf(store.GetString("k0"), 0);
  ASSERT_GE(newer, 1);
  // Flips once, at the first key from the older burst. If the kill came after key 12 of generation
  // 5, k0 to k12 hold 5 and the rest hold 4; a 5 after that point would fail. A kill between two
  // bursts leaves it false throughout.
  bool pastTheCut = false;
  for (int key = 0; key < kKeys; ++key) {
    int generation = GenerationOf(store.GetString("k" + std::to_string(key)), key);
    ASSERT_GE(generation, 0) << "key " << key << " holds a torn or missing value";
    if (generation == newer - 1) pastTheCut = true;
    EXPECT_EQ(generation, pastTheCut ? newer - 1 : newer) << "key " << key;
  }
}

// --- files that cannot be used ---

std::string RealDatabaseBytes(const TempFolder& folder) {
  std::string path = folder.File("source.db");
  {
    SqliteSettingsStore store;
    EXPECT_TRUE(store.Open(path));
    // 300 values of 200 bytes make 60000 bytes, enough to fill many pages, so cutting the file in
    // half or overwriting it from byte 4096 on hits real content.
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
    store.Flush();
  }
  // Read only after the store has closed, when SQLite has moved the contents of its log into the
  // main file.
  return folder.Read("source.db");
}

struct DamagedFile {
  // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  // A plain function pointer is enough, because the lambdas in the table capture nothing.
  std::string (*make)(const std::string& database);
};

const DamagedFile kDamagedFiles[] = {
    {"PlainText",
     [](const std::string&) { return std::string("this is not a database at all\n"); }},
    {"HeaderOnly", [](const std::string& db) { return db.substr(0, 100); }},
    {"Truncated", [](const std::string& db) { return db.substr(0, db.size() / 2 + 1234); }},
    {"PagesOverwritten",
     [](const std::string& db) {
       std::string damaged = db;
       // The first 4096 bytes stay intact, header included, so the file still looks like a
       // database at its start and the damage shows only further in.
       for (size_t i = 4096; i < damaged.size(); i += 3) damaged[i] = '\xA5';
       return damaged;
     }},
};

class DamagedSettingsFileTest : public ::testing::TestWithParam<DamagedFile> {
 protected:
  TempFolder folder;
};

TEST_P(DamagedSettingsFileTest, KeepsTheFileUntouchedAndFallsBackToMemory) {
  std::string bytes = GetParam().make(RealDatabaseBytes(folder));
  folder.Write("settings.db", bytes);
  std::string path = folder.File("settings.db");
  {
    LogCapture log;
    SqliteSettingsStore store;
    std::string error;
    EXPECT_FALSE(store.Open(path, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains(path));
    EXPECT_FALSE(store.persistent());

    // False means that the value did not reach the disk. It is still kept in memory, as the next
    // line shows.
    EXPECT_FALSE(store.SetString("GameFile", "kept for this run"));
    EXPECT_EQ(store.GetString("GameFile"), "kept for this run");
    // Clearing and flushing are tried as well, since neither may reach the damaged file; its bytes
    // are compared once the store is gone.
    store.DeleteAll();
    store.Flush();
  }
  EXPECT_EQ(folder.Read("settings.db"), bytes);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedSettingsFileTest, ::testing::ValuesIn(kDamagedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFolderTest, AFolderThatCannotBeMadeFallsBackToMemory) {
  TempFolder folder;
  folder.Write("file", "a plain file where the folder should go");
  LogCapture log;
  SqliteSettingsStore store;
  std::string error;
  // A plain file stands where a parent folder is needed, so the folder cannot be created, whatever
  // the permissions are.
  EXPECT_FALSE(store.OpenInFolder(folder.File("file/ringblade"), &error));
  EXPECT_TRUE(log.Contains("file/ringblade"));
  store.SetString("a", "1");
  EXPECT_EQ(store.GetString("a"), "1");
  EXPECT_EQ(folder.Read("file"), "a plain file where the folder should go");
}

TEST(SettingsFolderTest, AFileLockedByAnotherWriterIsReadAndLeftAlone) {
  TempFolder folder;
  std::string path = folder.File("settings.db");
  {
    SqliteSettingsStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetString("GameFile", R"({"Level":9})");
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // Takes the file for this connection alone and keeps it until the rollback. The update matches
  // no row, as only "GameFile" is stored, so the data stays as it was.
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                         "UPDATE settings SET value = 'other' WHERE key = 'x'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    LogCapture log;
    SqliteSettingsStore store;
    // Open returns false although the values could be read: its result says whether the file can
    // be used for saving, not whether anything was loaded.
    EXPECT_FALSE(store.Open(path));
    EXPECT_FALSE(store.Writable());
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("its values were read"));
    EXPECT_EQ(store.GetString("GameFile"), R"({"Level":9})") << "the stored profile is read";
    EXPECT_FALSE(store.SetString("GameFile", "{}"));
    EXPECT_EQ(store.GetString("GameFile"), "{}") << "changes live for this run";
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  SqliteSettingsStore reopened;
  ASSERT_TRUE(reopened.Open(path));
  EXPECT_EQ(reopened.GetString("GameFile"), R"({"Level":9})") << "the file was never written";
}

TEST(SettingsFolderTest, AForeignDatabaseWithAnotherLayoutIsRefusedAndLeftAlone) {
  TempFolder folder;
  std::string path = folder.File("settings.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // The table has the expected name but other columns, so finding a table called "settings" is not
  // enough to accept the file.
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE settings (name TEXT); INSERT INTO settings VALUES ('x')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  std::string bytes = folder.Read("settings.db");

  LogCapture log;
  {
    SqliteSettingsStore store;
    EXPECT_FALSE(store.Open(path));
    // Even a write after the refusal must leave the file byte for byte as it was.
    store.SetString("a", "1");
  }
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_EQ(folder.Read("settings.db"), bytes);
}

// --- files that are not the game's alone ---

// Opens the file in a child process, so that a store that waits forever
// fails the test instead of hanging it.
bool OpensWithoutHanging(const std::string& path) {
  pid_t child = fork();
  if (child == 0) {
    SqliteSettingsStore store;
    store.Open(path);
    // _exit keeps the child from running on into the rest of the tests and from flushing output it
    // inherited.
    _exit(0);
  }
  // 500 tries of 20 ms give the child about ten seconds before it counts as hanging.
  for (int tries = 0; tries < 500; ++tries) {
    int status = 0;
    // A normal exit counts as success whatever Open returned; a child ended by a signal gives
    // false.
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The stuck child is killed and then waited for, so it does not linger after the test.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return false;
}

TEST(SettingsFolderTest, ASettingsFileThatIsNotARegularFileIsRefusedWithoutReadingIt) {
  // Opening a named pipe for reading normally blocks until a writer appears. The pipe stands in
  // once for the database and once for its write-ahead log, and in the second case settings.db
  // itself does not exist.
  for (const char* pipeName : {"settings.db", "settings.db-wal"}) {
    TempFolder folder;
    const std::string path = folder.File("settings.db");
    ASSERT_EQ(mkfifo(folder.File(pipeName).c_str(), 0600), 0);
    // The child tries first; only when it has come back does this process open the same path
    // itself.
    ASSERT_TRUE(OpensWithoutHanging(path)) << pipeName << " as a pipe: the store waited for it";
    LogCapture log;
    SqliteSettingsStore store;
    std::string error;
    EXPECT_FALSE(store.Open(path, &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(store.Writable());
    EXPECT_FALSE(store.SetString("GameFile", "{}"));
    EXPECT_EQ(store.GetString("GameFile"), "{}") << "the run goes on in memory";
  }
  TempFolder folder;
  std::filesystem::create_directory(folder.File("settings.db"));
  SqliteSettingsStore store;
  std::string error;
  EXPECT_FALSE(store.Open(folder.File("settings.db"), &error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST(SettingsFolderTest, ASecondGameOnTheSameFolderPlaysUnsavedAndLeavesTheFirstsProgress) {
  TempFolder folder;
  const std::string path = folder.File("settings.db");
  SqliteSettingsStore first;
  ASSERT_TRUE(first.Open(path));
  ASSERT_TRUE(first.SetString("GameFile", R"({"Level":9})"));
  {
    LogCapture log;
    SqliteSettingsStore second;
    std::string error;
    EXPECT_FALSE(second.Open(path, &error));
    EXPECT_NE(error.find("another running copy of the game"), std::string::npos) << error;
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_FALSE(second.Writable()) << "so the player is told the run cannot be saved";
    EXPECT_EQ(second.GetString("GameFile"), R"({"Level":9})") << "the first game's profile is read";
    // This value lives only in the second store. The final check finds level 10, so it never
    // replaced the first game's profile.
    EXPECT_FALSE(second.SetString("GameFile", R"({"Level":1})"));
  }
  ASSERT_TRUE(first.SetString("GameFile", R"({"Level":10})")) << "the first game still saves";
  first.Close();
  SqliteSettingsStore later;
  ASSERT_TRUE(later.Open(path)) << "the folder is free once the first game has closed";
  EXPECT_EQ(later.GetString("GameFile"), R"({"Level":10})");
}

TEST(SettingsFolderTest, AWriteWhileAnotherProcessHoldsTheFileWaitsInMemoryAndLandsLater) {
  TempFolder folder;
  const std::string path = folder.File("settings.db");
  SqliteSettingsStore store;
  ASSERT_TRUE(store.Open(path));
  ASSERT_TRUE(store.SetString("GameFile", "old"));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // Takes the write lock but still lets others read, so the store, which is already open, is held
  // up only in its writes.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    for (int save = 1; save <= 20; ++save)
      EXPECT_TRUE(store.SetString("GameFile", "save " + std::to_string(save)))
          << "a wait for the lock is not a failure";
    EXPECT_TRUE(store.SetString("key_sound", "off"));
    EXPECT_TRUE(store.DeleteKey("gone"));
    EXPECT_EQ(store.GetString("GameFile"), "save 20");
    // The three are "GameFile", "key_sound" and the delete of "gone": twenty saves of one key fold
    // into its last value, and a delete waits in the queue like a write.
    EXPECT_EQ(store.pendingCount(), 3u) << "each key waits at its newest value only";
    EXPECT_EQ(log.Lines().size(), 1u) << "one warning for the whole wait";
    // A retry while the lock is still held must drop nothing, so the count stays at three.
    store.RetryPending();
    EXPECT_EQ(store.pendingCount(), 3u) << "still locked";
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // With the lock gone, a single retry writes out everything that was waiting.
  store.RetryPending();
  EXPECT_EQ(store.pendingCount(), 0u);
  // The store has to close first, because a second one on the same file would be refused while
  // this one is open.
  store.Close();
  SqliteSettingsStore reopened;
  ASSERT_TRUE(reopened.Open(path));
  EXPECT_EQ(reopened.GetString("GameFile"), "save 20");
  EXPECT_EQ(reopened.GetString("key_sound"), "off");
}

}  // namespace
