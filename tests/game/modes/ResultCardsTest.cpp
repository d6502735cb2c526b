// The places on the result cards speak one language: a Chinese screen
// never shows "4th".
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/flow/InterfaceTap.h"
#include "game/foundation/PublicController.h"
#include "game/modes/DefaultMode.h"
#include "game/progression/PlayerData_0.h"
#include "tests/game/GameSceneTest.h"

namespace {

struct Wording {
  int language;
  const char* fourth;
};

// Runs the same round once per language and reads the fourth card.
class ResultCards : public GameSceneTest, public ::testing::WithParamInterface<Wording> {
 protected:
  static engine::RuntimeOptions InLanguage(int language) {
    engine::RuntimeOptions options = TestWorld::DefaultOptions();
    options.language = language;
    return options;
  }
  // The language has to be in the options before the world is built, so it is handed to the base
  // constructor. GetParam is static in googletest and can be read this early.
  ResultCards() : GameSceneTest(InLanguage(GetParam().language)) {}
};

TEST_P(ResultCards, TheFourthPlaceIsWrittenInTheScreensLanguage) {
  manager->StartGame();
  ASSERT_GE(manager->UnitRank.size(), 4u);
  auto* mode = dynamic_cast<DefaultMode*>(manager->Map.MapGameMode);
  ASSERT_NE(mode, nullptr);
  // Running the clock out ends the round without a fight. The player's place is left open, so
  // either the settlement or a revive offer may follow, and the offer is declined below.
  manager->CountDownTime = 0;
  ASSERT_TRUE(t.Until(
      [&] {
        return mode->RoundSettled() ||
               InterfaceTap::Reachable(*manager, "RelifeCase/Continue_Button");
      },
      60 * 20));
  if (!mode->RoundSettled()) manager->SkipReLife();
  ASSERT_TRUE(t.Until([&] { return mode->RoundSettled(); }, 60 * 20));
  ASSERT_GE(mode->RoundRankCase.size(), 4u);
  auto* fourth =
      PublicController::GetChild<engine::Text>("RankNumber_Text", mode->RoundRankCase[3]);
  ASSERT_NE(fourth, nullptr);
  // Index 3 is the fourth place; the card writes a blank before the wording.
  EXPECT_EQ(fourth->text, std::string(" ") + GetParam().fourth);
}

INSTANTIATE_TEST_SUITE_P(Languages, ResultCards,
                         ::testing::Values(Wording{engine::language::kEnglish, "4th"},
                                           Wording{engine::language::kChineseSimplified,
                                                   "第 4 名"}));

}  // namespace
