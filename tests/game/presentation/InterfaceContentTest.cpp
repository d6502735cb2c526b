// Every name the game looks up in an interface set, checked on both sets of
// the game scene, so broken content fails here and not in front of a player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/PLController.h"
#include "game/presentation/TextManager.h"
#include "game/presentation/UiController.h"
#include "tests/support/TestWorld.h"

namespace {

// Items of the interface registry.
const std::vector<std::string> kUiItems = {"MenuPanel",
                                           "MapCase",
                                           "MapSeletFrame",
                                           "MenuBackground",
                                           "SkinPanel",
                                           "SkinContent",
                                           "EndPanel",
                                           "GamingPanel",
                                           "OptionPanel",
                                           "TeachPanel",
                                           "VirtualHandle",
                                           "DialogBoxPanel",
                                           "PublicPanel",
                                           "Black",
                                           "KillHintCase",
                                           "KillHintCaseSource",
                                           "KillHintCaseTarget",
                                           "KillHintCaseBG",
                                           "KillHintCaseText",
                                           "Move_Guide",
                                           "Attack_Guide",
                                           "Virtual_Button_Attack",
                                           "UpperLevelPanel",
                                           "RatePanel",
                                           "Money_Text",
                                           "Menu_Level_Image",
                                           "Menu_Level_Text",
                                           "Mune_Experience_Text",
                                           "ExperienceStrip",
                                           "GainCase",
                                           "End_Experience_Case",
                                           "EndKillerText"};

// Children looked up by name under an item of the interface registry.
struct Child {
  // Both names are needed because a child name alone is not unique: Money_Text is looked up under
  // MenuPanel and again under PublicPanel. The item is found in the registry first, and the child
  // is then searched for beneath it.
  std::string item, child;
};
// Every item named on the left also stands in kUiItems, so a missing parent is reported under its
// own name by the registry test as well as through its children here. A new pair whose parent is
// not in that list should add the parent there too.
const std::vector<Child> kChildren = {{"MenuPanel", "Logo_Pic"},
                                      {"MenuPanel", "GameStartEvent"},
                                      {"MenuPanel", "TapToStart_Text"},
                                      {"MenuPanel", "MapCase"},
                                      {"MenuPanel", "Ads_Buff_Button"},
                                      {"GamingPanel", "RankCase_1"},
                                      {"GamingPanel", "_4_RemainingPeople"},
                                      {"OptionPanel", "StripCase"},
                                      {"OptionPanel", "OptionButton"},
                                      {"OptionPanel", "VoiceButton"},
                                      {"OptionPanel", "ShakeButton"},
                                      {"OptionPanel", "Case"},
                                      {"PublicPanel", "MoneyCase"},
                                      {"PublicPanel", "Coin_Pic"},
                                      {"PublicPanel", "Money_Text"},
                                      {"MenuPanel", "Coin_Image"},
                                      {"MenuPanel", "Money_Text"},
                                      {"DialogBoxPanel", "DaySignInCase"},
                                      {"DialogBoxPanel", "TrySkinOnCase"},
                                      {"DialogBoxPanel", "UnlockMapCase"},
                                      {"DialogBoxPanel", "ChangeRandomMapCase"},
                                      {"DialogBoxPanel", "ShareRecordingCase"},
                                      {"DialogBoxPanel", "ShareRecordingHintCase"},
                                      {"DialogBoxPanel", "ExplainText"},
                                      {"DialogBoxPanel", "Skin_Pic"},
                                      {"DialogBoxPanel", "Bag_Pic"},
                                      {"GamingPanel", "BattlefieldText"},
                                      {"PublicPanel", "Information_Text_0"},
                                      {"EndPanel", "NowRank"},
                                      {"EndPanel", "RankingCase"},
                                      {"EndPanel", "EndSettlementCase"},
                                      {"EndPanel", "EndPanel_Buttons"},
                                      {"EndPanel", "RelifeCase"},
                                      {"EndPanel", "_4_EndSettlementCase"},
                                      {"EndPanel", "Continue_Button"},
                                      {"EndPanel", "ReLifeTimeCase"},
                                      {"EndPanel", "ReLife_Strip"},
                                      {"EndPanel", "Strip_Yellow"},
                                      {"EndPanel", "NextRank"},
                                      {"EndPanel", "NowRankText"},
                                      {"EndPanel", "PlayerName_Text"},
                                      {"EndPanel", "Rank_Text"},
                                      {"EndPanel", "KillerName_Text"},
                                      {"End_Experience_Case", "Experience_Text"},
                                      {"End_Experience_Case", "Level_Image"},
                                      {"End_Experience_Case", "Level_Text"},
                                      {"GainCase", "Gain_Name_Text"},
                                      {"UpperLevelPanel", "Upper_Level_Pic"},
                                      {"UpperLevelPanel", "Explain_Text"},
                                      {"DialogBoxPanel", "GainMoneyCase"}};

// The result cards of the round end, one per place.
const std::vector<std::string> kCardChildren = {"RankNumber_Text", "Name_Text", "Task_Text",
                                                "Gain_Coin_Number_Text", "Gain_Experience_Text"};

// The two OptionButtonPic names begin with the value of OptionState they belong to, so the minus
// sign is part of the name: state -1, the shut strip, shows "-1OptionButtonPic". The numbered
// level badges are not listed here because the test builds their names in a loop.
const std::vector<std::string> kUiSprites = {
    "Mute",           "UnMute",          "1OptionButtonPic", "-1OptionButtonPic",
    "UpperStrong_On", "UpperStrong_Off", "Ad_Pic_0",         "Upper_Pic"};

// Texts the code and the labels of both sets ask for.
struct TextKey {
  // GetText takes the group and the key together, so a key is only looked for inside its own
  // group.
  std::string group, key;
};
// The strings must match the text content letter for letter, including spellings such as
// "lengendary"; correcting one here alone would make the look-up miss. The rank names are left out
// because their keys are put together from a number in the test itself.
const std::vector<TextKey> kTexts = {{"MenuPanel", "Ads_Video"},
                                     {"MenuPanel", "TapToStart"},
                                     {"GamingPanel", "RemainingPeople"},
                                     {"GamingPanel", "slain"},
                                     {"GamingPanel", "double_kill"},
                                     {"GamingPanel", "triple_kill"},
                                     {"GamingPanel", "quadra_kill"},
                                     {"GamingPanel", "penta_kill"},
                                     {"GamingPanel", "god_like"},
                                     {"GamingPanel", "lengendary"},
                                     {"GamingPanel", "shut_down"},
                                     {"EndPanel", "Killed_By_Someone"},
                                     {"EndPanel", "RoundRank_0"},
                                     {"EndPanel", "RoundRank_1"},
                                     {"EndPanel", "RoundRank_2"},
                                     {"DialogBoxPanel", "Level_Up_to_grade"},
                                     {"Other", "Notification0"},
                                     {"EndPanel_6", "Score"},
                                     {"EndPanel", "Rank_Text"},
                                     {"EndPanel", "Win"},
                                     {"EndPanel", "TimeOut"},
                                     {"EndPanel", "Upper_Gain_Money"},
                                     {"EndPanel", "Kill_Count_Text"},
                                     {"EndPanel", "Kill_Count_One_Text"},
                                     {"GamingPanel", "Battlefield"},
                                     {"GamingPanel", "Invincible_Text"},
                                     {"GamingPanel", "Kill_Text"}};

// The parameter is the name of one interface set, and each test body runs once per name.
// GoogleTest makes a new fixture object for every run, so each run loads the scene into a world of
// its own and nothing carries over from one set to the other.
class InterfaceSet : public ::testing::TestWithParam<std::string> {
 protected:
  // The checks are fatal and go in the order the pointers are followed: scene, controller, set,
  // then the set's uiController. GoogleTest skips the test body after a fatal failure in SetUp,
  // which is why the tests can use set and ui() without checking them again. No frame is stepped,
  // so the content is examined as it stands right after loading.
  void SetUp() override {
    ASSERT_TRUE(test.LoadScene("Main"));
    ASSERT_NE(PLController::Instance, nullptr);
    // The set is asked for by name rather than taken from the game manager, so the set that is not
    // on screen gets the same checks as the one that is.
    set = PLController::Instance->GetVGameManager(GetParam());
    ASSERT_NE(set, nullptr) << "no interface set named " << GetParam();
    ASSERT_NE(set->uiController, nullptr);
  }

  // Dereferences both pointers, so it may only be called once SetUp has passed.
  const PackGroup& ui() const { return set->uiController->UiPacks; }

  TestWorld test{&RegisterGameComponents};
  // Points into the scene held by test and is not owned here; it must not be used once that world
  // is gone.
  Vice_GameManager* set = nullptr;
};

// Uses non-fatal checks inside the loops, so a single run lists all the missing names instead of
// stopping at the first. The fatal check is kept for the one pointer that is used right after it.
TEST_P(InterfaceSet, HasEveryItemOfTheInterfaceRegistry) {
  for (const std::string& name : kUiItems) EXPECT_NE(ui().GetItem(name), nullptr) << name;
  for (const std::string& name : kUiSprites) EXPECT_NE(ui().GetSprite(name), nullptr) << name;
  // Badges are stored under the bare number as text, so level 1 asks for the sprite "1" and level
  // 15, the last one checked, for "15".
  for (int level = 1; level <= 15; ++level)
    EXPECT_NE(ui().GetSprite(std::to_string(level)), nullptr) << "level badge " << level;
  // PublicPanel is both an item of the registry and the name of an items pack; the hint box is
  // found through the pack. The cast is there because ui() returns a const reference while
  // GetItemsPack is called on a mutable group; nothing is changed through it.
  ItemsPack* publicPanel = const_cast<PackGroup&>(ui()).GetItemsPack("PublicPanel");
  ASSERT_NE(publicPanel, nullptr);
  EXPECT_NE(publicPanel->GetItem("HintCase"), nullptr);
  // Asks for the type as well as the name: an object called "Text" without a Text component would
  // not do, since the hint writes its message into that component.
  EXPECT_NE(PublicController::GetChild<engine::Text>("Text", publicPanel->GetItem("HintCase")),
            nullptr);
  // These three are fields of the controller rather than names in a pack, so a broken link shows
  // as a null pointer and no look-up by name would reveal it.
  EXPECT_NE(set->uiController->TextTime, nullptr);
  EXPECT_NE(set->uiController->TextKillCout, nullptr);
  EXPECT_NE(set->uiController->RankGrop, nullptr);
}

TEST_P(InterfaceSet, HasEveryChildLookedUpUnderAPanel) {
  for (const Child& c : kChildren)
    EXPECT_NE(PublicController::GetChild(c.child, ui().GetItem(c.item)), nullptr)
        << c.item << "/" << c.child;
  // Both names are already in kChildren, where any object of that name passes. Here the component
  // must be present too, a grid layout on the option strip's Case and an image on the logo.
  EXPECT_NE(
      PublicController::GetChild<engine::GridLayoutGroup>("Case", ui().GetItem("OptionPanel")),
      nullptr);
  EXPECT_NE(PublicController::GetChild<engine::Image>("Logo_Pic", ui().GetItem("MenuPanel")),
            nullptr);
}

// Covers what the set holds itself, in Items and objectsPacksGroup, as opposed to the packs
// reached through its uiController in the tests above.
TEST_P(InterfaceSet, HasItsOwnItemsAndButtonPacks) {
  EXPECT_NE(set->Items.GetItem<engine::InputField>("UserNameInputeField"), nullptr);
  EXPECT_NE(set->Items.GetItem("SkinCase"), nullptr);
  EXPECT_NE(set->Items.GetItem<engine::Text>("RecordingHintText"), nullptr);
  PackGroup& items = set->Items;
  EXPECT_GT(items.GetfloatNumber("MenuCamera"), 1.0f) << "a missing camera size reads as 1";
  // This also catches a missing gaming size: it would read as 1, which cannot exceed a menu size
  // that has to be above 1 already.
  EXPECT_GT(items.GetfloatNumber("GamingCamera"), items.GetfloatNumber("MenuCamera"));
  // Colours are picked by index, so four entries are the least that covers indices 0 to 3; more
  // are allowed.
  EXPECT_GE(items.ColorGroup.size(), 4u) << "the round ranks colour 0 to 3";
  for (int i = 0; i < 7; ++i)
    EXPECT_NE(set->objectsPacksGroup.GetObjectByIndex("MapButtons", i), nullptr)
        << "map button " << i;
  for (const char* name : {"VoiceButton", "ShakeButton", "RankCase_Button", "RecordingButton"})
    EXPECT_NE(set->objectsPacksGroup.GetObjectByName("StripCaseButtons", name), nullptr) << name;
  EXPECT_NE(set->Items.GetItem<engine::Text>("Invincible_Text"), nullptr);
  engine::SceneObject* strength =
      set->objectsPacksGroup.GetObjectByName("AttributeButton", "AttributeButton_Strong");
  // Fatal because the loop below searches under this object.
  ASSERT_NE(strength, nullptr);
  for (const char* child : {"Level_Text", "Number", "Pay_Text", "State_Image", "Coin_Pic"})
    EXPECT_NE(PublicController::GetChild(child, strength), nullptr) << "strength button: " << child;
  ObjectsPack* cards = set->objectsPacksGroup.GetPack("RoundRankGainCase");
  ASSERT_NE(cards, nullptr);
  // The size has to be exact, and the check fatal, before the loop runs: with fewer cards the
  // indices up to 7 would ask for entries that do not exist, and extra cards would go unchecked.
  ASSERT_EQ(cards->objectPack.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    engine::SceneObject* card = cards->GetObjectByIndex(i);
    ASSERT_NE(card, nullptr) << "card " << i;
    // Each card carries its own copy of the five children, so a set makes 40 look-ups here; the
    // message gives the card's index and the child's name to tell them apart.
    for (const std::string& child : kCardChildren)
      EXPECT_NE(PublicController::GetChild(child, card), nullptr) << "card " << i << ": " << child;
  }
}

// Two sets with equal names inside could have their links crossed, and the look-ups by name would
// still succeed. This test notices it, because an object taken from the other set sits under a
// different canvas.
TEST_P(InterfaceSet, ItsObjectsBelongToItsOwnCanvas) {
  engine::SceneObject* canvas = set->uiController->gameObject();
  // Climbs from the object through its parents until it meets the canvas or runs out. The canvas
  // counts as inside itself, and a null object gives false without being dereferenced, so a
  // missing item fails here instead of crashing.
  auto inCanvas = [&](engine::SceneObject* o) {
    for (; o; o = o->parent())
      if (o == canvas) return true;
    return false;
  };
  for (const std::string& name : kUiItems) EXPECT_TRUE(inCanvas(ui().GetItem(name))) << name;
  EXPECT_TRUE(inCanvas(set->Items.GetItem("UserNameInputeField")));
  EXPECT_TRUE(inCanvas(set->objectsPacksGroup.GetObjectByIndex("MapButtons", -1)));
}

// The names have to match what GetVGameManager knows, or SetUp stops the run. With two names, the
// four tests above make eight runs.
INSTANTIATE_TEST_SUITE_P(BothOrientations, InterfaceSet,
                         ::testing::Values("LandscapeLeft", "Portrait"));

// Holds no world, unlike InterfaceSet, because the language has to be in the options before a
// world is built; the test therefore builds its own.
class InterfaceTexts : public ::testing::TestWithParam<int> {};

TEST_P(InterfaceTexts, EveryKeyTheGameAsksForHasATextInTheLanguage) {
  engine::RuntimeOptions options = TestWorld::DefaultOptions();
  // Must come before the TestWorld below, which takes the options when it is constructed.
  options.language = GetParam();
  TestWorld test(options, &RegisterGameComponents);
  ASSERT_TRUE(test.LoadScene("Main"));
  ASSERT_NE(TextManager::Instance, nullptr);
  // Only asks that a text exists, not what it says, so rewording a text or changing a translation
  // cannot break this test.
  for (const TextKey& t : kTexts)
    EXPECT_FALSE(TextManager::Instance->GetText(t.group, t.key).empty()) << t.group << "/" << t.key;
  // Tiers run from 0 to 10 inclusive, which gives eleven keys from "0_RankName" to "10_RankName".
  for (int tier = 0; tier <= 10; ++tier)
    EXPECT_FALSE(
        TextManager::Instance->GetText("EndPanel", std::to_string(tier) + "_RankName").empty())
        << "tier " << tier;
}

// Each language gets a run of its own, so a key translated in one and forgotten in the other fails
// only under the language that lacks it.
INSTANTIATE_TEST_SUITE_P(BothLanguages, InterfaceTexts,
                         ::testing::Values(engine::language::kEnglish,
                                           engine::language::kChineseSimplified));

}  // namespace
