#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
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
                                EXPECT_EQ(PlayerData_0::Instance().data.RankingNumber, 2);
                              }},
                      KeyCase{"One_clears_the_store", engine::Key::Alpha1,
                              [](GameManager_0&, PlayerController&, int) {
                                EXPECT_EQ(engine::PlayerPrefs::GetString("GameFile", "<none>"),
                                          "<none>");
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
