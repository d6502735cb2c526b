/*
 * Loads the real Main scene into a TestWorld and checks what start-up needs from it and what it
 * leaves behind: the chosen map, the visible panels, the stored profile, the logo and the platform
 * options. A GameScene stores the profile first and then loads the scene; start-up does its work
 * in the first frame, so a test changes its inputs before StepFrames(1) and reads the results
 * after it. The first test steps no frame and inspects the scene as loaded. PlayerData_0 is shared
 * by the whole process, so GameScene resets it on both ends.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/content/Assets.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/GameComponents.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/CorvanNative.h"
#include "game/services/SimulatedPhoneHost.h"
#include "game/units/PlayerController.h"
#include "tests/game/WholeProfile.h"
#include "tests/support/TestWorld.h"

using com::corvan::CorvanNative;
namespace {

// The game scene, loaded over a stored profile, before its first frame.
struct GameScene {
  TestWorld test;
  // Owned by the scene. It stays null when the scene does not load, so the tests assert it before
  // they use it.
  GameManager_0* manager = nullptr;

  explicit GameScene(engine::RuntimeOptions options, const std::string& storedProfile = "")
      : test(std::move(options), RegisterGameComponents) {
    // Drops the profile held from an earlier test; otherwise the load could use that one instead
    // of the profile stored on the next lines.
    PlayerData_0::ResetInstance();
    if (!storedProfile.empty())
      engine::PlayerPrefs::SetString("GameFile", WholeProfile(storedProfile));
    if (test.LoadScene("Main")) manager = test.FindComponent<GameManager_0>("GameManager");
  }
  // A destructor body runs before the members are destroyed, so the reset happens while the world
  // still exists.
  ~GameScene() { PlayerData_0::ResetInstance(); }
};

// Every name the start-up looks up is in the game scene, in both interface sets.
TEST(StartupTest, GameSceneHoldsEveryNameTheStartUpLooksUp) {
  GameScene scene(TestWorld::OptionsFor(engine::RuntimePlatform::PC));
  ASSERT_NE(scene.manager, nullptr);
  GameManager_0& manager = *scene.manager;
  // These strings are lookup keys, so a renamed scene object shows up here as a null result.
  for (const char* name : {"Enemy", "Knife", "RankUnitCase", "Plane", "Background"})
    EXPECT_NE(manager.Items.GetItem(name), nullptr) << name;
  for (const char* name : {"Logo_Cn", "Logo_En"}) {
    bool found = std::any_of(manager.Items.SpritePacks.begin(), manager.Items.SpritePacks.end(),
                             [&](const SpritePack& p) { return p.Name == name; });
    EXPECT_TRUE(found) << name;
  }
  EXPECT_TRUE(manager.Items.GetVoice("Button_Click").has_value());
  EXPECT_EQ(manager.Items.GetintNumber("ShakeState"), 0) << "vibration starts on";
  // Map 6 dresses the player in catalogue entry 74, so the catalogue needs at least 75 entries.
  EXPECT_GE(manager.UnitDataPacks.size(), 75u);
  // Maps are addressed by index up to 6, hence at least seven.
  EXPECT_GE(manager.CandidateMaps.size(), 7u);
  for (const MapPack& map : manager.CandidateMaps) EXPECT_NE(map.MapGameMode, nullptr) << map.Name;
  EXPECT_NE(manager.Map.MapGameMode, nullptr);

  // Both interface sets must offer the same names, as start-up can run with either, so the checks
  // below are repeated for each set found among the scene's objects.
  std::vector<Vice_GameManager*> sets;
  for (const auto& object : scene.test.scene().objects())
    if (auto* set = object->GetComponent<Vice_GameManager>()) sets.push_back(set);
  ASSERT_EQ(sets.size(), 2u);
  for (Vice_GameManager* set : sets) {
    SCOPED_TRACE(set->Name);
    ASSERT_NE(set->uiController, nullptr);
    const PackGroup& ui = set->uiController->UiPacks;
    for (const char* name : {"MenuPanel", "MapCase", "MapSeletFrame", "MenuBackground", "SkinPanel",
                             "SkinContent", "EndPanel", "GamingPanel", "OptionPanel", "TeachPanel",
                             "VirtualHandle", "DialogBoxPanel", "PublicPanel"})
      EXPECT_NE(ui.GetItem(name), nullptr) << name;
    // The first entry spells out std::pair so the element type can be deduced; the other braces
    // convert to it.
    for (auto [parent, child] : {std::pair{"MenuPanel", "Logo_Pic"},
                                 {"MenuPanel", "GameStartEvent"},
                                 {"MenuPanel", "TapToStart_Text"},
                                 {"GamingPanel", "RankCase_1"},
                                 {"OptionPanel", "StripCase"},
                                 {"PublicPanel", "MoneyCase"}})
      EXPECT_NE(PublicController::GetChild(child, ui.GetItem(parent)), nullptr)
          << parent << "/" << child;
    // Finding the object is not enough here: start-up writes the logo's sprite, so it must carry
    // an Image too.
    EXPECT_NE(PublicController::GetChild<engine::Image>("Logo_Pic", ui.GetItem("MenuPanel")),
              nullptr);
    EXPECT_NE(set->Items.GetItem<engine::InputField>("UserNameInputeField"), nullptr);
    // Looks for the entry itself instead of reading its value, so a missing number cannot pass as
    // a valid one.
    for (const char* number : {"MenuCamera", "GamingCamera"})
      EXPECT_TRUE(std::any_of(set->Items.NumberPacks.begin(), set->Items.NumberPacks.end(),
                              [&](const NumberPack& n) { return n.Name == number; }))
          << number;
    ObjectsPack* buttons = set->objectsPacksGroup.GetPack("MapButtons");
    ASSERT_NE(buttons, nullptr);
    // Button i belongs to map i, so adding a map means adding a button to both sets.
    ASSERT_EQ(buttons->objectPack.size(), manager.CandidateMaps.size());
    for (size_t i = 0; i < buttons->objectPack.size(); ++i)
      EXPECT_NE(buttons->GetObjectByIndex<engine::Button>(i), nullptr) << i;
  }
}

TEST(StartupTest, LeavesTheGameInTheMenuWithTheStoredMapSelected) {
  // The given fields hold a map and money but no version. Start-up has to select map 3, keep the
  // 40 and bring the profile to version 5.
  GameScene scene(TestWorld::OptionsFor(engine::RuntimePlatform::PC),
                  R"({"UsedMapID":"3","Money":40})");
  ASSERT_NE(scene.manager, nullptr);
  GameManager_0& manager = *scene.manager;
  EXPECT_EQ(GameManager_0::Instance, &manager) << "set when enabled";
  scene.test.StepFrames(1);

  EXPECT_EQ(manager.gameState, GameManager_0::GameState::Menu);
  EXPECT_EQ(manager.Map.Name, "3");
  ASSERT_NE(manager.Map.MapGameMode, nullptr);
  // Compares pointers: the current map refers to the same mode object as candidate 3, not to a
  // copy of it.
  EXPECT_EQ(manager.Map.MapGameMode, manager.CandidateMaps[3].MapGameMode);
  engine::SceneObject* frame = scene.test.FindObject("MapSeletFrame");
  // The frame is moved under the button of the selected map, so its parent tells which map is
  // marked.
  EXPECT_EQ(frame->parent()->name(), "MapButton_3") << "the frame marks the chosen button";
  EXPECT_FALSE(manager.RandomMapMode);
  EXPECT_EQ(manager.publicController->GetSteper("RandomMapRound"), 0);
  // GetSteper also reads 0 for a missing counter, so this check shows that start-up really created
  // it.
  EXPECT_TRUE(manager.publicController->FindSteper("RandomMapRound"));
  const std::vector<engine::AudioSource*>& channels = manager.publicController->audioSources;
  // Searches all channels because the test does not depend on which one plays the click. A channel
  // may have no clip, so that is tested before the name is read.
  EXPECT_TRUE(std::any_of(channels.begin(), channels.end(), [](engine::AudioSource* s) {
    return s->isPlaying() && s->clip && s->clip->name == "Button_Click";
  })) << "choosing the map clicks";
  ASSERT_NE(manager.cameraController, nullptr);
  // The menu size comes from the interface set in use, so it is read from there instead of being
  // written as a number.
  EXPECT_FLOAT_EQ(manager.cameraController->InitialSize,
                  manager.vice_GameManager->Items.GetfloatNumber("MenuCamera"));
  EXPECT_FALSE(manager.cameraController->isMove);
  EXPECT_EQ(manager.cameraController->FollowTarget, manager.playerController->gameObject());
  // activeSelf reads the object's own switch and ignores its parents.
  EXPECT_TRUE(scene.test.FindObject("SkinPanel")->activeSelf());
  EXPECT_TRUE(scene.test.FindObject("MenuBackground")->activeSelf());
  EXPECT_FALSE(scene.test.FindObject("GamingPanel")->activeSelf());
  EXPECT_FALSE(manager.playerController->canControll);

  const Data& profile = PlayerData_0::Instance().data;
  EXPECT_EQ(profile.version, 5);
  EXPECT_EQ(profile.Money, 40);
  // Looks in the stored text, which shows that the upgraded profile was written back and not just
  // changed in memory.
  EXPECT_NE(engine::PlayerPrefs::GetString("GameFile", "").find("\"version\":5"),
            std::string::npos);
  EXPECT_EQ(scene.test.FindComponent<engine::InputField>("UserNameInputeField")->text(), "Player");
  // An entry's ID equals its position in the catalogue. ASSERT stops at the first mismatch instead
  // of reporting every later entry.
  for (size_t i = 0; i < manager.UnitDataPacks.size(); ++i)
    ASSERT_EQ(manager.UnitDataPacks[i].ID, int32_t(i));
  EXPECT_EQ(manager.playerController->unitDataPack.RankLevel, profile.RankingNumber);
  // Set to 100 at start-up, then lowered by the frame's after-update step.
  EXPECT_FLOAT_EQ(manager.firstNgsTime, 100 - scene.test.world().time().deltaTime);
  EXPECT_TRUE(manager.noAdsThisTime);
  // The hub finds items by asking its last StringEvent provider, so equal results mean that the
  // manager's lookup is connected to it.
  EXPECT_EQ(manager.publicController->GetItem("Knife"), manager.Items.GetItem("Knife"));
  EXPECT_TRUE(manager.CandidateMaps[0].MapRenderer[0]->enabled())
      << "the first map's drawn parts are shown";
  EXPECT_FALSE(scene.test.FindComponent<engine::Renderer>("Plane")->enabled());
  const engine::Color background =
      scene.test.FindComponent<engine::SpriteRenderer>("Background")->color;
  // The test accepts any colour of the list, so it does not depend on which one start-up picks.
  EXPECT_NE(std::find(manager.BackGroundColors.begin(), manager.BackGroundColors.end(), background),
            manager.BackGroundColors.end());
  EXPECT_NE(manager.CNinstance, nullptr);
  EXPECT_NE(manager.CAinstance, nullptr);
  EXPECT_NE(manager.CDouyinInstance, nullptr);
}

TEST(StartupTest, UnknownStoredMapFallsBackToTheFirst) {
  // No candidate map is called "nowhere". Selection falls back to map "0", and the frame has to
  // follow to its button.
  GameScene scene(TestWorld::OptionsFor(engine::RuntimePlatform::PC),
                  R"({"UsedMapID":"nowhere","version":5})");
  ASSERT_NE(scene.manager, nullptr);
  scene.test.StepFrames(1);
  EXPECT_EQ(scene.manager->Map.Name, "0");
  EXPECT_EQ(scene.test.FindObject("MapSeletFrame")->parent()->name(), "MapButton_0");
}

TEST(StartupTest, MapSixDressesThePlayerInCatalogueEntry74) {
  // The stored skin index is 2, yet the player must wear entry 74: the map's own choice overrides
  // the profile.
  GameScene scene(TestWorld::OptionsFor(engine::RuntimePlatform::PC),
                  R"({"UsedMapID":"6","UsedSkinIndex":2,"version":5})");
  ASSERT_NE(scene.manager, nullptr);
  scene.test.StepFrames(1);
  const UnitDataPack& pack = scene.manager->playerController->unitDataPack;
  EXPECT_EQ(pack.SkinName, scene.manager->UnitDataPacks[74].Name);
  EXPECT_EQ(pack.ID, 74);
  EXPECT_EQ(scene.manager->playerController->Hp, 1);
}

TEST(StartupTest, MapButtonsSelectTheirMap) {
  GameScene scene(TestWorld::OptionsFor(engine::RuntimePlatform::PC));
  ASSERT_NE(scene.manager, nullptr);
  scene.test.StepFrames(1);
  // Both values are moved away from their start-up state first; otherwise the checks for 0 and
  // false would pass even if the click reset nothing.
  scene.manager->publicController->SetSteper("RandomMapRound", 4);
  scene.manager->RandomMapMode = true;
  // Invoke runs the click handlers directly, so the results can be read without another frame.
  scene.test.FindComponent<engine::Button>("MapButton_2")->onClick.Invoke();
  EXPECT_EQ(scene.manager->Map.Name, "2");
  EXPECT_EQ(scene.test.FindObject("MapSeletFrame")->parent()->name(), "MapButton_2");
  EXPECT_FALSE(scene.manager->RandomMapMode);
  EXPECT_EQ(scene.manager->publicController->GetSteper("RandomMapRound"), 0);
}

TEST(StartupTest, InterfaceLanguageChoosesTheLogoAndTheDefaultName) {
  struct Case {
    int language;
    const char* logo;
    const char* name;
  };
  // Japanese stands for the languages that are not Chinese: they get the English logo and default
  // name.
  const Case cases[] = {{engine::language::kChineseTraditional, "Logo_Cn", "玩家"},
                        {engine::language::kChinese, "Logo_Cn", "玩家"},
                        {engine::language::kJapanese, "Logo_En", "Player"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // A new scene per case, because the language has to be set before start-up runs.
    GameScene scene(TestWorld::OptionsFor(engine::RuntimePlatform::PC, c.language));
    ASSERT_NE(scene.manager, nullptr);
    scene.test.StepFrames(1);
    EXPECT_EQ(scene.test.FindComponent<engine::InputField>("UserNameInputeField")->text(), c.name);
    auto* logo = scene.test.FindComponent<engine::Image>("Logo_Pic");
    // ASSERT, because the next line reads through this pointer.
    ASSERT_NE(logo->sprite, nullptr);
    EXPECT_EQ(logo->sprite->name, c.logo);
    // transform() returns the base type; the size is a property of RectTransform, which interface
    // objects use.
    auto* rect = dynamic_cast<engine::RectTransform*>(logo->gameObject()->transform());
    EXPECT_GT(rect->sizeDelta.x, 100) << "sized to the picture, not the authored 100 x 100";
  }
}

TEST(StartupTest, PlatformOptionsAtTheFirstFrame) {
  struct Case {
    const char* label;
    engine::RuntimePlatform platform;
    std::optional<int32_t> shakeState;  // none: not in the registry
    int32_t expectedShake;
    bool gameCenter;
    bool hostInitialised;
  };
  // On Android the value ends as 1 whether the entry was missing, 0 or 1. The iOS and desktop
  // cases keep their 0. Game Center login is expected on iOS alone, and the host init command on
  // Android alone.
  const Case cases[] = {
      {"android, missing", engine::RuntimePlatform::Android, std::nullopt, 1, false, true},
      {"android, on", engine::RuntimePlatform::Android, 0, 1, false, true},
      {"android, off", engine::RuntimePlatform::Android, 1, 1, false, true},
      {"ios", engine::RuntimePlatform::IOS, 0, 0, true, false},
      {"desktop", engine::RuntimePlatform::PC, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameScene scene(TestWorld::OptionsFor(c.platform));
    ASSERT_NE(scene.manager, nullptr);
    std::vector<NumberPack>& numbers = scene.manager->Items.NumberPacks;
    // The scene brings its own ShakeState entry. It is removed first so that the missing case
    // really has none and the other cases hold exactly the value under test. This has to happen
    // before the first frame, when start-up looks at it.
    std::erase_if(numbers, [](const NumberPack& n) { return n.Name == "ShakeState"; });
    if (c.shakeState) numbers.emplace_back("ShakeState", *c.shakeState, 0.0f);
    scene.test.StepFrames(1);
    EXPECT_EQ(scene.manager->Items.GetintNumber("ShakeState"), c.expectedShake);
    EXPECT_EQ(scene.manager->isLoginGameCenter, c.gameCenter);
    // The cast gives null when the world's host is not the simulated phone, and that counts as
    // zero commands below.
    auto* phone =
        dynamic_cast<SimulatedPhoneHost*>(scene.test.world().Service<engine::HostBridge>());
    size_t inits =
        phone ? phone->CommandsOf(CorvanNative::kFamily, com::corvan::CorvanNative::CN_INIT).size()
              : 0;
    // Compares the exact count, so a second init command on Android would fail as well.
    EXPECT_EQ(inits, c.hostInitialised ? 1u : 0u);
  }
}

}  // namespace
