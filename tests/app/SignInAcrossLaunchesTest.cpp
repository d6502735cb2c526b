// The daily sign-in over launches of the game on one data folder, each with
// the clock set as --date sets it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/SqliteSettingsStore.h"
#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "tests/app/RunnerProcess.h"
#include "tests/support/TestWorld.h"

namespace {

// What one launch leaves for the checks. The defaults stand when the scene does not load.
struct Launch {
  bool offered = false;
  int32_t coinsAfter = 0;
  std::string lastLoginDay;
};

// Starts the game on that day, collects the calendar when it is offered and
// quits.
Launch LaunchOn(const std::filesystem::path& dataDir, engine::DateTime day) {
  engine::RuntimeOptions o = TestWorld::DefaultOptions();
  o.settings = engine::SettingsBackend::Sqlite;
  o.dataDir = dataDir.string();
  o.startDate = day;
  // The player data is a singleton that outlives the world. Resetting it before and after a launch
  // makes the next one read the data folder instead of what is still in memory.
  PlayerData_0::ResetInstance();
  Launch result;
  {
    TestWorld t(o, &RegisterGameComponents);
    EXPECT_TRUE(t.runtime().errors().empty());
    if (!t.LoadScene("Main")) return result;
    t.StepFrames(1);
    GameManager_0* manager = GameManager_0::Instance;
    engine::SceneObject* calendar = PublicController::GetChild(
        "DaySignInCase",
        manager->vice_GameManager->uiController->UiPacks.GetItem("DialogBoxPanel"));
    // A calendar that is not found counts as not offered, and the null test also guards the call.
    result.offered = calendar && calendar->activeInHierarchy();
    if (result.offered)
      PublicController::GetChild<engine::Button>("Gain_Button", calendar)->onClick.Invoke();
    t.StepFrames(1);
    // Read while the world is still alive and before the reset below drops the instance.
    result.coinsAfter = PlayerData_0::Instance().data.Money;
    result.lastLoginDay = PlayerData_0::Instance().data.LastLoginDay;
  }
  PlayerData_0::ResetInstance();
  return result;
}

TEST(SignInAcrossLaunches, ANewCalendarDayOffersTheNextGiftOnceEvenOverAMonthsEnd) {
  auto dir = std::filesystem::path(::testing::TempDir()) / "ringblade_sign_in_launches";
  std::filesystem::remove_all(dir);

  Launch first = LaunchOn(dir, {2027, 1, 31});
  EXPECT_TRUE(first.offered);
  EXPECT_EQ(first.coinsAfter, 200);
  EXPECT_EQ(first.lastLoginDay, "1/31/2027");

  Launch second = LaunchOn(dir, {2027, 2, 1});
  EXPECT_TRUE(second.offered) << "the first of the month follows its last day";
  EXPECT_EQ(second.coinsAfter, 200 + 800);
  EXPECT_EQ(second.lastLoginDay, "2/1/2027");

  // The same date again: the total stays at 200 + 800 = 1000 because no further gift is added.
  Launch third = LaunchOn(dir, {2027, 2, 1});
  EXPECT_FALSE(third.offered) << "one gift a day";
  EXPECT_EQ(third.coinsAfter, 1000);
  std::filesystem::remove_all(dir);
}

// The same through the executable: --date sets the day, autoplay takes the
// gifts by a tap, the profile in the data folder carries the day over.
TEST(SignInAcrossLaunches, TheDateFlagDecidesWhenTheRunnerOffersTheGifts) {
  auto dir = ScratchDir("sign_in_dates");
  // Runs the executable to its end for one date and returns the text of its log.
  auto launch = [&](const char* date) {
    ProcessResult r = RunRingblade(std::string("--headless --autoplay --frames 90 --date ") + date +
                                       " --data-dir " + (dir / "data").string(),
                                   dir);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return ReadFile(dir / "data" / "ringblade.log");
  };
  // Opens the profile only between launches, and the local store is gone again before the next one
  // starts. Parsing is told not to throw: broken text gives a value that is not an object, so that
  // case and a missing Money both return -1, which matches no expected total.
  auto storedCoins = [&] {
    engine::SqliteSettingsStore store;
    EXPECT_TRUE(store.OpenInFolder((dir / "data").string()));
    const nlohmann::json profile =
        nlohmann::json::parse(store.GetString(PlayerData_0::GameFileKey, "{}"), nullptr, false);
    return profile.is_object() ? profile.value("Money", -1) : -1;
  };
  const std::string offered = "DaySignInCase||DialogBox_Open";
  EXPECT_NE(launch("2027-01-31").find(offered), std::string::npos);
  EXPECT_EQ(storedCoins(), 200);
  EXPECT_NE(launch("2027-02-01").find(offered), std::string::npos);
  EXPECT_EQ(storedCoins(), 1000);
  // Each launch uses the same log path, so this check also needs the log to start afresh on every
  // run; an appended log would still hold the entry from the launch before.
  EXPECT_EQ(launch("2027-02-01").find(offered), std::string::npos) << "one gift a day";
  EXPECT_EQ(storedCoins(), 1000);
}

}  // namespace
