// The developer panel on the game scene: each control pressed by a tap in
// both interface sets, its keys, its self-tests, and none of it in a
// player's run.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/ai/AiUnit.h"
#include "game/devtools/Debug_0.h"
#include "game/devtools/Test_0.h"
#include "game/flow/InterfaceTap.h"
#include "game/foundation/PublicController.h"
#include "game/presentation/PLController.h"
#include "game/units/PlayerController.h"
#include "tests/game/GameSceneTest.h"

namespace {

// Returns once the other interface set is in place, so callers can look up and tap its controls
// straight away.
void Turn(TestWorld& t, int orientation) {
  TurnScreen(t, orientation);
  t.StepSeconds(1.2f);  // past the turning fade
}

// Lines written to the log while it lives.
class LogLines {
 public:
  // The sink holds a pointer to this object, so the destructor has to remove it before the lines
  // go away.
  LogLines() {
    sink_ = engine::Log::AddSink(
        [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogLines() { engine::Log::RemoveSink(sink_); }
  // Matches a whole line exactly. Tests that know only a part of the line search `lines`
  // themselves.
  bool Has(const std::string& line) const {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  int sink_;
};

class DeveloperPanel : public GameSceneTest {
 protected:
  // Press and release get a frame each, so the game sees both and the next press of the same key
  // counts as a new one.
  void PressKey(engine::Key key) {
    t.input().Inject({engine::InputEvent::Type::KeyDown, key});
    t.StepFrames(1);
    t.input().Inject({engine::InputEvent::Type::KeyUp, key});
    t.StepFrames(1);
  }
  // A failed ASSERT leaves only this helper, not the test that called it. The outcome is taken
  // after two frames, when the tap has had time to act.
  void TapAndLand(const std::string& control) {
    ASSERT_TRUE(tap.Tap(*manager, control)) << tap.problem();
    t.StepFrames(2);
    EXPECT_EQ(tap.TakeOutcome(), std::string()) << control;
  }
  // Looked up anew on each call, because each interface set has its own panel and turning the
  // screen changes which one is found. Gives null when there is no panel.
  Test_0* Panel() {
    engine::SceneObject* panel = InterfaceTap::Find(*manager, "DebugPanel");
    return panel ? panel->GetComponent<Test_0>() : nullptr;
  }
  InterfaceTap tap;
};

// `before` may be null when a fresh profile is all the control needs. `check` runs after the tap
// has landed.
struct ControlCase {
  const char* control;
  // Makes the state the control changes, then checks it changed.
  std::function<void(GameManager_0&)> before;
  std::function<void(GameManager_0&)> check;
};

TEST_F(DeveloperPanel, EveryControlActsInBothInterfaceSets) {
  const ControlCase cases[] = {
      {"DebugPanel/Test_UpperLevel_Button", nullptr,
       [](GameManager_0&) { EXPECT_EQ(PlayerData_0::Instance().data.Level, 2); }},
      {"DebugPanel/Test_Get1000Money_Button",
       [](GameManager_0&) { PlayerData_0::Instance().SetMoney(5); },
       [](GameManager_0&) { EXPECT_EQ(PlayerData_0::Instance().Money(), 1005); }},
      {"DebugPanel/Test_ReSetData_Button",
       [](GameManager_0&) {
         PlayerData_0::Instance().Save();
         ASSERT_NE(engine::PlayerPrefs::GetString("GameFile", "<none>"), "<none>");
       },
       [](GameManager_0&) {
         EXPECT_EQ(engine::PlayerPrefs::GetString("GameFile", "<none>"), "<none>");
       }},
      {"DebugPanel/Test_InitalizedPlayer_Button",
       [](GameManager_0& m) {
         // Both values differ from the 1 expected afterwards, so the check can tell that the
         // button set them.
         m.playerController->SpeedBuff = 4;
         m.playerController->Hp = 50;
       },
       [](GameManager_0& m) {
         EXPECT_FLOAT_EQ(m.playerController->SpeedBuff, 1);
         EXPECT_EQ(m.playerController->Hp, 1);
       }},
  };
  for (int orientation : {3, 1}) {
    Turn(t, orientation);
    ASSERT_NE(Panel(), nullptr) << "orientation " << orientation;
    for (const ControlCase& c : cases) {
      SCOPED_TRACE(std::string(c.control) + ", orientation " + std::to_string(orientation));
      // Each case starts from a fresh profile. Otherwise the second orientation would find the
      // level and the coins the first one left, and the exact figures 2 and 1005 would not hold.
      PlayerData_0::ResetInstance();
      if (c.before) c.before(*manager);
      TapAndLand(c.control);
      c.check(*manager);
    }
    // Counting down ends on map 0, so the first button of the next orientation, 3, has a different
    // map to switch to.
    for (int i = 3; i >= 0; --i) {
      TapAndLand("DebugPanel/ChangeMap_" + std::to_string(i));
      EXPECT_EQ(manager->Map.Name, manager->CandidateMaps.at(i).Name) << "map button " << i;
    }
  }
}

TEST_F(DeveloperPanel, KnifeKeysFillAndEmptyEveryLivingFighter) {
  manager->StartGame();
  t.StepFrames(2);
  PlayerController* player = manager->playerController;
  const int before = player->KnifeCount();
  PressKey(engine::Key::K);
  EXPECT_EQ(player->KnifeCount(), before + 10);
  // Fallen and switched-off enemies are passed over. The others may already have carried knives,
  // so ten is a lower limit here, while the player's count is known exactly.
  for (const auto& enemy : manager->Enemies) {
    if (enemy->Unit->Hp > 0 && enemy->Unit->gameObject()->activeInHierarchy()) {
      EXPECT_GE(enemy->Unit->KnifeCount(), 10);
    }
  }
  // Here the list of all units is used, so the player is checked along with the enemies.
  PressKey(engine::Key::L);
  for (UnitController* unit : UnitController::AllUnit)
    EXPECT_EQ(unit->KnifeCount(), 0) << unit->gameObject()->name();
}

TEST_F(DeveloperPanel, CountKeysWriteTheFiguresToTheLog) {
  manager->StartGame();
  t.StepFrames(2);
  LogLines log;
  PressKey(engine::Key::T);
  const auto* knives = manager->publicController->GetPool("Knife");
  ASSERT_NE(knives, nullptr);
  // Built after the key press from the live containers, so it holds only while none of these
  // counts changes between the writing of the line and this point.
  const std::string expected =
      "Unit:[" + std::to_string(UnitController::AllUnit.size()) + "],Collections:[" +
      std::to_string(knives->size()) + "],UnitRank:[" + std::to_string(manager->UnitRank.size()) +
      "],Enemys:[" + std::to_string(manager->Enemies.size()) + "],ManagerIEs:[" +
      std::to_string(manager->publicController->IEs.size()) + "],UnitIEs:[" +
      std::to_string(manager->playerController->_IEs().size()) + "],UnitAttack:[" +
      std::to_string(manager->playerController->AttackTarget.size()) + "]";
  EXPECT_TRUE(log.Has(expected)) << expected;
  // Makes sure the figures came from a round with enemies in it, not from the player alone.
  EXPECT_GT(UnitController::AllUnit.size(), 1u);

  PressKey(engine::Key::E);
  const std::string knifePool = "[Knife]" + std::to_string(knives->size());
  bool found = false;
  // The pool's entry is looked for anywhere in a line, since the same line may list other things
  // too.
  for (const std::string& line : log.lines) found |= line.find(knifePool) != std::string::npos;
  EXPECT_TRUE(found) << knifePool;
}

TEST_F(DeveloperPanel, NumberKeysSwitchTheMapAndFJumpsToTheNextShrink) {
  PressKey(engine::Key::Alpha3);
  // The number keys count from 1 and the map list from 0, so key 3 picks index 2.
  EXPECT_EQ(manager->Map.Name, manager->CandidateMaps.at(2).Name);
  manager->StartGame();
  ASSERT_GE(manager->ShrikTimes.size(), 2u);
  // The clock runs down, so this is five seconds before the first shrink. The key has to take it
  // there at once, and the frames of the press may carry it slightly lower.
  manager->CountDownTime = manager->ShrikTimes[0] + 5;
  PressKey(engine::Key::F);
  EXPECT_LE(manager->CountDownTime, manager->ShrikTimes[0]);
  // One second before the second shrink: the key must now pick that one, not the first again.
  manager->CountDownTime = manager->ShrikTimes[1] + 1;
  const float between = manager->CountDownTime;
  PressKey(engine::Key::F);
  EXPECT_LT(manager->CountDownTime, between);
  EXPECT_LE(manager->CountDownTime, manager->ShrikTimes[1]);
}

// A developer steering with the keys, or attacking, fires no developer key.
TEST_F(DeveloperPanel, SteeringAndAttackKeysFireNoDeveloperKey) {
  manager->StartGame();
  t.StepFrames(2);
  PlayerController* player = manager->playerController;
  ASSERT_FALSE(manager->ShrikTimes.empty());
  // A jump to the shrink would take off five seconds. The nine keys use 18 frames in all, which
  // fits in the one second allowed below.
  const float clock = manager->ShrikTimes[0] + 5;
  manager->CountDownTime = clock;
  const std::string look = player->unitDataPack.SkinName;
  const int knives = player->KnifeCount();
  // With no knives to begin with, the check that none were dropped would mean nothing.
  ASSERT_GT(knives, 0);
  LogLines log;
  for (engine::Key key : {engine::Key::W, engine::Key::A, engine::Key::S, engine::Key::D,
                          engine::Key::UpArrow, engine::Key::LeftArrow, engine::Key::DownArrow,
                          engine::Key::RightArrow, engine::Key::Space}) {
    SCOPED_TRACE(std::string(engine::KeyName(key)));
    PressKey(key);
    // The round goes on during the presses and the count may shift a little, so it is held between
    // the two developer effects, none left and ten more, instead of to an exact number.
    EXPECT_GT(player->KnifeCount(), 0) << "nobody's knives were dropped";
    EXPECT_LT(player->KnifeCount(), knives + 10) << "nobody was given ten knives";
    EXPECT_GT(manager->CountDownTime, clock - 1) << "the clock did not jump to a shrink";
    EXPECT_EQ(player->unitDataPack.SkinName, look) << "the player was not dressed";
    EXPECT_FALSE(manager->publicController->FindSteper("DouyinRecording"));
  }
  // rfind from position 0 tests only the start of the line, which is how the line of the count key
  // T begins.
  for (const std::string& line : log.lines) EXPECT_NE(line.rfind("Unit:[", 0), 0u) << line;
}

TEST_F(DeveloperPanel, QAndZOpenTheTryOnOffer) {
  auto offered = [&] {
    return std::any_of(manager->PopUpWindowsDatas.begin(), manager->PopUpWindowsDatas.end(),
                       [](const auto& dialog) { return dialog.first == "TrySkinOnCase"; });
  };
  // The offer must not be waiting already, or finding it after the key would prove nothing.
  ASSERT_FALSE(offered());
  PressKey(engine::Key::Q);
  EXPECT_TRUE(offered());
  // Emptied so that the offer found next was queued by Z and not left over from Q.
  manager->PopUpWindowsDatas.clear();
  PressKey(engine::Key::Z);
  std::vector<std::string> queued;
  for (const auto& dialog : manager->PopUpWindowsDatas) queued.push_back(dialog.first);
  // Only the presence of the five dialogs is checked, not their order or whether others are queued
  // with them.
  for (const char* dialog : {"UnlockMapCase", "ChangeRandomMapCase", "DaySignInCase",
                             "ShareRecordingHintCase", "TrySkinOnCase"})
    EXPECT_NE(std::find(queued.begin(), queued.end(), dialog), queued.end()) << dialog;
}

TEST_F(DeveloperPanel, FrameCounterShowsTheFramesOfEachSecond) {
  Test_0* panel = Panel();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->FpsText, nullptr);
  // Cleared so that an old figure cannot pass. If nothing is written, stoi throws and the test
  // fails.
  panel->FpsText->text = "";
  // Long enough to hold the end of at least one full second, when the counter writes its figure.
  t.StepSeconds(1.5f);
  const int shown = std::stoi(panel->FpsText->text);
  EXPECT_GT(shown, 10);
  EXPECT_LT(shown, 200);
}

TEST_F(DeveloperPanel, CubeTurnsAQuarterAfterEachRest) {
  engine::SceneObject* panel = InterfaceTap::Find(*manager, "DebugPanel");
  auto* debug = panel->GetComponent<Debug_0>();
  ASSERT_TRUE(debug && debug->Cube);
  const float start = debug->Cube->transform()->eulerAngles().y;
  // The turn is over after 1.5 s, which leaves 0.2 s of the next rest, so the angle is read while
  // the cube stands still.
  t.StepSeconds(1.7f);  // half a second of rest, a turn over a second, resting again
  EXPECT_NEAR(debug->Cube->transform()->eulerAngles().y, start + debug->Angle, 1.0f);
  manager->Map.Width = 40;
  manager->Map.Height = 20;
  // The outline is centred on the origin, so a 40 by 20 map reaches 20 to each side and 10 up and
  // down. Corners 0 and 2 are opposite each other.
  const auto outline = debug->MapOutline();
  EXPECT_EQ(outline[0], engine::Vec3(-20, -10, 0));
  EXPECT_EQ(outline[2], engine::Vec3(20, 10, 0));
}

TEST_F(DeveloperPanel, SelfTestsWriteTheirLines) {
  // Listens only from here on, after the scene has been loaded, so the lines have to come from the
  // turns and switches that follow.
  LogLines log;
  Turn(t, 1);  // the other set's panel comes on
  Turn(t, 3);
  engine::SceneObject* panel = InterfaceTap::Find(*manager, "DebugPanel");
  // Going off and on again within the test brings out the lines for both changes.
  panel->SetActive(false);
  panel->SetActive(true);
  t.StepFrames(1);
  EXPECT_TRUE(log.Has(R"({"1":"_1","2":"_2","3":3})")) << "the set shown first starts its panel";
  EXPECT_TRUE(log.Has("Active"));
  EXPECT_TRUE(log.Has("UnActive"));
}

// A player's run, without --dev.
class PlayersRun : public GameSceneTest {
 protected:
  // Static because the constructor passes the result to the base class before this object exists.
  static engine::RuntimeOptions Options() {
    engine::RuntimeOptions o = TestWorld::DefaultOptions();
    o.launch.dev = false;
    return o;
  }
  PlayersRun() : GameSceneTest(Options()) {}
};

TEST_F(PlayersRun, NoDeveloperControlIsReachableOrActs) {
  for (int orientation : {3, 1}) {
    Turn(t, orientation);
    SCOPED_TRACE("orientation " + std::to_string(orientation));
    // The panel still exists in a player's run. It is only switched off, in both sets, and its
    // buttons cannot be reached.
    ASSERT_NE(InterfaceTap::Find(*manager, "DebugPanel"), nullptr);
    EXPECT_FALSE(InterfaceTap::Find(*manager, "DebugPanel")->activeInHierarchy());
    for (const char* control : {"DebugPanel/Test_UpperLevel_Button", "DebugPanel/ChangeMap_1"})
      EXPECT_FALSE(InterfaceTap::Reachable(*manager, control)) << control;
  }
  PlayerData_0& profile = PlayerData_0::Instance();
  // Saved first so that there is a stored text to compare with after the reset call.
  profile.Save();
  const std::string stored = engine::PlayerPrefs::GetString("GameFile", "<none>");
  const int32_t money = profile.Money(), level = profile.data.Level;
  manager->playerController->Hp = 50;
  // Called directly, without the buttons, to show that the methods themselves do nothing in such a
  // run. The level, coins, stored text and health are then compared with their values from before.
  manager->Test_UpperLevel();
  manager->Test_Get1000Money();
  manager->Test_ReSetData();
  manager->Test_InitalizedPlayer();
  EXPECT_EQ(profile.Money(), money);
  EXPECT_EQ(profile.data.Level, level);
  EXPECT_EQ(engine::PlayerPrefs::GetString("GameFile", "<none>"), stored);
  EXPECT_EQ(manager->playerController->Hp, 50);

  // Even a panel switched on by hand stays still.
  engine::SceneObject* panel = InterfaceTap::Find(*manager, "DebugPanel");
  const std::string mapBefore = manager->Map.Name;
  // If the third map were already in use, a key that did switch maps would go unnoticed.
  ASSERT_NE(mapBefore, manager->CandidateMaps.at(2).Name);
  panel->SetActive(true);
  // The same key switches to the map at index 2 in a developer's run.
  t.input().Inject({engine::InputEvent::Type::KeyDown, engine::Key::Alpha3});
  t.StepFrames(1);
  EXPECT_EQ(manager->Map.Name, mapBefore);
}

}  // namespace
