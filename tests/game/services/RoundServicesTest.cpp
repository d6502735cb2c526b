// The host services a brawl round reaches on a phone: its analytics events,
// the rewarded video behind the revive and the coin doubling, and the
// leaderboard.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Device.h"
#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/RoundUi.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/modes/DefaultMode.h"
#include "game/modes/EndlessMode.h"
#include "game/modes/RankTier.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/progression/Storage.h"
#include "game/services/Analytics.h"
#include "game/services/CorvanAds.h"
#include "game/services/CorvanAdsInstance.h"
#include "game/services/CorvanDouyin.h"
#include "game/services/CorvanNative.h"
#include "game/services/SimulatedPhoneHost.h"
#include "game/units/PlayerController.h"
#include "tests/game/GameSceneTest.h"
#include "tests/game/LastHit.h"
#include "tests/support/TestWorld.h"

using com::corvan::CorvanAds;
using com::corvan::CorvanDouyin;
using com::corvan::CorvanNative;
namespace {

using GameState = GameManager_0::GameState;
constexpr const char* kAds = CorvanAds::kFamily;
constexpr int kVideoCached = CorvanAds::CA_IS_AV_CACHE;
constexpr int kShowVideo = CorvanAds::CA_SHOW_AV;
constexpr int kAdEvent = CorvanAds::CA_ADD_UM_EVENT;
constexpr int kUploadEvent = CorvanDouyin::CD_UPLOAD_EVENT;
constexpr int kUploadScore = CorvanNative::CN_UPLOADSCORE;
constexpr int kNativeInit = CorvanNative::CN_INIT;

// An analytics event cut out of its message. The parameters stay raw JSON text, so comparisons
// cover field order too.
struct Event {
  std::string name;
  std::string params;
};

engine::RuntimeOptions Phone(engine::RuntimePlatform platform) {
  return TestWorld::OptionsFor(platform, engine::language::kChinese);
}

// A brawl round on map "0" of the game scene, on an Android phone in a
// Chinese interface (where the analytics service is offered).
class PhoneBrawlRound : public GameSceneTest {
 protected:
  explicit PhoneBrawlRound(engine::RuntimePlatform platform = engine::RuntimePlatform::Android)
      : GameSceneTest(Phone(platform)) {}
  // For fixtures that need more than a platform, such as a host profile and a log file.
  explicit PhoneBrawlRound(engine::RuntimeOptions options) : GameSceneTest(std::move(options)) {}

  void SetUp() override {
    GameSceneTest::SetUp();
    if (HasFatalFailure()) return;
    // The rewarded videos go through this instance, so the fixture stops here when the scene has
    // not provided it.
    ASSERT_TRUE(manager->CAinstance);
    manager->SelectMapButton(manager->GetIndexByMapName("0"));
    // The mode belongs to the selected map, so the cast must follow the selection. A fixture that
    // selects another map needs a pointer of its own.
    mode = dynamic_cast<DefaultMode*>(manager->Map.MapGameMode);
    ASSERT_TRUE(mode);
  }

  // A cached video whose show command comes back with this result.
  void VideoEndsWith(const std::string& result) {
    t.host().SetAnswer(kAds, kVideoCached, "true");
    t.host().ClearScript(kAds, kShowVideo);
    t.host().AddCallbackOn(kAds, kShowVideo,
                           {CorvanAds::kCallbackObject, CorvanAds::kCallbackMethod, "1," + result});
  }

  void StartRound(int32_t rank) {
    // The rank goes in before the start because the tests count from it: at 8, a fall leaves 7 and
    // a revive brings back 8.
    PlayerData_0::Instance().data.RankingNumber = rank;
    manager->StartGame();
    ASSERT_EQ(manager->gameState, GameState::Gaming);
    t.StepSeconds(1);
  }

  // The player falls and the round end has judged the place.
  void PlayerFalls() {
    PlayerFallsToTheLeader(*manager);
    ASSERT_TRUE(t.Until([&] { return manager->gameState == GameState::End; }, 10));
    // The state turns to End before the place is judged. These 1.6 seconds let the judgement
    // happen, so callers can read the new rank, the offer and the end event straight away.
    t.StepSeconds(1.6f);
  }

  engine::SceneObject* EndPanelChild(const char* name) {
    return PublicController::GetChild(
        name, manager->vice_GameManager->uiController->UiPacks.GetItem("EndPanel"));
  }

  // The analytics events sent so far, oldest first.
  std::vector<Event> Events() {
    const std::string head = "{\"event\":\"", middle = "\",\"header\":{},\"params\":";
    std::vector<Event> events;
    for (const auto& command : t.host().CommandsOf(CorvanDouyin::kFamily, kUploadEvent)) {
      const std::string& m = command.message;
      const size_t split = m.find(middle);
      EXPECT_TRUE(m.starts_with(head) && split != std::string::npos && m.ends_with("}")) << m;
      if (split == std::string::npos) continue;
      const size_t params = split + middle.size();
      events.push_back(
          {m.substr(head.size(), split - head.size()), m.substr(params, m.size() - params - 1)});
    }
    return events;
  }
  std::vector<std::string> EventNamesSince(size_t first) {
    std::vector<std::string> names;
    const std::vector<Event> events = Events();
    for (size_t i = first; i < events.size(); ++i) names.push_back(events[i].name);
    return names;
  }
  // The parameters of the last event of that name; empty when never sent.
  std::string Last(const std::string& name) {
    const std::vector<Event> events = Events();
    auto it = std::find_if(events.rbegin(), events.rend(),
                           [&](const Event& e) { return e.name == name; });
    return it == events.rend() ? std::string() : it->params;
  }
  std::string VideoOffer(const std::string& type, const std::string& position) const {
    return "{\"lev\":1,\"ad_type\":\"激励视频\",\"ad_position_type\":\"" + type +
           "\",\"ad_position\":\"" + position +
           "\",\"code_id\":" + std::to_string(Analytics::VideoSlotId()) + "}";
  }

  DefaultMode* mode = nullptr;
};

TEST_F(PhoneBrawlRound, AWatchedVideoRevivesThePlayerAndEveryStepIsReported) {
  VideoEndsWith("true");
  StartRound(8);
  EXPECT_EQ(Last("gt_start_play"), "{\"lev\":1,\"ectype_type\":\"乱斗模式\",\"ectype_id\":0}");
  PlayerFalls();
  ASSERT_TRUE(EndPanelChild("RelifeCase")->activeInHierarchy()) << "a phone with a video offers";
  EXPECT_EQ(PlayerData_0::Instance().data.RankingNumber, 7);
  EXPECT_EQ(Last("gt_ad_button_show"), VideoOffer("复活", "复活"));

  const size_t before = Events().size();
  manager->AdsReLife();
  EXPECT_EQ(t.host().CommandsOf(kAds, kShowVideo).size(), 1u);
  EXPECT_EQ(manager->gameState, GameState::End) << "the reward waits for the video's result";
  t.StepFrames(1);
  EXPECT_EQ(manager->gameState, GameState::Gaming);
  EXPECT_EQ(PlayerData_0::Instance().data.RankingNumber, 8) << "the revive restores the rank";
  EXPECT_GT(manager->playerController->Hp, 0);
  EXPECT_EQ(EventNamesSince(before), (std::vector<std::string>{"gt_ad_show", "gt_ad_button_click",
                                                               "gt_revive", "gt_ad_show_end"}));
  EXPECT_EQ(Last("gt_revive"),
            "{\"lev\":1,\"ectype_type\":\"乱斗模式\",\"ectype_id\":0,\"method\":\"激励视频\"}");
  EXPECT_NE(Last("gt_ad_show_end").find("\"result\":\"成功\""), std::string::npos);

  // The subscription ended with the result: a stray second result pays nothing.
  t.host().Post({CorvanAds::kCallbackObject, CorvanAds::kCallbackMethod, "1,true"});
  t.StepFrames(1);
  EXPECT_EQ(EventNamesSince(before).size(), 4u);
}

// Any result but "true" is a video not watched to the end.
class UnwatchedVideo : public PhoneBrawlRound, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnwatchedVideo, KeepsTheOfferAndItsOtherWayOnAndGivesTheMusicBack) {
  VideoEndsWith(GetParam());
  StartRound(8);
  PlayerFalls();
  manager->AdsReLife();
  t.StepSeconds(11);  // longer than the countdown, which the video stopped
  EXPECT_EQ(manager->gameState, GameState::End);
  EXPECT_TRUE(EndPanelChild("RelifeCase")->activeInHierarchy());
  EXPECT_EQ(PlayerData_0::Instance().data.RankingNumber, 7);
  const auto adEvents = t.host().CommandsOf(kAds, kAdEvent);
  EXPECT_TRUE(std::any_of(adEvents.begin(), adEvents.end(),
                          [](const auto& c) { return c.message == "gift_noshow"; }));
  EXPECT_NE(Last("gt_ad_show_end").find("\"result\":\"失败\""), std::string::npos);
  EXPECT_EQ(Last("gt_ad_button_click"), "");
  EXPECT_FALSE(manager->gameObject()->GetComponent<engine::AudioSource>()->mute);

  manager->SkipReLife();
  EXPECT_TRUE(t.Until([&] { return mode->RoundSettled(); }, 240));
}

INSTANTIATE_TEST_SUITE_P(Results, UnwatchedVideo, ::testing::Values("false", "cancel", "0", ""),
                         [](const auto& info) {
                           const std::string result = info.param;
                           return result.empty() ? std::string("Empty") : "Said_" + result;
                         });

TEST_F(PhoneBrawlRound, WithoutAVideoThePhoneSettlesAtOnceAndReportsTheRound) {
  StartRound(8);
  PlayerFalls();
  EXPECT_FALSE(EndPanelChild("RelifeCase")->activeInHierarchy());
  // No video was made ready, so the end is reported within PlayerFalls, without a SkipReLife call.
  const std::string ended = Last("gt_end_play");
  // The event carries whole seconds with the fraction cut off, so the expected value uses the same
  // cast.
  const int32_t duration = static_cast<int32_t>(manager->GamingTime);
  // The rank in the event is the one after the loss: 8 at the start, 7 here.
  EXPECT_EQ(ended,
            "{\"lev\":1,\"ectype_type\":\"乱斗模式\",\"ectype_id\":0,\"result\":\"fail\","
            "\"duration\":" +
                std::to_string(duration) + ",\"rank\":\"" + RankTier::FullName(7) + "\"}");
  EXPECT_EQ(Last("gt_ad_button_show"), "") << "no video, no offer";
  EXPECT_EQ(t.host().CommandsOf(kAds, kShowVideo).size(), 0u);
}

TEST_F(PhoneBrawlRound, TheDoublingButtonPaysTwiceTheRoundsCoinsAfterTheVideo) {
  VideoEndsWith("true");
  StartRound(8);
  PlayerFalls();
  manager->SkipReLife();  // no revive: the settlement, which finds the video ready
  // The revive offer has already sent an event of this name, so the wait compares the whole body
  // and not just whether one exists.
  ASSERT_TRUE(t.Until(
      [&] { return Last("gt_ad_button_show") == VideoOffer("多倍奖励", "翻倍金币"); }, 240));
  // The round's own coins must have arrived before the balance is read below, or they would be
  // counted as part of the reward.
  t.StepSeconds(4);  // the cards and the coins have landed

  engine::SceneObject* adButton =
      PublicController::GetChild("AdContinueButton", EndPanelChild("EndPanel_Buttons"));
  ASSERT_TRUE(adButton);
  auto* button = adButton->GetComponent<engine::Button>();
  ASSERT_TRUE(button && button->interactable);
  const int32_t coins = PlayerData_0::Instance().data.Money;
  button->onClick.Invoke();
  t.StepFrames(1);
  // The doubling comes on top of the round's own pay. A round worth 100 has already paid 100, and
  // the video adds 200, which makes 300 in all.
  EXPECT_EQ(PlayerData_0::Instance().data.Money, coins + 2 * mode->GainMoney);
  EXPECT_EQ(Last("gt_ad_button_click"), VideoOffer("多倍奖励", "翻倍金币"));
  EXPECT_NE(Last("gt_get_coins").find("\"method\":\"激励视频\""), std::string::npos);
}

// Levels, upgrades and coin credits report what they did.
TEST_F(PhoneBrawlRound, ProgressEventsCarryTheirAmounts) {
  PlayerData_0& profile = PlayerData_0::Instance();
  profile.data.Level = 3;
  profile.data.Experience = 0;
  // One point short of the threshold: no level is gained and nothing is reported. The single point
  // added next reaches it.
  EXPECT_FALSE(manager->GetExperience(profile.UpperExperience() - 1));
  EXPECT_EQ(Last("gt_levelup"), "");
  EXPECT_TRUE(manager->GetExperience(1));
  EXPECT_EQ(Last("gt_levelup"), "{\"lev\":3,\"aflev\":4}") << "sent from the level being left";

  profile.SetMoney(1000);
  // Read before the upgrade, since this is the price that the purchase is about to charge.
  const int32_t price = profile.GetAttributeUpConsume(AttributeType::StrongLevel);
  ASSERT_TRUE(profile.JudgeAttributeUp(AttributeType::StrongLevel));
  EXPECT_EQ(Last("gt_cost_coins"),
            "{\"lev\":4,\"coin_type\":\"金币\",\"method\":\"升级属性\","
            "\"coin_num\":" +
                std::to_string(price) + ",\"coin_left\":" + std::to_string(1000 - price) + "}");

  // The balance carries on from the upgrade: 1000 less the price, plus 250, gives the 1250 less
  // the price expected below. The level is now 4 in both coin events.
  manager->GetMoneyAndShow(250, {0, 0, 0}, {1, 1, 0}, "每日签到");
  EXPECT_EQ(Last("gt_get_coins"),
            "{\"lev\":4,\"coin_type\":\"金币\",\"method\":\"每日签到\","
            "\"coin_num\":250,\"coin_left\":" +
                std::to_string(1250 - price) + "}");
}

// The endless run on the same phone: its round start, revive and end.
class PhoneEndlessRound : public PhoneBrawlRound {
 protected:
  // The base SetUp selects map "0" and checks its mode; selecting map "4" afterwards replaces that
  // choice. The inherited mode pointer still belongs to map "0", so endless tests use their own.
  void SetUp() override {
    PhoneBrawlRound::SetUp();
    if (HasFatalFailure()) return;
    manager->SelectMapButton(manager->GetIndexByMapName("4"));
    endless = dynamic_cast<EndlessMode*>(manager->Map.MapGameMode);
    ASSERT_TRUE(endless);
  }
  // The count-in is over and the fight has begun.
  void StartFight() {
    StartRound(8);
    // Added to the second that StartRound has already stepped, this gives 4.2 seconds from the
    // start of the game.
    t.StepSeconds(3.2f);
  }
  EndlessMode* endless = nullptr;
};

TEST_F(PhoneEndlessRound, StartReviveAndEndAreReportedByteForByte) {
  VideoEndsWith("true");
  StartFight();
  // The id at the start is 4, as in the map's name. The end event further down carries 1 in the
  // same field, for the first round of the run.
  EXPECT_EQ(Last("gt_start_play"), "{\"lev\":1,\"ectype_type\":\"无尽模式\",\"ectype_id\":4}");
  PlayerFalls();
  ASSERT_TRUE(EndPanelChild("RelifeCase")->activeInHierarchy());
  manager->AdsReLife();
  t.StepFrames(1);
  ASSERT_EQ(manager->gameState, GameState::Gaming);
  // Sent while the run's round is set back for the re-entry.
  EXPECT_EQ(Last("gt_revive"),
            "{\"lev\":1,\"ectype_type\":\"无尽模式\",\"ectype_id\":0,\"method\":\"激励视频\"}");

  t.StepSeconds(1);
  PlayerFalls();  // one revive per round: the settlement follows
  ASSERT_TRUE(t.Until([&] { return endless->RoundSettled(); }, 60));
  // The rank is still 8 after this loss: unlike a brawl, the endless run does not take one away.
  EXPECT_EQ(Last("gt_end_play"),
            "{\"lev\":1,\"ectype_type\":\"无尽模式\",\"ectype_id\":1,"
            "\"result\":\"fail\",\"duration\":" +
                std::to_string(static_cast<int32_t>(manager->GamingTime)) + ",\"rank\":\"" +
                RankTier::FullName(8) + "\"}");
}

TEST_F(PhoneEndlessRound, TheDoublingVideoPaysTheRoundAgainAndStartsTheNext) {
  VideoEndsWith("true");
  StartFight();
  // Kills are spread over frames, with one step at each call, so the game can process the deaths
  // as it would in play.
  PlayerKillsTheRest(*manager, [&] { t.StepFrames(1); });
  ASSERT_TRUE(t.Until([&] { return endless->RoundSettled(); }, 240));
  EXPECT_EQ(Last("gt_end_play"),
            "{\"lev\":1,\"ectype_type\":\"无尽模式\",\"ectype_id\":1,"
            "\"result\":\"success\",\"duration\":" +
                std::to_string(static_cast<int32_t>(manager->GamingTime)) + ",\"rank\":\"" +
                RankTier::FullName(8) + "\"}");
  EXPECT_EQ(Last("gt_ad_button_show"), VideoOffer("多倍奖励", "翻倍金币"));
  engine::SceneObject* adButton =
      PublicController::GetChild("AdContinueButton", EndPanelChild("_4_EndSettlementCase"));
  ASSERT_TRUE(adButton && adButton->activeInHierarchy());
  EXPECT_EQ(endless->GainMoney, 400);

  const int32_t coins = PlayerData_0::Instance().data.Money;
  // The button becomes usable only after its entrance, so the click waits for it.
  t.StepSeconds(1);  // the buttons have popped in
  adButton->GetComponent<engine::Button>()->onClick.Invoke();
  t.StepFrames(1);
  // Here the video pays the round's 400 once more, where the brawl's button pays twice the round's
  // coins.
  EXPECT_EQ(PlayerData_0::Instance().data.Money, coins + 400);
  EXPECT_EQ(Last("gt_ad_button_click"), VideoOffer("多倍奖励", "翻倍金币"));
  EXPECT_NE(Last("gt_get_coins").find("\"method\":\"激励视频\""), std::string::npos);
  // The same click leads straight into the next round: one frame later the game is running and the
  // round counter stands at 2.
  EXPECT_EQ(manager->gameState, GameState::Gaming) << "the next round has started";
  EXPECT_EQ(manager->Items.GetintNumber("_4_Round"), 2);
}

// A purchase in the shop reports the coins spent and the skin gained, the
// level once in each.
TEST_F(PhoneBrawlRound, ShopPurchaseEventsCarryTheLevelOnce) {
  PlayerData_0& profile = PlayerData_0::Instance();
  profile.data.Level = 6;
  // The pointer is kept because the purchase may move NextLockSkin on, while the checks are about
  // the skin that was bought.
  SkinButtonData* forSale = manager->skinButtonsData.NextLockSkin;
  ASSERT_NE(forSale, nullptr);
  const int32_t price = forSale->Money;
  // 35 coins more than the price, so the expected remainder is a fixed number whatever the skin
  // costs.
  profile.SetMoney(price + 35);
  manager->BuySkinButton(forSale, false);
  ASSERT_TRUE(forSale->isUnLock);
  EXPECT_EQ(Last("gt_cost_coins"),
            "{\"lev\":6,\"coin_type\":\"金币\",\"method\":\"购买皮肤\",\"coin_num\":" +
                std::to_string(price) + ",\"coin_left\":35}");
  EXPECT_EQ(Last("gt_get_item"),
            "{\"lev\":6,\"item_type\":\"皮肤\",\"item_name\":\"皮肤\",\"method\":\"商店购买\","
            "\"item_num\":1}");
}

// A whole run on the simulated phone playing a profile, its host log kept.
class ProfilePhoneRun : public PhoneBrawlRound {
 protected:
  // Static, because it supplies the base constructor's argument before the object exists. It turns
  // on the simulated phone, gives it a profile from the content folder and names the log file.
  static engine::RuntimeOptions Options(engine::RuntimePlatform platform,
                                        const std::string& profile) {
    engine::RuntimeOptions o = Phone(platform);
    o.host = engine::HostKind::SimulatedPhone;
    o.hostProfile = std::string(RB_CONTENT_DIR) + "/host/" + profile;
    o.hostLog = LogPath();
    return o;
  }
  // One per process: other builds may run these tests at the same time.
  static std::string LogPath() {
    // The process id keeps parallel runs apart. Tests within one process share the name, so the
    // destructor removes the file after each of them.
    return ::testing::TempDir() + "rb-host-log-" + std::to_string(::getpid()) + ".jsonl";
  }
  explicit ProfilePhoneRun(engine::RuntimePlatform platform = engine::RuntimePlatform::Android,
                           const std::string& profile = "phone.json")
      : PhoneBrawlRound(Options(platform, profile)) {}
  ~ProfilePhoneRun() override { std::filesystem::remove(LogPath()); }

  // The logged lines, in frame order, as "family type message" or
  // "callback message", leaving out the analytics events (checked on their own).
  std::vector<std::string> HostLog() {
    std::ifstream in(LogPath());
    std::vector<std::string> lines;
    // Below any real frame, so the first line passes the order check. Equal frames are allowed, as
    // several commands can go out in one frame.
    int64_t lastFrame = -1;
    for (std::string text; std::getline(in, text);) {
      engine::Json::Value line;
      std::string error;
      EXPECT_TRUE(engine::Json::Parse(text, line, error)) << text;
      const int64_t frame = line["frame"].get<int64_t>();
      EXPECT_GE(frame, lastFrame) << "in frame order";
      lastFrame = frame;
      if (line.contains("callback")) {
        lines.push_back("callback " + line["message"].get<std::string>());
      } else if (line["type"] != kUploadEvent) {
        std::string message = line["message"].get<std::string>();
        // The id is replaced by fixed words, so the expected list shows that one was sent without
        // holding its value. An empty message is left as it is.
        if (line["type"] == kNativeInit && !message.empty()) message = "(the integration id)";
        // Dropping the first 7 characters, "_invoke", turns "_invokeAds" into "Ads". A command
        // without a message keeps the trailing space, as in "Ads 107 ".
        lines.push_back(line["command"].get<std::string>().substr(7) + " " +
                        std::to_string(line["type"].get<int>()) + " " + message);
      }
    }
    return lines;
  }

  // The bodies of the events this run sends.
  static std::string Shown(const std::string& offer) {
    return offer.substr(0, offer.size() - 1) + ",\"ad_code\":\"\"}";
  }
  static std::string ShowEnd(const std::string& type, const std::string& position) {
    return "{\"lev\":1,\"ad_type\":\"激励视频\",\"ad_position_type\":\"" + type +
           "\",\"ad_position\":\"" + position +
           "\",\"result\":\"成功\",\"code_id\":" + std::to_string(Analytics::VideoSlotId()) + "}";
  }
  static std::string Coins(const std::string& method, int32_t paid, int32_t left) {
    return "{\"lev\":1,\"coin_type\":\"金币\",\"method\":\"" + method +
           "\",\"coin_num\":" + std::to_string(paid) + ",\"coin_left\":" + std::to_string(left) +
           "}";
  }
  // A lost brawl round's end on map "0" at rank 7.
  // The end record of the round just settled: a fall after the others in
  // it places higher, so its result and rank are the round's own.
  static std::string RoundEnd(const GameManager_0& manager) {
    const bool success = RoundUi::PlaceOf(manager) < 2;
    return "{\"lev\":1,\"ectype_type\":\"乱斗模式\",\"ectype_id\":0,\"result\":\"" +
           std::string(success ? "success" : "fail") +
           "\",\"duration\":" + std::to_string(static_cast<int32_t>(manager.GamingTime)) +
           ",\"rank\":\"" + RankTier::FullName(PlayerData_0::Instance().data.RankingNumber) + "\"}";
  }
};

// Android on its default profile: the policy poll of the first round, a
// revive by video, an interstitial back in the menu, the doubled coins of the
// next round and the leaderboard, each in the host log in the order it
// happened, and the analytics bodies in theirs.
TEST_F(ProfilePhoneRun, ReportsEveryServiceInTheOrderItWasUsed) {
  t.StepSeconds(2.5f);  // the first video question has loaded one
  StartRound(8);
  PlayerFalls();
  ASSERT_TRUE(EndPanelChild("RelifeCase")->activeInHierarchy());
  manager->AdsReLife();
  // The profile's own video plays here, not a scripted result, so the revive has to be waited for.
  ASSERT_TRUE(t.Until([&] { return manager->gameState == GameState::Gaming; }, 60 * 4));
  t.StepSeconds(1);
  PlayerFalls();  // one revive per round, and the next video is still loading
  ASSERT_TRUE(t.Until([&] { return mode->RoundSettled(); }, 60 * 8));
  // Kept now, because the next round overwrites the mode's pay and the manager's time.
  const int32_t firstPay = mode->GainMoney;
  const std::string firstEnd = RoundEnd(*manager);

  // An interstitial depends on two waiting times. Moving both back lets the return to the menu
  // show one without stepping through the real interval.
  manager->CAinstance->ngsTim -= 1000;  // long enough since the last interstitial
  manager->firstNgsTime = 0;            // and since the video
  manager->ToMenu();
  // Time for the interstitial to be closed, so that its callback is in the log before the next
  // round begins.
  t.StepSeconds(2.5f);

  StartRound(8);
  PlayerFalls();
  manager->SkipReLife();
  ASSERT_TRUE(t.Until(
      [&] { return Last("gt_ad_button_show") == VideoOffer("多倍奖励", "翻倍金币"); }, 60 * 8));
  t.StepSeconds(4);
  const int32_t secondPay = mode->GainMoney;
  const std::string secondEnd = RoundEnd(*manager);
  auto* doubling = PublicController::GetChild("AdContinueButton", EndPanelChild("EndPanel_Buttons"))
                       ->GetComponent<engine::Button>();
  doubling->onClick.Invoke();
  // The balance passes the two rounds' own pay only when the doubling is credited, so this waits
  // for the reward and not for the click.
  ASSERT_TRUE(
      t.Until([&] { return PlayerData_0::Instance().data.Money > firstPay + secondPay; }, 60 * 4));
  // The first round counts once; the second counts once as its own pay and twice through the
  // video. With 100 and 50 that would be 250.
  EXPECT_EQ(PlayerData_0::Instance().data.Money, firstPay + 3 * secondPay);
  manager->ToMenu();
  manager->ShowRank();
  t.StepFrames(1);

  // Only the services this run used; the banner and the readiness questions are left out.
  std::vector<std::string> used;
  // The commands left out are repeated in the background, so their number depends on timing and
  // would make the list unstable.
  for (const std::string& line : HostLog())
    if (!line.starts_with("Ads 101") && !line.starts_with("Ads 102") &&
        !line.starts_with("Ads 106") && !line.starts_with("Douyin 101"))
      used.push_back(line);
  const std::string board = GameManager_0::ANDROID_LEADERBOARD;
  ASSERT_FALSE(used.empty());
  // Checked on its own and only by its beginning, because the notice's text follows and is not
  // part of this test.
  EXPECT_TRUE(used[0].starts_with("Native 123 {\"key\":\"pelk_daily\", \"content\":\""))
      << "Android registers the daily notice without asking: " << used[0];
  const std::vector<std::string> rest(used.begin() + 1, used.end());
  // Three shows in order: the revive video, the interstitial (105, answered by closed) and the
  // doubling video. Opening the leaderboard then sends 128, uploads the level as score 1 and shows
  // the board. No score appears after either round, since Android had not logged in by then.
  EXPECT_EQ(rest, (std::vector<std::string>{
                      "Native 100 (the integration id)",
                      "Ads 113 pelk_data",
                      "Ads 107 ",
                      "Ads 109 show_av",
                      "callback 1,true",
                      "Ads 105 ",
                      "Ads 109 show_ngs",
                      "callback 0,closed",
                      "Ads 107 ",
                      "Ads 109 show_av",
                      "callback 1,true",
                      "Native 128 ",
                      "Native 102 {\"category\":\"" + board + "\",\"score\":1}",
                      "Native 105 {    \"category\": \"" + board + "\",\"timeScope\": 0}",
                      "callback 3,true",
                  }));

  const std::string revive = VideoOffer("复活", "复活");
  const std::string doubled = VideoOffer("多倍奖励", "翻倍金币");
  const std::string brawl = "{\"lev\":1,\"ectype_type\":\"乱斗模式\",\"ectype_id\":0";
  const std::string share =
      "{\"lev\":1,\"share_type\":\"录屏\",\"share_media\":\"抖音\",\"share_position\":\"主界面\"}";
  std::vector<std::string> events;
  for (const Event& e : Events()) events.push_back(e.name + " " + e.params);
  // Nothing was cleared after SetUp's start, so the list begins with the menu's own event. The
  // record button is reported at each of the three menu visits. The first round has no doubling
  // offer, because the next video was still loading. For both videos the reward's events come
  // before the one that ends the video.
  EXPECT_EQ(events,
            (std::vector<std::string>{
                "gt_share_button_show " + share,
                "gt_start_play " + brawl + "}",
                "gt_ad_button_show " + revive,
                "gt_ad_show " + Shown(revive),
                "gt_ad_button_click " + revive,
                "gt_revive " + brawl + ",\"method\":\"激励视频\"}",
                "gt_ad_show_end " + ShowEnd("复活", "复活"),
                "gt_end_play " + firstEnd,
                "gt_get_coins " + Coins("单局结束", firstPay, firstPay),
                "gt_share_button_show " + share,
                "gt_start_play " + brawl + "}",
                "gt_ad_button_show " + revive,
                "gt_end_play " + secondEnd,
                "gt_ad_button_show " + doubled,
                "gt_get_coins " + Coins("单局结束", secondPay, firstPay + secondPay),
                "gt_ad_show " + Shown(doubled),
                "gt_ad_button_click " + doubled,
                "gt_get_coins " + Coins("激励视频", 2 * secondPay, firstPay + 3 * secondPay),
                "gt_ad_show_end " + ShowEnd("多倍奖励", "翻倍金币"),
                "gt_share_button_show " + share,
            }));
}

// iOS asks before it registers the daily notice. A phone that refuses is
// remembered and nothing is registered; the round end still uploads the
// level to the leaderboard the game service logged in to.
class RefusingIosPhoneRun : public ProfilePhoneRun {
 protected:
  RefusingIosPhoneRun()
      : ProfilePhoneRun(engine::RuntimePlatform::IOS, "profiles/notifications-refused.json") {}
};

TEST_F(RefusingIosPhoneRun, TheRefusalIsKeptAndTheRoundEndIsUploaded) {
  StartRound(8);
  PlayerFalls();
  std::vector<std::string> used;
  // Ads traffic is left out, so the list shows just the permission question, its answer and the
  // score.
  for (const std::string& line : HostLog())
    if (line.starts_with("Native") || line.starts_with("callback")) used.push_back(line);
  // Command 130 asks, and "4,false" is the refusal. No 123 follows, the command that registers the
  // notice on Android. The score is the level, 1, and goes out at the round's end without the
  // leaderboard being opened.
  EXPECT_EQ(used,
            (std::vector<std::string>{
                "Native 130 ",
                "callback 4,false",
                "Native 102 {\"category\":\"" + GameManager_0::IOS_LEADERBOARD + "\",\"score\":1}",
            }));
  // The refusal is kept in the stored configuration, outside the profile, as the text "true".
  EXPECT_EQ(Storage::ReadConfig(Storage::TypeRefuseNotification, "?"), "true");
}

// A desktop run has no analytics service and grants rewards without a video.
class DesktopBrawlRound : public PhoneBrawlRound {
 protected:
  DesktopBrawlRound() : PhoneBrawlRound(engine::RuntimePlatform::PC) {}
};

TEST_F(DesktopBrawlRound, ReportsNothingAndRevivesWithoutAVideo) {
  StartRound(8);
  PlayerFalls();
  ASSERT_TRUE(EndPanelChild("RelifeCase")->activeInHierarchy());
  manager->AdsReLife();
  // Checked without stepping a frame: with no video to wait for, the revive takes place inside the
  // call.
  EXPECT_EQ(manager->gameState, GameState::Gaming);
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(t.host().CommandsOf(kAds, kShowVideo).empty());
}

// The level goes to the leaderboard at every brawl round end once the game
// service is logged in: from the start on iOS, never unasked on Android.
TEST(RoundLeaderboard, TheRoundEndUploadsTheLevelWhereLoggedIn) {
  struct Case {
    engine::RuntimePlatform platform;
    bool uploads;
  };
  for (const Case c :
       {Case{engine::RuntimePlatform::IOS, true}, Case{engine::RuntimePlatform::Android, false}}) {
    PlayerData_0::ResetInstance();
    TestWorld t(Phone(c.platform), &RegisterGameComponents);
    ASSERT_TRUE(t.LoadScene("Main"));
    t.StepFrames(1);
    GameManager_0* manager = GameManager_0::Instance;
    ASSERT_TRUE(manager);
    PlayerData_0::Instance().data.Level = 6;
    manager->StartGame();
    t.StepSeconds(1);
    manager->ChangeGameState(GameState::End, true);
    t.StepSeconds(1.6f);
    const auto scores = t.host().CommandsOf(CorvanNative::kFamily, kUploadScore);
    ASSERT_EQ(scores.size(), c.uploads ? 1u : 0u);
    if (c.uploads) {
      EXPECT_EQ(scores[0].message,
                "{\"category\":\"" + GameManager_0::IOS_LEADERBOARD + "\",\"score\":6}");
    }
  }
  PlayerData_0::ResetInstance();
}

// The host's answers arrive as "type,message"; anything else is dropped. A
// video's result is whatever the host words it ("true" only is a yes).
TEST(AdsCallbacks, HostTextsSplitAtTheFirstComma) {
  struct Case {
    const char* text;
    bool delivered;
    int type;
    const char* message;
  };
  const Case cases[] = {{"1,true", true, 1, "true"}, {"0,a,b", true, 0, "a,b"}, {"1,", true, 1, ""},
                        {"true", false, 0, ""},      {"x,true", false, 0, ""},  {"", false, 0, ""}};
  TestWorld t;
  auto* ads = t.CreateObject("Ads")->AddComponent<com::corvan::CorvanAdsInstance>();
  std::vector<std::pair<int, std::string>> got;
  ads->mCallBack.Add([&](int type, const std::string& msg) { got.emplace_back(type, msg); });
  for (const Case& c : cases) {
    got.clear();
    ads->OnHostMessage("invokeAdsCallback", c.text);
    ASSERT_EQ(got.size(), c.delivered ? 1u : 0u) << c.text;
    if (c.delivered) {
      EXPECT_EQ(got[0], std::make_pair(c.type, std::string(c.message))) << c.text;
    }
  }
  got.clear();
  ads->OnHostMessage("somethingElse", "1,true");
  EXPECT_TRUE(got.empty());
}

}  // namespace
