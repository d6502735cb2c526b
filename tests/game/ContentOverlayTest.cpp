// The round's overlay on the game scene, in both interface sets: every fighter
// gets its own name box right above it, enemies out of sight get a marker at
// the screen's edge pointing at them, and damage numbers rise where the hit was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/ai/AiUnit.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/BallController.h"
#include "game/units/PlayerController.h"
#include "tests/game/GameSceneTest.h"
#include "tests/game/LastHit.h"
#include "tests/support/ScreenBox.h"
#include "tests/support/TestWorld.h"

namespace {

struct ScreenShape {
  int width, height;
  const char* set;
};
void PrintTo(const ScreenShape& s, std::ostream* os) {
  *os << s.width << "x" << s.height;
}

class RoundOverlay : public GameSceneTest, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  RoundOverlay() : GameSceneTest(Options()) {}

  void SetUp() override {
    GameSceneTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(manager->vice_GameManager, nullptr);
    ASSERT_EQ(manager->vice_GameManager->Name, GetParam().set);
    manager->SelectMapButton(manager->GetIndexByMapName("0"));
    PlayerData_0::Instance().data.RankingNumber = Ranking();
    manager->StartGame();
    ASSERT_EQ(manager->gameState, GameManager_0::GameState::Gaming);
    t.StepSeconds(0.5f);
  }
  // The player's rank, which sets how many enemies the round has.
  virtual int32_t Ranking() const { return 1; }
  static engine::RuntimeOptions Options() {
    engine::RuntimeOptions options = TestWorld::DefaultOptions();
    options.screenWidth = GetParam().width;
    options.screenHeight = GetParam().height;
    return options;
  }

  // Where a point of an interface object's own rectangle shows, in pixels.
  static engine::Vec2 OnScreen(engine::SceneObject* object, engine::Vec2 local = {0, 0}) {
    engine::SceneObject* root = object;
    while (root->parent() && !root->GetComponent<engine::Canvas>()) root = root->parent();
    auto* canvas = root->GetComponent<engine::Canvas>();
    EXPECT_NE(canvas, nullptr) << object->name() << " is on no canvas";
    if (!canvas) return {0, 0};
    const glm::vec4 p = canvas->WorldToScreen() * object->transform()->LocalToWorld() *
                        glm::vec4(local.x, local.y, 0, 1);
    return {p.x, p.y};
  }
  static engine::Vec2 Centre(engine::SceneObject* object) {
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    return OnScreen(object, rect->rectMin() + rect->rectSize() * 0.5f);
  }

  engine::Vec2 WorldOnScreen(engine::Vec3 world) const {
    const engine::Vec3 p = manager->cameraController->camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }

  // The player in the arena's middle, far from the walls, under a camera
  // that stands still, so each frame judges the view it shows; the enemies
  // stay where they are put and nobody gets hurt.
  engine::Camera* StillCamera() {
    for (AiUnit* e : LivingEnemies()) e->canAction = false;
    // One team: the spawn shields end after 4 s, a team spares its members.
    for (UnitController* fighter : manager->UnitRank) fighter->Team = "StillCamera";
    manager->cameraController->isFollowTarget = false;
    MoveFighter(manager->playerController, {0, 0, 0});
    engine::Camera* camera = manager->cameraController->camera;
    camera->transform()->SetPosition({0, 0, camera->transform()->position().z});
    t.StepFrames(30);
    return camera;
  }
  // A fighter moved whole, its chain and ball with it, so nothing pulls it back.
  static void MoveFighter(UnitController* fighter, engine::Vec3 at) {
    engine::SceneObject* root = fighter->gameObject()->parent();
    root->transform()->SetPosition(root->transform()->position() + at - fighter->position());
  }
  // Where a screen pixel is in the arena.
  engine::Vec3 WorldAt(engine::Vec2 pixel) const {
    const engine::Vec3 w = manager->cameraController->camera->ViewportToWorldPoint(
        {pixel.x / static_cast<float>(GetParam().width),
         pixel.y / static_cast<float>(GetParam().height), 0});
    return {w.x, w.y, 0};
  }
  engine::SceneObject* UiItem(const char* name) const {
    return manager->vice_GameManager->uiController->UiPacks.GetItem(name);
  }

  std::vector<AiUnit*> LivingEnemies() const {
    std::vector<AiUnit*> out;
    for (const auto& e : manager->Enemies)
      if (e && e->Unit && e->Unit->Hp > 0) out.push_back(e.get());
    return out;
  }
};

// What keeps the overlay readable, tried on three screen shapes (16:9, 4:3,
// 19.5:9) of each interface set.
class OverlayOnEveryShape : public RoundOverlay {
 protected:
  // The stick and the attack button on the screen, when shown.
  std::vector<ScreenBox> Controls() const {
    std::vector<ScreenBox> boxes;
    engine::SceneObject* handle = UiItem("VirtualHandle");
    if (!handle || !handle->activeInHierarchy()) return boxes;
    for (const char* control : {"Virtual_Handle_Base", "Virtual_Button_Attack"})
      if (engine::SceneObject* o = PublicController::GetChild(control, handle))
        boxes.push_back(ScreenBox::Of(o));
    return boxes;
  }
};

TEST_P(RoundOverlay, EveryFighterHasItsOwnBoxRightAboveIt) {
  std::set<engine::SceneObject*> boxes;
  for (UnitController* fighter : manager->UnitRank) {
    engine::SceneObject* box = fighter->unitDataPack.InformationCase;
    ASSERT_NE(box, nullptr) << fighter->unitDataPack.Name;
    EXPECT_TRUE(box->activeInHierarchy()) << fighter->unitDataPack.Name;
    EXPECT_TRUE(boxes.insert(box).second) << fighter->unitDataPack.Name << " shares a box";
    auto* name = PublicController::GetChild<engine::Text>("Name_Text", box);
    auto* bar = PublicController::GetChild<engine::Image>("Strip_Real", box);
    auto* icon = PublicController::GetChild<engine::Image>("Level_Pic", box);
    ASSERT_TRUE(name && bar && icon) << fighter->unitDataPack.Name;
    EXPECT_EQ(name->text, fighter->unitDataPack.Name);
    EXPECT_NE(icon->sprite, nullptr) << "tier icon";
    EXPECT_NE(bar->fillMethod, engine::FillMethod::None) << "the bar fills with the health";
    EXPECT_EQ(bar->fillAmount, 1) << fighter->unitDataPack.Name << " stands at full health";

    const engine::Vec2 at = WorldOnScreen(fighter->position());
    // A tag that would run off the screen's side is pushed in, whole (its
    // own test); the others sit right over their fighters.
    const ScreenBox tag = ScreenBox::Of(name->gameObject());
    const float half = (tag.max.x - tag.min.x) / 2;
    if (at.x < half || at.x > static_cast<float>(GetParam().width) - half) continue;
    const engine::Vec2 boxAt = OnScreen(box);
    EXPECT_NEAR(boxAt.x, at.x, 1) << fighter->unitDataPack.Name;
    EXPECT_NEAR(boxAt.y, at.y, 1) << fighter->unitDataPack.Name;
    // The name and the bar sit over the fighter's head, the bar below the
    // name, both close enough to read as the fighter's own.
    const engine::Vec2 nameAt = Centre(name->gameObject());
    const engine::Vec2 barAt = Centre(bar->gameObject());
    EXPECT_NEAR(nameAt.x, at.x, 1);
    EXPECT_GT(barAt.y, at.y + 20) << "clear of the body";
    EXPECT_GT(nameAt.y, barAt.y + 10);
    EXPECT_LT(nameAt.y, at.y + 0.15f * static_cast<float>(GetParam().height));
    EXPECT_LT(Centre(icon->gameObject()).x, nameAt.x) << "the tier icon leads the name";
  }
}

TEST_P(RoundOverlay, AMarkerPointsAtAnEnemyOutOfSightFromTheScreensEdge) {
  std::vector<AiUnit*> enemies = LivingEnemies();
  ASSERT_GE(enemies.size(), 2u);
  UnitController* player = manager->playerController;
  struct Place {
    engine::Vec3 offset;
    bool inSight;
  };
  // Far right, far up-left, far down, and right next to the player.
  const Place places[] = {
      {{60, 0, 0}, false}, {{-45, 45, 0}, false}, {{0, -60, 0}, false}, {{2, 0, 0}, true}};
  const float W = static_cast<float>(GetParam().width), H = static_cast<float>(GetParam().height);
  for (const Place& place : places) {
    AiUnit* e = enemies[0];
    e->Unit->transform()->SetPosition(player->position() + place.offset);
    t.StepFrames(1);
    ASSERT_NE(e->UnitMark, nullptr);
    auto* image = e->UnitMark->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    const engine::Vec3 offset = e->Unit->position() - player->position();
    if (place.inSight) {
      EXPECT_EQ(image->color.a, 0) << "an enemy in sight needs no marker";
      continue;
    }
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);
    const engine::Vec2 at = OnScreen(e->UnitMark);
    EXPECT_TRUE(at.x > 0 && at.x < W && at.y > 0 && at.y < H) << at.x << "," << at.y;
    const float edge = std::min({at.x, W - at.x, at.y, H - at.y});
    EXPECT_LT(edge, 80) << "at the edge, not in the field: " << at.x << "," << at.y;
    // Its picture points along its own right axis: tip minus centre.
    const engine::Vec2 tip = OnScreen(e->UnitMark, {20, 0}) - at;
    const engine::Vec2 way = glm::normalize(engine::Vec2{offset.x, offset.y});
    EXPECT_GT(glm::dot(glm::normalize(tip), way), 0.99f) << "points at the enemy";
  }
}

// A fighter the player can see, even one by the screen's edge or half past
// it, needs no marker; one wholly out of sight gets one.
TEST_P(RoundOverlay, OnlyAnEnemyWhollyOutOfSightHasAMarker) {
  std::vector<AiUnit*> enemies = LivingEnemies();
  ASSERT_FALSE(enemies.empty());
  AiUnit* e = enemies[0];
  engine::Camera* camera = StillCamera();
  struct Place {
    engine::Vec2 viewport;
    bool seen;
  };
  const Place places[] = {{{0.97f, 0.5f}, true}, {{0.03f, 0.5f}, true},  {{0.5f, 0.97f}, true},
                          {{0.5f, 0.03f}, true}, {{1.01f, 0.5f}, true},  {{0.5f, -0.01f}, true},
                          {{1.3f, 0.5f}, false}, {{0.5f, -0.3f}, false}, {{-0.3f, 1.3f}, false}};
  for (const Place& place : places) {
    SCOPED_TRACE(testing::Message() << place.viewport.x << "," << place.viewport.y);
    MoveFighter(e->Unit, camera->ViewportToWorldPoint({place.viewport.x, place.viewport.y, 0}) *
                             engine::Vec3{1, 1, 0});
    t.StepFrames(1);
    auto* image = e->UnitMark->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->color.a, place.seen ? 0.0f : 0.8f);
  }
}

// What a name tag shows on the screen: the name's letters, its tier icon
// and its health bar.
ScreenBox TagBox(engine::SceneObject* box) {
  ScreenBox tag = ScreenBox::Of(PublicController::GetChild("Strip_Back", box));
  engine::SceneObject* icon = PublicController::GetChild("Level_Pic", box);
  auto add = [&](const ScreenBox& b) {
    tag.min = glm::min(tag.min, b.min);
    tag.max = glm::max(tag.max, b.max);
  };
  if (icon && icon->activeSelf()) add(ScreenBox::Of(icon));
  auto* name = PublicController::GetChild<engine::Text>("Name_Text", box);
  const ScreenBox line = ScreenBox::Of(name->gameObject());
  const float centre = (line.min.x + line.max.x) / 2;
  const float half =
      std::min(line.max.x - line.min.x, name->preferredWidth() * (line.max.x - line.min.x) /
                                            name->rectTransform()->rectSize().x) /
      2;
  add({{centre - half, line.min.y}, {centre + half, line.max.y}});
  return tag;
}

float TagAlpha(engine::SceneObject* box) {
  auto* group = box->GetComponent<engine::CanvasGroup>();
  return group ? group->alpha : 1;
}

// Fighters bunched together, one on the player and one under the stick: the
// player's tag stays, no two shown tags cover each other, none covers a
// control, and a tag whose place clears comes back.
TEST_P(OverlayOnEveryShape, NameTagsStayReadableAndOffTheControls) {
  std::vector<AiUnit*> enemies = LivingEnemies();
  ASSERT_GE(enemies.size(), 4u);
  StillCamera();
  const std::vector<ScreenBox> controls = Controls();
  ASSERT_EQ(controls.size(), 2u);
  const ScreenBox& stick = controls[0];
  UnitController* player = manager->playerController;
  struct Spot {
    UnitController* fighter;
    engine::Vec3 at;
  };
  const float W = static_cast<float>(GetParam().width), H = static_cast<float>(GetParam().height);
  // Left of the middle, clear of the ranking and of the round's readings.
  const engine::Vec3 pair = WorldAt({0.25f * W, 0.5f * H});
  std::vector<Spot> spots = {{player, {0, 0, 0}},
                             {enemies[0]->Unit, {0.3f, 0.2f, 0}},  // on the player
                             {enemies[1]->Unit, pair},             // a bunched pair
                             {enemies[2]->Unit, pair + engine::Vec3{0.4f, 0.3f, 0}},
                             {enemies[3]->Unit, WorldAt((stick.min + stick.max) * 0.5f)}};
  // Held in place: their knives meeting would throw them about.
  auto hold = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      for (const Spot& spot : spots) MoveFighter(spot.fighter, spot.at);
      t.StepFrames(1);
    }
  };
  hold(30);

  std::vector<UnitController*> shown;
  for (UnitController* f : manager->UnitRank)
    if (f->unitDataPack.InformationCase && TagAlpha(f->unitDataPack.InformationCase) > 0.02f)
      shown.push_back(f);
  EXPECT_FLOAT_EQ(TagAlpha(player->unitDataPack.InformationCase), 1) << "the player's own";
  EXPECT_EQ(shown.size(), 2u) << "the player and one of the pair";
  for (size_t a = 0; a < shown.size(); ++a) {
    const ScreenBox tag = TagBox(shown[a]->unitDataPack.InformationCase);
    for (const ScreenBox& control : controls)
      EXPECT_FALSE(tag.Overlaps(control)) << shown[a]->unitDataPack.Name << " covers a control";
    for (size_t b = a + 1; b < shown.size(); ++b)
      EXPECT_FALSE(tag.Overlaps(TagBox(shown[b]->unitDataPack.InformationCase)))
          << shown[a]->unitDataPack.Name << " covers " << shown[b]->unitDataPack.Name;
  }
  EXPECT_EQ(TagAlpha(enemies[3]->Unit->unitDataPack.InformationCase), 0) << "under the stick";

  // Under the live ranking, the tag goes too.
  const ScreenBox ranking = ScreenBox::Of(UiItem("RankGrop"));
  spots.back().at = WorldAt((ranking.min + ranking.max) * 0.5f);
  hold(30);
  EXPECT_EQ(TagAlpha(enemies[3]->Unit->unitDataPack.InformationCase), 0) << "under the ranking";

  // So it does over the round's clock, kill count and guides: the fighter is
  // put where its tag, which floats above it, lies on the reading.
  const std::pair<const char*, const char*> readings[] = {{"GamingPanel", "TextTime"},
                                                          {"GamingPanel", "TextKillCout"},
                                                          {"VirtualHandle", "Attack_Guide"}};
  for (const auto& [panel, reading] : readings) {
    engine::SceneObject* shown = UiItem(panel)->Find(reading);
    shown->SetActive(true);
    const ScreenBox box = ScreenBox::Of(shown);
    const engine::Vec2 centre = (box.min + box.max) * 0.5f;
    spots.back().at = WorldAt(centre);
    hold(5);
    const ScreenBox tag = TagBox(enemies[3]->Unit->unitDataPack.InformationCase);
    spots.back().at = WorldAt(2.0f * centre - (tag.min + tag.max) * 0.5f);
    hold(30);
    EXPECT_EQ(TagAlpha(enemies[3]->Unit->unitDataPack.InformationCase), 0) << "over " << reading;
  }

  // Out in the open again, the guide gone as it goes once obeyed, the tag
  // comes back.
  UiItem("Attack_Guide")->SetActive(false);
  spots.back().at = WorldAt({0.6f * W, 0.35f * H});
  hold(30);
  EXPECT_FLOAT_EQ(TagAlpha(enemies[3]->Unit->unitDataPack.InformationCase), 1);
}

// An enemy seen on each of the screen's edges, half its body past it: its
// tag is moved wholly onto the screen, never cut, and shown where no control
// or ranking is in its way; out of sight it goes at once. The enemy
// stands still in the open and the camera moves.
TEST_P(OverlayOnEveryShape, NameTagsStayWhollyOnTheScreen) {
  std::vector<AiUnit*> enemies = LivingEnemies();
  ASSERT_FALSE(enemies.empty());
  UnitController* enemy = enemies[0]->Unit;
  engine::SceneObject* box = enemy->unitDataPack.InformationCase;
  ASSERT_NE(box, nullptr);
  engine::Camera* camera = StillCamera();
  engine::Transform* view = camera->transform();
  const engine::Vec3 spot{0, 6, 0};
  const ScreenBox screen{
      {0, 0}, {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}};
  auto seenAt = [&](engine::Vec2 viewport, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      MoveFighter(enemy, spot);
      const engine::Vec3 fromCentre =
          camera->ViewportToWorldPoint({viewport.x, viewport.y, 0}) - view->position();
      view->SetPosition(spot - engine::Vec3{fromCentre.x, fromCentre.y, 0} +
                        engine::Vec3{0, 0, view->position().z});
      t.StepFrames(1);
    }
    ASSERT_GT(enemy->Hp, 0);
  };
  enum Edge { kLeft, kRight, kBottom, kTop };
  int shownByEdge[4] = {0, 0, 0, 0};
  for (const float along : {0.25f, 0.5f, 0.75f}) {
    const engine::Vec2 places[4] = {{0, along}, {1, along}, {along, 0}, {along, 1}};
    for (int edge = kLeft; edge <= kTop; ++edge) {
      SCOPED_TRACE(testing::Message() << places[edge].x << "," << places[edge].y);
      seenAt(places[edge], 30);
      if (TagAlpha(box) > 0.02f) ++shownByEdge[edge];
      const ScreenBox tag = TagBox(box);
      EXPECT_TRUE(tag.min.x >= screen.min.x - 0.5f && tag.min.y >= screen.min.y - 0.5f &&
                  tag.max.x <= screen.max.x + 0.5f && tag.max.y <= screen.max.y + 0.5f)
          << "cut: " << tag.min.x << "," << tag.min.y << " " << tag.max.x << "," << tag.max.y;
    }
  }
  EXPECT_GE(shownByEdge[kLeft] + shownByEdge[kRight] + shownByEdge[kBottom] + shownByEdge[kTop], 4)
      << "tags by the edge are shown, not only hidden";
  seenAt({1.3f, 0.5f}, 1);
  EXPECT_EQ(TagAlpha(box), 0) << "a fighter out of sight has its marker, not its tag";
}

// The markers belong to the round: they fade with its interface, never show
// over a dialog or the results, and stay under the name tags and the round's
// interface.
TEST_P(RoundOverlay, MarkersShowOnlyWithTheRoundsInterface) {
  std::vector<AiUnit*> enemies = LivingEnemies();
  ASSERT_FALSE(enemies.empty());
  AiUnit* e = enemies[0];
  StillCamera();
  MoveFighter(e->Unit, {60, 0, 0});
  t.StepFrames(1);
  ASSERT_FLOAT_EQ(e->UnitMark->GetComponent<engine::Image>()->color.a, 0.8f);
  engine::SceneObject* marks =
      PublicController::GetChild("Marks", manager->Items.GetItem("Vice_Ui"));
  auto* group = marks->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha, 1) << "shown in the round";
  auto* canvas = marks->GetComponent<engine::Canvas>();
  for (engine::SceneObject* above :
       {UiItem("GamingPanel"), PublicController::GetChild("Informations", marks->parent())}) {
    engine::SceneObject* root = above;
    while (!root->GetComponent<engine::Canvas>() && root->parent()) root = root->parent();
    EXPECT_LT(canvas->sortingOrder, root->GetComponent<engine::Canvas>()->sortingOrder)
        << "drawn under " << above->name();
  }

  engine::SceneObject* dialog = manager->OpenDialogBoxPanel("ChangeRandomMapCase", true);
  ASSERT_NE(dialog, nullptr);
  t.StepFrames(2);
  EXPECT_EQ(group->alpha, 0) << "under a dialog";
  // Closed, with any dialog queued behind it.
  for (int i = 0; i < 8 && dialog->activeSelf(); ++i) manager->CloseDialogBoxPanel();
  ASSERT_FALSE(dialog->activeSelf());
  t.StepFrames(2);
  EXPECT_FLOAT_EQ(group->alpha, 1) << "back once it closes";

  auto* fade = UiItem("GamingPanel")->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(fade, nullptr);
  fade->alpha = 0.4f;
  t.StepFrames(1);
  EXPECT_NEAR(group->alpha, fade->alpha, 0.05f) << "fades with the round's interface";
  UiItem("GamingPanel")->SetActive(false);
  t.StepFrames(1);
  EXPECT_EQ(group->alpha, 0) << "gone with the round's interface";
}

// A tag lying under an open dialog's box fades; one beside it stays.
TEST_P(RoundOverlay, NameTagsGoUnderAnOpenDialog) {
  std::vector<AiUnit*> enemies = LivingEnemies();
  ASSERT_GE(enemies.size(), 2u);
  StillCamera();
  engine::SceneObject* dialog = manager->OpenDialogBoxPanel("ChangeRandomMapCase", true);
  ASSERT_NE(dialog, nullptr);
  const ScreenBox box = ScreenBox::Of(dialog);
  const float H = static_cast<float>(GetParam().height);
  UnitController* under = enemies[0]->Unit;
  UnitController* beside = enemies[1]->Unit;
  for (int frame = 0; frame < 30; ++frame) {
    MoveFighter(under, WorldAt({(box.min.x + box.max.x) / 2, box.min.y + 20}));
    MoveFighter(beside,
                WorldAt({(box.min.x + box.max.x) / 2, std::max(box.min.y - 0.12f * H, 30.0f)}));
    t.StepFrames(1);
  }
  EXPECT_EQ(TagAlpha(under->unitDataPack.InformationCase), 0) << "under the dialog";
  EXPECT_FLOAT_EQ(TagAlpha(beside->unitDataPack.InformationCase), 1) << "clear below it";
}

// An enemy circling far around the player: its marker follows it round the
// screen's edge and never lies on the stick, the attack button or the kill
// count, whose corners it would otherwise cross.
TEST_P(OverlayOnEveryShape, MarkersKeepOffTheControls) {
  std::vector<AiUnit*> enemies = LivingEnemies();
  ASSERT_FALSE(enemies.empty());
  AiUnit* e = enemies[0];
  StillCamera();
  std::vector<ScreenBox> controls = Controls();
  ASSERT_EQ(controls.size(), 2u);
  controls.push_back(ScreenBox::Of(UiItem("GamingPanel")->Find("KillCase")));
  const float W = static_cast<float>(GetParam().width), H = static_cast<float>(GetParam().height);
  int byControls = 0;
  for (int degrees = 0; degrees < 360; degrees += 2) {
    SCOPED_TRACE(testing::Message() << degrees << " degrees");
    const float a = glm::radians(static_cast<float>(degrees));
    MoveFighter(e->Unit, {60 * std::cos(a), 60 * std::sin(a), 0});
    t.StepFrames(1);
    ASSERT_FLOAT_EQ(e->UnitMark->GetComponent<engine::Image>()->color.a, 0.8f);
    const ScreenBox mark = ScreenBox::Of(e->UnitMark);
    const engine::Vec2 at = (mark.min + mark.max) * 0.5f;
    EXPECT_TRUE(at.x > 0 && at.x < W && at.y > 0 && at.y < H) << at.x << "," << at.y;
    EXPECT_LT(std::min({at.x, W - at.x, at.y, H - at.y}), 100) << "at the edge";
    for (const ScreenBox& control : controls) {
      EXPECT_FALSE(mark.Overlaps(control)) << "on a control or the kill count";
      if (std::abs(at.x - std::clamp(at.x, control.min.x, control.max.x)) < 80 &&
          std::abs(at.y - std::clamp(at.y, control.min.y, control.max.y)) < 80)
        ++byControls;
    }
  }
  EXPECT_GT(byControls, 10) << "the sweep passes the controls";
}

// How a rank row is drawn: its fade and the boxes of its texts.
struct DrawnRow {
  float alpha;
  std::vector<ScreenBox> texts;
};

DrawnRow Drawn(engine::SceneObject* row) {
  DrawnRow drawn{TagAlpha(row), {}};
  for (const char* name : {"Name", "Score"}) {
    auto* text = PublicController::GetChild<engine::Text>(name, row);
    if (text && !text->text.empty() && text->color.a > 0.02f)
      drawn.texts.push_back(ScreenBox::OfText(*text));
  }
  return drawn;
}

// The ranking reordered again and again, by jumps from last to first and by
// swaps of neighbours, often before the rows have reached their places: on
// every frame no two shown rows print their texts over each other, a row
// with none in its way is shown whole, the player's own row is always shown
// whole, and once the ranking rests every row stands in its place.
TEST_P(OverlayOnEveryShape, RankRowsStayReadableWhileTheyReorder) {
  StillCamera();
  auto& ranking = manager->UnitRank;
  ASSERT_GE(ranking.size(), 4u);
  auto row = [](UnitController* f) { return f->unitDataPack.RankUnitCase; };
  auto overtake = [&](size_t from, size_t over) {
    manager->Addknife(ranking[from], ranking[over]->KnifeCount() - ranking[from]->KnifeCount() + 1);
  };
  int reorders = 0, meetings = 0;
  for (int frame = 0; frame < 600; ++frame) {
    if (frame < 480 && frame % 12 == 0) {
      const std::vector<UnitController*> before = ranking;
      if (frame % 24 == 0)
        overtake(ranking.size() - 1, 0);
      else
        overtake(ranking.size() - 2, ranking.size() - 3);
      if (ranking != before) ++reorders;
    }
    t.StepFrames(1);
    for (size_t a = 0; a < ranking.size(); ++a) {
      SCOPED_TRACE(testing::Message()
                   << "frame " << frame << ": " << ranking[a]->unitDataPack.Name);
      const ScreenBox box = ScreenBox::Of(row(ranking[a]));
      const DrawnRow drawn = Drawn(row(ranking[a]));
      bool alone = true;
      for (size_t b = 0; b < ranking.size(); ++b) {
        if (b == a || !box.Shrunk(0.25f).Overlaps(ScreenBox::Of(row(ranking[b])))) continue;
        alone = false;
        if (b < a) continue;  // each pair once
        ++meetings;
        const DrawnRow other = Drawn(row(ranking[b]));
        if (drawn.alpha <= 0.02f || other.alpha <= 0.02f) continue;
        for (const ScreenBox& ta : drawn.texts)
          for (const ScreenBox& tb : other.texts)
            EXPECT_FALSE(ta.Shrunk(0.5f).Overlaps(tb.Shrunk(0.5f)))
                << "prints over " << ranking[b]->unitDataPack.Name;
      }
      if (alone || ranking[a] == manager->playerController) {
        EXPECT_EQ(drawn.alpha, 1) << (alone ? "faded with no row in its way" : "the player's row");
      }
    }
  }
  EXPECT_GE(reorders, 30);
  EXPECT_GE(meetings, 100) << "rows slid over each other";
  for (size_t r = 0; r < ranking.size(); ++r) {
    auto* rect = static_cast<engine::RectTransform*>(row(ranking[r])->transform());
    EXPECT_NEAR(rect->anchoredPosition.y, -rect->rectSize().y * static_cast<float>(r), 0.1f);
    EXPECT_EQ(Drawn(row(ranking[r])).alpha, 1) << ranking[r]->unitDataPack.Name << " at rest";
  }
}

// Where the player's fighter shows on the screen: its body with its name tag.
ScreenBox FighterOnScreen(const UnitController* fighter, const engine::Camera& camera) {
  auto* body = fighter->GetComponent<engine::Collider2D>();
  if (!body) return {};
  const engine::Bounds b = body->bounds();
  const engine::Vec3 lo = camera.WorldToScreenPoint(b.min()),
                     hi = camera.WorldToScreenPoint(b.max());
  ScreenBox box{{lo.x, lo.y}, {hi.x, hi.y}};
  const ScreenBox tag = TagBox(fighter->unitDataPack.InformationCase);
  return {glm::min(box.min, tag.min), glm::max(box.max, tag.max)};
}

// What the round's interface shows besides the kill notice: the clock, the
// kill count, the ranking, the round's texts and the controls.
std::vector<ScreenBox> RoundInterface(engine::SceneObject* panel, std::vector<ScreenBox> out) {
  for (engine::SceneObject* part : panel->children()) {
    if (!part->activeSelf() || part->name().rfind("KillHint", 0) == 0) continue;
    auto* text = part->GetComponent<engine::Text>();
    if (text && text->text.empty()) continue;
    out.push_back(text ? ScreenBox::OfText(*text) : ScreenBox::Of(part));
  }
  return out;
}

// All a kill notice shows: its back, its caption and the two faces, which
// reach past its ends.
ScreenBox NoticeOnScreen(engine::SceneObject* notice) {
  ScreenBox box = ScreenBox::Of(notice);
  for (engine::SceneObject* part : notice->children()) {
    if (!part->activeSelf()) continue;
    const ScreenBox b = ScreenBox::Of(part);
    box = {glm::min(box.min, b.min), glm::max(box.max, b.max)};
  }
  return box;
}

// Nine enemies: the live ranking at its tallest.
class FullRound : public OverlayOnEveryShape {
 protected:
  int32_t Ranking() const override { return 15; }
};

// The player's own kill notices stand big in the middle, in the open between
// the round's interface and the player's fighter; another fighter's are small
// and leave the middle of the screen free.
TEST_P(FullRound, OnlyThePlayersOwnKillNoticesStandOutFront) {
  std::vector<AiUnit*> enemies = LivingEnemies();
  ASSERT_GE(enemies.size(), 3u);
  // Nobody moves or gets hurt; the camera follows the player as in play.
  for (AiUnit* e : enemies) {
    e->canAction = false;
    e->Unit->isInvincible = true;
  }
  manager->playerController->isInvincible = true;
  const engine::Camera* camera = manager->cameraController->camera;
  const float W = static_cast<float>(GetParam().width), H = static_cast<float>(GetParam().height);
  const ScreenBox middle{{W / 3, H / 3}, {2 * W / 3, 2 * H / 3}};
  const ScreenBox screen{{0, 0}, {W, H}};
  engine::SceneObject* notice = UiItem("KillHintCase");
  ASSERT_NE(notice, nullptr);
  auto area = [](const ScreenBox& b) { return (b.max.x - b.min.x) * (b.max.y - b.min.y); };
  auto inside = [](const ScreenBox& inner, const ScreenBox& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
  };

  LastHit(enemies[0]->Unit, enemies[1]->Unit);
  t.StepSeconds(1);
  ASSERT_TRUE(notice->activeInHierarchy());
  const ScreenBox other = NoticeOnScreen(notice);
  EXPECT_FALSE(other.Overlaps(middle)) << "another's notice keeps off the middle";
  EXPECT_TRUE(inside(other, screen));

  LastHit(enemies[2]->Unit, manager->playerController);
  t.StepSeconds(3.5f);  // after the first notice has gone
  ASSERT_TRUE(notice->activeInHierarchy());
  const ScreenBox own = NoticeOnScreen(notice);
  const ScreenBox back = ScreenBox::Of(notice);
  EXPECT_GT(area(own), 2 * area(other)) << "the player's own is the big one";
  EXPECT_NEAR((back.min.x + back.max.x) / 2, W / 2, 1) << "and stands in the middle";
  EXPECT_TRUE(inside(own, screen));
  const ScreenBox fighter = FighterOnScreen(manager->playerController, *camera);
  ASSERT_GT(area(fighter), 0);
  EXPECT_FALSE(own.Overlaps(fighter)) << "the player's fighter stays in view";
  EXPECT_LT(std::abs((own.min.y + own.max.y) / 2 - H / 2), H / 3) << "near enough to be seen";
  for (const ScreenBox& part : RoundInterface(UiItem("GamingPanel"), Controls()))
    EXPECT_FALSE(own.Overlaps(part)) << "over the round's interface at " << part.min.x << ","
                                     << part.min.y << " " << part.max.x << "," << part.max.y;
}

// The player's fall is felt and read before the results come: the camera
// shakes, the round's interface with the notice of the blow fades instead
// of vanishing, the field darkens all the while to the shade behind the
// results, and the results still come 1.5 s after the fall. A revive brings
// the interface back whole and the field clear.
TEST_P(RoundOverlay, ThePlayersFallFlowsIntoTheResults) {
  std::vector<AiUnit*> enemies = LivingEnemies();
  ASSERT_FALSE(enemies.empty());
  UnitController* player = manager->playerController;
  engine::SceneObject* hud = UiItem("GamingPanel");
  engine::SceneObject* results = UiItem("EndPanel");
  engine::SceneObject* dim = UiItem("RoundEndDim");
  ASSERT_NE(dim, nullptr);
  auto* fade = hud->GetComponent<engine::CanvasGroup>();
  auto* darkening = dim->GetComponent<engine::CanvasGroup>();
  auto* shade = dim->GetComponent<engine::Image>();
  auto* resultsShade = PublicController::GetChild<engine::Image>("Dim", results);
  ASSERT_TRUE(fade && darkening && shade && resultsShade);
  EXPECT_FALSE(dim->activeInHierarchy()) << "a round in play is not darkened";
  EXPECT_EQ(shade->color, resultsShade->color) << "the field darkens to the results' shade";
  const double fell = t.world().time().time;
  LastHit(player, enemies[0]->Unit);
  ASSERT_EQ(manager->gameState, GameManager_0::GameState::End);
  t.StepFrames(1);
  EXPECT_TRUE(manager->cameraController->isShaking);
  EXPECT_TRUE(hud->activeInHierarchy());
  EXPECT_GT(fade->alpha, 0.9f);
  EXPECT_TRUE(dim->activeInHierarchy());
  EXPECT_LT(darkening->alpha, 0.05f) << "the fall is seen first";
  t.StepSeconds(0.5f);
  EXPECT_TRUE(UiItem("KillHintCase")->activeInHierarchy()) << "who struck is told";
  const ScreenBox notice = ScreenBox::Of(UiItem("KillHintCase"));
  EXPECT_NEAR((notice.min.x + notice.max.x) / 2, static_cast<float>(GetParam().width) / 2, 1)
      << "the player's own notice";
  EXPECT_LT(fade->alpha, 0.7f);
  EXPECT_GT(fade->alpha, 0.3f);
  float darker = darkening->alpha;
  EXPECT_GT(darker, 0.05f);
  EXPECT_LT(darker, 0.3f);
  // From the interface's fade to the results the field keeps darkening.
  while (hud->activeInHierarchy()) t.StepFrames(1);
  EXPECT_FALSE(results->activeInHierarchy());
  for (int frame = 0; !results->activeInHierarchy(); ++frame) {
    ASSERT_LT(frame, 60) << "no results";
    EXPECT_GT(darkening->alpha, darker);
    darker = darkening->alpha;
    t.StepFrames(1);
  }
  EXPECT_NEAR(t.world().time().time - fell, 1.5, 0.05) << "the results come 1.5 s after the fall";
  EXPECT_GT(darker, 0.9f) << "near the results' shade as they come";
  EXPECT_FALSE(dim->activeInHierarchy()) << "the results' own darkening takes over";
  EXPECT_TRUE(PublicController::GetChild("Dim", results)->activeInHierarchy());
  manager->ContinueGame(true);
  EXPECT_TRUE(hud->activeInHierarchy());
  EXPECT_EQ(fade->alpha, 1);
  EXPECT_FALSE(dim->activeInHierarchy());
}

// Who felled the player and how: for a moment the fight goes on at a third
// of its pace (the fighters and their flails move on one frame in three),
// the camera follows the killer and the killer's tag shows in red; then the
// fight takes its pace again, and the tag goes when the results name the
// killer.
TEST_P(RoundOverlay, ThePlayersFallIsShownSlowlyWithTheKillerFollowedAndMarked) {
  std::vector<AiUnit*> enemies = LivingEnemies();
  ASSERT_GE(enemies.size(), 2u);
  UnitController* killer = enemies[0]->Unit;
  LastHit(manager->playerController, killer);
  ASSERT_EQ(manager->gameState, GameManager_0::GameState::End);
  t.StepFrames(1);
  EXPECT_EQ(manager->cameraController->FollowTarget, killer->gameObject());
  auto name = [](UnitController* f) {
    return PublicController::GetChild<engine::Text>("Name_Text", f->unitDataPack.InformationCase);
  };
  ASSERT_TRUE(name(killer) && name(enemies[1]->Unit));
  EXPECT_TRUE(killer->unitDataPack.InformationCase->activeInHierarchy()) << "the killer's tag";
  EXPECT_EQ(name(killer)->color, engine::Color::Red());
  EXPECT_NE(name(enemies[1]->Unit)->color, engine::Color::Red()) << "only the killer is marked";

  // Frames on which any living fighter or its ball moved.
  std::vector<engine::Vec3> last;
  auto framesWithMoves = [&](int frames) {
    int moved = 0;
    for (int f = 0; f < frames; ++f) {
      std::vector<engine::Vec3> now;
      for (UnitController* u : manager->UnitRank)
        if (u->Hp > 0) {
          now.push_back(u->position());
          if (u->BagTransform) now.push_back(u->BagTransform->transform()->position());
        }
      if (!last.empty() && now != last) ++moved;
      last = now;
      t.StepFrames(1);
    }
    return moved;
  };
  const int window = GameManager_0::kFallSlowFrames - 3;
  const int slow = framesWithMoves(window);
  EXPECT_LE(slow, window / GameManager_0::kFallSlowEvery + 1) << "a third of the pace";
  t.StepFrames(3);
  last.clear();
  EXPECT_GT(framesWithMoves(window), 2 * slow) << "the fight takes its pace again";
  ASSERT_TRUE(t.Until([&] { return UiItem("EndPanel")->activeInHierarchy(); }, 120));
  EXPECT_FALSE(killer->unitDataPack.InformationCase->activeInHierarchy())
      << "the results name the killer; its tag goes";
}

TEST_P(RoundOverlay, ADamageNumberRisesWhereTheHitWasAndGoes) {
  const engine::Vec3 hitAt = manager->playerController->position();
  manager->DamageShow(hitAt, 37);
  engine::SceneObject* label = nullptr;
  for (engine::SceneObject* o : *manager->publicController->GetPool("DamageText"))
    if (o->activeSelf()) label = o;
  ASSERT_NE(label, nullptr);
  auto* text = label->GetComponent<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "37");
  EXPECT_TRUE(label->activeInHierarchy()) << "its case is shown";
  // The label is placed before the camera moves, so it may show the hit
  // where the camera saw it a frame earlier.
  float highest = 0;
  engine::Vec2 before = WorldOnScreen(hitAt);
  for (int frame = 0; frame < 30; ++frame) {
    t.StepFrames(1);
    const engine::Vec2 at = OnScreen(label), now = WorldOnScreen(hitAt);
    const engine::Vec2 hit = std::abs(at.x - now.x) < std::abs(at.x - before.x) ? now : before;
    EXPECT_NEAR(at.x, hit.x, 1);
    highest = std::max(highest, at.y - hit.y);
    before = now;
  }
  const float H = static_cast<float>(GetParam().height);
  EXPECT_GT(highest, 0.03f * H) << "it visibly jumps";
  EXPECT_LT(highest, 0.15f * H) << "and stays by the hit";
  t.StepSeconds(1.5f);
  EXPECT_FALSE(label->activeSelf());
}

std::string ShapeName(const testing::TestParamInfo<ScreenShape>& info) {
  return std::string(info.param.set) + "_" + std::to_string(info.param.width) + "x" +
         std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(BothShapes, RoundOverlay,
                         ::testing::Values(ScreenShape{1280, 720, "LandscapeLeft"},
                                           ScreenShape{720, 1560, "Portrait"}),
                         [](const auto& info) { return std::string(info.param.set); });
const auto kEveryShape = ::testing::Values(
    ScreenShape{1280, 720, "LandscapeLeft"}, ScreenShape{960, 720, "LandscapeLeft"},
    ScreenShape{1560, 720, "LandscapeLeft"}, ScreenShape{720, 1280, "Portrait"},
    ScreenShape{720, 960, "Portrait"}, ScreenShape{720, 1560, "Portrait"});
INSTANTIATE_TEST_SUITE_P(BothSetsThreeShapes, OverlayOnEveryShape, kEveryShape, ShapeName);
INSTANTIATE_TEST_SUITE_P(BothSetsThreeShapes, FullRound, kEveryShape, ShapeName);

}  // namespace
