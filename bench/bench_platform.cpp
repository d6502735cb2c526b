// What saving and loading the profile costs: a settings write (one
// transaction on the file), opening the store, reading a preference, the
// profile's check digest and its JSON text both ways.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/Md5.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// A record shaped like the game's profile: a name, twenty numbers, a date.
struct ProfileLike {
  std::string Name = "玩家";
  // The parentheses matter: they give twenty copies of 12345, where braces would give a list of
  // the two numbers.
  std::vector<int32_t> Counters = std::vector<int32_t>(20, 12345);
  double Time = 0;
  std::string LastLoginDay = "12/23/2026 1:05:00 AM";
  // One field list serves both directions, since ToText and FromText are both given this type.
  void Reflect(FieldVisitor& v) {
    Field(v, "Name", Name);
    Field(v, "Counters", Counters);
    Field(v, "Time", Time);
    Field(v, "LastLoginDay", LastLoginDay);
  }
};

class BenchFolder {
 public:
  BenchFolder() {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and pattern
    // then holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "rb-bench-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : std::string(".");
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

void BM_SettingsWriteProfile(benchmark::State& state) {
  // Declared before the store, so the store is destroyed first and the folder goes last.
  BenchFolder folder;
  SqliteSettingsStore store;
  store.OpenInFolder(folder.path);
  ProfileLike profile;
  std::string text = Json::ToText(profile, true);
  int64_t n = 0;
  for (auto _ : state) {
    // The growing number makes each value differ from the one before, so a write cannot count as
    // unchanged. The key stays the same, so the number of keys does not grow.
    benchmark::DoNotOptimize(store.SetString("GameFile", text + std::to_string(++n)));
  }
}
BENCHMARK(BM_SettingsWriteProfile);

void BM_SettingsOpenHundredKeys(benchmark::State& state) {
  BenchFolder folder;
  {
    // The inner block ends this store before the timed loop opens the same folder.
    SqliteSettingsStore store;
    store.OpenInFolder(folder.path);
    for (int i = 0; i < 100; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
  }
  for (auto _ : state) {
    // The store is created and destroyed within the iteration, so closing it is timed along with
    // opening.
    SqliteSettingsStore store;
    benchmark::DoNotOptimize(store.OpenInFolder(folder.path));
  }
}
BENCHMARK(BM_SettingsOpenHundredKeys);

void BM_PlayerPrefsGetInt(benchmark::State& state) {
  World world;
  MemorySettingsStore store;
  world.SetService<ISettingsStore>(&store);
  // Numbers are stored as text, so reading key25 includes turning "25" into an integer.
  for (int i = 0; i < 50; ++i) store.SetString("key" + std::to_string(i), std::to_string(i));
  for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("key25", 0));
}
BENCHMARK(BM_PlayerPrefsGetInt);

void BM_Md5ProfileText(benchmark::State& state) {
  ProfileLike profile;
  std::string text = Json::ToText(profile, true);
  for (auto _ : state) benchmark::DoNotOptimize(Md5::Hex(text));
}
BENCHMARK(BM_Md5ProfileText);

void BM_JsonProfileToText(benchmark::State& state) {
  ProfileLike profile;
  for (auto _ : state) benchmark::DoNotOptimize(Json::ToText(profile, true));
}
BENCHMARK(BM_JsonProfileToText);

void BM_JsonProfileFromText(benchmark::State& state) {
  ProfileLike source;
  std::string text = Json::ToText(source, true);
  // Reused by the iterations, so constructing a profile is not part of the parsing time.
  ProfileLike profile;
  for (auto _ : state) benchmark::DoNotOptimize(Json::FromText(text, profile));
}
BENCHMARK(BM_JsonProfileFromText);

}  // namespace
