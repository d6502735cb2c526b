/*
 * Checks that PlayerPrefs keeps its values as text in the settings store of the current World and
 * answers with defaults when there is nothing usable to read. The fixture registers its own store
 * as a service of its World, so tests can write through one side and look through the other. The
 * last test runs with no World, then with one that has no store.
 */
#include <gtest/gtest.h>

#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/World.h"

using engine::MemorySettingsStore;
using engine::PlayerPrefs;
using engine::World;

namespace {

class CountingStore : public MemorySettingsStore {
 public:
  // Counts calls so that a test can tell when saving really reaches the store.
  bool Flush() override {
    ++flushes;
    return true;
  }
  int flushes = 0;
};

class PlayerPrefsTest : public ::testing::Test {
 protected:
  PlayerPrefsTest() { world.SetService<engine::ISettingsStore>(&store); }

  // The world receives only a pointer to the store. Declared first, the store outlives the world.
  CountingStore store;
  World world;
};

struct StoredNumber {
  const char* text;
  int32_t asInt;  // read with the default 7
  float asFloat;  // read with the default 0.5
};

// The whole text must be a number of the wanted kind: "12abc" and " 5" give both defaults. "2.25"
// and "1e3" count as floats but not as ints, and 99999999999 exceeds 32 bits, so GetInt gives 7
// while GetFloat reads it.
const StoredNumber kStoredNumbers[] = {
    {"42", 42, 42.0f},   {"-3", -3, -3.0f},
    {"0", 0, 0.0f},      {"2.25", 7, 2.25f},
    {"1e3", 7, 1000.0f}, {"abc", 7, 0.5f},
    {"12abc", 7, 0.5f},  {"", 7, 0.5f},
    {" 5", 7, 0.5f},     {"99999999999", 7, 99999999999.0f},
    {"--1", 7, 0.5f},
};

TEST_F(PlayerPrefsTest, NumbersAreReadFromTheirDecimalTextAndAnythingElseGivesTheDefault) {
  for (const StoredNumber& row : kStoredNumbers) {
    store.SetString("n", row.text);
    EXPECT_EQ(PlayerPrefs::GetInt("n", 7), row.asInt) << '"' << row.text << '"';
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("n", 0.5f), row.asFloat) << '"' << row.text << '"';
    // The raw text comes back even where it is no number, and a stored empty text wins over the
    // default "d".
    EXPECT_EQ(PlayerPrefs::GetString("n", "d"), row.text);
  }
}

TEST_F(PlayerPrefsTest, NumbersAreStoredAsShortDecimalTextAndReadBackExactly) {
  PlayerPrefs::SetInt("coins", -2147483647 - 1);
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetFloat("big", 3.0e38f);
  EXPECT_EQ(store.GetString("coins"), "-2147483648");
  // The short form is enough, since parsing "0.1" gives the same float again, as the exact
  // comparison below confirms.
  EXPECT_EQ(store.GetString("volume"), "0.1");
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), -2147483647 - 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetFloat("big"), 3.0e38f);
}

TEST_F(PlayerPrefsTest, MissingKeysGiveTheDefaults) {
  EXPECT_EQ(PlayerPrefs::GetInt("none", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetFloat("none", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("none", "x"), "x");
  EXPECT_EQ(PlayerPrefs::GetInt("none"), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("none"));
}

TEST_F(PlayerPrefsTest, DeletesAndSavesGoToTheStoreOfTheCurrentWorld) {
  PlayerPrefs::SetString("GameFile", "{}");
  PlayerPrefs::SetString("key_sound", "on");
  EXPECT_TRUE(PlayerPrefs::HasKey("GameFile"));
  PlayerPrefs::DeleteKey("GameFile");
  EXPECT_FALSE(store.HasKey("GameFile"));
  EXPECT_TRUE(store.HasKey("key_sound"));
  PlayerPrefs::DeleteAll();
  EXPECT_EQ(store.size(), 0u);
  // Neither the writes nor the deletes above caused a flush; only Save does.
  EXPECT_EQ(store.flushes, 0);
  PlayerPrefs::Save();
  EXPECT_EQ(store.flushes, 1);
}

TEST_F(PlayerPrefsTest, EachWorldHasItsOwnStore) {
  MemorySettingsStore otherStore;
  {
    World other;  // current while it lives
    other.SetService<engine::ISettingsStore>(&otherStore);
    PlayerPrefs::SetInt("level", 5);
  }
  EXPECT_EQ(otherStore.GetString("level"), "5");
  // The inner World is gone and the fixture's World is current again, so this asks the fixture's
  // store, which never received "level".
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}

TEST(PlayerPrefsWithoutStoreTest, ReadsGiveDefaultsAndWritesAreDropped) {
  for (bool withWorld : {false, true}) {
    std::unique_ptr<World> world = withWorld ? std::make_unique<World>() : nullptr;
    // Confirms the starting point of each round: no current World in the first, the new one in the
    // second. A World left over from elsewhere would make the checks below meaningless.
    ASSERT_EQ(World::Current(), world.get());
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("a", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("a", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("a", "d"), "d");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  }
}

}  // namespace
