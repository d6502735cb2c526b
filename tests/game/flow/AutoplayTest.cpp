// Autoplay passes the interface only by taps at the controls' places on the
// screen, and stops the run, naming the control, when a tap cannot reach it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/runtime/LaunchRequests.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ai/AiUnit.h"
#include "game/flow/InterfaceTap.h"
#include "game/units/PlayerController.h"
#include "tests/game/GameSceneTest.h"
#include "tests/game/SignedInToday.h"
#include "tests/game/WholeProfile.h"

namespace {

// Starts from the default test options and adds an autoplay request for the given number of rounds
// on map "0". The report is switched on because the tests below count and read rounds through its
// lines.
engine::RuntimeOptions AutoplayOptions(int rounds) {
  engine::RuntimeOptions options = TestWorld::DefaultOptions();
  options.launch.autoplay = true;
  options.launch.rounds = rounds;
  options.launch.map = "0";
  options.launch.report = true;
  return options;
}

// Two rounds by default, the smallest run that has a menu between rounds. A derived fixture passes
// another number.
class AutoplayRun : public GameSceneTest {
 protected:
  explicit AutoplayRun(int rounds = 2) : GameSceneTest(AutoplayOptions(rounds)) {}
  engine::LaunchRequests& requests() { return *t.world().Service<engine::LaunchRequests>(); }
  // Reads the button's own count, so a tap that landed elsewhere does not show up here. A path
  // that finds nothing gives 0 and fails the caller's comparison; a path that finds an object must
  // name one with a Button.
  uint32_t Clicks(std::string_view path) {
    engine::SceneObject* control = InterfaceTap::Find(*manager, path);
    return control ? control->GetComponent<engine::Button>()->clickCount() : 0;
  }
};

TEST_F(AutoplayRun, PlaysTheRequestedRoundsThroughTapsOnTheControls) {
  EXPECT_TRUE(requests().IsHonoured("--autoplay"));
  EXPECT_TRUE(requests().IsHonoured("--rounds"));
  EXPECT_TRUE(requests().IsHonoured("--map"));
  bool playerSteered = false;
  bool menuBetweenRounds = false;
  std::vector<std::string> lines;
  // The condition doubles as a probe: each time it is asked it records what the run is doing,
  // since steering and the menu between rounds have passed by the time the run is finished. The
  // limit grows with the rounds, 200 * 60 = 12000 for each, so 24000 here.
  ASSERT_TRUE(t.Until(
      [&] {
        playerSteered |= manager->gameState == GameManager_0::GameState::Gaming &&
                         manager->playerController->isMove;
        // A report line already collected means a round has ended, so the menu the run starts from
        // does not count. Looking before the next lines are taken keeps that order.
        menuBetweenRounds |= !lines.empty() && manager->gameState == GameManager_0::GameState::Menu;
        for (std::string& line : requests().TakeReportLines()) lines.push_back(std::move(line));
        for (const auto& enemy : manager->Enemies)
          EXPECT_NE(enemy->Unit, manager->playerController) << "the pilot never joins the enemies";
        return requests().finished();
      },
      2 * 200 * 60));
  EXPECT_EQ(requests().failure(), "");
  EXPECT_TRUE(playerSteered) << "the player's fighter was driven without input";
  EXPECT_TRUE(menuBetweenRounds);
  ASSERT_EQ(lines.size(), 2u);
  for (size_t i = 0; i < lines.size(); ++i) {
    engine::Json::Value line;
    std::string error;
    ASSERT_TRUE(engine::Json::Parse(lines[i], line, error)) << error;
    // Rounds are numbered from 1 in the report, while i starts at 0: the first line must say 1 and
    // the second 2.
    EXPECT_EQ(line["round"], static_cast<int>(i + 1));
    EXPECT_EQ(line["map"], "0");
    EXPECT_EQ(line["mode"], "brawl");
  }
  EXPECT_EQ(Clicks("TapToStart_Text"), 2u) << "each round began with a tap on the menu";
  EXPECT_EQ(Clicks("BackToMenuButton"), 1u) << "the first result screen was left by its button";
}

// From the fourth brawl settlement of a launch on, the rating question
// opens over the result screen; autoplay answers it by a tap and every
// round still reaches the next menu.
class TenRounds : public AutoplayRun {
 protected:
  TenRounds() : AutoplayRun(10) {}
};

TEST_F(TenRounds, EachOfTenBrawlRoundsInARowReachesTheNextMenu) {
  int reports = 0;
  ASSERT_TRUE(t.Until(
      [&] {
        // Lines are added up as they are taken. If a line were handed out twice or lost, the total
        // would not come to 10.
        reports += static_cast<int>(requests().TakeReportLines().size());
        return requests().finished();
      },
      10 * 200 * 60));
  EXPECT_EQ(requests().failure(), "");
  EXPECT_EQ(reports, 10);
  EXPECT_EQ(Clicks("TapToStart_Text"), 10u);
  EXPECT_EQ(Clicks("BackToMenuButton"), 9u) << "the last round ends the run on its result";
  // Ten rounds go well past the fourth settlement, so the question must have come up and left its
  // mark in the profile.
  EXPECT_EQ(PlayerData_0::Instance().data.EvaluateState, 1) << "the rating question was answered";
}

// A new player's first menu opens on the daily gifts: the run takes them.
class AutoplayNewPlayer : public GameSceneTest {
 protected:
  AutoplayNewPlayer() : GameSceneTest(AutoplayOptions(1)) {}
  // The profile goes into the settings before the base SetUp, so that it is already there when the
  // scene comes up and the first menu can open the calendar.
  void SetUp() override {
    t.settings().SetString(PlayerData_0::GameFileKey, WholeProfile());
    GameSceneTest::SetUp();
  }
};

TEST_F(AutoplayNewPlayer, TakesTheDailyGiftsByTheirCollectButtonBeforeTheRound) {
  // Pins the starting state: the calendar is on the screen before autoplay is given any time.
  engine::SceneObject* calendar = InterfaceTap::Find(*manager, "DaySignInCase");
  ASSERT_TRUE(calendar && calendar->activeInHierarchy());
  auto& requests = *t.world().Service<engine::LaunchRequests>();
  ASSERT_TRUE(t.Until([&] { return requests.finished(); }, 200 * 60));
  EXPECT_EQ(requests.failure(), "");
  EXPECT_EQ(InterfaceTap::Find(*manager, "DaySignInCase/Gain_Button")
                ->GetComponent<engine::Button>()
                ->clickCount(),
            1u);
  // The click count alone would pass for a button that does nothing; the sign-in count and the
  // stored day show that the gift was credited.
  EXPECT_EQ(PlayerData_0::Instance().data.DaySignCount, 1);
  EXPECT_FALSE(PlayerData_0::Instance().data.LastLoginDay.empty());
  EXPECT_EQ(requests.TakeReportLines().size(), 1u) << "the round followed";
}

// A player of level 5, signed in today, offered a random arena at the menu.
class AutoplayOffered : public GameSceneTest {
 protected:
  AutoplayOffered() : GameSceneTest(Unmapped()) {}
  // Static because it is called for the base class's argument, before this object exists. The map
  // request is cleared so that the round can be played on the arena the offer picks.
  static engine::RuntimeOptions Unmapped() {
    engine::RuntimeOptions options = AutoplayOptions(1);
    options.launch.map.clear();
    return options;
  }
  void SetUp() override {
    StoreSignedInToday(t.world(), R"("version":5,"Level":5)");
    GameSceneTest::SetUp();
  }
};

TEST_F(AutoplayOffered, TakesTheRandomArenaOfferByItsCollectButton) {
  // With a single unlocked map the random pick could not differ from the current one, and the last
  // check would be impossible to meet.
  ASSERT_GT(manager->JudgeMapUnlockedCount(), 1);
  // A copy of the name, because taking the offer changes manager->Map.
  const std::string before = manager->Map.Name;
  manager->OpenDialogBoxPanel("ChangeRandomMapCase", true);
  auto& requests = *t.world().Service<engine::LaunchRequests>();
  ASSERT_TRUE(t.Until([&] { return requests.finished(); }, 200 * 60));
  EXPECT_EQ(requests.failure(), "");
  engine::SceneObject* take = InterfaceTap::Find(*manager, "ChangeRandomMapCase/Gain_Button");
  ASSERT_NE(take, nullptr);
  EXPECT_EQ(take->GetComponent<engine::Button>()->clickCount(), 1u);
  EXPECT_TRUE(manager->RandomMapMode);
  const std::vector<std::string> lines = requests.TakeReportLines();
  ASSERT_EQ(lines.size(), 1u);
  engine::Json::Value line;
  std::string error;
  ASSERT_TRUE(engine::Json::Parse(lines[0], line, error)) << error;
  EXPECT_NE(line["map"], before) << "the round was played on the random arena";
}

// Each case spoils the menu's start control before autoplay gets to it.
struct Unreachable {
  // Becomes the last part of the test's name, through the generator at the end of the table.
  const char* name;
  std::function<void(GameManager_0&)> spoil;
  // The reason without its "autoplay stopped: " prefix, which the test adds.
  const char* failure;
};

engine::SceneObject* StartControl(GameManager_0& manager) {
  return InterfaceTap::Find(manager, "TapToStart_Text");
}

class AutoplayStops : public GameSceneTest, public ::testing::WithParamInterface<Unreachable> {
 protected:
  AutoplayStops() : GameSceneTest(AutoplayOptions(1)) {}
};

TEST_P(AutoplayStops, WhenATapCannotReachAControlAndNamesIt) {
  // Runs after SetUp has brought the menu up and before the first step of the run, so autoplay
  // meets the control already spoiled.
  GetParam().spoil(*manager);
  auto& requests = *t.world().Service<engine::LaunchRequests>();
  // No round is to be played, so the limit is 30 * 60 = 1800 instead of the 12000 a round is given
  // above.
  ASSERT_TRUE(t.Until([&] { return requests.finished(); }, 30 * 60));
  EXPECT_EQ(requests.failure(), std::string("autoplay stopped: ") + GetParam().failure);
  EXPECT_EQ(manager->gameState, GameManager_0::GameState::Menu) << "no round began";
  EXPECT_TRUE(requests.TakeReportLines().empty());
}

// The four cases fail on the same control for four different reasons, so the message has to tell
// them apart and not just report a failed tap.
INSTANTIATE_TEST_SUITE_P(
    Menu, AutoplayStops,
    ::testing::Values(
        Unreachable{"covered",
                    [](GameManager_0& m) {
                      // An image that is a raycast target takes the taps that fall on it, so it
                      // now stands between the tap and the start control.
                      InterfaceTap::Find(m, "Black")->GetComponent<engine::Image>()->raycastTarget =
                          true;
                    },
                    "tap on TapToStart_Text: it is covered by Black"},
        Unreachable{"hidden", [](GameManager_0& m) { StartControl(m)->SetActive(false); },
                    "tap on TapToStart_Text: it is hidden"},
        Unreachable{"zero_size",
                    [](GameManager_0& m) {
                      // The object stays active and in place; a scale of 0 in x and y leaves it no
                      // area to tap.
                      StartControl(m)->transform()->SetLocalScale({0, 0, 1});
                    },
                    "tap on TapToStart_Text: it has zero size"},
        Unreachable{"off_screen",
                    [](GameManager_0& m) {
                      // transform() gives the base type, while anchoredPosition belongs to
                      // RectTransform, hence the cast.
                      static_cast<engine::RectTransform*>(StartControl(m)->transform())
                          ->anchoredPosition = {5000, 0};
                    },
                    "tap on TapToStart_Text: it is off-screen"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
