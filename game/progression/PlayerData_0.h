#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/HandlerList.h"
#include "game/progression/AttributeType.h"
#include "game/progression/Data.h"

// Owner of the player's profile for the whole run. It loads itself from the
// stored settings on first use.
class PlayerData_0 {
 public:
  using ChangeMoney = void(int32_t Money);

  static inline const std::string GameFileKey = "GameFile";
  // Unreadable profile texts are kept before a save replaces them, the
  // newest in slot 1 ("GameFile_Unreadable", the name of the single slot
  // of earlier builds), older ones in "GameFile_Unreadable_2" and up; the
  // oldest is dropped when all slots are full.
  static constexpr int kUnreadableSlots = 5;
  static std::string UnreadableGameFileKey(int slot = 1);

  static PlayerData_0& Instance();
  // Forgets the singleton so that the next use loads again from the current
  // settings store (a fresh world, a reloaded data folder).
  static void ResetInstance();
  static bool HasInstance() { return instance != nullptr; }

  HandlerList<ChangeMoney> changeMoney;
  Data data;

  int32_t Money() const { return data.Money; }
  // Stores the coins, then tells every subscriber the stored value.
  void SetMoney(int32_t value);
  // Fills an empty name with the default of the interface language.
  const std::string& PlayerName();
  void AnalysisData(const std::string& Data);
  // One warning line listing the repaired fields; nothing when none.
  static void LogRepairs(const std::vector<std::string>& changes);
  void Save();
  // True once the profile could not be stored (the settings file cannot be
  // written); the run goes on with the profile in memory.
  bool Unsaved() const { return unsaved_; }
  // True the first time it is asked after the profile became unsaved, so
  // that the player is told once.
  bool TakeUnsavedNotice();
  // True the first time it is asked after a stored profile could not be
  // read whole (a copy of it was kept), so that the player is told once.
  bool TakeUnreadableNotice();
  // Puts back what can still be read from kept copy slot (1 the newest);
  // the profile it replaces is kept as a copy in its turn, and the result is
  // saved. "" when done, else why not.
  std::string RestoreKept(int slot);

  // --- levels and attributes ---
  // Experience needed to leave the current level.
  int32_t UpperExperience() const;
  int32_t GetAttributeUpConsume(AttributeType attribute) const;
  // One level more; a value outside the enumeration does nothing.
  void UpAttribute(AttributeType attribute);
  // Buys one level with coins when they suffice.
  bool JudgeAttributeUp(AttributeType attribute);

  PlayerData_0(const PlayerData_0&) = delete;
  PlayerData_0& operator=(const PlayerData_0&) = delete;

 private:
  PlayerData_0();
  static void KeepUnreadable(const std::string& text);
  void NoteUnsaved();

  bool unsaved_ = false;
  bool unreadable_ = false;
  bool noticeTaken_ = false;
  static inline std::unique_ptr<PlayerData_0> instance;
};
