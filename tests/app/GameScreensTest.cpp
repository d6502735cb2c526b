// The game drawn offscreen by the software renderer, as the runner's
// offscreen mode draws it, in both orientations and both languages: the
// menu, a dialog, a round with ten fighters, the kill notice and the result
// screen. Each picture is written to <build>/screenshots, must not be blank,
// and the panels that picture is about must lie on the screen without
// covering each other where a player needs to see both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ai/AiUnit.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/InterfaceTap.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/PlayerController.h"
#include "game/units/UnitController.h"
#include "sdl/SdlRenderer.h"
#include "tests/app/PngImage.h"
#include "tests/game/LastHit.h"
#include "tests/support/OffscreenRun.h"
#include "tests/support/ScreenBox.h"

namespace {

using State = GameManager_0::GameState;

struct ScreenCase {
  const char* name;
  int width, height, language;
};

// A panel or control named under an item of the shown interface set.
struct Element {
  const char* item;
  const char* child;  // null: the item itself
};

// The game scene on an offscreen surface, with the game's own components.
class OffscreenGame {
 public:
  explicit OffscreenGame(const ScreenCase& screen)
      : screen_(screen), renderer_(SoftwareRenderer(screen.width, screen.height)) {
    if (renderer_)
      run_ = std::make_unique<OffscreenRun>(
          OffscreenRun::Options(screen.width, screen.height, screen.language), *renderer_);
  }

  bool loaded() const { return run_ && run_->loaded() && GameManager_0::Instance; }
  GameManager_0& manager() { return *GameManager_0::Instance; }

  void Frames(int n) { run_->Frames(n); }
  bool Until(const std::function<bool()>& cond, int maxFrames) {
    return run_->Until(cond, maxFrames);
  }

  // Writes the frame as <build>/screenshots/<what>_<screen>.png and reads it back.
  PngImage Shoot(const std::string& what) {
    auto dir = std::filesystem::path(RB_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    auto path = dir / (what + "_" + screen_.name + ".png");
    PngImage image;
    EXPECT_TRUE(renderer_->Capture(path.string())) << path;
    EXPECT_TRUE(image.Load(path)) << path;
    return image;
  }

  engine::SceneObject* Find(const Element& e) {
    Vice_GameManager* set = manager().vice_GameManager;
    if (!set || !set->uiController) return nullptr;
    engine::SceneObject* item = set->uiController->UiPacks.GetItem(e.item);
    return e.child ? PublicController::GetChild(e.child, item) : item;
  }

 private:
  ScreenCase screen_;
  std::unique_ptr<engine::SdlRenderer> renderer_;
  std::unique_ptr<OffscreenRun> run_;
};

std::string Name(const Element& e) {
  return std::string(e.item) + (e.child ? std::string("/") + e.child : "");
}

int ColourDistance(Rgba a, engine::Color b) {
  auto channel = [](float c) { return int(c * 255.0f + 0.5f); };
  return std::max(
      {std::abs(a.r - channel(b.r)), std::abs(a.g - channel(b.g)), std::abs(a.b - channel(b.b))});
}

// One walk through the game per screen shape and language: menu, dialog,
// a round with ten fighters, a kill notice, the result screen.
class GameScreens : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    PlayerData_0::ResetInstance();
    game_ = std::make_unique<OffscreenGame>(GetParam());
    ASSERT_TRUE(game_->loaded());
    game_->Frames(60);  // past the opening fade
    ASSERT_EQ(manager().gameState, State::Menu);
  }
  void TearDown() override {
    game_.reset();
    PlayerData_0::ResetInstance();
  }

  OffscreenGame& game() { return *game_; }
  GameManager_0& manager() { return game_->manager(); }

  // The picture has the screen's size and more than a handful of colours.
  PngImage ExpectPicture(const std::string& what) {
    PngImage image = game().Shoot(what);
    EXPECT_EQ(image.width, GetParam().width) << what;
    EXPECT_EQ(image.height, GetParam().height) << what;
    EXPECT_GT(image.DistinctColours(), 200u) << what << ": a blank or flat picture";
    return image;
  }

  // Every element is shown, has an area and lies inside the screen; the
  // pairs named in apart (indices into elements) do not cover each other.
  void ExpectLaidOut(const std::vector<Element>& elements,
                     const std::vector<std::pair<size_t, size_t>>& apart) {
    const ScreenCase& s = GetParam();
    std::vector<ScreenBox> boxes;
    for (const Element& e : elements) {
      engine::SceneObject* o = game().Find(e);
      boxes.push_back(o ? ScreenBox::Of(o) : ScreenBox{});
      if (!o) {
        ADD_FAILURE() << Name(e) << " is missing";
        continue;
      }
      const ScreenBox& b = boxes.back();
      EXPECT_TRUE(o->activeInHierarchy()) << Name(e) << " is hidden";
      EXPECT_GT(b.max.x - b.min.x, 0) << Name(e) << " has no width";
      EXPECT_GT(b.max.y - b.min.y, 0) << Name(e) << " has no height";
      EXPECT_GE(b.min.x, 0) << Name(e) << " leaves the screen on the left";
      EXPECT_GE(b.min.y, 0) << Name(e) << " leaves the screen at the bottom";
      EXPECT_LE(b.max.x, float(s.width)) << Name(e) << " leaves the screen on the right";
      EXPECT_LE(b.max.y, float(s.height)) << Name(e) << " leaves the screen at the top";
    }
    for (auto [a, b] : apart)
      EXPECT_FALSE(boxes[a].Overlaps(boxes[b]))
          << Name(elements[a]) << " covers " << Name(elements[b]);
  }

  // Each fighter the game camera sees is drawn: its pixel on the picture is
  // not the camera's empty background. The player is always in view.
  void ExpectFightersDrawn(const PngImage& image) {
    engine::Camera* camera =
        manager().cameraController ? manager().cameraController->camera : nullptr;
    ASSERT_NE(camera, nullptr);
    int inView = 0;
    for (UnitController* fighter : manager().UnitRank) {
      engine::Vec3 v = camera->WorldToViewportPoint(fighter->position());
      const bool visible = v.x > 0.02f && v.x < 0.98f && v.y > 0.02f && v.y < 0.98f;
      if (fighter == manager().playerController) {
        EXPECT_TRUE(visible) << "the camera follows the player";
      }
      if (!visible) continue;
      ++inView;
      Rgba at = image.At(int(v.x * float(image.width)), int((1 - v.y) * float(image.height)));
      EXPECT_GT(ColourDistance(at, camera->backgroundColor), 24)
          << fighter->unitDataPack.Name << " is not drawn";
    }
    EXPECT_GE(inView, 1);
  }

  void StartTenFighterRound() {
    // The rank that brings nine enemies.
    PlayerData_0::Instance().data.RankingNumber = 15;
    manager().StartGame();  // what the full-screen start button calls
    ASSERT_EQ(manager().gameState, State::Gaming);
    game().Frames(60);
    ASSERT_EQ(manager().UnitRank.size(), 10u);
    for (UnitController* fighter : manager().UnitRank)
      EXPECT_GT(fighter->Hp, 0) << fighter->unitDataPack.Name;
  }

  std::unique_ptr<OffscreenGame> game_;
};

TEST_P(GameScreens, FromTheMenuThroughARoundToTheResult) {
  {
    SCOPED_TRACE("menu");
    ExpectPicture("menu");
    // The start line fills the screen: a tap anywhere behind the buttons starts.
    ExpectLaidOut({{"MenuPanel", "Logo_Pic"},
                   {"MenuPanel", "MapCase"},
                   {"OptionPanel", "OptionButton"},
                   {"MenuPanel", "LevelCase"},
                   {"MenuPanel", "MenuMoneyCase"},
                   {"MenuPanel", "TapToStart_Text"}},
                  {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}});
  }
  {
    SCOPED_TRACE("dialog");
    manager().OpenDialogBoxPanel("DaySignInCase", true);
    game().Frames(30);
    ExpectPicture("dialog");
    ExpectLaidOut({{"DialogBoxPanel", "DaySignInCase"},
                   {"DialogBoxPanel", "Title_Text"},
                   {"DialogBoxPanel", "Gain_Button"},
                   {"DialogBoxPanel", "Close_Button"}},
                  {{1, 2}, {2, 3}});
    manager().CloseDialogBoxPanel();
    game().Frames(30);  // the overlay lifts
  }
  {
    SCOPED_TRACE("round");
    ASSERT_NO_FATAL_FAILURE(StartTenFighterRound());
    ExpectFightersDrawn(ExpectPicture("round"));
    ExpectLaidOut({{"GamingPanel", "TextTime"},
                   {"GamingPanel", "KillCase"},
                   {"GamingPanel", "RankGrop"},
                   {"VirtualHandle", "Virtual_Handle_Base"},
                   {"VirtualHandle", "Virtual_Button_Attack"}},
                  {{0, 1}, {0, 2}, {1, 2}, {3, 4}, {2, 3}, {2, 4}});
  }
  {
    SCOPED_TRACE("kill notice");
    UnitController* victim = manager().Enemies.front()->Unit;
    // A last hit on an exposed fighter kills it, whatever the round has drawn.
    LastHit(victim, manager().playerController);
    game().Frames(30);
    ExpectPicture("kill_notice");
    ExpectLaidOut({{"KillHintCase", nullptr},
                   {"GamingPanel", "TextTime"},
                   {"GamingPanel", "RankGrop"},
                   {"VirtualHandle", "Virtual_Button_Attack"}},
                  {{0, 1}, {0, 2}, {0, 3}});
  }
  {
    SCOPED_TRACE("result");
    manager().CountDownTime = 0;
    ASSERT_TRUE(game().Until([&] { return manager().gameState == State::End; }, 10));
    engine::SceneObject* settlement = game().Find({"EndPanel", "EndSettlementCase"});
    ASSERT_NE(settlement, nullptr) << "no result cards";
    // A player out of the top three is offered a revive first: skip it.
    engine::SceneObject* revive = game().Find({"EndPanel", "RelifeCase"});
    ASSERT_TRUE(game().Until(
        [&] { return settlement->activeInHierarchy() || (revive && revive->activeInHierarchy()); },
        600));
    if (!settlement->activeInHierarchy()) {
      auto* skip = PublicController::GetChild<engine::Button>("Continue_Button", revive);
      ASSERT_NE(skip, nullptr);
      ASSERT_TRUE(game().Until([&] { return skip->IsInteractable(); }, 600));
      skip->Press();
    }
    ASSERT_TRUE(game().Until([&] { return settlement->activeInHierarchy(); }, 600));
    game().Frames(60);  // the buttons grow in
    ExpectPicture("result");
    ExpectLaidOut({{"EndPanel", "EndSettlementCase"},
                   {"EndPanel", "RankingCase"},
                   {"EndPanel", "EndPanel_Buttons"}},
                  {{0, 2}, {1, 2}});
  }
  {
    SCOPED_TRACE("rating");
    manager().OpenRatePanel(true);  // as the fourth settlement of a launch does
    game().Frames(30);
    ExpectPicture("rating");
    ExpectLaidOut({{"RatePanel", nullptr},
                   {"RatePanel", "Title_Text"},
                   {"RatePanel", "Star_0"},
                   {"RatePanel", "Star_4"},
                   {"RatePanel", "Close_Button"}},
                  {{1, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 4}});
    for (const char* star : {"Star_0", "Star_1", "Star_2", "Star_3", "Star_4", "Close_Button"})
      EXPECT_EQ(InterfaceTap::Problem(manager(), std::string("RatePanel/") + star), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    BothOrientationsAndLanguages, GameScreens,
    ::testing::Values(ScreenCase{"landscape_en", 1280, 720, engine::language::kEnglish},
                      ScreenCase{"landscape_zh", 1280, 720, engine::language::kChineseSimplified},
                      ScreenCase{"portrait_en", 720, 1560, engine::language::kEnglish},
                      ScreenCase{"portrait_zh", 720, 1560, engine::language::kChineseSimplified}),
    [](const auto& info) { return std::string(info.param.name); });

// The ranking beside the arena: a row per fighter with its name, inside the
// ranking's frame, one under the other.
class RankRows : public GameScreens {};

TEST_P(RankRows, NameEveryFighterOneUnderTheOther) {
  engine::SceneObject* rowTemplate = manager().Items.GetItem("RankUnitCase");
  ASSERT_NE(rowTemplate, nullptr);
  ASSERT_NO_FATAL_FAILURE(StartTenFighterRound());
  // The ranking re-sorts by knife count and the rows slide to their new
  // places; look once every row has arrived. The fight is held first: a
  // free-for-all of ten need never pause long enough for the rows to rest,
  // and the player, left unsteered, may fall and end the round (which puts
  // the ranking away) before it does.
  manager().fightersHeld = true;
  const auto settled = [&] {
    const auto& ranking = manager().UnitRank;
    for (size_t r = 0; r < ranking.size(); ++r) {
      engine::SceneObject* row = ranking[r]->unitDataPack.RankUnitCase;
      auto* rect = row ? dynamic_cast<engine::RectTransform*>(row->transform()) : nullptr;
      if (!rect) return false;
      const float slot = -rect->rectSize().y * static_cast<float>(r);
      if (std::abs(rect->anchoredPosition.y - slot) > 0.1f) return false;
    }
    return true;
  };
  ASSERT_TRUE(game().Until(settled, 600)) << "the rank rows never come to rest";
  ASSERT_EQ(manager().gameState, State::Gaming) << "the round ended before the rows were seen";
  engine::SceneObject* frame = game().Find({"GamingPanel", "RankGrop"});
  ASSERT_NE(frame, nullptr);
  const ScreenBox inside = ScreenBox::Of(frame);
  std::vector<ScreenBox> rows;
  for (UnitController* fighter : manager().UnitRank) {
    const std::string& name = fighter->unitDataPack.Name;
    engine::SceneObject* row = fighter->unitDataPack.RankUnitCase;
    ASSERT_NE(row, nullptr) << name;
    EXPECT_TRUE(row->activeInHierarchy()) << name;
    auto* label = PublicController::GetChild<engine::Text>("Name", row);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->text, name);
    const ScreenBox b = ScreenBox::Of(row);
    EXPECT_TRUE(b.min.x >= inside.min.x - 1 && b.max.x <= inside.max.x + 1 &&
                b.min.y >= inside.min.y - 1 && b.max.y <= inside.max.y + 1)
        << name << "'s row leaves the ranking's frame";
    for (const ScreenBox& other : rows)
      EXPECT_FALSE(b.Shrunk(1).Overlaps(other)) << name << "'s row covers another";
    rows.push_back(b);
  }
}

// The player's first kill: the notice shows the first streak picture and a caption.
class KillNotice : public GameScreens {};

TEST_P(KillNotice, ShowsTheStreakPictureAndCaption) {
  ASSERT_NO_FATAL_FAILURE(StartTenFighterRound());
  UnitController* victim = manager().Enemies.front()->Unit;
  victim->isInvincible = false;
  victim->isMove = true;  // a resting fighter with many knives could shield itself
  victim->BeKilled(manager().playerController);
  game().Frames(30);
  engine::SceneObject* notice = game().Find({"KillHintCase", nullptr});
  auto* picture = PublicController::GetChild<engine::Image>("KillHintCaseBG", notice);
  auto* caption = PublicController::GetChild<engine::Text>("KillHintCaseText", notice);
  ASSERT_TRUE(picture && caption);
  ASSERT_NE(picture->sprite, nullptr);
  EXPECT_EQ(picture->sprite->name, "KillHint_0");
  EXPECT_FALSE(caption->text.empty());
}

const ScreenCase kLandscapeEnglish{"landscape_en", 1280, 720, engine::language::kEnglish};
INSTANTIATE_TEST_SUITE_P(Landscape, RankRows, ::testing::Values(kLandscapeEnglish),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Landscape, KillNotice, ::testing::Values(kLandscapeEnglish),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
