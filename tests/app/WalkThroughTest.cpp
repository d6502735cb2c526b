// Every screen a player meets, in both interface sets, both languages and
// three screen shapes (16:9, 4:3, 19.5:9), with the longest name a player
// can type: the daily gifts, the menu with its skin strip, a dialog, a round's
// first frame, a round, another fighter's kill notice and the player's own,
// the player's fall, the revive offer and the result. On each screen the interface's own
// geometry must show no two texts or controls covering each other, and
// every control inside the screen and inside the panel it sits on. The
// pictures of each walk go to <build>/screenshots/walk_*.png and into one
// contact sheet, <build>/screenshots/contact_sheet.png (docs/ keeps a copy).
// Only the captured frames are drawn, so the walks stay quick.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/IRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "game/ai/AiUnit.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/KillCaseData.h"
#include "game/units/PlayerController.h"
#include "game/units/UnitController.h"
#include "sdl/SdlImage.h"
#include "tests/game/LastHit.h"
#include "tests/support/OffscreenRun.h"
#include "tests/support/ScreenBox.h"

namespace {

using State = GameManager_0::GameState;

struct Walk {
  const char* name;
  int width, height, language;
};

// The software renderer, drawing only the frames that are captured.
class DrawnOnRequest final : public engine::IRenderer {
 public:
  explicit DrawnOnRequest(engine::IRenderer& inner) : inner_(inner) {}
  bool armed = false;
  void BeginFrame(const engine::Color& clear) override {
    if (armed) inner_.BeginFrame(clear);
  }
  void Draw(const engine::DrawList& list) override {
    if (armed) inner_.Draw(list);
  }
  void Present() override {
    if (armed) inner_.Present();
  }
  bool Capture(const std::string& path, std::string* error = nullptr) override {
    return inner_.Capture(path, error);
  }
  void* TextureFor(const engine::Texture* texture) override { return inner_.TextureFor(texture); }

 private:
  engine::IRenderer& inner_;
};

// A text or a control as the player sees it: its screen box, cut to the
// masks above it.
struct Piece {
  const engine::SceneObject* object;
  ScreenBox box;
  bool control;
  const engine::SceneObject* panel;  // the nearest drawn backing above a control
};

std::string PathOf(const engine::SceneObject* o) {
  std::string path = o->name();
  for (const engine::SceneObject* p = o->parent(); p; p = p->parent())
    path = p->name() + "/" + path;
  return path;
}

bool IsAncestor(const engine::SceneObject* a, const engine::SceneObject* b) {
  for (const engine::SceneObject* p = b->parent(); p; p = p->parent())
    if (p == a) return true;
  return false;
}

float Area(const ScreenBox& b) {
  return std::max(0.0f, b.max.x - b.min.x) * std::max(0.0f, b.max.y - b.min.y);
}

ScreenBox Cut(const ScreenBox& a, const ScreenBox& b) {
  return {glm::max(a.min, b.min), glm::max(glm::min(a.max, b.max), glm::max(a.min, b.min))};
}

bool Drawn(const engine::Image* image) {
  return image && image->isActiveAndEnabled() && image->color.a > 0.02f;
}

class Walker {
 public:
  explicit Walker(const Walk& walk)
      : walk_(walk), software_(SoftwareRenderer(walk.width, walk.height)) {
    if (!software_) return;
    renderer_ = std::make_unique<DrawnOnRequest>(*software_);
    engine::RuntimeOptions o = OffscreenRun::Options(walk.width, walk.height, walk.language);
    o.launch.dev = false;  // the screens a player sees, without the developer panel
    run_ = std::make_unique<OffscreenRun>(o, *renderer_);
  }

  bool loaded() const { return run_ && run_->loaded() && GameManager_0::Instance; }
  GameManager_0& manager() { return *GameManager_0::Instance; }
  void Frames(int n) { run_->Frames(n); }
  bool Until(const std::function<bool()>& done, int maxFrames) {
    return run_->Until(done, maxFrames);
  }
  engine::SceneObject* Item(const char* item, const char* child = nullptr) {
    UiController* ui =
        manager().vice_GameManager ? manager().vice_GameManager->uiController : nullptr;
    engine::SceneObject* o = ui ? ui->UiPacks.GetItem(item) : nullptr;
    return child ? PublicController::GetChild(child, o) : o;
  }

  // Draws one frame and writes it as walk_<screen>_<walk>.png.
  void Shoot(const std::string& screen) {
    auto dir = std::filesystem::path(RB_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / ("walk_" + screen + "_" + walk_.name + ".png")).string();
    renderer_->armed = true;
    run_->Frames(1);
    renderer_->armed = false;
    EXPECT_TRUE(renderer_->Capture(path)) << path;
  }

  // The texts and controls of the shown interface set.
  std::vector<Piece> Pieces() {
    std::vector<Piece> out;
    UiController* ui =
        manager().vice_GameManager ? manager().vice_GameManager->uiController : nullptr;
    if (ui) Collect(ui->gameObject(), nullptr, nullptr, out);
    return out;
  }

 private:
  void Collect(engine::SceneObject* o, const ScreenBox* mask, const engine::SceneObject* panel,
               std::vector<Piece>& out) {
    if (!o->activeSelf()) return;
    if (auto* group = o->GetComponent<engine::CanvasGroup>(); group && group->alpha <= 0.02f)
      return;
    const float screenArea = float(walk_.width) * float(walk_.height);
    ScreenBox own = ScreenBox::Of(o);
    const ScreenBox screen{{0, 0}, {float(walk_.width), float(walk_.height)}};
    auto add = [&](ScreenBox box, bool control) {
      if (mask) {
        if (!box.Overlaps(*mask)) return;
        box = Cut(box, *mask);
      }
      // Wholly off the screen (a panel slid away) is not seen; partly is a fault.
      if (Area(box) < 1 || !box.Overlaps(screen)) return;
      out.push_back({o, box, control, panel});
    };
    auto* image = o->GetComponent<engine::Image>();
    // A darkening over the whole screen puts everything drawn before it out of play.
    if (Drawn(image) && image->raycastTarget && image->color.a >= 0.3f &&
        Area(Cut(own, screen)) >= 0.9f * screenArea)
      out.clear();
    auto* text = o->GetComponent<engine::Text>();
    if (text && text->isActiveAndEnabled() && !text->text.empty() && text->color.a > 0.02f)
      add(ScreenBox::OfText(*text), false);
    auto* button = o->GetComponent<engine::Button>();
    // Screen-wide catchers (the tap that starts a round) stand behind everything.
    if (button && button->isActiveAndEnabled() && image && image->raycastTarget &&
        Area(own) < 0.6f * screenArea)
      add(own, true);
    ScreenBox cut = mask ? Cut(own, *mask) : own;
    const bool masks = o->GetComponent<engine::RectMask2D>() != nullptr;
    const bool backing = Drawn(image) && !button && Area(own) < 0.6f * screenArea;
    for (engine::SceneObject* child : o->children())
      Collect(child, masks ? &cut : mask, backing ? o : panel, out);
  }

  Walk walk_;
  std::unique_ptr<engine::SdlRenderer> software_;
  std::unique_ptr<DrawnOnRequest> renderer_;
  std::unique_ptr<OffscreenRun> run_;
};

// Thumbnails of captures, one row per walk, one column per screen; cells
// whose picture is missing stay empty.
class ContactSheet {
 public:
  static constexpr int kCell = 200;
  void Add(size_t row, size_t column, const std::string& path) {
    shots_.push_back({row, column, path});
    rows_ = std::max(rows_, row + 1);
    columns_ = std::max(columns_, column + 1);
  }
  bool Write(const std::string& path) const {
    engine::SdlImage sheet(int(columns_) * kCell, int(rows_) * kCell);
    sheet.Fill({24, 26, 34, 255});
    for (const Shot& s : shots_) {
      if (!std::filesystem::exists(s.path)) continue;
      engine::SdlImage shot = engine::SdlImage::Load(s.path);
      if (!shot.valid()) return false;
      const float scale = float(kCell - 8) / float(std::max(shot.width(), shot.height()));
      const int w = int(float(shot.width()) * scale), h = int(float(shot.height()) * scale);
      const int x0 = int(s.column) * kCell + (kCell - w) / 2;
      const int y0 = int(s.row) * kCell + (kCell - h) / 2;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sheet.SetPixel(x0 + x, y0 + y, Average(shot, scale, x, y));
    }
    return sheet.SavePng(path);
  }

 private:
  struct Shot {
    size_t row, column;
    std::string path;
  };
  // The mean of the source pixels one thumbnail pixel covers.
  static engine::DrawColor Average(const engine::SdlImage& shot, float scale, int x, int y) {
    const int x0 = int(float(x) / scale), x1 = std::max(x0 + 1, int(float(x + 1) / scale));
    const int y0 = int(float(y) / scale), y1 = std::max(y0 + 1, int(float(y + 1) / scale));
    int r = 0, g = 0, b = 0, n = 0;
    for (int sy = y0; sy < y1; ++sy)
      for (int sx = x0; sx < x1; ++sx) {
        engine::DrawColor c = shot.Pixel(sx, sy);
        r += c.r;
        g += c.g;
        b += c.b;
        ++n;
      }
    return {uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), 255};
  }
  std::vector<Shot> shots_;
  size_t rows_ = 0, columns_ = 0;
};

const Walk kWalks[] = {
    {"landscape_16x9_en", 1280, 720, engine::language::kEnglish},
    {"landscape_16x9_zh", 1280, 720, engine::language::kChineseSimplified},
    {"landscape_4x3_en", 960, 720, engine::language::kEnglish},
    {"landscape_4x3_zh", 960, 720, engine::language::kChineseSimplified},
    {"landscape_19x9_en", 1560, 720, engine::language::kEnglish},
    {"landscape_19x9_zh", 1560, 720, engine::language::kChineseSimplified},
    {"portrait_16x9_en", 720, 1280, engine::language::kEnglish},
    {"portrait_16x9_zh", 720, 1280, engine::language::kChineseSimplified},
    {"portrait_4x3_en", 720, 960, engine::language::kEnglish},
    {"portrait_4x3_zh", 720, 960, engine::language::kChineseSimplified},
    {"portrait_19x9_en", 720, 1560, engine::language::kEnglish},
    {"portrait_19x9_zh", 720, 1560, engine::language::kChineseSimplified},
};

class WalkThrough : public ::testing::TestWithParam<size_t> {
 protected:
  void SetUp() override {
    PlayerData_0::ResetInstance();
    walker_ = std::make_unique<Walker>(kWalks[GetParam()]);
    ASSERT_TRUE(walker_->loaded());
    walker_->Frames(60);  // past the opening fade
    ASSERT_EQ(manager().gameState, State::Menu);
  }
  void TearDown() override {
    walker_.reset();
    PlayerData_0::ResetInstance();
  }
  GameManager_0& manager() { return walker_->manager(); }

  // Captures the screen and checks its layout.
  void Screen(const std::string& screen) {
    SCOPED_TRACE(screen);
    const Walk& walk = kWalks[GetParam()];
    walker_->Shoot(screen);
    const std::vector<Piece> pieces = walker_->Pieces();
    EXPECT_FALSE(pieces.empty());
    const ScreenBox screenBox{{0, 0}, {float(walk.width), float(walk.height)}};
    for (const Piece& p : pieces) {
      const auto within = [&](const ScreenBox& outer) {
        return p.box.min.x >= outer.min.x - 1 && p.box.min.y >= outer.min.y - 1 &&
               p.box.max.x <= outer.max.x + 1 && p.box.max.y <= outer.max.y + 1;
      };
      EXPECT_TRUE(within(screenBox)) << PathOf(p.object) << " leaves the screen";
      if (p.control && p.panel) {
        EXPECT_TRUE(within(ScreenBox::Of(p.panel)))
            << PathOf(p.object) << " sticks out of " << PathOf(p.panel);
      }
    }
    for (size_t a = 0; a < pieces.size(); ++a)
      for (size_t b = a + 1; b < pieces.size(); ++b) {
        const Piece &pa = pieces[a], &pb = pieces[b];
        if (IsAncestor(pa.object, pb.object) || IsAncestor(pb.object, pa.object)) continue;
        EXPECT_FALSE(pa.box.Shrunk(1).Overlaps(pb.box.Shrunk(1)))
            << PathOf(pa.object) << " covers " << PathOf(pb.object);
      }
  }

  // Every walk's pictures as the walks left them in the build folder.
  static void WriteContactSheet() {
    const auto dir = std::filesystem::path(RB_BINARY_DIR) / "screenshots";
    const char* screens[] = {
        "daily",       "menu", "dialog", "round_start", "round", "kill_notice_other",
        "kill_notice", "fall", "revive", "result"};
    ContactSheet sheet;
    for (size_t w = 0; w < std::size(kWalks); ++w)
      for (size_t c = 0; c < std::size(screens); ++c)
        sheet.Add(
            w, c,
            (dir / (std::string("walk_") + screens[c] + "_" + kWalks[w].name + ".png")).string());
    const std::string path = (dir / "contact_sheet.png").string();
    ASSERT_TRUE(sheet.Write(path));
    EXPECT_TRUE(engine::SdlImage::Load(path).valid());
  }

  std::unique_ptr<Walker> walker_;
};

TEST_P(WalkThrough, EveryScreenIsLaidOutWithoutOverlaps) {
  const bool chinese = kWalks[GetParam()].language == engine::language::kChineseSimplified;
  // The longest name the name field takes, in the language's widest glyphs.
  const std::string longest = chinese ? "瓣瓣瓣瓣瓣瓣瓣瓣瓣瓣瓣瓣" : "WWWWWWWWWWWW";
  PlayerData_0::Instance().data.Name = longest;
  if (auto* field = walker_->Item("UserNameInputeField"))
    if (auto* input = field->GetComponent<engine::InputField>())
      input->SetTextWithoutNotify(longest);
  // A new player meets the daily gifts first and closes them.
  engine::SceneObject* calendar = walker_->Item("DialogBoxPanel", "DaySignInCase");
  ASSERT_TRUE(calendar && calendar->activeInHierarchy());
  Screen("daily");
  auto* close = PublicController::GetChild<engine::Button>("Close_Button", calendar);
  ASSERT_NE(close, nullptr);
  close->Press();
  walker_->Frames(30);
  EXPECT_FALSE(calendar->activeInHierarchy());
  Screen("menu");

  manager().OpenDialogBoxPanel("UnlockMapCase", true);
  walker_->Frames(30);
  Screen("dialog");
  manager().CloseDialogBoxPanel();
  walker_->Frames(30);

  PlayerData_0::Instance().data.RankingNumber = 15;  // nine enemies
  manager().StartGame();
  ASSERT_EQ(manager().gameState, State::Gaming);
  // The first frame of a round shows the round alone: no menu on its way
  // out.
  Screen("round_start");
  UnitController* player = manager().playerController;
  ASSERT_NE(player, nullptr);
  // The walk, not the fight, decides when the player falls.
  player->Hp = 1000000;
  walker_->Frames(90);
  ASSERT_EQ(manager().UnitRank.size(), 10u);
  player->unitDataPack.Name = longest;
  Screen("round");

  // Another fighter's kill is told small and to the side; the player's own,
  // once that notice has gone, big in the middle.
  LastHit(manager().Enemies[1]->Unit, manager().Enemies[2]->Unit);
  walker_->Frames(30);
  Screen("kill_notice_other");
  LastHit(manager().Enemies.front()->Unit, player);
  // Others may fall meanwhile; their notices queue behind the player's.
  const auto waiting = [&] {
    return std::any_of(
        manager().KillCaseDatas.begin(), manager().KillCaseDatas.end(),
        [&](const KillCaseData& k) { return k.Source.Name == player->unitDataPack.Name; });
  };
  ASSERT_TRUE(walker_->Until([&] { return !waiting(); }, 60 * 30));
  walker_->Frames(30);
  Screen("kill_notice");

  // Killed while far from the top three: the revive offer comes first.
  UnitController* killer = manager().Enemies.back()->Unit;
  LastHit(player, killer);
  // The fall is still seen: the round's interface fades out over it.
  walker_->Frames(20);
  Screen("fall");
  engine::SceneObject* revive = walker_->Item("EndPanel", "RelifeCase");
  engine::SceneObject* settlement = walker_->Item("EndPanel", "EndSettlementCase");
  ASSERT_TRUE(revive && settlement);
  ASSERT_TRUE(walker_->Until(
      [&] { return revive->activeInHierarchy() || settlement->activeInHierarchy(); }, 600));
  if (revive->activeInHierarchy()) {
    auto* skip = PublicController::GetChild<engine::Button>("Continue_Button", revive);
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(walker_->Until([&] { return skip->IsInteractable(); }, 600));
    Screen("revive");
    skip->Press();
  }
  ASSERT_TRUE(walker_->Until([&] { return settlement->activeInHierarchy(); }, 600));
  // The cards pop in one after the other, then the buttons grow in.
  engine::SceneObject* buttons = walker_->Item("EndPanel", "EndPanel_Buttons");
  ASSERT_NE(buttons, nullptr);
  ASSERT_TRUE(walker_->Until(
      [&] {
        for (size_t i = 0; i < buttons->childCount(); ++i)
          if (buttons->GetChild(i)->transform()->localScale().x < 0.99f) return false;
        return true;
      },
      900));
  Screen("result");
  if (GetParam() + 1 == std::size(kWalks)) WriteContactSheet();
}

INSTANTIATE_TEST_SUITE_P(ShapesSetsAndLanguages, WalkThrough,
                         ::testing::Range(size_t(0), std::size(kWalks)),
                         [](const auto& info) { return std::string(kWalks[info.param].name); });

}  // namespace
