#pragma once
// A player who took today's daily gift already: the profile is stored before
// the game scene loads, so the menu opens without the calendar dialog. For
// tests about everything else the menu does.
#include <string>

#include "engine/platform/ISettingsStore.h"
#include "engine/scene/World.h"
#include "game/progression/PlayerData_0.h"
#include "tests/game/WholeProfile.h"

// `fields`: more profile fields in the stored form, e.g. R"("Level":3)".
inline void StoreSignedInToday(engine::World& world, const std::string& fields = "") {
  const std::string now = world.clock().LocalNow().ToString();
  const std::string today = now.substr(0, now.find(' '));
  world.Service<engine::ISettingsStore>()->SetString(
      PlayerData_0::GameFileKey, WholeProfile(R"({"LastLoginDay":")" + today + '"' +
                                              (fields.empty() ? "" : "," + fields) + "}"));
  PlayerData_0::ResetInstance();
}
