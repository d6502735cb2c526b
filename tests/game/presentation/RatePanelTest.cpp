// The rating question over the result screen: stars and the close button,
// pressed by taps at their places in both interface sets.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/ISettingsStore.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/InterfaceTap.h"
#include "game/foundation/PublicController.h"
#include "game/presentation/PLController.h"
#include "game/presentation/RatePanel.h"
#include "game/services/CorvanAds.h"
#include "game/services/CorvanNative.h"
#include "game/services/SimulatedPhoneHost.h"
#include "tests/game/GameSceneTest.h"

namespace {

using com::corvan::CorvanAds;
using com::corvan::CorvanNative;
using Command = SimulatedPhoneHost::Command;

// Drives the rating question by taps on a simulated phone and checks what the player sees, what
// the host is sent and what the profile keeps. Open comes first in a tap test: it turns the
// screen, empties the host's command list and finds the panel that the checks read. TapAndLand
// then presses a control, and Sent counts the commands gathered since Open. Both orientations run
// in one world, so the tap tests set EvaluateState back before each pass. A second fixture checks
// only the wording.
class RatingPanel : public GameSceneTest {
 protected:
  // On an Android phone: a desktop run would send the host nothing.
  RatingPanel() : GameSceneTest(TestWorld::OptionsFor(engine::RuntimePlatform::Android)) {}
  void Open(int orientation) {
    TurnScreen(t, orientation);
    t.StepSeconds(1.2f);  // past the turning fade
    // Cleared after the turn and before the opening, so the counts cover this opening and its tap
    // alone; an earlier pass's hide command would spoil the expected 1.
    t.host().ClearCommands();
    manager->OpenRatePanel(true);
    t.StepSeconds(0.3f);
    panel = InterfaceTap::Find(*manager, "RatePanel")->GetComponent<RatePanel>();
  }
  void TapAndLand(const std::string& control) {
    ASSERT_TRUE(tap.Tap(*manager, control)) << tap.problem();
    t.StepFrames(2);
    EXPECT_EQ(tap.TakeOutcome(), std::string());
  }
  // Compares sprite pointers with the panel's yellow star, so a star with no sprite or another one
  // counts as dark.
  int LitStars() const {
    int lit = 0;
    for (engine::Image* star : panel->starList) lit += star->sprite == panel->yellowStar;
    return lit;
  }
  size_t Sent(const char* family, int type, const std::string& message) {
    size_t n = 0;
    for (const Command& c : t.host().CommandsOf(family, type)) n += c.message == message;
    return n;
  }

  RatePanel* panel = nullptr;
  InterfaceTap tap;
};

// Stars count from 0 in the control names and from 1 in the events: star = 2 taps Star_2, lights 3
// stars, sends star3 and asks for no store page.
TEST_F(RatingPanel, AStarLightsTheRowUpToItAndOnlyTheFifthOpensTheStorePage) {
  for (int orientation : {3, 1}) {
    for (int star = 0; star < 5; ++star) {
      SCOPED_TRACE("orientation " + std::to_string(orientation) + ", star " +
                   std::to_string(star + 1));
      // The pass before left this at 1, and the check for 1 after the tap would then prove
      // nothing.
      PlayerData_0::Instance().data.EvaluateState = 0;
      ASSERT_NO_FATAL_FAILURE(Open(orientation));
      ASSERT_EQ(panel->starList.size(), 5u);
      EXPECT_EQ(Sent(CorvanAds::kFamily, CorvanAds::CA_HIDE_NATIVE, ""), 1u)
          << "opening hides the ad";
      EXPECT_EQ(LitStars(), 0);
      TapAndLand("RatePanel/Star_" + std::to_string(star));
      EXPECT_EQ(LitStars(), star + 1);
      EXPECT_EQ(
          Sent(CorvanAds::kFamily, CorvanAds::CA_ADD_UM_EVENT, "star" + std::to_string(star + 1)),
          1u);
      EXPECT_EQ(t.host().CommandsOf(CorvanNative::kFamily, CorvanNative::CN_SHOWRATE).size(),
                star == 4 ? 1u : 0u);
      EXPECT_EQ(panel->switchAnim->GetInteger("AnimState"), 2);
      EXPECT_EQ(PlayerData_0::Instance().data.EvaluateState, 1);
      t.StepSeconds(2.1f);
      EXPECT_EQ(panel->switchAnim->GetInteger("AnimState"), 1) << "closing after 2 s";
      EXPECT_TRUE(panel->gameObject()->activeSelf());
      // 2.1 s plus 0.6 s makes 2.7 s, just past the 2.6 s at which the panel is switched off.
      t.StepSeconds(0.6f);
      EXPECT_FALSE(panel->gameObject()->activeSelf()) << "gone after 2.6 s";
      EXPECT_TRUE(InterfaceTap::Reachable(*manager, "TapToStart_Text")) << "the dim has lifted";
      // The stars are dark again for the next time the panel is built.
      for (engine::Image* s : panel->starList) s->sprite = nullptr;
    }
  }
}

TEST_F(RatingPanel, ClosingStoresTheAnswerAndRestartsTheCount) {
  for (int orientation : {3, 1}) {
    SCOPED_TRACE(orientation);
    PlayerData_0::Instance().data.EvaluateState = 0;
    // Started at 5 so that the 0 expected after the tap shows a real restart.
    manager->publicController->SetSteper("Evaluate", 5);
    ASSERT_NO_FATAL_FAILURE(Open(orientation));
    TapAndLand("RatePanel/Close_Button");
    EXPECT_EQ(LitStars(), 0);
    EXPECT_TRUE(t.host().CommandsOf(CorvanAds::kFamily, CorvanAds::CA_ADD_UM_EVENT).empty());
    EXPECT_EQ(panel->switchAnim->GetInteger("AnimState"), 1);
    EXPECT_EQ(manager->publicController->GetSteper("Evaluate"), 0);
    EXPECT_EQ(PlayerData_0::Instance().data.EvaluateState, 1);
    // Searches the stored text itself, so the match depends on the JSON having no space after the
    // colon.
    EXPECT_NE(t.settings().GetString("GameFile").find("\"EvaluateState\":1"), std::string::npos)
        << "the answer is stored";
    // No 2 s wait comes first here, unlike after a star, so the closing itself is the whole delay.
    t.StepSeconds(0.65f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
  }
}

struct Wording {
  int language;
  const char* title;
  const char* hint;
};

class RatingPanelWording : public GameSceneTest, public ::testing::WithParamInterface<Wording> {
 protected:
  static engine::RuntimeOptions InLanguage(int language) {
    engine::RuntimeOptions options = TestWorld::DefaultOptions();
    options.language = language;
    return options;
  }
  // GetParam is static in GoogleTest, so it can be read here before the WithParamInterface base is
  // constructed.
  RatingPanelWording() : GameSceneTest(InLanguage(GetParam().language)) {}
};

TEST_P(RatingPanelWording, SpeaksThePlayersLanguageInBothSets) {
  for (int orientation : {3, 1}) {
    SCOPED_TRACE(orientation);
    TurnScreen(t, orientation);
    manager->OpenRatePanel(true);
    t.StepFrames(2);
    engine::SceneObject* rate = InterfaceTap::Find(*manager, "RatePanel");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(PublicController::GetChild<engine::Text>("Title_Text", rate)->text, GetParam().title);
    EXPECT_EQ(PublicController::GetChild<engine::Text>("Hint_Text", rate)->text, GetParam().hint);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, RatingPanelWording,
                         ::testing::Values(Wording{engine::language::kEnglish,
                                                   "Enjoying Ringblade?", "Tap a star to rate it"},
                                           Wording{engine::language::kChineseSimplified,
                                                   "喜欢刀环大战吗？",
                                                   "点亮星星，给我们打个分吧"}));

}  // namespace
