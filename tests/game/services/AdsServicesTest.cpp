// The ad policy poll, the banner, the reward offers, the daily notice and
// the leaderboard, on the game scene with a scripted phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/InterfaceTap.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/foundation/utils.h"
#include "game/presentation/TextManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/progression/Storage.h"
#include "game/services/CorvanAds.h"
#include "game/services/CorvanAdsInstance.h"
#include "game/services/CorvanNative.h"
#include "game/services/CorvanNativeInstance.h"
#include "game/services/SimulatedPhoneHost.h"
#include "game/units/PlayerController.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/ScreenBox.h"

using com::corvan::CorvanAds;
using com::corvan::CorvanNative;
namespace {

using GameState = GameManager_0::GameState;
constexpr const char* kAds = CorvanAds::kFamily;
constexpr const char* kNative = CorvanNative::kFamily;

// Runs on Android unless a derived fixture names another platform. The scripted host records the
// commands it is sent, and the tests read that record instead of real ads or notices.
class PhoneServices : public GameSceneTest {
 protected:
  explicit PhoneServices(engine::RuntimePlatform platform = engine::RuntimePlatform::Android)
      : GameSceneTest(TestWorld::OptionsFor(platform)) {}

  // Totals run on from start-up until a test calls ClearCommands, so a count of 2 later in a test
  // includes the first command.
  size_t Count(const char* family, int type) { return t.host().CommandsOf(family, type).size(); }
  // The types in the order they were sent. The three families share one record and reuse the same
  // numbers, so the family has to be filtered first.
  std::vector<int> AdCommands() {
    std::vector<int> types;
    for (const auto& c : t.host().commands())
      if (c.family == kAds) types.push_back(c.type);
    return types;
  }
  engine::SceneObject* BannerBackground() {
    return PublicController::GetChild(
        "BannerBackground_Image",
        manager->vice_GameManager->uiController->UiPacks.GetItem("PublicPanel"));
  }
};

// The answer is set between two questions: the first finds none and leaves busyAdCheck false, the
// second finds it and ends the polling.
TEST_F(PhoneServices, ThePolicyIsAskedInRoundsUntilItComesThenNeverAgain) {
  com::corvan::CorvanAdsInstance& ads = *manager->CAinstance;
  t.StepSeconds(10);
  EXPECT_EQ(Count(kAds, CorvanAds::CA_GET_UM_OLPARAMS), 0u) << "asked only while a round is played";
  manager->StartGame();
  manager->playerController->isInvincible = true;  // the round lasts the whole test
  t.StepFrames(2);
  ASSERT_EQ(Count(kAds, CorvanAds::CA_GET_UM_OLPARAMS), 1u);
  EXPECT_EQ(t.host().CommandsOf(kAds, CorvanAds::CA_GET_UM_OLPARAMS)[0].message, "pelk_data");
  EXPECT_FALSE(ads.busyAdCheck) << "no answer yet";
  // 4.9 s stops just short of the 5 s pause and the 0.2 s below goes past it. The second question
  // is therefore the first one that can find the answer set in between.
  t.StepSeconds(4.9f);
  EXPECT_EQ(Count(kAds, CorvanAds::CA_GET_UM_OLPARAMS), 1u);
  t.host().SetAnswer(kAds, CorvanAds::CA_GET_UM_OLPARAMS, R"({"busyAd":false,"ngsTim":70})");
  t.StepSeconds(0.2f);
  EXPECT_EQ(Count(kAds, CorvanAds::CA_GET_UM_OLPARAMS), 2u) << "asked again 5 s later";
  EXPECT_TRUE(ads.busyAdCheck);
  EXPECT_FALSE(ads.adData.busyAd);
  EXPECT_EQ(ads.adData.ngsTim, 70);
  EXPECT_EQ(ads.adData.minNgsTim, 40) << "a missing key keeps its default";
  const std::vector<int> sent = AdCommands();
  // The search runs backwards and finds the last policy question, type 113. In a reverse range
  // std::prev steps towards the end of the vector, so for a tail of 113, 101 it yields 101, the
  // command sent right after the question. The assertion comes first because prev of rbegin would
  // be out of range.
  const auto answered = std::find(sent.rbegin(), sent.rend(), 113);
  ASSERT_NE(answered, sent.rbegin());
  EXPECT_EQ(*std::prev(answered), 101) << "the banner the policy allows is shown";
  // Twenty seconds would hold four more rounds of 5 s, so an unchanged count shows that the
  // polling has stopped.
  t.StepSeconds(20);
  EXPECT_EQ(Count(kAds, CorvanAds::CA_GET_UM_OLPARAMS), 2u);
}

// Eleven seconds cover two pauses of 5 s, yet one question is counted: the unreadable text ended
// the polling. busyAd is then true, its default, where the JSON answer in the test before turned
// it off.
TEST_F(PhoneServices, APolicyThatIsNotJsonCountsAsReceivedWithTheDefaults) {
  t.host().SetAnswer(kAds, CorvanAds::CA_GET_UM_OLPARAMS, "<html>503</html>");
  manager->StartGame();
  t.StepSeconds(11);
  EXPECT_EQ(Count(kAds, CorvanAds::CA_GET_UM_OLPARAMS), 1u);
  EXPECT_TRUE(manager->CAinstance->busyAdCheck);
  EXPECT_TRUE(manager->CAinstance->adData.busyAd);
}

// Hiding is sent whatever the policy says, while showing needs the policy's consent. In the third
// row nothing is sent and the background stays off, yet needBanner still records that a banner was
// wanted.
TEST_F(PhoneServices, TheBannerAndItsAndroidBackgroundFollowThePolicy) {
  struct Case {
    bool policyBanner;
    bool show;
    std::vector<int> sent;
    bool background;
  };
  const Case cases[] = {{true, true, {101}, true},
                        {true, false, {102}, false},
                        {false, true, {}, false},
                        {false, false, {102}, false}};
  com::corvan::CorvanAdsInstance& ads = *manager->CAinstance;
  for (const Case& c : cases) {
    // Each row starts with the background off and an empty record, so what is seen afterwards
    // comes from its own SwitchBanner call.
    BannerBackground()->SetActive(false);
    ads.adData.banner = c.policyBanner;
    t.host().ClearCommands();
    ads.SwitchBanner(c.show);
    EXPECT_EQ(AdCommands(), c.sent) << c.policyBanner << c.show;
    EXPECT_EQ(BannerBackground()->activeSelf(), c.background) << c.policyBanner << c.show;
    EXPECT_EQ(ads.needBanner, c.show);
  }
}

// Each orientation plays a whole cycle: turn, start a round, measure, go back to the menu. The
// last step lets the next turn begin without a banner and with the controls lowered.
TEST_F(PhoneServices, TheStickAndTheAttackButtonStandClearOfTheBannerInARound) {
  for (int orientation : {3, 1}) {
    SCOPED_TRACE("orientation " + std::to_string(orientation));
    TurnScreen(t, orientation);
    // Gives the layout time to follow the turn before the round starts and boxes are measured.
    t.StepSeconds(1.2f);
    manager->StartGame();
    t.StepFrames(2);
    ASSERT_TRUE(BannerBackground()->activeInHierarchy());
    const ScreenBox banner = ScreenBox::Of(BannerBackground());
    // A banner without height would leave the comparisons below with nothing to prove.
    ASSERT_GT(banner.max.y, banner.min.y);
    std::vector<ScreenBox> taken = {banner};
    for (const char* control : {"Virtual_Handle_Base", "Virtual_Button_Attack"}) {
      engine::SceneObject* shown = InterfaceTap::Find(*manager, control);
      ASSERT_TRUE(shown && shown->activeInHierarchy()) << control;
      // Screen y grows upwards, so the lower edge of the control is held against the upper edge of
      // the banner. Half a unit is allowed for rounding: with a banner top of 100, a control
      // starting at 99.5 still passes.
      EXPECT_GE(ScreenBox::Of(shown).min.y, banner.max.y - 0.5f) << control;
      taken.push_back(ScreenBox::Of(shown));
    }
    // The guides over the lifted controls: their letters, in either language,
    // cover neither a control nor the banner.
    struct Guide {
      const char* name;
      std::vector<std::string> words;
    };
    const Guide guides[] = {{"Move_Guide", {"Drag to move", "拖动屏幕移动"}},
                            {"Attack_Guide", {"Tap the button to spin", "点击按钮旋转刀环"}}};
    for (const Guide& guide : guides) {
      engine::SceneObject* shown =
          manager->vice_GameManager->uiController->UiPacks.GetItem(guide.name);
      ASSERT_NE(shown, nullptr) << guide.name;
      // Switched on by hand, so the letters are measured whether or not the game would show the
      // guide at this moment.
      shown->SetActive(true);
      auto* text = shown->GetComponent<engine::Text>();
      ASSERT_NE(text, nullptr) << guide.name;
      // Both wordings are put into the same text component in turn, which measures each language
      // without reloading the scene in it.
      for (const std::string& words : guide.words) {
        text->text = words;
        const ScreenBox letters = ScreenBox::OfText(*text);
        for (const ScreenBox& other : taken)
          EXPECT_FALSE(letters.Overlaps(other)) << words << " covers a control or the banner";
      }
    }
    manager->ToMenu();
    EXPECT_FALSE(BannerBackground()->activeInHierarchy());
    // The controls are lifted as one panel through its lower offset, and leaving the round must
    // bring that offset back to 0.
    auto* controls = dynamic_cast<engine::RectTransform*>(
        manager->vice_GameManager->uiController->UiPacks.GetItem("VirtualHandle")->transform());
    EXPECT_EQ(controls->offsetMin().y, 0) << "back down with the banner gone";
  }
}

// The host says that a video is ready and answers each show command with the callback "1,true",
// where 1 is the type CA_IG_RV. The reward therefore arrives by the same path as on a phone, a few
// frames after the tap.
TEST_F(PhoneServices, TheBoostOfferGrantsKnivesOrStrengthAfterTheVideo) {
  t.host().SetAnswer(kAds, CorvanAds::CA_IS_AV_CACHE, "true");
  t.host().AddCallbackOn(kAds, CorvanAds::CA_SHOW_AV,
                         {CorvanAds::kCallbackObject, CorvanAds::kCallbackMethod, "1,true"});
  for (const int32_t buff : {0, 1}) {
    manager->ToMenu();
    // The player and the knife count are read after ToMenu, so the comparison starts from the
    // state in which the offer is made.
    PlayerController* player = manager->playerController;
    const int32_t knives = player->KnifeCount();
    player->StrongBuff = 1;
    // The AdsBuff stepper chooses the reward: 0 adds 20 knives and leaves StrongBuff at 1, 1
    // leaves the knives alone and raises StrongBuff to 1.5.
    manager->publicController->SetSteper("AdsBuff", buff);
    manager->AdsBuffButton();
    // The button goes away with the tap itself, before the video has been answered.
    EXPECT_FALSE(PublicController::GetChild(
                     "Ads_Buff_Button",
                     manager->vice_GameManager->uiController->UiPacks.GetItem("MenuPanel"))
                     ->activeSelf());
    EXPECT_EQ(player->KnifeCount(), knives) << "nothing before the video";
    t.StepFrames(3);
    EXPECT_EQ(player->KnifeCount(), buff == 0 ? knives + 20 : knives) << buff;
    EXPECT_EQ(player->StrongBuff, buff == 1 ? 1.5f : 1.0f) << buff;
  }
}

// Two offers on one profile, so the sums build up. At level 3 the first pays 3 * 40 + 200 = 320
// coins, the second pays the 500 it was given, and the total gained is 820.
TEST_F(PhoneServices, CoinOffersPayAfterTheirVideo) {
  PlayerData_0& profile = PlayerData_0::Instance();
  profile.data.Level = 3;
  const int32_t coins = profile.data.Money;
  manager->AdsGainByLevel();
  EXPECT_EQ(profile.data.Money, coins) << "it only stores the reward";
  // Called directly, in place of a video's callback, to pay out the reward stored just before.
  manager->getAdsGainCall();
  EXPECT_EQ(profile.data.Money, coins + 3 * 40 + 200);

  t.host().SetAnswer(kAds, CorvanAds::CA_IS_AV_CACHE, "true");
  t.host().AddCallbackOn(kAds, CorvanAds::CA_SHOW_AV,
                         {CorvanAds::kCallbackObject, CorvanAds::kCallbackMethod, "1,true"});
  manager->_4AdsDoubleMoney(500);
  EXPECT_EQ(Count(kAds, CorvanAds::CA_SHOW_AV), 1u);
  t.StepFrames(2);
  EXPECT_EQ(profile.data.Money, coins + 320 + 500);
  EXPECT_EQ(manager->gameState, GameState::Gaming) << "the game starts again";
  EXPECT_EQ(manager->Items.GetNumber("_4_MoneyMultiple").intNumber, 2);
}

// The same question about a ready video is answered "false" here, so the claim has to end in a
// hint instead of a show command.
TEST_F(PhoneServices, ATrialClaimedWithNoVideoReadySaysSo) {
  t.host().SetAnswer(kAds, CorvanAds::CA_IS_AV_CACHE, "false");
  manager->TryOnSkinCase();
  engine::SceneObject* dialog = t.FindObject("TrySkinOnCase");
  ASSERT_TRUE(dialog && dialog->activeInHierarchy());
  PublicController::GetChild<engine::Button>("Gain_Button", dialog)->onClick.Invoke();
  t.StepFrames(1);
  EXPECT_EQ(Count(kAds, CorvanAds::CA_SHOW_AV), 0u) << "no video to show";
  EXPECT_TRUE(InterfaceTap::Find(*manager, "HintCase")->activeInHierarchy());
  const std::string said = TextManager::Instance->GetText("MenuPanel", "Video_Not_Ready");
  // If the lookup found no text, the comparison below could match two blanks, so the wording is
  // first required to exist.
  EXPECT_FALSE(said.empty());
  EXPECT_EQ(InterfaceTap::Find(*manager, "HintCase/Text")->GetComponent<engine::Text>()->text,
            said);
}

TEST_F(PhoneServices, ResumingAndClosingTheLastDialogGiveAnInterstitialItsChance) {
  manager->firstNgsTime = 0;
  // Moves the interstitial's time 1000 seconds into the past, so the waiting time cannot be what
  // holds it back.
  manager->CAinstance->ngsTim = utils::CurrentSeconds() - 1000;
  manager->OnApplicationPause(true);
  EXPECT_EQ(Count(kAds, CorvanAds::CA_SHOW_NGS), 0u) << "nothing when the app leaves";
  manager->OnApplicationPause(false);
  EXPECT_EQ(Count(kAds, CorvanAds::CA_SHOW_NGS), 1u);
  EXPECT_EQ(manager->firstNgsTime, 100);

  // The interstitial just shown left firstNgsTime at 100, so both values are put back before the
  // second occasion is tried.
  manager->firstNgsTime = 0;
  manager->CAinstance->ngsTim = utils::CurrentSeconds() - 1000;
  // Two dialogs are opened and have to be closed one after the other. The first close leaves one
  // waiting and the count at 1, the second leaves none and brings it to 2.
  manager->OpenDialogBoxPanel("UnlockMapCase", true);
  manager->OpenDialogBoxPanel("TrySkinOnCase", true);
  manager->CloseDialogBoxPanel();
  EXPECT_EQ(Count(kAds, CorvanAds::CA_SHOW_NGS), 1u) << "a dialog is still queued";
  manager->CloseDialogBoxPanel();
  EXPECT_EQ(Count(kAds, CorvanAds::CA_SHOW_NGS), 2u);
}

// Two requests give one login, 128, followed by score 102 and board 105 for each request. Level 7
// is sent as the score and rankScope 2 as the board's timeScope.
TEST_F(PhoneServices, ShowRankLogsInOnceUploadsTheLevelAndOpensTheBoard) {
  PlayerData_0::Instance().data.Level = 7;
  manager->CAinstance->adData.rankScope = 2;
  ASSERT_FALSE(manager->isLoginGameCenter) << "Android starts logged out";
  manager->ShowRank();
  manager->ShowRank();
  std::vector<std::string> sent;
  // 123 is the daily notice and 100 the initialisation. Neither belongs to the ranking, so both
  // are left out of the compared sequence.
  for (const auto& c : t.host().commands())
    if (c.family == kNative && c.type != 123 && c.type != 100)
      sent.push_back(std::to_string(c.type) + " " + c.message);
  const std::string board = GameManager_0::ANDROID_LEADERBOARD;
  const std::string score = "102 {\"category\":\"" + board + "\",\"score\":7}";
  const std::string show = "105 {    \"category\": \"" + board + "\",\"timeScope\": 2}";
  EXPECT_EQ(sent, (std::vector<std::string>{"128 ", score, show, score, show}));
}

// Only the start and the end of the message are pinned, which leaves the notice's wording free to
// change. The delay of 86400 seconds is one day.
TEST_F(PhoneServices, AndroidRegistersTheDailyNoticeAtOnce) {
  const auto notices = t.host().CommandsOf(kNative, CorvanNative::CN_ADD_LOCALNOTICE);
  ASSERT_EQ(notices.size(), 1u);
  const std::string& m = notices[0].message;
  EXPECT_TRUE(m.starts_with("{\"key\":\"pelk_daily\", \"content\":\"")) << m;
  EXPECT_TRUE(m.ends_with("\", \"isRepeat\":true, \"delayTim\":86400, \"badgeNum\":1}")) << m;
  EXPECT_EQ(Count(kNative, CorvanNative::CN_REQUEST_LOCALNOTICE), 0u) << "no permission to ask for";
  // The fallback "?" differs from both stored values, so a key that was never written cannot pass
  // for "false".
  EXPECT_EQ(Storage::ReadConfig("refusenotification", "?"), "false");
}

// iOS asks first; a refusal is kept and not asked again.
class IosNotice : public PhoneServices {
 protected:
  IosNotice() : PhoneServices(engine::RuntimePlatform::IOS) {}
};

// Goes through three answers in order: a callback of another type, a grant, and then a refusal to
// a second request. Only the grant registers a notice.
TEST_F(IosNotice, AGrantedPermissionRegistersTheNoticeAndARefusalIsRemembered) {
  ASSERT_EQ(Count(kNative, CorvanNative::CN_REQUEST_LOCALNOTICE), 1u);
  EXPECT_EQ(Count(kNative, CorvanNative::CN_ADD_LOCALNOTICE), 0u);
  // Type 3 is the game centre's callback. It shares the bridge and the text "true" with the
  // permission, so only the type code tells the two apart.
  t.host().Post({CorvanNative::kCallbackObject, CorvanNative::kCallbackMethod, "3,true"});
  t.StepFrames(1);
  EXPECT_EQ(Count(kNative, CorvanNative::CN_ADD_LOCALNOTICE), 0u)
      << "another type leaves the question open";
  t.host().Post({CorvanNative::kCallbackObject, CorvanNative::kCallbackMethod, "4,true"});
  t.StepFrames(1);
  EXPECT_EQ(Count(kNative, CorvanNative::CN_ADD_LOCALNOTICE), 1u);

  manager->RequestLocalNotice();
  t.host().Post({CorvanNative::kCallbackObject, CorvanNative::kCallbackMethod, "4,false"});
  t.StepFrames(1);
  // The fallback is "false" here, so only a refusal that was really stored gives "true".
  EXPECT_EQ(Storage::ReadConfig("refusenotification", "false"), "true");
  // Cleared first, so the count below covers only what switching the manager off and on sends.
  t.host().ClearCommands();
  manager->SetEnabled(false);
  manager->SetEnabled(true);
  EXPECT_EQ(Count(kNative, CorvanNative::CN_REQUEST_LOCALNOTICE), 0u)
      << "a refusal is not asked about again";
}

}  // namespace
