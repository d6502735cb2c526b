/*
 * Checks how a stored profile text becomes the player's data: what is read, brought into range,
 * kept as a copy, upgraded and written back. Most tests put a text under "GameFile", drop the
 * PlayerData_0 singleton so that the next Instance() reads the store again, and then compare both
 * the data and the stored strings. Creating a GameManager_0 adds the steps that need a skin list.
 * The last group covers Storage, whose values lie in the same store beside a digest. The singleton
 * and Storage::iemi outlive a single test, so whatever changes them has to reset or restore them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager_0.h"
#include "game/progression/PlayerData_0.h"
#include "game/progression/Storage.h"
#include "tests/game/WholeProfile.h"

namespace {

// Compared byte for byte with a real save, so key order, the "0.0" of Time and the version number
// all count. Half of this text also serves as the truncated profile further down.
const char* kFreshProfile =
    R"({"Name":"Player","Level":1,"Experience":0,"Money":0,"SpeedLevel":1,"StrongLevel":1,"HealthLevel":1,)"
    R"("GetSkinCount":2,"GetSpecualSkinCount":0,"GetRewardSkinCount":0,"UsedSkinIndex":0,"UsedSkinID":"",)"
    R"("UsedMapID":"","RankingNumber":1,"BestScore_6":0,"Day":0,"ThisDayHour":0,"Time":0.0,"LastLoginDay":"",)"
    R"("DaySignCount":0,"version":5,"EvaluateState":0,"dyRecordLimit":0})";

// The stored text with one key renamed, or left out when `to` is empty.
std::string RenameKey(const std::string& text, const std::string& from, const std::string& to) {
  using Json = nlohmann::ordered_json;
  // An ordered_json object keeps its keys in the order they were inserted, so the renamed key
  // stays in the place of the old one.
  const Json stored = Json::parse(text);
  Json renamed = Json::object();
  for (const auto& [key, value] : stored.items())
    if (key != from)
      renamed[key] = value;
    else if (!to.empty())
      renamed[to] = value;
  // Compact output with non-ASCII characters escaped, the same form the profile itself is saved
  // in.
  return renamed.dump(-1, ' ', true);
}

// The store is declared before the world, so it is destroyed after it and the service pointer held
// by the world stays valid to the end. The destructor body runs before either member goes, so the
// profile is dropped while both still exist.
struct ProfileFixture : ::testing::Test {
  engine::MemorySettingsStore store;
  engine::World world;

  ProfileFixture() {
    // The service is registered before the reset, so the first Instance() call of a test finds
    // this store and not data left by an earlier test.
    world.SetService<engine::ISettingsStore>(&store);
    PlayerData_0::ResetInstance();
  }
  ~ProfileFixture() override { PlayerData_0::ResetInstance(); }

  // Gives back a reference into the current singleton. Another Load or ResetInstance replaces that
  // object, so fetch the reference again afterwards.
  Data& Load(const std::string& text) {
    store.SetString("GameFile", text);
    PlayerData_0::ResetInstance();
    return PlayerData_0::Instance().data;
  }
  // A manager with a skin list of `skins` buttons, created but not started.
  GameManager_0* Manager(int skins) {
    engine::SceneObject* object = world.scene().CreateObject("GameManager");
    // The skins are added while the object is inactive, so what the manager does on activation
    // already sees the whole list.
    object->SetActive(false);
    auto* manager = object->AddComponent<GameManager_0>();
    for (int i = 0; i < skins; ++i) {
      SkinButtonData skin;
      // Identifiers start at 10 so that they can't be mistaken for list positions: the skin at
      // index 2 has identifier 12.
      skin.UnitDataIndex = 10 + i;
      manager->skinButtonsData.ButtonDatas.push_back(skin);
    }
    object->SetActive(true);
    return manager;
  }
};

// A new profile has no name and version 0. The name is filled in by PlayerName() and the version
// is raised by UpgradeProfileVersion(), not by creating the data.
TEST_F(ProfileFixture, FirstRunHasTheDefaults) {
  const Data& data = PlayerData_0::Instance().data;
  EXPECT_FALSE(data.Name.has_value());
  EXPECT_EQ(data.Level, 1);
  EXPECT_EQ(data.SpeedLevel, 1);
  EXPECT_EQ(data.StrongLevel, 1);
  EXPECT_EQ(data.HealthLevel, 1);
  EXPECT_EQ(data.GetSkinCount, 2);
  EXPECT_EQ(data.RankingNumber, 1);
  EXPECT_EQ(data.UsedSkinID, "");
  EXPECT_EQ(data.UsedMapID, "");
  EXPECT_EQ(data.LastLoginDay, "");
  EXPECT_EQ(data.version, 0);
  // This call also stores the default name, so the check for a missing name has to come before it
  // and the check for "Player" after it.
  EXPECT_EQ(PlayerData_0::Instance().PlayerName(), "Player");
  EXPECT_EQ(data.Name, "Player");
}

TEST_F(ProfileFixture, ChineseInterfaceNamesThePlayerInChinese) {
  // Set before PlayerName() is first called, because that call settles the stored name.
  world.device().systemLanguage = engine::language::kChineseSimplified;
  EXPECT_EQ(PlayerData_0::Instance().PlayerName(), "玩家");
}

TEST_F(ProfileFixture, FreshProfileSavesExactlyTheStoredForm) {
  GameManager_0* manager = Manager(3);
  // Called for its side effect: without it the name would still be unset and would be saved as
  // null.
  PlayerData_0::Instance().PlayerName();
  // Raises the version from 0 to 5 and saves, which is why no separate Save() follows.
  manager->UpgradeProfileVersion();
  EXPECT_EQ(store.GetString("GameFile", ""), kFreshProfile);
}

TEST_F(ProfileFixture, SaveThenLoadReproducesEveryField) {
  // Goes through the profile's own field table, so a field added to that table is covered without
  // touching this test.
  Data& data = PlayerData_0::Instance().data;
  // Numeric fields get 14, 21, 28 and so on. Each value differs from the others, so two fields
  // swapped in saving or loading would show up.
  int32_t next = 2;
  for (const Data::FieldInfo& field : Data::Fields()) {
    std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(data.*member)>;
          // The member access yields a reference type, so the reference is stripped before the
          // type comparison can match. Text fields, the optional name included, take the other
          // branch, whose value holds spaces, quotes and Chinese characters to exercise the
          // escaping.
          if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, double>)
            data.*member = static_cast<T>(next++ * 7);
          else
            data.*member = std::string(field.name) + " 玩家 \"q\"";
        },
        field.member);
  }
  // A whole number on purpose: it has to be written as 1234.0, with its decimal part, and not as
  // 1234.
  data.Time = 1234.0;
  data.RankingNumber = 54;  // the ranking has a top; every other figure here is in range
  // A copy, because the reference belongs to the instance that is reset below.
  const Data saved = data;
  PlayerData_0::Instance().Save();
  const std::string text = store.GetString("GameFile", "");
  EXPECT_NE(text.find("\"Time\":1234.0"), std::string::npos) << text;
  EXPECT_NE(text.find("\\u73a9\\u5bb6"), std::string::npos)
      << "non-ASCII is written as \\u escapes";
  // The text values contain spaces too, but none right after a colon or comma, so these two
  // searches only react to spacing between tokens.
  EXPECT_EQ(text.find("\": "), std::string::npos) << "no whitespace between tokens";
  EXPECT_EQ(text.find(", \""), std::string::npos) << "no whitespace between tokens";
  PlayerData_0::ResetInstance();
  EXPECT_EQ(PlayerData_0::Instance().data, saved);
}

// One bad key costs only that key, but the whole original text is then kept. A missing key, an
// unknown key and a value that can't be converted all count as damage, while an empty text counts
// as no profile at all.
TEST_F(ProfileFixture, StoredTextsLoadKeyByKey) {
  struct Case {
    const char* label;
    std::string stored;
    bool keptAsUnreadable;
    std::function<void(const Data&)> check;
  };
  // Money is 500 here so that losing it shows as 0, while Level 6 shows that the other keys still
  // loaded.
  const std::string coins = WholeProfile(R"({"Money":500,"Level":6})");
  const auto sixAndNoCoins = [](const Data& d) {
    EXPECT_EQ(d.Money, 0);
    EXPECT_EQ(d.Level, 6);
  };
  // Null is a valid name but not a valid amount of money. Text "12" converts to the number 12 and
  // the number 5 to the name "5" without counting as damage, whereas 1.5 and 99999999999 don't fit
  // an int32 field and leave its default. Key names are case-sensitive: "money" is unknown beside
  // "Money".
  const Case cases[] = {
      {"null name stays null", WholeProfile(R"({"Name":null,"Level":3})"), false,
       [](const Data& d) {
         EXPECT_FALSE(d.Name.has_value());
         EXPECT_EQ(d.Level, 3);
       }},
      {"empty name loads empty", WholeProfile(R"({"Name":""})"), false,
       [](const Data& d) { EXPECT_EQ(d.Name, ""); }},
      {"keys it does not know are kept aside, the rest loads",
       WholeProfile(R"({"Unknown":5,"money":4,"Money":9})"), true,
       [](const Data& d) { EXPECT_EQ(d.Money, 9); }},
      {"a misnamed key keeps its value aside", RenameKey(coins, "Money", "Mondy"), true,
       sixAndNoCoins},
      {"a key left out keeps the text aside", RenameKey(coins, "Money", ""), true, sixAndNoCoins},
      {"a field with no value keeps the text aside", WholeProfile(R"({"Money":null,"Level":6})"),
       true, sixAndNoCoins},
      {"a text of a few keys is not whole", R"({"Level":6})", true,
       [](const Data& d) { EXPECT_EQ(d.Level, 6); }},
      {"numbers from text", WholeProfile(R"({"Money":"12","Name":5})"), false,
       [](const Data& d) {
         EXPECT_EQ(d.Money, 12);
         EXPECT_EQ(d.Name, "5");
       }},
      {"time written by the game", WholeProfile(R"({"Time":0.0,"Day":2})"), false,
       [](const Data& d) {
         EXPECT_EQ(d.Time, 0.0);
         EXPECT_EQ(d.Day, 2);
       }},
      {"whole time", WholeProfile(R"({"Time":1234.0})"), false,
       [](const Data& d) { EXPECT_EQ(d.Time, 1234.0); }},
      {"no profile yet", "", false, [](const Data& d) { EXPECT_EQ(d, Data{}); }},
      {"bad values are skipped, the rest loads",
       WholeProfile(R"({"Money":1.5,"Level":4,"UsedMapID":[1],"Day":99999999999})"), true,
       [](const Data& d) {
         EXPECT_EQ(d.Money, 0);
         EXPECT_EQ(d.Level, 4);
         EXPECT_EQ(d.UsedMapID, "");
         EXPECT_EQ(d.Day, 0);
       }},
      {"not JSON", "{\"Money\":5,", true, [](const Data& d) { EXPECT_EQ(d, Data{}); }},
      {"not an object", "[1,2]", true, [](const Data& d) { EXPECT_EQ(d, Data{}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Otherwise a copy kept for an earlier row would still be there and make the HasKey check pass
    // or fail wrongly.
    store.DeleteAll();
    // Has to exist before Load, since the warnings counted below are logged while the text is
    // read.
    engine::LogCapture log;
    const Data& data = Load(c.stored);
    c.check(data);
    EXPECT_EQ(store.HasKey(PlayerData_0::UnreadableGameFileKey()), c.keptAsUnreadable);
    EXPECT_EQ(PlayerData_0::Instance().TakeUnreadableNotice(), c.keptAsUnreadable)
        << "the player is told when a copy is kept";
    if (c.keptAsUnreadable) {
      EXPECT_EQ(store.GetString(PlayerData_0::UnreadableGameFileKey(), ""), c.stored);
      size_t warnings = 0;
      // Exactly one warning for a text, even for the row with three bad values.
      for (const std::string& line : log.Lines())
        warnings += line.find("unreadable") != std::string::npos;
      EXPECT_EQ(warnings, 1u);
    }
  }
}

TEST_F(ProfileFixture, UnreadableTextSurvivesTheNextSave) {
  // This text lacks most keys and has an amount that is no number. The save overwrites "GameFile",
  // but the copy lies under its own key, and the Level that could be read goes into the new save.
  Load(R"({"Money":"lots","Level":7})");
  PlayerData_0::Instance().Save();
  EXPECT_EQ(store.GetString(PlayerData_0::UnreadableGameFileKey(), ""),
            R"({"Money":"lots","Level":7})");
  EXPECT_NE(store.GetString("GameFile", "").find("\"Level\":7"), std::string::npos);
}

// Damaged stored profiles: the game still starts, keeps every field that
// reads and lies in range, backs up a text it cannot read, and its next save
// writes a whole, valid profile.
TEST_F(ProfileFixture, DamagedProfilesStillStart) {
  // Deep enough to exhaust the stack of a parser that recurses once for each bracket.
  const std::string deep(50000, '[');
  std::string truncated = kFreshProfile;
  truncated.resize(truncated.size() / 2);
  std::string flipped = R"({"Level":7,"Money":40})";
  flipped[10] ^= 0x40;  // the comma after 7 becomes 'l'
  struct Case {
    const char* label;
    std::string stored;
    bool backedUp;
    std::vector<std::string> saved;  // parts of the next save
  };
  // Values out of range are corrected without a copy; a text with unreadable parts gets one. In
  // the nested rows Level 4 stands before the bad value and still ends as 1, so such a text is
  // refused whole. The expected parts end in a comma so that "Level":1 can't match "Level":12. The
  // last row gives its length because a zero byte would otherwise end the string.
  const Case cases[] = {
      {"deep nesting in a value",
       R"({"Level":4,"Money":)" + deep + std::string(deep.size(), ']') + "}",
       true,
       {R"("Level":1,)", R"("Money":0,)"}},
      {"deep nesting as the whole text", deep, true, {R"("Level":1,)"}},
      {"deeply nested but closed",
       R"({"Level":4,"Money":)" + std::string(300, '[') + std::string(300, ']') + "}",
       true,
       {R"("Level":1,)", R"("Money":0,)"}},
      {"negative coins",
       WholeProfile(R"({"Money":-50,"Level":7})"),
       false,
       {R"("Level":7,)", R"("Money":0,)"}},
      {"level zero",
       WholeProfile(R"({"Level":0,"Money":12})"),
       false,
       {R"("Level":1,)", R"("Money":12,)"}},
      {"negative level and attributes",
       WholeProfile(R"({"Level":-3,"SpeedLevel":-1,"HealthLevel":0})"),
       false,
       {R"("Level":1,)", R"("SpeedLevel":1,)", R"("HealthLevel":1,)"}},
      {"equipped skin past the list",
       WholeProfile(R"({"UsedSkinIndex":9999,"GetSkinCount":50})"),
       false,
       {R"("GetSkinCount":3,)", R"("UsedSkinIndex":2,)"}},
      {"negative skin counts",
       WholeProfile(R"({"UsedSkinIndex":-4,"GetSpecualSkinCount":-2})"),
       false,
       {R"("GetSpecualSkinCount":0,)", R"("UsedSkinIndex":0,)"}},
      {"ranking below the first tier",
       WholeProfile(R"({"RankingNumber":-1})"),
       false,
       {R"("RankingNumber":1,)"}},
      {"ranking beyond the top",
       WholeProfile(R"({"RankingNumber":900})"),
       false,
       {R"("RankingNumber":55,)"}},
      {"negative counters",
       WholeProfile(R"({"Experience":-9,"BestScore_6":-1,"DaySignCount":-3})"),
       false,
       {R"("Experience":0,)", R"("BestScore_6":0,)", R"("DaySignCount":0,)"}},
      {"largest coins", WholeProfile(R"({"Money":2147483647})"), false, {R"("Money":2147483647,)"}},
      {"coins beyond int32",
       WholeProfile(R"({"Money":99999999999,"Level":3})"),
       true,
       {R"("Level":3,)", R"("Money":0,)"}},
      {"wrong types",
       WholeProfile(R"({"Money":"lots","Level":[2],"Name":{"a":1},"Experience":30})"),
       true,
       {R"("Name":null,)", R"("Level":1,)", R"("Experience":30,)", R"("Money":0,)"}},
      {"truncated", truncated, true, {R"("Level":1,)"}},
      {"a flipped bit", flipped, true, {R"("Level":1,)", R"("Money":0,)"}},
      {"not text at all", std::string("\xff\x00\x17{", 4), true, {R"("Level":1,)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    store.DeleteAll();
    engine::LogCapture log;
    Load(c.stored);
    // Three skins set the limits of the skin rows: a count of 50 becomes 3 and index 9999 becomes
    // 2, the last position.
    Manager(3);
    EXPECT_EQ(store.HasKey(PlayerData_0::UnreadableGameFileKey()), c.backedUp);
    if (c.backedUp) {
      EXPECT_EQ(store.GetString(PlayerData_0::UnreadableGameFileKey(), ""), c.stored);
    }
    // Corrections are held in memory until Save(); creating the manager doesn't write either.
    EXPECT_EQ(store.GetString("GameFile", ""), c.stored) << "loading writes nothing over it";
    PlayerData_0::Instance().Save();
    const std::string saved = store.GetString("GameFile", "");
    for (const std::string& part : c.saved) EXPECT_NE(saved.find(part), std::string::npos) << part;
    Data reloaded;
    // LoadJson reports what it had to skip, so an empty list means that every key was there and
    // readable.
    EXPECT_TRUE(reloaded.LoadJson(saved).skipped.empty()) << "the next save is whole";
    EXPECT_EQ(reloaded, PlayerData_0::Instance().data);
    size_t damageLines = 0;
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    for (const std::string& line : log.Lines()) damageLines += line.rfind("Load: ", 0) == 0;
    // An upper limit and not an exact count, because a row such as the largest coins has no damage
    // to report.
    EXPECT_LE(damageLines, 1u) << "one line about the damage";
  }
}

TEST_F(ProfileFixture, OutOfRangeValuesAreReportedInOneLine) {
  engine::LogCapture log;
  // This text is also incomplete, so other messages may appear; the filter below picks out the
  // range report, which must gather all three corrections in one line.
  Load(R"({"Money":-50,"Level":0,"RankingNumber":-1})");
  std::vector<std::string> lines;
  for (const std::string& line : log.Lines())
    if (line.find("out of range") != std::string::npos) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u);
  for (const char* part : {"Level: 0 -> 1", "Money: -50 -> 0", "RankingNumber: -1 -> 1"})
    EXPECT_NE(lines[0].find(part), std::string::npos) << part;
}

TEST_F(ProfileFixture, SeveralUnreadableTextsAreKeptNewestFirst) {
  // Lies under the key of the first slot, so it is treated as the newest copy and pushed back by
  // the loads that follow.
  store.SetString("GameFile_Unreadable", "from an earlier build");
  // Two more than there are slots, so the oldest copies must drop out. With 3 slots there would be
  // 5 texts: slot 1 ends with "broken 4" and slot 3 with "broken 2".
  const int loads = PlayerData_0::kUnreadableSlots + 2;
  for (int i = 0; i < loads; ++i) {
    Load("broken " + std::to_string(i));
    Load("broken " + std::to_string(i));  // the same text again moves nothing
  }
  for (int slot = 1; slot <= PlayerData_0::kUnreadableSlots; ++slot)
    EXPECT_EQ(store.GetString(PlayerData_0::UnreadableGameFileKey(slot), ""),
              "broken " + std::to_string(loads - slot))
        << slot;
  // The first slot has no number in its key, and numbering starts with the second.
  EXPECT_EQ(PlayerData_0::UnreadableGameFileKey(1), "GameFile_Unreadable");
  EXPECT_EQ(PlayerData_0::UnreadableGameFileKey(2), "GameFile_Unreadable_2");
  EXPECT_FALSE(
      store.HasKey(PlayerData_0::UnreadableGameFileKey(PlayerData_0::kUnreadableSlots + 1)));
}

// The settings file cannot be written (read-only, locked, full): values
// reach memory only, as the file store does then.
struct UnwritableStore : engine::MemorySettingsStore {
  // Can be switched during a test, so that writing works at first and fails later.
  bool refuse = true;
  bool SetString(const std::string& key, const std::string& value) override {
    // The value is stored before the failure is reported, so later reads see it even though the
    // write counts as refused.
    MemorySettingsStore::SetString(key, value);
    return !refuse;
  }
  bool Writable() const override { return !refuse; }
};

// A kept copy gives back every field that still stands in it: a text cut
// short, a changed byte, garbage after it, a value no number can hold.
TEST_F(ProfileFixture, AKeptCopyIsRestoredWithWhatCanStillBeRead) {
  // Experience comes after the four fields checked below, so cutting the text there still leaves
  // them complete. In the last two rows StrongLevel follows the bad number, so the restore has to
  // read on past it.
  const std::string whole =
      R"({"Name":"Ann","Level":12,"Money":3400,"StrongLevel":5,"Experience":70,"Day":3})";
  std::string flipped = whole;
  flipped[whole.find("Experience") + 2] ^= 0x20;  // "ExPerience"
  struct Case {
    const char* label;
    std::string stored;
  };
  const Case cases[] = {
      {"cut short", whole.substr(0, whole.find("\"Experience\""))},
      {"a changed byte", flipped},
      {"garbage after it", whole + "\x01trailing"},
      {"not a number",
       R"({"Name":"Ann","Level":12,"Money":3400,"Experience":NaN,"StrongLevel":5})"},
      {"a number too large",
       R"({"Name":"Ann","Level":12,"Money":3400,"Day":1e400,"StrongLevel":5})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    store.DeleteAll();
    Load(c.stored);
    // The restore below reads this slot, so the row is pointless if the copy isn't there.
    ASSERT_EQ(store.GetString(PlayerData_0::UnreadableGameFileKey(1), ""), c.stored);
    PlayerData_0& profile = PlayerData_0::Instance();
    profile.Save();  // the fresh profile the run went on with
    // Remembered because the restore is about to overwrite it and must move it into a slot.
    const std::string replaced = store.GetString("GameFile", "");
    // An empty result means success; otherwise the string tells why nothing was restored.
    EXPECT_EQ(profile.RestoreKept(1), "");
    EXPECT_EQ(profile.data.Name, "Ann");
    EXPECT_EQ(profile.data.Level, 12);
    EXPECT_EQ(profile.data.Money, 3400);
    EXPECT_EQ(profile.data.StrongLevel, 5);
    EXPECT_NE(store.GetString("GameFile", "").find("\"Money\":3400,"), std::string::npos)
        << "the restored profile is saved";
    // The replaced profile enters slot 1 as the newest copy, which moves the text just restored
    // from to slot 2.
    EXPECT_EQ(store.GetString(PlayerData_0::UnreadableGameFileKey(1), ""), replaced)
        << "the profile it replaced is kept";
    EXPECT_EQ(store.GetString(PlayerData_0::UnreadableGameFileKey(2), ""), c.stored);
    // Replaces the singleton, so the local profile reference must not be used after this line.
    Load(store.GetString("GameFile", ""));
    EXPECT_EQ(PlayerData_0::Instance().data.Money, 3400) << "and loads whole next time";
  }
}

// Three ways to fail: an empty slot, a slot without any readable field, and a slot number past the
// last. Each must give a reason and leave the current data alone.
TEST_F(ProfileFixture, RestoringACopyThatIsNotThereChangesNothing) {
  Load(WholeProfile(R"({"Level":4})"));
  PlayerData_0& profile = PlayerData_0::Instance();
  EXPECT_NE(profile.RestoreKept(1).find("no kept profile copy 1"), std::string::npos);
  // Put straight into slot 2 so that slot 1 stays empty for the final check.
  store.SetString(PlayerData_0::UnreadableGameFileKey(2), "\xff\xfe nothing here");
  EXPECT_NE(profile.RestoreKept(2).find("nothing that can be read"), std::string::npos);
  EXPECT_NE(profile.RestoreKept(PlayerData_0::kUnreadableSlots + 1), "");
  EXPECT_EQ(profile.data.Level, 4);
  // A failed restore must not file the current profile as a copy either.
  EXPECT_FALSE(store.HasKey(PlayerData_0::UnreadableGameFileKey(1)));
}

// Doesn't use the fixture, whose store accepts every write. The singleton is therefore reset by
// hand at the start, and again at the end while the store and world still exist.
TEST(UnwritableProfileTest, ReadableProfileIsPlayedAndThePlayerToldOnce) {
  UnwritableStore store;
  store.SetString("GameFile", WholeProfile(R"({"Level":9,"Money":500,"version":5})"));
  engine::World world;
  world.SetService<engine::ISettingsStore>(&store);
  PlayerData_0::ResetInstance();
  engine::LogCapture log;
  PlayerData_0& profile = PlayerData_0::Instance();
  EXPECT_EQ(profile.data.Level, 9) << "the stored profile is kept, not a fresh one";
  EXPECT_EQ(profile.data.Money, 500);
  // Already true before any save was tried: the store says on loading that it isn't writable.
  EXPECT_TRUE(profile.Unsaved());

  engine::SceneObject* object = world.scene().CreateObject("GameManager");
  auto* manager = object->AddComponent<GameManager_0>();
  profile.data.Money = 650;
  manager->Save();
  // The second save fails just like the first, but must not repeat the hint.
  manager->Save();
  EXPECT_EQ(log.Count("Progress cannot be saved"), 1u) << "one hint for the whole run";
  size_t reasons = 0;
  for (const std::string& line : log.Lines())
    reasons += line.find("cannot be written") != std::string::npos;
  EXPECT_EQ(reasons, 1u);
  EXPECT_EQ(profile.data.Money, 650) << "play goes on with the profile in memory";
  PlayerData_0::ResetInstance();
}

// Here the store works at first, so the failure can only be noticed from the result of a later
// save.
TEST(UnwritableProfileTest, AWriteFailingLaterIsToldToo) {
  UnwritableStore store;
  store.refuse = false;
  engine::World world;
  world.SetService<engine::ISettingsStore>(&store);
  PlayerData_0::ResetInstance();
  PlayerData_0& profile = PlayerData_0::Instance();
  profile.Save();
  EXPECT_FALSE(profile.Unsaved());
  EXPECT_FALSE(profile.TakeUnsavedNotice());
  store.refuse = true;
  profile.Save();
  EXPECT_TRUE(profile.Unsaved());
  EXPECT_TRUE(profile.TakeUnsavedNotice());
  // Taking the notice uses it up, so one failed save is told once.
  EXPECT_FALSE(profile.TakeUnsavedNotice());
  PlayerData_0::ResetInstance();
}

TEST_F(ProfileFixture, UpgradeToTheCurrentVersion) {
  struct Case {
    int32_t version, daySignCount, specialSkins, skinCount, usedSkin;
    int32_t expectSpecial, expectSkinCount, expectUsed;
  };
  // In these rows a sign-in count of 3 or 4 sets the special skins to 1, 5 or 6 to 2, and 7 to 4.
  // It sets and doesn't just raise: 9 becomes 2 at count 6. Counts 0, 2 and 8 leave the number as
  // it was. With four skins in the list, 10 owned with index 6 in use become 4 and 3.
  const Case cases[] = {
      {0, 6, 9, 2, 0, 2, 2, 0}, {0, 3, 0, 2, 0, 1, 2, 0},  {4, 4, 0, 2, 0, 1, 2, 0},
      {0, 5, 0, 2, 0, 2, 2, 0}, {0, 7, 0, 2, 0, 4, 2, 0},  {0, 8, 3, 2, 0, 3, 2, 0},
      {0, 2, 3, 2, 0, 3, 2, 0}, {0, 0, 0, 10, 6, 0, 4, 3}, {0, 0, 0, 4, 3, 0, 4, 3},
  };
  // Created once, before any row is filled in, so the corrections seen below come from the upgrade
  // and not from the manager's creation.
  GameManager_0* manager = Manager(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "DaySignCount " << c.daySignCount << " skins " << c.skinCount);
    Data& data = PlayerData_0::Instance().data;
    // Replaces the contents but keeps the same profile object for the manager.
    data = Data{};
    data.version = c.version;
    data.DaySignCount = c.daySignCount;
    data.GetSpecualSkinCount = c.specialSkins;
    data.GetSkinCount = c.skinCount;
    data.UsedSkinIndex = c.usedSkin;
    // Without this the version 5 found below could come from an earlier row's save.
    store.DeleteAll();
    manager->UpgradeProfileVersion();
    EXPECT_EQ(data.GetSpecualSkinCount, c.expectSpecial);
    EXPECT_EQ(data.GetSkinCount, c.expectSkinCount);
    EXPECT_EQ(data.UsedSkinIndex, c.expectUsed);
    EXPECT_EQ(data.version, 5);
    EXPECT_NE(store.GetString("GameFile", "").find("\"version\":5"), std::string::npos)
        << "the upgrade saves";
  }
}

TEST_F(ProfileFixture, EquippedSkinIdentifierIsFilledInAtCreation) {
  // Index 2 gives "12" from the manager's list, index 0 leaves the identifier empty, and a stored
  // "33" is kept although index 1 would give "11". Index 9 becomes 2 and so also gives "12".
  struct Case {
    int32_t usedIndex;
    const char* storedId;
    const char* expected;
  };
  // An index past the list is first brought back to the last skin.
  const Case cases[] = {{2, "", "12"}, {0, "", ""}, {1, "33", "33"}, {9, "", "12"}};
  for (const Case& c : cases) {
    Data& data = PlayerData_0::Instance().data;
    data.UsedSkinIndex = c.usedIndex;
    data.UsedSkinID = c.storedId;
    // A new manager for each row, because the identifier is filled in while the manager is
    // created.
    Manager(3);
    EXPECT_EQ(data.UsedSkinID, c.expected) << c.usedIndex;
  }
}

TEST_F(ProfileFixture, MoneyChangesNotifyEverySubscriberWithTheStoredValue) {
  PlayerData_0& profile = PlayerData_0::Instance();
  Manager(1);
  // Counted before the test adds its own handlers, so these two belong to the manager.
  EXPECT_EQ(profile.changeMoney.size(), 2u) << "the manager follows coin changes twice";
  std::vector<int32_t> first, second;
  profile.changeMoney.Add([&](int32_t money) { first.push_back(money); });
  profile.changeMoney.Add([&](int32_t money) { second.push_back(money); });
  profile.SetMoney(250);
  EXPECT_EQ(profile.Money(), 250);
  // Comparing whole lists also proves that each handler ran exactly once.
  EXPECT_EQ(first, std::vector<int32_t>{250});
  EXPECT_EQ(second, std::vector<int32_t>{250});
}

TEST_F(ProfileFixture, ManagerSaveAndLoadUseTheStoredProfile) {
  GameManager_0* manager = Manager(1);
  // Starts after the manager exists, so only the two calls below are counted.
  engine::LogCapture log;
  PlayerData_0::Instance().data.Money = 77;
  manager->Save();
  EXPECT_EQ(log.Count("Save"), 1u);
  // Changes the value in memory only, so 77 can come back from nowhere but the store.
  PlayerData_0::Instance().data.Money = 1;
  manager->Load();
  EXPECT_EQ(log.Count("Load"), 1u);
  EXPECT_EQ(PlayerData_0::Instance().data.Money, 77);
}

// Storage::iemi is shared by the whole process and Init() changes it, so the value is noted before
// the test body runs and put back afterwards.
struct StorageFixture : ProfileFixture {
  std::string savedPrefix = Storage::iemi;
  ~StorageFixture() override { Storage::iemi = savedPrefix; }
};

TEST_F(StorageFixture, CheckedValuesRejectHandEdits) {
  EXPECT_EQ(Storage::ReadConfig("refusenotification", "false"), "false");
  // Writing stores two entries: the value, and under the same key with "_s" the digest of the
  // value between two copies of the prefix. Reading gives the default unless both agree.
  Storage::WriteConfig("refusenotification", "true");
  EXPECT_EQ(Storage::ReadConfig("refusenotification", "false"), "true");
  EXPECT_EQ(store.GetString("key_refusenotification", ""), "true");
  const std::string check = store.GetString("key_refusenotification_s", "");
  EXPECT_EQ(check, Storage::md5(Storage::iemi + "true" + Storage::iemi));
  store.SetString("key_refusenotification", "maybe");
  EXPECT_EQ(Storage::ReadConfig("refusenotification", "false"), "false");
  // Restores a matching pair, so the next step tests a wrong digest alone.
  Storage::WriteConfig("refusenotification", "true");
  store.SetString("key_refusenotification_s", "00000000000000000000000000000000");
  EXPECT_EQ(Storage::ReadConfig("refusenotification", "false"), "false");
  Storage::RemoveConfig("refusenotification");
  EXPECT_FALSE(store.HasKey("key_refusenotification"));
  EXPECT_FALSE(store.HasKey("key_refusenotification_s"));
}

TEST_F(StorageFixture, SaltIsSeventeenPrintableCharacters) {
  // Relies on the fixture putting the prefix back: "device-7" from the Init() test would otherwise
  // leave 25 characters.
  ASSERT_EQ(Storage::iemi.size(), 17u);
  for (char c : Storage::iemi) EXPECT_TRUE(c > 0x20 && c < 0x7f);
}

TEST_F(StorageFixture, Md5OfKnownTexts) {
  struct Case {
    const char* input;
    const char* digest;
  };
  // The last row holds characters outside ASCII, so the digest must cover their encoded bytes.
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"玩家", "069a4b89ae4e24f7718e5df99e80b75d"},
  };
  for (const Case& c : cases) EXPECT_EQ(Storage::md5(c.input), c.digest) << c.input;
}

TEST_F(StorageFixture, InitLengthensThePrefixAndStampsTheVersion) {
  Storage::WriteConfig("sound", "on");
  Storage::Init("device-7");
  // The argument goes in front of the current prefix. The "sound" digest was made with the shorter
  // prefix and no longer matches, so its default is returned; the version is stamped with the new
  // prefix and reads back.
  EXPECT_EQ(Storage::iemi, "device-7" + savedPrefix);
  EXPECT_EQ(Storage::ReadConfig("version", "null"), "1.0");
  EXPECT_EQ(Storage::ReadConfig("sound", "off"), "off") << "earlier check values no longer hold";
}

TEST_F(StorageFixture, RemoveAllConfigDeletesTheProfileToo) {
  // Both kinds of entry are written first, since their absence would prove nothing otherwise.
  PlayerData_0::Instance().Save();
  Storage::WriteConfig("sound", "on");
  Storage::RemoveAllConfig();
  EXPECT_FALSE(store.HasKey("GameFile"));
  EXPECT_FALSE(store.HasKey("key_sound"));
}

}  // namespace
