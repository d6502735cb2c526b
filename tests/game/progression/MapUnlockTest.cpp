/*
 * These tests follow maps from locked to chosen: the state of the map buttons, the dialog that
 * announces a new map and the collect action that moves the player there. Each MapScene stores a
 * profile, loads the whole game scene from it and resets the shared profile when it goes. That
 * lets one test run through several starting levels. The index of a map in CandidateMaps is also
 * the index of its button, and the checks rely on that.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/scene/RectTransform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/TextManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "tests/game/SignedInToday.h"
#include "tests/support/TestWorld.h"

namespace {

// The game scene started with a profile of the given level.
struct MapScene {
  TestWorld t{&RegisterGameComponents};
  GameManager_0* manager = nullptr;

  // The profile has to be stored before the scene loads. It counts as signed in today, so the
  // daily calendar does not stand in front of the map dialog. A constructor cannot pass a fatal
  // assertion on to its test, so a failed load leaves manager null and the tests check that first.
  explicit MapScene(int32_t level) {
    StoreSignedInToday(t.world(), R"("version":5,"Level":)" + std::to_string(level));
    if (t.LoadScene("Main")) manager = t.FindComponent<GameManager_0>("GameManager");
    if (manager) t.StepFrames(1);
  }
  // Without the reset, the next MapScene in the same loop would start from this one's profile and
  // not from its own level.
  ~MapScene() { PlayerData_0::ResetInstance(); }

  engine::SceneObject* Button(size_t i) {
    return manager->vice_GameManager->objectsPacksGroup.GetObjectByIndex("MapButtons",
                                                                         static_cast<int>(i));
  }
  engine::SceneObject* Dialog() {
    return PublicController::GetChild(
        "UnlockMapCase",
        manager->vice_GameManager->uiController->UiPacks.GetItem("DialogBoxPanel"));
  }
  // A missing text object gives "<missing>", because an empty text is a valid result: it means
  // that nothing has been announced yet.
  std::string ExplainText() {
    auto* text = PublicController::GetChild<engine::Text>("ExplainText", Dialog());
    return text ? text->text : "<missing>";
  }
};

// The text must contain "{0}", since replace throws std::out_of_range when find comes back with
// nothing. TextManager::Instance has to exist, so a scene must be loaded first.
std::string Formatted(const char* group, const char* key, int32_t value) {
  std::string text = TextManager::Instance->GetText(group, key);
  return text.replace(text.find("{0}"), 3, std::to_string(value));
}

TEST(MapUnlock, ButtonsAreOpenUpToTheProfileLevelAndShowTheLevelTheOthersNeed) {
  // Level 4 is the exact level the third map needs, so it checks that a map opens at its level and
  // not one later.
  for (int32_t level : {1, 4, 5, 12}) {
    SCOPED_TRACE(level);
    MapScene scene(level);
    ASSERT_NE(scene.manager, nullptr);
    const std::vector<MapPack>& maps = scene.manager->CandidateMaps;
    ASSERT_GE(maps.size(), 7u);
    int32_t open = 0;
    std::set<std::string> names;
    for (size_t i = 0; i < maps.size(); ++i) {
      SCOPED_TRACE(i);
      engine::SceneObject* button = scene.Button(i);
      ASSERT_NE(button, nullptr);
      const bool shouldOpen = maps[i].MapNeedLevel <= level;
      open += shouldOpen;
      EXPECT_EQ(button->GetComponent<engine::Button>()->interactable, shouldOpen);
      EXPECT_EQ(button->GetComponent<engine::Image>()->color,
                shouldOpen ? engine::Color::White() : engine::Color::Grey());
      // An open map's lock picture is made fully transparent, so the check is on its colour and
      // not on whether it is active.
      EXPECT_EQ(PublicController::GetChild<engine::Image>("Lock_Pic", button)->color,
                shouldOpen ? engine::Color::Clear() : engine::Color::White());
      EXPECT_EQ(PublicController::GetChild<engine::Text>("Lock_Text", button)->text,
                shouldOpen ? "" : Formatted("MenuPanel", "Map_Need_Level", maps[i].MapNeedLevel));
      // An open map is called by its own name; a locked one by its level alone.
      const std::string name =
          PublicController::GetChild<engine::Text>("MapName_Text", button)->text;
      EXPECT_EQ(name.empty(), !shouldOpen) << name;
      if (shouldOpen) {
        // The insert reports false for a name already in the set, which is how two open maps with
        // the same name are caught.
        EXPECT_TRUE(names.insert(name).second) << name << " names two maps";
      }
    }
    // The manager's own count has to agree with the number found by comparing each map's needed
    // level.
    EXPECT_EQ(scene.manager->JudgeMapUnlockedCount(), open);
  }
}

TEST(MapUnlock, ALevelUpThatOpensAMapAnnouncesItOnce) {
  struct Case {
    int32_t startLevel, newLevel;
    bool announced;
    size_t map;  // the map the dialog shows
  };
  // Only a level that opens a map not yet open is announced. Going from 1 to 2 opens the map at
  // index 1, 2 to 3 opens none, and 5 to 5 finds its maps already open from the start.
  const Case cases[] = {{1, 2, true, 1},  {2, 3, false, 0},  {3, 4, true, 2},
                        {5, 5, false, 0}, {11, 12, true, 6}, {1, 1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.startLevel << " to " << c.newLevel);
    MapScene scene(c.startLevel);
    ASSERT_NE(scene.manager, nullptr);
    EXPECT_EQ(scene.ExplainText(), "") << "maps open at start-up are not announced";
    EXPECT_EQ(scene.manager->JudgeMapUnlockByLevel(c.newLevel), c.announced);
    // The first call marks the map as open, so asking again with the same level has nothing new to
    // report. The dialog keeps its text from the first call.
    EXPECT_FALSE(scene.manager->JudgeMapUnlockByLevel(c.newLevel)) << "only once";
    if (!c.announced) continue;
    EXPECT_EQ(scene.ExplainText(), Formatted("DialogBoxPanel", "Level_Up_to_grade", c.newLevel));
    EXPECT_EQ(PublicController::GetChild<engine::Image>("Map_Pic", scene.Dialog())->sprite,
              scene.manager->CandidateMaps[c.map].MapPic);
    // Collecting makes the new map the current one and frames its button.
    scene.manager->getGainCall();
    EXPECT_EQ(scene.manager->Map.Name, scene.manager->CandidateMaps[c.map].Name);
    // The frame is a single object that moves from button to button, so its parent tells which map
    // is marked as chosen.
    EXPECT_EQ(scene.t.FindObject("MapSeletFrame")->parent(), scene.Button(c.map));
  }
}

// The whole way in play: a level-up opens a map, the menu announces it, and
// the dialog's collect button takes the player there and closes it.
TEST(MapUnlock, TheUnlockDialogsButtonTakesThePlayerToTheNewMap) {
  MapScene scene(1);
  ASSERT_NE(scene.manager, nullptr);
  PlayerData_0& profile = PlayerData_0::Instance();
  // Exactly the threshold of level 1 is credited, which gives level 2 and with it the second map.
  // The dialog is looked for only after ToMenu, since the announcement belongs to the menu.
  ASSERT_TRUE(scene.manager->GetExperience(profile.UpperExperience()));
  ASSERT_EQ(profile.data.Level, 2);
  scene.manager->ToMenu();
  engine::SceneObject* dialog = scene.Dialog();
  ASSERT_TRUE(dialog && dialog->activeInHierarchy()) << "announced at the menu";
  auto* collect = PublicController::GetChild<engine::Button>("Gain_Button", dialog);
  ASSERT_NE(collect, nullptr);
  collect->onClick.Invoke();
  scene.t.StepFrames(1);
  EXPECT_EQ(scene.manager->Map.Name, scene.manager->CandidateMaps[1].Name);
  EXPECT_FALSE(dialog->activeInHierarchy());
  // A second menu entry must not put the player back on the earlier map.
  scene.manager->ToMenu();
  EXPECT_EQ(scene.manager->Map.Name, scene.manager->CandidateMaps[1].Name) << "and stays there";
}

TEST(MapUnlock, TheMapStripAnimationTogglesBySide) {
  MapScene scene(1);
  ASSERT_NE(scene.manager, nullptr);
  engine::SceneObject* mapCase =
      scene.manager->vice_GameManager->uiController->UiPacks.GetItem("MapCase");
  // anchoredPosition belongs to RectTransform, while transform() gives the general type, so the
  // cast is needed and a null result ends the test.
  auto* rect = dynamic_cast<engine::RectTransform*>(mapCase->transform());
  ASSERT_NE(rect, nullptr);
  // The sign of x decides: a strip left of zero gets state 1, and one at zero or to the right gets
  // -1. Zero is included because it is the border between the two.
  for (auto [x, state] : {std::pair{-10.0f, 1}, std::pair{0.0f, -1}, std::pair{25.0f, -1}}) {
    rect->anchoredPosition.x = x;
    scene.manager->MapCaseState();
    EXPECT_EQ(mapCase->GetComponent<engine::Animator>()->GetInteger("State"), state) << x;
  }
}

}  // namespace
