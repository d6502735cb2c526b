// The host services a brawl round reaches on a phone: its analytics events,
// the rewarded video behind the revive and the coin doubling, and the
// leaderboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/platform/SimulatedPhoneHost.h"
#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/modes/DefaultMode.h"
#include "game/modes/RankTier.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/Analytics.h"
#include "game/services/CorvanAdsInstance.h"
#include "game/units/PlayerController.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/TestWorld.h"

namespace {

using GameState = GameManager_0::GameState;
constexpr const char* kAds = "_invokeAds";
constexpr int kVideoCached = 106;
constexpr int kShowVideo = 107;
constexpr int kAdEvent = 109;
constexpr int kUploadEvent = 110;
constexpr int kUploadScore = 102;

struct Event {
  std::string name;
  std::string params;
};

engine::RuntimeOptions Phone(engine::RuntimePlatform platform) {
  engine::RuntimeOptions o = TestWorld::DefaultOptions();
  o.language = engine::language::kChinese;
  o.platform = platform;
  return o;
}

// A brawl round on map "0" of the game scene, on an Android phone in a
// Chinese interface (where the analytics service is offered).
class PhoneBrawlRound : public GameSceneTest {
 protected:
  explicit PhoneBrawlRound(engine::RuntimePlatform platform = engine::RuntimePlatform::Android)
      : GameSceneTest(Phone(platform)) {}

  void SetUp() override {
    GameSceneTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(manager->CAinstance);
    manager->SelectMapButton(manager->GetIndexByMapName("0"));
    mode = dynamic_cast<DefaultMode*>(manager->Map.MapGameMode);
    ASSERT_TRUE(mode);
  }

  // A cached video whose show command comes back with this result.
  void VideoEndsWith(const std::string& result) {
    t.host().SetAnswer(kAds, kVideoCached, "true");
    t.host().ClearScript(kAds, kShowVideo);
    t.host().AddCallbackOn(kAds, kShowVideo,
                           {"CorvanAdsInstance", "invokeAdsCallback", "1," + result});
  }

  void StartRound(int32_t rank) {
    PlayerData_0::Instance().data.RankingNumber = rank;
    manager->StartGame();
    ASSERT_EQ(manager->gameState, GameState::Gaming);
    t.StepSeconds(1);
  }

  // The player falls and the round end has judged the place.
  void PlayerFalls() {
    PlayerController* player = manager->playerController;
    UnitController* killer =
        manager->UnitRank[0] == player ? manager->UnitRank[1] : manager->UnitRank[0];
    player->Hp = 1;
    player->isInvincible = false;
    player->isMove = true;
    player->BeKilled(killer);
    ASSERT_TRUE(t.Until([&] { return manager->gameState == GameState::End; }, 10));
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
    for (const auto& command : t.host().CommandsOf("_invokeDouyin", kUploadEvent)) {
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
  t.host().Post({"CorvanAdsInstance", "invokeAdsCallback", "1,true"});
  t.StepFrames(1);
  EXPECT_EQ(EventNamesSince(before).size(), 4u);
}

TEST_F(PhoneBrawlRound, AnAbandonedVideoKeepsTheOfferAndItsOtherWayOn) {
  VideoEndsWith("false");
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

  manager->SkipReLife();
  EXPECT_TRUE(t.Until([&] { return mode->RoundSettled(); }, 240));
}

TEST_F(PhoneBrawlRound, WithoutAVideoThePhoneSettlesAtOnceAndReportsTheRound) {
  StartRound(8);
  PlayerFalls();
  EXPECT_FALSE(EndPanelChild("RelifeCase")->activeInHierarchy());
  const std::string ended = Last("gt_end_play");
  const int32_t duration = static_cast<int32_t>(manager->GamingTime);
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
  ASSERT_TRUE(t.Until(
      [&] { return Last("gt_ad_button_show") == VideoOffer("多倍奖励", "翻倍金币"); }, 240));
  t.StepSeconds(4);  // the cards and the coins have landed

  engine::SceneObject* adButton =
      PublicController::GetChild("AdContinueButton", EndPanelChild("EndPanel_Buttons"));
  ASSERT_TRUE(adButton);
  auto* button = adButton->GetComponent<engine::Button>();
  ASSERT_TRUE(button && button->interactable);
  const int32_t coins = PlayerData_0::Instance().data.Money;
  button->onClick.Invoke();
  t.StepFrames(1);
  EXPECT_EQ(PlayerData_0::Instance().data.Money, coins + 2 * mode->GainMoney);
  EXPECT_EQ(Last("gt_ad_button_click"), VideoOffer("多倍奖励", "翻倍金币"));
  EXPECT_NE(Last("gt_get_coins").find("\"method\":\"激励视频\""), std::string::npos);
}

// Levels, upgrades and coin credits report what they did.
TEST_F(PhoneBrawlRound, ProgressEventsCarryTheirAmounts) {
  PlayerData_0& profile = PlayerData_0::Instance();
  profile.data.Level = 3;
  profile.data.Experience = 0;
  EXPECT_FALSE(manager->GetExperience(profile.UpperExperience() - 1));
  EXPECT_EQ(Last("gt_levelup"), "");
  EXPECT_TRUE(manager->GetExperience(1));
  EXPECT_EQ(Last("gt_levelup"), "{\"lev\":3,\"aflev\":4}") << "sent from the level being left";

  profile.SetMoney(1000);
  const int32_t price = profile.GetAttributeUpConsume(AttributeType::StrongLevel);
  ASSERT_TRUE(profile.JudgeAttributeUp(AttributeType::StrongLevel));
  EXPECT_EQ(Last("gt_cost_coins"),
            "{\"lev\":4,\"coin_type\":\"金币\",\"method\":\"升级属性\","
            "\"coin_num\":" +
                std::to_string(price) + ",\"coin_left\":" + std::to_string(1000 - price) + "}");

  manager->GetMoneyAndShow(250, {0, 0, 0}, {1, 1, 0}, "每日签到");
  EXPECT_EQ(Last("gt_get_coins"),
            "{\"lev\":4,\"coin_type\":\"金币\",\"method\":\"每日签到\","
            "\"coin_num\":250,\"coin_left\":" +
                std::to_string(1250 - price) + "}");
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
    const auto scores = t.host().CommandsOf("_invokeNative", kUploadScore);
    ASSERT_EQ(scores.size(), c.uploads ? 1u : 0u);
    if (c.uploads) {
      EXPECT_EQ(scores[0].message,
                "{\"category\":\"" + GameManager_0::IOS_LEADERBOARD + "\",\"score\":6}");
    }
  }
  PlayerData_0::ResetInstance();
}

// The host's answers arrive as "type,message"; anything else is dropped.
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
