// The places and kill counts on the result cards speak one language: a
// Chinese screen never shows "4th", an English one never "1 kills".
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/flow/InterfaceTap.h"
#include "game/foundation/PublicController.h"
#include "game/modes/DefaultMode.h"
#include "game/progression/PlayerData_0.h"
#include "tests/game/GameSceneTest.h"

namespace {

// One row of expected strings per language. `fourth` is stored without the leading space that the
// card's text carries; the test adds it when comparing.
struct Wording {
  int language;
  const char* fourth;
  const char *noKill, *oneKill, *twoKills;
};

class ResultCards : public GameSceneTest, public ::testing::WithParamInterface<Wording> {
 protected:
  // Static because it runs while the base class is still being constructed: the language has to be
  // in the options the game scene is built from.
  static engine::RuntimeOptions InLanguage(int language) {
    engine::RuntimeOptions options = TestWorld::DefaultOptions();
    options.language = language;
    return options;
  }
  ResultCards() : GameSceneTest(InLanguage(GetParam().language)) {}
};

TEST_P(ResultCards, TheFourthPlaceIsWrittenInTheScreensLanguage) {
  manager->StartGame();
  ASSERT_GE(manager->UnitRank.size(), 4u);
  auto* mode = dynamic_cast<DefaultMode*>(manager->Map.MapGameMode);
  ASSERT_NE(mode, nullptr);
  manager->CountDownTime = 0;
  // The wait ends in one of two ways: the round settles by itself, or the revive offer becomes
  // reachable and holds the settlement back. The offer is then declined and the wait repeated, so
  // both paths reach the same settled state.
  ASSERT_TRUE(t.Until(
      [&] {
        return mode->RoundSettled() ||
               InterfaceTap::Reachable(*manager, "RelifeCase/Continue_Button");
      },
      60 * 20));
  if (!mode->RoundSettled()) manager->SkipReLife();
  ASSERT_TRUE(t.Until([&] { return mode->RoundSettled(); }, 60 * 20));
  ASSERT_GE(mode->RoundRankCase.size(), 4u);
  // Cards are indexed from zero, so [3] is the fourth place; the size check above keeps the index
  // in range.
  auto* fourth =
      PublicController::GetChild<engine::Text>("RankNumber_Text", mode->RoundRankCase[3]);
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(fourth->text, std::string(" ") + GetParam().fourth);
}

// English counts one kill in the singular; Chinese has no plural.
TEST_P(ResultCards, AKillCountIsWrittenInTheScreensLanguage) {
  // No round is needed, as the text is built from the number alone. Zero takes the English plural,
  // so 0 and 2 guard both sides of the singular.
  EXPECT_EQ(DefaultMode::KillCountText(0), GetParam().noKill);
  EXPECT_EQ(DefaultMode::KillCountText(1), GetParam().oneKill);
  EXPECT_EQ(DefaultMode::KillCountText(2), GetParam().twoKills);
}

INSTANTIATE_TEST_SUITE_P(Languages, ResultCards,
                         ::testing::Values(Wording{engine::language::kEnglish, "4th", "0 kills",
                                                   "1 kill", "2 kills"},
                                           Wording{engine::language::kChineseSimplified, "第 4 名",
                                                   "击杀 0", "击杀 1", "击杀 2"}));

}  // namespace
