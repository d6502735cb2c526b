#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/foundation/HandlerList.h"
#include "game/modes/AttributeType.h"
#include "game/progression/Data.h"

// Owner of the player's profile for the whole run. It loads itself from the
// stored settings on first use.
class PlayerData_0 {
 public:
  using ChangeMoney = void(int32_t Money);

  static inline const std::string GameFileKey = "GameFile";
  // Where an unreadable profile text is kept before a save replaces it.
  static inline const std::string UnreadableGameFileKey = "GameFile_Unreadable";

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
  void Save();

  // --- levels and attributes ---
  // Experience needed to leave the current level.
  int32_t UpperExperience() const { return data.Level * 60 + 200; }
  int32_t GetAttributeUpConsume(AttributeType attribute) const;
  // One level more; a value outside the enumeration does nothing.
  void UpAttribute(AttributeType attribute);
  // Buys one level with coins when they suffice.
  bool JudgeAttributeUp(AttributeType attribute);

  PlayerData_0(const PlayerData_0&) = delete;
  PlayerData_0& operator=(const PlayerData_0&) = delete;

 private:
  PlayerData_0();
  static inline std::unique_ptr<PlayerData_0> instance;
};
