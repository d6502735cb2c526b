/*
 * Loads the player's profile from the stored settings, holds it in memory and writes it back.
 * Loading and restoring both bring the values into range, and a damaged text is first copied to
 * numbered slots. Failed reads and writes are logged and set flags, which callers ask for later
 * through the Take methods.
 */
#include "game/progression/PlayerData_0.h"

#include <utility>

#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Facades.h"
#include "game/presentation/TextManager.h"

namespace {

// "<label>a, b, c"; nothing for an empty list.
void AppendNames(std::string& line, const char* label, const std::vector<std::string>& names) {
  for (size_t i = 0; i < names.size(); ++i) line += (i == 0 ? label : ", ") + names[i];
}

}  // namespace

PlayerData_0& PlayerData_0::Instance() {
  // The pointer is set only after the constructor returns, so nothing run during the load may call
  // Instance(): it would start a second load.
  if (!instance) instance.reset(new PlayerData_0());
  return *instance;
}

void PlayerData_0::ResetInstance() {
  // Nothing is saved first, and references handed out by Instance() die with the object.
  instance.reset();
}

PlayerData_0::PlayerData_0() {
  data.Level = 1;
  AnalysisData(engine::PlayerPrefs::GetString(GameFileKey, ""));
  if (!engine::PlayerPrefs::Writable()) NoteUnsaved();
}

void PlayerData_0::SetMoney(int32_t value) {
  data.Money = value;
  changeMoney.Invoke(data.Money);
}

const std::string& PlayerData_0::PlayerName() {
  // The default goes into the profile itself, so it is saved with it and stays when the language
  // changes later.
  if (!data.Name || data.Name->empty())
    data.Name = TextManager::ChineseInterface() ? "玩家" : "Player";
  return *data.Name;
}

std::string PlayerData_0::UnreadableGameFileKey(int slot) {
  return slot <= 1 ? "GameFile_Unreadable" : "GameFile_Unreadable_" + std::to_string(slot);
}

void PlayerData_0::KeepUnreadable(const std::string& text) {
  using engine::PlayerPrefs;
  // The same damaged text met again (a store that cannot be written keeps
  // it) must not push the older ones out.
  if (PlayerPrefs::HasKey(UnreadableGameFileKey(1)) &&
      PlayerPrefs::GetString(UnreadableGameFileKey(1)) == text)
    return;
  // Runs from the oldest slot down: 4 goes to 5, then 3 to 4, at last 1 to 2. Upwards, slot 1
  // would be copied over all the filled slots.
  for (int slot = kUnreadableSlots; slot > 1; --slot)
    if (PlayerPrefs::HasKey(UnreadableGameFileKey(slot - 1)))
      PlayerPrefs::SetString(UnreadableGameFileKey(slot),
                             PlayerPrefs::GetString(UnreadableGameFileKey(slot - 1)));
  PlayerPrefs::SetString(UnreadableGameFileKey(1), text);
}

void PlayerData_0::AnalysisData(const std::string& text) {
  Data::LoadResult result = data.LoadJson(text);
  if (result.damaged()) {
    // Keep what could not be read, so a later save never destroys it.
    KeepUnreadable(text);
    unreadable_ = true;
    std::string line = "Load: unreadable profile kept under " + UnreadableGameFileKey(1);
    AppendNames(line, "; skipped ", result.skipped);
    AppendNames(line, "; unknown keys ", result.unknown);
    AppendNames(line, "; missing keys ", result.missing);
    engine::Debug::LogWarning(line);
  }
  LogRepairs(data.RepairRanges());
  engine::Debug::Log(result.parsedText);
}

void PlayerData_0::LogRepairs(const std::vector<std::string>& changes) {
  if (changes.empty()) return;
  std::string line = "Load: profile values out of range repaired";
  for (size_t i = 0; i < changes.size(); ++i) line += (i == 0 ? ": " : ", ") + changes[i];
  engine::Debug::LogWarning(line);
}

void PlayerData_0::Save() {
  if (!engine::PlayerPrefs::SetString(GameFileKey, data.ToJson())) NoteUnsaved();
  engine::Debug::Log("Save");
}

void PlayerData_0::NoteUnsaved() {
  // Every failed save comes here, but the warning is logged once per instance.
  if (unsaved_) return;
  unsaved_ = true;
  // The store has logged its own reason already.
  engine::Debug::LogWarning(
      "Save: the profile cannot be written to the settings file; this run's progress is kept "
      "in memory only and the stored profile is left as it is");
}

bool PlayerData_0::TakeUnreadableNotice() {
  return std::exchange(unreadable_, false);
}

std::string PlayerData_0::RestoreKept(int slot) {
  using engine::PlayerPrefs;
  const std::string key = UnreadableGameFileKey(slot);
  // The range is checked apart from the key, since slot 0 gives the same key as slot 1 and would
  // restore that copy.
  if (slot < 1 || slot > kUnreadableSlots || !PlayerPrefs::HasKey(key))
    return "no kept profile copy " + std::to_string(slot) + " in this data folder";
  const std::string kept = PlayerPrefs::GetString(key);
  // Filled apart from data, so a copy with nothing readable leaves the running profile untouched.
  Data restored;
  restored.Level = 1;
  const std::vector<std::string> taken = restored.Salvage(kept);
  if (taken.empty())
    return "kept profile copy " + std::to_string(slot) + " holds nothing that can be read";
  // The profile it replaces is kept in its turn.
  const std::string current = PlayerPrefs::GetString(GameFileKey, "");
  // This can shift the slots, moving a copy read from slot 2 to slot 3, so the text is read
  // before.
  if (!current.empty()) KeepUnreadable(current);
  data = restored;
  unreadable_ = false;
  LogRepairs(data.RepairRanges());
  std::string line = "Load: profile restored from " + key + ":";
  for (size_t i = 0; i < taken.size(); ++i) line += (i == 0 ? " " : ", ") + taken[i];
  engine::Debug::LogWarning(line);
  Save();
  return "";
}

bool PlayerData_0::TakeUnsavedNotice() {
  // unsaved_ must stay true for Unsaved(), so a second flag records that the notice was given.
  if (!unsaved_ || noticeTaken_) return false;
  noticeTaken_ = true;
  return true;
}
