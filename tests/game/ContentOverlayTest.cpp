// The round's overlay on the game scene, in both screen shapes: every fighter
// gets its own name box right above it, enemies out of sight get a marker at
// the screen's edge pointing at them, and damage numbers rise where the hit was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/ai/AiUnit.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/PlayerController.h"
#include "tests/game/GameSceneTest.h"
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
    PlayerData_0::Instance().data.RankingNumber = 1;
    manager->StartGame();
    ASSERT_EQ(manager->gameState, GameManager_0::GameState::Gaming);
    t.StepSeconds(0.5f);
  }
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

  std::vector<AiUnit*> LivingEnemies() const {
    std::vector<AiUnit*> out;
    for (const auto& e : manager->Enemies)
      if (e && e->Unit && e->Unit->Hp > 0) out.push_back(e.get());
    return out;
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

    const engine::Vec2 at = WorldOnScreen(fighter->position());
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

INSTANTIATE_TEST_SUITE_P(BothShapes, RoundOverlay,
                         ::testing::Values(ScreenShape{1280, 720, "LandscapeLeft"},
                                           ScreenShape{720, 1560, "Portrait"}),
                         [](const auto& info) { return std::string(info.param.set); });

}  // namespace
