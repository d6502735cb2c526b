// The stored profile is outside input: whatever text is under "GameFile",
// loading must not crash, and what it could read must survive a save.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/scene/World.h"
#include "game/progression/PlayerData_0.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static engine::MemorySettingsStore store;
  static engine::World world;
  static bool ready = [] {
    engine::Log::SetQuiet(true);
    world.SetService<engine::ISettingsStore>(&store);
    return true;
  }();
  (void)ready;

  const std::string text(reinterpret_cast<const char*>(bytes), size);
  store.DeleteAll();
  store.SetString(PlayerData_0::GameFileKey, text);
  PlayerData_0::ResetInstance();
  PlayerData_0& profile = PlayerData_0::Instance();
  const Data loaded = profile.data;

  // An unreadable text is kept aside before anything can overwrite it.
  if (store.HasKey(PlayerData_0::UnreadableGameFileKey()) &&
      store.GetString(PlayerData_0::UnreadableGameFileKey(), "") != text)
    std::abort();

  profile.Save();
  PlayerData_0::ResetInstance();
  if (!(PlayerData_0::Instance().data == loaded)) std::abort();
  return 0;
}
