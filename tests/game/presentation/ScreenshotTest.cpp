// The menu drawn offscreen in both orientations and both languages: the
// pictures are written into the build folder, must not be blank, and the
// named panels must sit on the screen without covering each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/RectTransform.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/modes/BugMode.h"
#include "game/presentation/UiController.h"
#include "game/units/PlayerController.h"
#include "tests/game/LastHit.h"
#include "tests/game/SignedInToday.h"
#include "tests/game/presentation/PngPixels.h"
#include "tests/support/OffscreenRun.h"
#include "tests/support/ScreenBox.h"

namespace {

struct Shot {
  std::string name;
  int width, height, language;
};

// One run of the game scene on the software renderer, like the runner's
// offscreen mode, on a profile that took today's gift: the menu itself, then
// the calendar on demand.
class OffscreenGame {
 public:
  OffscreenGame(int width, int height, int language) : renderer_(SoftwareRenderer(width, height)) {
    if (renderer_)
      run_ =
          std::make_unique<OffscreenRun>(OffscreenRun::Options(width, height, language), *renderer_,
                                         [](engine::World& w) { StoreSignedInToday(w); });
  }

  bool ok() const { return run_ && run_->loaded(); }
  void Frames(int n) { run_->Frames(n); }
  std::string Capture(const std::string& name) {
    auto dir = std::filesystem::path(RB_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    std::string path = (dir / (name + ".png")).string();
    EXPECT_TRUE(renderer_->Capture(path)) << path;
    return path;
  }
  PackGroup& ui() { return GameManager_0::Instance->vice_GameManager->uiController->UiPacks; }
  // A round on the named map, started from the menu.
  GameManager_0& StartRoundOn(const char* map) {
    Frames(2);
    GameManager_0& manager = *GameManager_0::Instance;
    manager.SelectMapButton(manager.GetIndexByMapName(map));
    manager.StartGame();
    return manager;
  }

 private:
  std::unique_ptr<engine::SdlRenderer> renderer_;
  std::unique_ptr<OffscreenRun> run_;
};

// Elements that must be seen on one screen, each clear of the others,
// looked up under their panels.
using Elements = std::vector<std::pair<std::string, std::string>>;
const Elements kMenuElements = {{"MenuPanel", "Logo_Pic"},
                                {"MenuPanel", "TapToStart_Label"},
                                {"MenuPanel", "MapCase"},
                                {"MenuPanel", "UserNameInputeField"},
                                {"OptionPanel", "OptionButton"},
                                {"MenuPanel", "MenuMoneyCase"},
                                {"MenuPanel", "LevelCase"},
                                {"SkinPanel", "SkinPanel"},
                                {"MenuPanel", "AttributeButton_Strong"}};
// A round: the clock, the kills, the ranking, the stick, the attack button
// and the two guides above them (shown only after a while).
const Elements kRoundElements = {{"GamingPanel", "TextTime"},
                                 {"GamingPanel", "KillCase"},
                                 {"GamingPanel", "RankGrop"},
                                 {"VirtualHandle", "Virtual_Handle_Base"},
                                 {"VirtualHandle", "Virtual_Button_Attack"},
                                 {"VirtualHandle", "Move_Guide"},
                                 {"VirtualHandle", "Attack_Guide"},
                                 {"GamingPanel", "KillHintCase"}};

void ExpectLaidOut(OffscreenGame& game, const Elements& elements, int width, int height,
                   const std::string& what) {
  // A safe margin of 2% of the short side keeps the interface off the screen's edge.
  float margin = 0.02f * float(std::min(width, height));
  std::vector<ScreenBox> boxes;
  for (const auto& [panel, child] : elements) {
    engine::SceneObject* o = PublicController::GetChild(child, game.ui().GetItem(panel));
    ASSERT_NE(o, nullptr) << child;
    EXPECT_TRUE(o->activeSelf() || child.ends_with("_Guide") || child == "KillHintCase")
        << what << ": " << child << " is hidden";
    EXPECT_TRUE(game.ui().GetItem(panel)->activeInHierarchy())
        << what << ": " << panel << " is hidden";
    ScreenBox b = ScreenBox::Of(o);
    EXPECT_GE(b.min.x, margin) << what << ": " << child;
    EXPECT_GE(b.min.y, margin) << what << ": " << child;
    EXPECT_LE(b.max.x, float(width) - margin) << what << ": " << child;
    EXPECT_LE(b.max.y, float(height) - margin) << what << ": " << child;
    boxes.push_back(b);
  }
  for (size_t a = 0; a < boxes.size(); ++a)
    for (size_t b = a + 1; b < boxes.size(); ++b)
      EXPECT_FALSE(boxes[a].Overlaps(boxes[b]))
          << what << ": " << elements[a].second << " covers " << elements[b].second;
}

class MenuScreenshot : public ::testing::TestWithParam<Shot> {};

TEST_P(MenuScreenshot, IsDrawnWithEveryMenuElementOnTheScreen) {
  const Shot& s = GetParam();
  OffscreenGame game(s.width, s.height, s.language);
  ASSERT_TRUE(game.ok());
  game.Frames(20);  // the menu slides in
  PngPixels menu;
  ASSERT_TRUE(menu.Load(game.Capture("menu_" + s.name)));
  ASSERT_EQ(menu.width, s.width);
  ASSERT_EQ(menu.height, s.height);
  EXPECT_GT(menu.DistinctColours(), 200u) << "a blank or flat picture";
  ExpectLaidOut(game, kMenuElements, s.width, s.height, s.name);

  GameManager_0::Instance->OpenDialogBoxPanel("DaySignInCase", true);
  game.Frames(15);  // the overlay darkens over 0.2 s
  PngPixels dialog;
  ASSERT_TRUE(dialog.Load(game.Capture("dialog_" + s.name)));
  engine::SceneObject* box =
      PublicController::GetChild("DaySignInCase", game.ui().GetItem("DialogBoxPanel"));
  ScreenBox b = ScreenBox::Of(box);
  EXPECT_GE(b.min.x, 0);
  EXPECT_GE(b.min.y, 0);
  EXPECT_LE(b.max.x, float(s.width));
  EXPECT_LE(b.max.y, float(s.height));
  // The overlay darkens the map buttons behind the dialog.
  ScreenBox map =
      ScreenBox::Of(GameManager_0::Instance->vice_GameManager->objectsPacksGroup.GetObjectByIndex(
          "MapButtons", 0));
  int x = int((map.min.x + map.max.x) / 2), y = s.height - int((map.min.y + map.max.y) / 2);
  EXPECT_LT(dialog.Brightness(x, y), menu.Brightness(x, y) * 0.6);

  GameManager_0::Instance->CloseDialogBoxPanel();
  GameManager_0::Instance->StartGame();
  game.Frames(30);
  PngPixels round;
  ASSERT_TRUE(round.Load(game.Capture("round_" + s.name)));
  EXPECT_GT(round.DistinctColours(), 200u);
  ExpectLaidOut(game, kRoundElements, s.width, s.height, "round " + s.name);
}

INSTANTIATE_TEST_SUITE_P(
    BothOrientationsAndLanguages, MenuScreenshot,
    ::testing::Values(Shot{"landscape_en", 1280, 720, engine::language::kEnglish},
                      Shot{"landscape_zh", 1280, 720, engine::language::kChineseSimplified},
                      Shot{"portrait_en", 720, 1560, engine::language::kEnglish},
                      Shot{"portrait_zh", 720, 1560, engine::language::kChineseSimplified}),
    [](const auto& info) { return info.param.name; });

class MenuLayout : public ::testing::TestWithParam<Shot> {};

// Long phones and a tablet, both ways round.
TEST_P(MenuLayout, FitsTheScreenShape) {
  const Shot& s = GetParam();
  OffscreenGame game(s.width, s.height, s.language);
  ASSERT_TRUE(game.ok());
  game.Frames(20);
  ExpectLaidOut(game, kMenuElements, s.width, s.height, s.name);
}

INSTANTIATE_TEST_SUITE_P(
    ScreenShapes, MenuLayout,
    ::testing::Values(Shot{"long_landscape", 2340, 1080, engine::language::kEnglish},
                      Shot{"tablet_landscape", 1024, 768, engine::language::kChineseSimplified},
                      Shot{"long_portrait", 1080, 2340, engine::language::kChineseSimplified},
                      Shot{"tablet_portrait", 768, 1024, engine::language::kEnglish}),
    [](const auto& info) { return info.param.name; });

// The named lines of a result case and its shown buttons sit on the screen,
// each clear of the others.
void ExpectOnScreenApart(engine::SceneObject* result, const std::vector<const char*>& names,
                         const Shot& s) {
  std::vector<engine::SceneObject*> shown;
  for (const char* name : names) shown.push_back(PublicController::GetChild(name, result));
  for (engine::SceneObject* button : PublicController::GetChild("Buttons", result)->children())
    if (button->activeSelf()) shown.push_back(button);
  std::vector<ScreenBox> boxes;
  for (engine::SceneObject* o : shown) {
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->activeInHierarchy()) << o->name();
    const ScreenBox b = ScreenBox::Of(o);
    EXPECT_GE(b.min.x, 0) << o->name();
    EXPECT_GE(b.min.y, 0) << o->name();
    EXPECT_LE(b.max.x, float(s.width)) << o->name();
    EXPECT_LE(b.max.y, float(s.height)) << o->name();
    for (size_t i = 0; i < boxes.size(); ++i)
      EXPECT_FALSE(boxes[i].Overlaps(b)) << shown[i]->name() << " covers " << o->name();
    boxes.push_back(b);
  }
}

class EndlessScreenshot : public ::testing::TestWithParam<Shot> {};

// The count-in over the whole arena, then the result of a won round with
// every line and button on the screen, clear of each other.
TEST_P(EndlessScreenshot, ShowsTheCountInAndTheRoundsResult) {
  const Shot& s = GetParam();
  OffscreenGame game(s.width, s.height, s.language);
  ASSERT_TRUE(game.ok());
  GameManager_0& manager = game.StartRoundOn("4");
  game.Frames(70);
  PngPixels countIn;
  ASSERT_TRUE(countIn.Load(game.Capture("endless_count_in_" + s.name)));
  EXPECT_GT(countIn.DistinctColours(), 200u);

  game.Frames(190);  // the fight has started
  PlayerKillsTheRest(manager, [&] { game.Frames(1); });
  game.Frames(150);  // the round end, then the buttons pop in
  engine::SceneObject* result =
      PublicController::GetChild("_4_EndSettlementCase", game.ui().GetItem("EndPanel"));
  ASSERT_TRUE(result && result->activeInHierarchy());
  PngPixels won;
  ASSERT_TRUE(won.Load(game.Capture("endless_result_" + s.name)));
  EXPECT_GT(won.DistinctColours(), 200u);

  ExpectOnScreenApart(
      result, {"Round_Text", "GameSituation_Text", "Gain_Case", "Task_Text", "Quastion_Text"}, s);
}

INSTANTIATE_TEST_SUITE_P(
    BothOrientationsAndLanguages, EndlessScreenshot,
    ::testing::Values(Shot{"landscape_en", 1280, 720, engine::language::kEnglish},
                      Shot{"portrait_zh", 720, 1560, engine::language::kChineseSimplified}),
    [](const auto& info) { return info.param.name; });

class SwarmScreenshot : public ::testing::TestWithParam<Shot> {};

// The end of a run with its score, then the break after a won round.
TEST_P(SwarmScreenshot, ShowsTheRunsEndAndTheBreakBetweenRounds) {
  const Shot& s = GetParam();
  OffscreenGame game(s.width, s.height, s.language);
  ASSERT_TRUE(game.ok());
  GameManager_0& manager = game.StartRoundOn("6");
  auto* mode = dynamic_cast<BugMode*>(manager.Map.MapGameMode);
  ASSERT_NE(mode, nullptr);
  game.Frames(250);  // past the count-in
  PlayerController* player = manager.playerController;
  LastHit(player, player);
  game.Frames(100);
  manager.SkipReLife();  // when a revive was offered
  game.Frames(60);
  engine::SceneObject* over =
      PublicController::GetChild("_6_EndSettlementCase", game.ui().GetItem("EndPanel"));
  ASSERT_TRUE(over && over->activeInHierarchy());
  PngPixels runOver;
  ASSERT_TRUE(runOver.Load(game.Capture("swarm_run_over_" + s.name)));
  EXPECT_GT(runOver.DistinctColours(), 200u);
  ExpectOnScreenApart(over, {"Title_Text", "Score_Text", "BestScore_Text", "Gain_Case"}, s);

  mode->StartGame();
  game.Frames(250);
  mode->RoundEnd();
  game.Frames(100);
  engine::SceneObject* pause =
      PublicController::GetChild("_6_RoundEndCase", game.ui().GetItem("EndPanel"));
  ASSERT_TRUE(pause && pause->activeInHierarchy());
  game.Frames(60);  // its continue button shows after 2 s
  PngPixels won;
  ASSERT_TRUE(won.Load(game.Capture("swarm_round_won_" + s.name)));
  ExpectOnScreenApart(pause, {"Title_Text", "Next_Text", "TimeStrip_Back"}, s);
}

INSTANTIATE_TEST_SUITE_P(Landscape, SwarmScreenshot,
                         ::testing::Values(Shot{"landscape_en", 1280, 720,
                                                engine::language::kEnglish}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
