/*
 * Loads the "Main" scene and checks that the objects the round end finds by name are really there.
 * The parameterised tests run once per interface set, "LandscapeLeft" and "Portrait", and search
 * below the panels of that set. A last test looks at the manager's own registry of icons, voices
 * and items. The checks mostly use EXPECT, so one run reports all the names missing from a list.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/PLController.h"
#include "game/presentation/UiController.h"
#include "tests/support/TestWorld.h"

namespace {

// Every name the round end and the settlement look up, in each interface set.
class RoundEndContent : public ::testing::TestWithParam<const char*> {
 protected:
  // PLController::Instance is read only after the scene is loaded, and the set is picked by the
  // test parameter. Without a set and its uiController, Item() could not be called.
  void SetUp() override {
    ASSERT_TRUE(test.LoadScene("Main"));
    ASSERT_NE(PLController::Instance, nullptr);
    set = PLController::Instance->GetVGameManager(GetParam());
    ASSERT_TRUE(set && set->uiController);
  }
  engine::SceneObject* Item(const char* name) const {
    return set->uiController->UiPacks.GetItem(name);
  }

  TestWorld test{&RegisterGameComponents};
  Vice_GameManager* set = nullptr;
};

// Asks for the component as well as the name, so an object that is present but gives no T counts
// as missing.
template <class T>
bool Has(const char* name, engine::SceneObject* root) {
  return PublicController::GetChild<T>(name, root) != nullptr;
}

TEST_P(RoundEndContent, EndPanelHasEveryPartTheRoundEndUses) {
  engine::SceneObject* endPanel = Item("EndPanel");
  ASSERT_TRUE(endPanel);
  // These names are needed as plain objects, so any component will do; the two lists below also
  // demand an Image or a Text.
  for (const char* name :
       {"EndSettlementCase", "EndPanel_Buttons", "RelifeCase", "Continue_Button", "RankingCase",
        "_4_EndSettlementCase", "Texts", "UpperRankEffect", "AdContinueButton"})
    EXPECT_TRUE(PublicController::GetChild(name, endPanel)) << name;
  for (const char* name : {"Strip_Yellow", "Strip_Red", "NowRank", "NextRank", "ReLife_Strip",
                           "number", "Av_Pic", "Coint_Pic"})
    EXPECT_TRUE(Has<engine::Image>(name, endPanel)) << name;
  for (const char* name :
       {"NowRankText", "ReLifeTimeCase", "PlayerName_Text", "Rank_Text", "Ad_MoneyText",
        "DoubleGain_Text", "X2_Text", "TinyRank_0_Text", "TinyRank_4_Text"})
    EXPECT_TRUE(Has<engine::Text>(name, endPanel)) << name;
}

TEST_P(RoundEndContent, LevelPanelGainCaseAndCardsAreThere) {
  engine::SceneObject* upper = Item("UpperLevelPanel");
  ASSERT_TRUE(upper);
  EXPECT_TRUE(Has<engine::Image>("Upper_Level_Pic", upper));
  EXPECT_TRUE(Has<engine::Text>("Upper_Level_Text", upper));
  EXPECT_TRUE(Has<engine::Text>("Explain_Text", upper));
  engine::SceneObject* gain = Item("GainCase");
  ASSERT_TRUE(gain);
  for (const char* name : {"Gain_Name_Text", "Gain_Coin_Number_Text", "Gain_Experience_Text"})
    EXPECT_TRUE(Has<engine::Text>(name, gain)) << name;

  ObjectsPack* cards = set->objectsPacksGroup.GetPack("RoundRankGainCase");
  ASSERT_TRUE(cards);
  // The settlement hands out cards by index from 0 to 7, so a shorter pack would leave a place
  // without its card.
  ASSERT_EQ(cards->objectPack.size(), 8u);
  for (size_t i = 0; i < cards->objectPack.size(); ++i) {
    // Each card is searched on its own, because the same child names appear on all eight; the
    // index in the message tells them apart.
    engine::SceneObject* card = cards->GetObjectByIndex(i);
    ASSERT_TRUE(card) << i;
    for (const char* name : {"RankNumber_Text", "Name_Text", "Task_Text", "Gain_Coin_Number_Text",
                             "Gain_Experience_Text"})
      EXPECT_TRUE(Has<engine::Text>(name, card)) << i << "/" << name;
    EXPECT_TRUE(PublicController::GetChild("Gain_Coin_Case", card)) << i;
    EXPECT_TRUE(PublicController::GetChild("Crown_Image", card)) << i;
  }
  // A lower bound: further colours do no harm, but the indices 0 to 3 must exist.
  EXPECT_GE(set->Items.ColorGroup.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, RoundEndContent,
                         ::testing::Values("LandscapeLeft", "Portrait"));

// Builds its own world, since these entries hang on GameManager and do not depend on an interface
// set.
TEST(RoundEndRegistry, TierIconsVoicesAndCoinsAreRegistered) {
  TestWorld test{&RegisterGameComponents};
  ASSERT_TRUE(test.LoadScene("Main"));
  auto* manager = test.FindComponent<GameManager_0>("GameManager");
  ASSERT_TRUE(manager);
  // Ranks 1 to 55 fall into tiers 0 to 10, so eleven icons are needed, "0_RankPic" to
  // "10_RankPic".
  for (int tier = 0; tier <= 10; ++tier)
    EXPECT_NE(manager->Items.GetSprite(std::to_string(tier) + "_RankPic"), nullptr) << tier;
  EXPECT_TRUE(manager->Items.GetVoice("Win"));
  EXPECT_TRUE(manager->Items.GetVoice("Lose"));
  EXPECT_TRUE(manager->Items.GetItem("Coin_Image"));
  EXPECT_TRUE(manager->Items.GetItem("EffectCase"));
}

}  // namespace
