/*
 * Checks the sounds of a round from two sides. The fixture loads the Main scene with options for
 * one autoplayed round and finds the manager in it. One test then collects the names a round can
 * ask for and looks them up in the manager's registry without playing; the other steps frames
 * until the launch request is finished and reads the captured log. Both share the profile
 * singleton, which is dropped before and after a test so that no profile leaks from one into the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/LaunchRequests.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/progression/PlayerData_0.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr int kRoundFrameLimit = 200 * 60;  // the clock, the revive offer and the result screen

class ContentSounds : public ::testing::Test {
 protected:
  static engine::RuntimeOptions AutoplayOneRound() {
    engine::RuntimeOptions options = TestWorld::DefaultOptions();
    options.launch.autoplay = true;
    options.launch.rounds = 1;
    options.launch.map = "0";
    return options;
  }

  void SetUp() override {
    // Dropped before the scene loads, or the manager would start on the profile instance of a
    // previous test.
    PlayerData_0::ResetInstance();
    world = std::make_unique<TestWorld>(AutoplayOneRound(), &RegisterGameComponents);
    ASSERT_TRUE(world->LoadScene("Main"));
    manager = world->FindComponent<GameManager_0>("GameManager");
    ASSERT_NE(manager, nullptr);
  }
  void TearDown() override { PlayerData_0::ResetInstance(); }

  // The sound names a round asks the registry for: the fixed ones and the
  // attack and kill sounds of every sound family in the skin catalogue.
  std::set<std::string> SoundsARoundAsksFor() const {
    // A look with an empty Class adds plain "Attack" and "Kill" again, which the set absorbs.
    std::set<std::string> names{"Button_Click", "Gaming",           "BeAttacked",
                                "BeKilled",     "KillHintCaseShow", "Win",
                                "Lose",         "Attack",           "Kill"};
    for (const UnitDataPack& look : manager->UnitDataPacks) {
      names.insert("Attack" + look.Class);
      names.insert("Kill" + look.Class);
    }
    return names;
  }

  std::unique_ptr<TestWorld> world;
  GameManager_0* manager = nullptr;
};

TEST_F(ContentSounds, EverySoundARoundAsksForHasItsGeneratedClip) {
  const std::set<std::string> names = SoundsARoundAsksFor();
  // Nine names are fixed, so a tenth proves that at least one look has a non-empty Class. Without
  // this check an empty catalogue would pass on the fixed names alone.
  EXPECT_GT(names.size(), 9u) << "the skin catalogue names no sound family";
  for (const std::string& name : names) {
    const std::optional<VoicePack> voice = manager->Items.GetVoice(name);
    ASSERT_TRUE(voice.has_value()) << name << " is not in the registry";
    ASSERT_NE(voice->Clip, nullptr) << name << " has no clip";
    // Catches an entry that is registered under one name but wired to the clip of another.
    EXPECT_EQ(voice->Clip->name, name);
    EXPECT_GT(voice->Volume, 0) << name;
    EXPECT_EQ(voice->isLoop, name == "Gaming") << name << ": only the round music loops";
  }
}

TEST_F(ContentSounds, AnAutoplayedRoundNeverMissesASound) {
  engine::LogCapture log;
  auto& requests = *world->world().Service<engine::LaunchRequests>();
  bool fought = false;
  ASSERT_TRUE(world->Until(
      [&] {
        // Latched on each poll, because the manager may have left Gaming again by the time the
        // request is finished.
        fought |= manager->gameState == GameManager_0::GameState::Gaming;
        return requests.finished();
      },
      kRoundFrameLimit));
  EXPECT_TRUE(fought) << "the round never started";
  const bool settled =
      std::any_of(log.Lines().begin(), log.Lines().end(), [](const std::string& line) {
        // The size check keeps line[4] in range: "Rank1" counts, "Rank" alone and "RankUnit" do
        // not. The cast keeps isdigit defined for bytes of 0x80 and above.
        return line.size() > 4 && line.starts_with("Rank") &&
               std::isdigit(static_cast<unsigned char>(line[4]));
      });
  EXPECT_TRUE(settled) << "the round never reached its result (no place was logged)";
  // Means something only together with the two checks above, since a round that never ran would
  // miss no sound either.
  const auto missing = std::count_if(
      log.Lines().begin(), log.Lines().end(),
      [](const std::string& line) { return line.find("missing sound") != std::string::npos; });
  EXPECT_EQ(missing, 0) << "times a sound was asked for and not found";
}

}  // namespace
