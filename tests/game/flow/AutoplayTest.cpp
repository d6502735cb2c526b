#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Json.h"
#include "engine/runtime/LaunchRequests.h"
#include "game/flow/Autoplay.h"
#include "tests/game/flow/FlowArena.h"

namespace {

engine::RuntimeOptions AutoplayOptions() {
  engine::RuntimeOptions options = TestWorld::DefaultOptions();
  options.launch.autoplay = true;
  options.launch.rounds = 2;
  options.launch.map = "0";
  options.launch.report = true;
  return options;
}

class AutoplayRun : public FlowArena {
 protected:
  AutoplayRun() : FlowArena(AutoplayOptions()) {}
  engine::LaunchRequests& requests() { return *tw.world().Service<engine::LaunchRequests>(); }
};

TEST_F(AutoplayRun, PlaysTheRequestedRoundsByItselfAndReportsEach) {
  EXPECT_TRUE(requests().IsHonoured("--autoplay"));
  EXPECT_TRUE(requests().IsHonoured("--rounds"));
  EXPECT_TRUE(requests().IsHonoured("--map"));
  mode->EnemyCount = 1;
  mode->LooseKnives = 12;
  mode->ClockSpeed = 50;  // a round lasts 3 s
  bool playerSteered = false;
  std::vector<std::string> lines;
  ASSERT_TRUE(tw.Until(
      [&] {
        playerSteered |= manager->gameState == GameManager_0::GameState::Gaming && player->isMove;
        for (std::string& line : requests().TakeReportLines()) lines.push_back(std::move(line));
        return requests().finished();
      },
      60 * 20));
  EXPECT_TRUE(playerSteered) << "the player's fighter was driven without input";
  for (const auto& enemy : manager->Enemies)
    EXPECT_NE(enemy->Unit, player) << "the player's own record never joins the enemies";
  ASSERT_EQ(lines.size(), 2u);
  for (size_t i = 0; i < lines.size(); ++i) {
    engine::Json::Value line;
    std::string error;
    ASSERT_TRUE(engine::Json::Parse(lines[i], line, error)) << error;
    EXPECT_EQ(line["round"], static_cast<int>(i + 1));
    EXPECT_EQ(line["map"], "0");
    EXPECT_EQ(line["mode"], "brawl");
    EXPECT_EQ(line["fighters"], 2);
    const std::string end = line["end"];
    EXPECT_TRUE(end == "clock" || end == "player_killed" || end == "last_survivor") << end;
    EXPECT_GE(line["place"].get<int>(), 1);
    EXPECT_EQ(line["knives_scattered"], 12);
    EXPECT_GT(line["frames"].get<int>(), 0);
  }
  EXPECT_EQ(mode->newRounds, 2) << "the menu was passed again between the rounds";
}

}  // namespace
