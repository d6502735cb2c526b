/*
 * Sends key presses through the input system and checks their effect on a running round, with
 * developer keys on and off. The first suite plays a round against one enemy on FlowArena; a table
 * pairs each key with a check that receives the manager, the player and the knife count from
 * before the press. The second suite loads the game scene with launch.dev off, notes the stored
 * and live profile, presses a row of keys and expects the same values afterwards, then expects
 * Escape to show its hint in the run's language. Both suites share the profile singleton and the
 * stored "GameFile" entry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/flow/InterfaceTap.h"
#include "tests/game/GameSceneTest.h"
#include "tests/game/flow/FlowArena.h"

namespace {

struct KeyCase {
  const char* name;
  engine::Key key;
  // Checks the effect after the key went down once in a running round.
  std::function<void(GameManager_0&, PlayerController&, int knivesBefore)> check;
};

class DeveloperKeyTest : public FlowArena, public ::testing::WithParamInterface<KeyCase> {
 protected:
  // The key goes down and up in separate frames, so the round sees it held for one frame. The
  // frame after the release makes the next press a fresh one.
  void Press(engine::Key key) {
    tw.input().Inject({engine::InputEvent::Type::KeyDown, key});
    tw.StepFrames(1);
    tw.input().Inject({engine::InputEvent::Type::KeyUp, key});
    tw.StepFrames(1);
  }
};

TEST_P(DeveloperKeyTest, TakesEffectInARunningRound) {
  const KeyCase& c = GetParam();
  StartRound(1);
  // Taken before the press because the checks compare a change, not a total: from 6 knives, G must
  // lead to 36 and R to 12.
  const int knivesBefore = player->KnifeCount();
  Press(c.key);
  c.check(*manager, *player, knivesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeveloperKeyTest,
    ::testing::Values(KeyCase{"V_makes_the_player_invisible", engine::Key::V,
                              [](GameManager_0&, PlayerController& p, int) {
                                EXPECT_TRUE(p.isInvincible);
                              }},
                      KeyCase{"G_gives_thirty_knives_and_stops_the_clock", engine::Key::G,
                              [](GameManager_0& m, PlayerController& p, int before) {
                                EXPECT_EQ(p.KnifeCount(), before + 30);
                                EXPECT_FLOAT_EQ(m.CountDownTime, 0);
                              }},
                      KeyCase{"R_continues_the_round_with_six_knives", engine::Key::R,
                              [](GameManager_0& m, PlayerController& p, int before) {
                                EXPECT_EQ(m.gameState, GameManager_0::GameState::Gaming);
                                EXPECT_EQ(p.KnifeCount(), before + 6);
                              }},
                      KeyCase{"H_raises_the_rank", engine::Key::H,
                              [](GameManager_0&, PlayerController&, int) {
                                // An exact rank can be expected because the fixture resets the
                                // profile before each case, so no rank is carried over from
                                // another one.
                                EXPECT_EQ(PlayerData_0::Instance().data.RankingNumber, 2);
                              }},
                      KeyCase{"One_clears_the_store", engine::Key::Alpha1,
                              [](GameManager_0&, PlayerController&, int) {
                                // The fallback text comes back only when the key is absent, which
                                // tells a cleared store from one holding an empty value.
                                EXPECT_EQ(engine::PlayerPrefs::GetString("GameFile", "<none>"),
                                          "<none>");
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

// A player's run, without --dev: the developer keys touch nothing, the back
// key still answers, in the interface's language.
engine::RuntimeOptions PlayersRunOptions(int language) {
  engine::RuntimeOptions o = TestWorld::DefaultOptions();
  // The first suite shows that the keys work under the default options, so a player's run has to
  // switch them off explicitly.
  o.launch.dev = false;
  o.language = language;
  return o;
}

class PlayersRun : public GameSceneTest, public ::testing::WithParamInterface<int> {
 protected:
  PlayersRun() : GameSceneTest(PlayersRunOptions(GetParam())) {}
  void Press(engine::Key key) {
    t.input().Inject({engine::InputEvent::Type::KeyDown, key});
    t.StepFrames(1);
    t.input().Inject({engine::InputEvent::Type::KeyUp, key});
    t.StepFrames(1);
  }
};

TEST_P(PlayersRun, DeveloperKeysDoNothingAndTheBackKeyStillAnswers) {
  EXPECT_FALSE(manager->DeveloperRun());
  manager->StartGame();
  PlayerData_0& profile = PlayerData_0::Instance();
  // Saving first puts a known text in the store. Without it, a key that cleared the store would
  // leave nothing to compare.
  profile.Save();
  const std::string stored = engine::PlayerPrefs::GetString("GameFile", "<none>");
  ASSERT_NE(stored, "<none>");
  const int32_t money = profile.data.Money, experience = profile.data.Experience;
  const int32_t rank = profile.data.RankingNumber;
  for (engine::Key key : {engine::Key::Alpha1, engine::Key::C, engine::Key::U, engine::Key::G,
                          engine::Key::H, engine::Key::I, engine::Key::M, engine::Key::V})
    Press(key);
  EXPECT_EQ(engine::PlayerPrefs::GetString("GameFile", "<none>"), stored) << "the profile stays";
  EXPECT_EQ(profile.data.Money, money);
  EXPECT_EQ(profile.data.Experience, experience);
  EXPECT_EQ(profile.data.RankingNumber, rank);
  // The clock keeps running during the presses, 8 keys at 2 frames each, so the check is a lower
  // bound and not an exact time. G in a developer run would have set it to 0.
  EXPECT_GT(manager->CountDownTime, 100) << "G did not end the round";
  EXPECT_EQ(manager->gameState, GameManager_0::GameState::Gaming);

  Press(engine::Key::Escape);
  auto* hint = InterfaceTap::Find(*manager, "HintCase/Text")->GetComponent<engine::Text>();
  EXPECT_EQ(hint->text, GetParam() == engine::language::kEnglish ? "Back" : "返回");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PlayersRun,
                         ::testing::Values(engine::language::kEnglish,
                                           engine::language::kChineseSimplified));

}  // namespace
