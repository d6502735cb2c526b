/*
 * Loads the game's main scene against a simulated phone host and checks what a menu visit, a round
 * start or a dialog leaves behind: named flags and counters on the hub, commands sent to the host,
 * and fields of the saved profile. The fixtures choose the platform and language; a test then
 * prepares counters, policy values and host answers and calls the manager directly, for instance
 * through ToMenu or StartGame. Preparation has to come before that call, because the offers are
 * worked out during it. The profile is one shared instance, reset after each test so that nothing
 * carries over. Host commands pile up until they are cleared, so tests clear them or count from a
 * known point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/foundation/utils.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/progression/Storage.h"
#include "game/services/CorvanAds.h"
#include "game/services/CorvanAdsInstance.h"
#include "game/services/CorvanDouyin.h"
#include "game/services/SimulatedPhoneHost.h"
#include "tests/game/SignedInToday.h"
#include "tests/support/TestWorld.h"

using com::corvan::CorvanAds;
using com::corvan::CorvanDouyin;
namespace {

using Command = SimulatedPhoneHost::Command;

// Short names for the command numbers. Together with the service's family string they identify a
// command at the host, both for setting an answer and for finding what was sent.
constexpr int kRecordReady = CorvanDouyin::CD_RECORD_READY;
constexpr int kUploadEvent = CorvanDouyin::CD_UPLOAD_EVENT;
constexpr int kShowBanner = CorvanAds::CA_SHOW_BANNER;
constexpr int kHideBanner = CorvanAds::CA_HIDE_BANNER;
// The game's code calls the interstitial "Ngs", which is why the ngs fields and ShowNGS turn up in
// the interstitial tests below.
constexpr int kShowInterstitial = CorvanAds::CA_SHOW_NGS;
constexpr int kVideoCached = CorvanAds::CA_IS_AV_CACHE;

// The game scene after start-up, on a given platform and language.
class MenuEntry : public ::testing::Test {
 protected:
  explicit MenuEntry(engine::RuntimeOptions options = TestWorld::OptionsFor(
                         engine::RuntimePlatform::IOS, engine::language::kChinese))
      : tw(options, &RegisterGameComponents) {}

  // The sign-in is stored before the scene loads so that start-up finds today already claimed and
  // queues no calendar. The single frame lets the scene's components start; the pointers are read
  // after it and asserted here, so the tests can use them unchecked.
  void SetUp() override {
    StoreSignedInToday(tw.world());
    ASSERT_TRUE(tw.LoadScene("Main"));
    tw.StepFrames(1);
    manager = GameManager_0::Instance;
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->publicController, nullptr);
    ASSERT_NE(manager->CAinstance, nullptr);
    hub = manager->publicController;
  }
  // The profile instance outlives the world, so without the reset one test's coins, counts and
  // level would be seen by the next.
  void TearDown() override { PlayerData_0::ResetInstance(); }

  // Lets the next interstitial request through the time rule.
  void InterstitialDue() {
    manager->firstNgsTime = 0;
    // 1000 seconds is far beyond the 101 that lets a first request through in the Interstitial
    // table, so the count of requests plays no part.
    manager->CAinstance->ngsTim = utils::CurrentSeconds() - 1000;
  }
  // Counts since the last ClearCommands, or since the world was made if there was none.
  size_t CommandCount(const std::string& family, int type) {
    return tw.host().CommandsOf(family, type).size();
  }

  TestWorld tw;
  GameManager_0* manager = nullptr;
  PublicController* hub = nullptr;
};

// Log lines and host commands on one time line: each log line is preceded
// by the host commands sent before it.
class Timeline {
 public:
  // Starts at the present number of commands, so what the host received earlier stays off the time
  // line.
  explicit Timeline(SimulatedPhoneHost& host) : host_(host), seen_(host.commands().size()) {
    // Pending commands are taken in before the log line is added; that is what puts the two
    // streams in their true order. The sink holds this object's address, so it has to be removed
    // before the object goes, which the destructor does.
    sink_ = engine::Log::AddSink([this](engine::LogLevel, std::string_view line) {
      TakeCommands();
      entries_.push_back("log " + std::string(line));
    });
  }
  ~Timeline() { engine::Log::RemoveSink(sink_); }

  // Positions of the first entry containing each mark, in the order asked;
  // -1 when absent.
  std::vector<long> Find(const std::vector<std::string>& marks) {
    // Commands sent after the last log line had no line to bring them in, so they are collected
    // here.
    TakeCommands();
    std::vector<long> at;
    for (const std::string& mark : marks) {
      auto it = std::find_if(entries_.begin(), entries_.end(), [&](const std::string& e) {
        return e.find(mark) != std::string::npos;
      });
      at.push_back(it == entries_.end() ? -1 : it - entries_.begin());
    }
    return at;
  }

 private:
  // seen_ is the index of the first command not yet copied. It only moves forward, so the host's
  // commands must not be cleared while a Timeline is alive: the index would then point past new
  // commands and skip them.
  void TakeCommands() {
    const std::vector<Command>& commands = host_.commands();
    for (; seen_ < commands.size(); ++seen_)
      entries_.push_back("host " + commands[seen_].family + " " +
                         std::to_string(commands[seen_].type) + " " + commands[seen_].message);
  }

  SimulatedPhoneHost& host_;
  size_t seen_;
  int sink_;
  std::vector<std::string> entries_;
};

// Arranges that the offers listed below are due on the same visit, then compares the positions of
// their traces on one time line.
TEST_F(MenuEntry, RunsItsFeatureStepsInOrderBeforeTheArenaReset) {
  tw.host().SetAnswer(CorvanDouyin::kFamily, kRecordReady, "true");
  tw.host().SetAnswer(CorvanAds::kFamily, kVideoCached, "true");
  PlayerData_0::Instance().data.LastLoginDay.clear();  // a new day
  PlayerData_0::Instance().data.DaySignCount = 14;     // past the calendar: no dialog
  // One short of the policy's number, so that this visit brings the upgrade offer. "Round_0" below
  // is set against tipRecord in the same way.
  hub->SetSteper("Round", manager->CAinstance->adData.AttributeAdByRound - 1);
  // At 2 the counter makes this visit offer a trial skin; it starts again from 0, as checked at
  // the end.
  hub->SetSteper("TryOnSkin", 2);
  // One skin left to try: no trial dialog holds the interstitial back.
  int32_t shopSkins = 0;
  for (const SkinButtonData& skin : manager->skinButtonsData.ButtonDatas)
    if (skin.type == SkinButtonData::Type::Common) ++shopSkins;
  PlayerData_0::Instance().data.GetSkinCount = shopSkins - 2;
  hub->SetSteper("Round_0", manager->CAinstance->adData.tipRecord - 1);
  InterstitialDue();
  // A queued dialog would hold the interstitial back and leave a gap in the sequence.
  ASSERT_TRUE(manager->PopUpWindowsDatas.empty());

  // Created right before the visit, because Find returns the first match and a trace from the
  // set-up would be found instead.
  Timeline timeline(tw.host());
  manager->ToMenu();

  const std::vector<std::string> steps = {
      "host _invokeDouyin 101",  // recording availability
      "log Menu-RECORD_READY_Bool:True",
      "host _invokeAds 106",                         // video offers
      "升级属性",                                    // the upgrade offer of the video offers
      "||",                                          // the sign-in day test
      "临时Buff",                                    // temporary boost offer
      "临时皮肤",                                    // try-on offer
      "host _invokeAds 105",                         // interstitial
      "log OpenStripOption-RECORD_READY_Bool:True",  // option strip
      "log 结算重制",                                // arena reset
  };
  const std::vector<long> at = timeline.Find(steps);
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i]);
    // Has to stop the test: an absent mark is -1, and any later step would then count as coming
    // after it.
    ASSERT_GE(at[i], 0);
    if (i > 0) {
      // Strictly greater, so two neighbouring steps cannot be satisfied by one and the same entry.
      EXPECT_GT(at[i], at[i - 1]) << "after " << steps[i - 1];
    }
  }
  EXPECT_TRUE(hub->FindSteper("AvAdsReady"));
  EXPECT_TRUE(hub->FindSteper("AttributeUpperByAds"));
  EXPECT_TRUE(hub->FindSteper("isTryOnSkinCaseOn"));
  EXPECT_EQ(hub->GetSteper("TryOnSkin"), 0);
  // Showing an interstitial sets the waiting time back to 100, so this also proves that it was
  // really shown.
  EXPECT_EQ(manager->firstNgsTime, 100);
  EXPECT_EQ(manager->gameState, GameManager_0::GameState::Menu);
}

TEST_F(MenuEntry, EnteringARoundLowersTheMenuOffers) {
  tw.host().SetAnswer(CorvanAds::kFamily, kVideoCached, "true");
  hub->SetSteper("TryOnSkin", 2);
  manager->ToMenu();
  // Both flags must be up first; otherwise the checks after StartGame would pass without anything
  // having been lowered.
  ASSERT_TRUE(hub->FindSteper("AvAdsReady"));
  ASSERT_TRUE(hub->FindSteper("isTryOnSkinCaseOn"));
  manager->StartGame();
  EXPECT_FALSE(hub->FindSteper("AvAdsReady"));
  EXPECT_FALSE(hub->FindSteper("isTryOnSkinCaseOn"));
}

// The shop skin on sale is offered for a video to a player who cannot pay,
// while this run has watched fewer videos than the policy's skin allowance.
TEST_F(MenuEntry, TheSkinOnSaleIsOfferedForAVideoToThoseWhoCannotPay) {
  struct Case {
    int32_t coinsBelowPrice, skinAdCount, videosWatched;
    bool offered;
  };
  // Row by row: one coin short with 0 of 1 videos watched gets the offer; exactly the price can
  // pay, so no offer; an allowance of 0 is used up from the start, as 0 < 0 is false; and with 2
  // of 2 watched the allowance is spent.
  const Case cases[] = {{1, 1, 0, true}, {0, 1, 0, false}, {1, 0, 0, false}, {1, 2, 2, false}};
  tw.host().SetAnswer(CorvanAds::kFamily, kVideoCached, "true");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.coinsBelowPrice << "/" << c.skinAdCount << "/" << c.videosWatched);
    const SkinButtonData* forSale = manager->skinButtonsData.NextLockSkin;
    ASSERT_NE(forSale, nullptr);
    PlayerData_0::Instance().data.Money = forSale->Money - c.coinsBelowPrice;
    manager->CAinstance->adData.SkinAdCount = c.skinAdCount;
    hub->SetSteper("AvAdsCount", c.videosWatched);
    // The flag and the commands of the previous row are dropped, so an offer made there cannot
    // pass for one made here.
    hub->RemoveSteper("AdUnlockSkin");
    tw.host().ClearCommands();
    manager->ToMenu();
    EXPECT_EQ(hub->FindSteper("AdUnlockSkin"), c.offered);
    // The offer must also be reported to the analytics service exactly once, and a withheld offer
    // not at all.
    const auto events = tw.host().CommandsOf(CorvanDouyin::kFamily, kUploadEvent);
    EXPECT_EQ(std::count_if(
                  events.begin(), events.end(),
                  [](const auto& e) { return e.message.find("奖励皮肤") != std::string::npos; }),
              c.offered ? 1 : 0);
  }
}

struct RecordCase {
  const char* name;
  const char* hostAnswer;
  int32_t recordedToday;
  // Kept apart from buttonShown because the daily limit hides the button without changing what the
  // service said: in limit_reached the flag is up and the button is not.
  bool ready;
  bool buttonShown;
};

class RecordButtonAtMenu : public MenuEntry, public ::testing::WithParamInterface<RecordCase> {};

// The option strip and the mode have the last word on the button itself.
TEST_P(RecordButtonAtMenu, FollowsTheServiceAndTheDailyLimit) {
  const RecordCase& c = GetParam();
  tw.host().SetAnswer(CorvanDouyin::kFamily, kRecordReady, c.hostAnswer);
  PlayerData_0::Instance().data.dyRecordLimit = c.recordedToday;
  PlayerData_0::Instance().data.LastLoginDay = "1/1/9999";  // no new day resets the count
  // Raised on purpose, so that the check below shows the visit itself dropping a recording request
  // left from before.
  hub->AddSteper("DouyinRecording", true);
  engine::LogCapture log;
  manager->ToMenu();
  EXPECT_EQ(hub->FindSteper("RECORD_READY"), c.ready);
  EXPECT_EQ(log.Count(std::string("Menu-RECORD_READY_Bool:") + (c.ready ? "True" : "False")), 1u);
  EXPECT_FALSE(hub->FindSteper("DouyinRecording"));
  // The reward may differ from visit to visit, so the test holds its range, 300 to 499 with both
  // ends allowed, and not one value.
  const int32_t coins = manager->Items.GetNumber("DouyinRecordMoney").intNumber;
  EXPECT_GE(coins, 300);
  EXPECT_LE(coins, 499);
  EXPECT_EQ(manager->RecordButtonShown(), c.buttonShown);
}

// "true" is the answer that counts as ready; an empty answer and "false" lead to the same result.
INSTANTIATE_TEST_SUITE_P(Table, RecordButtonAtMenu,
                         ::testing::Values(RecordCase{"service_ready", "true", 0, true, true},
                                           RecordCase{"limit_reached", "true", 4, true, false},
                                           RecordCase{"below_limit", "true", 3, true, true},
                                           RecordCase{"service_missing", "", 0, false, false},
                                           RecordCase{"service_says_no", "false", 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A desktop run: every service answers "".
class DesktopMenuEntry : public MenuEntry {
 protected:
  DesktopMenuEntry() : MenuEntry(TestWorld::OptionsFor(engine::RuntimePlatform::PC)) {}
};

TEST_F(DesktopMenuEntry, OffersNoVideoNoRecordingAndHidesTheBoostButton) {
  manager->ToMenu();
  EXPECT_FALSE(hub->FindSteper("RECORD_READY"));
  EXPECT_FALSE(hub->FindSteper("AvAdsReady"));
  // Either value is accepted: the check holds the range of the pick and does not depend on which
  // boost came up.
  const int32_t buff = hub->GetSteper("AdsBuff");
  EXPECT_TRUE(buff == 0 || buff == 1);
  engine::SceneObject* button = PublicController::GetChild(
      "Ads_Buff_Button", manager->vice_GameManager->uiController->UiPacks.GetItem("MenuPanel"));
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->activeSelf());
}

// An Android phone in English: the ad service is there, the analytics one is not.
class PhoneMenuEntry : public MenuEntry {
 protected:
  PhoneMenuEntry() : MenuEntry(TestWorld::OptionsFor(engine::RuntimePlatform::Android)) {}
};

struct InterstitialCase {
  const char* name;
  // Reads like "an ad is running" but works as the policy's switch: true lets the interstitial
  // through, false turns it off.
  bool busyAd;
  // Waiting time still to run; anything above 0 holds the interstitial back.
  float firstNgsTime;
  bool dialogQueued;
  bool shown;
};

class InterstitialAtMenu : public PhoneMenuEntry,
                           public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialAtMenu, ShowsOnlyWhenEveryConditionHolds) {
  const InterstitialCase& c = GetParam();
  InterstitialDue();
  manager->CAinstance->adData.busyAd = c.busyAd;
  // Comes after InterstitialDue, which sets this field to 0 and would wipe out the row's value.
  manager->firstNgsTime = c.firstNgsTime;
  // The entry has no dialog object behind it; being in the queue is enough to hold the
  // interstitial back.
  if (c.dialogQueued) manager->PopUpWindowsDatas.emplace_back("DaySignInCase", nullptr);
  manager->ToMenu();
  EXPECT_EQ(CommandCount(CorvanAds::kFamily, kShowInterstitial), c.shown ? 1u : 0u);
  // A refusal must leave the waiting time alone: in grace_left it stays 5, while a shown
  // interstitial sets it to 100.
  EXPECT_EQ(manager->firstNgsTime, c.shown ? 100 : c.firstNgsTime);
}

// Each refused row differs from all_hold in a single condition, so a failure points to the rule
// that broke.
INSTANTIATE_TEST_SUITE_P(Table, InterstitialAtMenu,
                         ::testing::Values(InterstitialCase{"all_hold", true, 0, false, true},
                                           InterstitialCase{"policy_off", false, 0, false, false},
                                           InterstitialCase{"grace_left", true, 5, false, false},
                                           InterstitialCase{"dialog_queued", true, 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhoneMenuEntry, ClosingTheLastDialogTriesAnInterstitial) {
  manager->OpenDialogBoxPanel("UnlockMapCase", true);
  manager->OpenDialogBoxPanel("TrySkinOnCase", true);
  // Made due after both dialogs are open, so the queue is what stops the first attempt.
  InterstitialDue();
  manager->CloseDialogBoxPanel();
  EXPECT_EQ(CommandCount(CorvanAds::kFamily, kShowInterstitial), 0u) << "a dialog is still queued";
  manager->CloseDialogBoxPanel();
  EXPECT_EQ(CommandCount(CorvanAds::kFamily, kShowInterstitial), 1u);
  EXPECT_EQ(manager->firstNgsTime, 100);
}

// The events the host was asked to upload, as "name params".
std::vector<std::string> UploadedEvents(SimulatedPhoneHost& host) {
  // The fixed text around the event's name and around its parameters. A message
  // {"event":"a","header":{},"params":{"x":1}} comes out as: a {"x":1}
  const std::string head = "{\"event\":\"", middle = "\",\"header\":{},\"params\":";
  std::vector<std::string> events;
  for (const Command& c : host.CommandsOf(CorvanDouyin::kFamily, kUploadEvent)) {
    const size_t split = c.message.find(middle);
    // Messages that do not have this frame are passed over, not reported as a failure.
    if (!c.message.starts_with(head) || split == std::string::npos) continue;
    const size_t params = split + middle.size();
    // The name lies between the end of head and the split. The parameters run to the end less one
    // character, the brace that closes the whole message.
    events.push_back(c.message.substr(head.size(), split - head.size()) + " " +
                     c.message.substr(params, c.message.size() - params - 1));
  }
  return events;
}

TEST_F(MenuEntry, ClosingAShareDialogTurnsThatShareDown) {
  struct Case {
    const char* dialog;
    const char* shareType;
  };
  for (const Case& c :
       {Case{"ShareRecordingCase", "分享"}, Case{"ShareRecordingHintCase", "录屏"}}) {
    SCOPED_TRACE(c.dialog);
    engine::SceneObject* dialog = manager->OpenDialogBoxPanel(c.dialog, true);
    ASSERT_NE(dialog, nullptr);
    // Opening the dialog may report events of its own; clearing leaves what the close button
    // sends.
    tw.host().ClearCommands();
    auto* close = PublicController::GetChild<engine::Button>("Close_Button", dialog);
    ASSERT_NE(close, nullptr);
    close->onClick.Invoke();
    EXPECT_FALSE(dialog->activeSelf());
    // Comparing the whole list also rules out a second event. A result of 0 stands for the share
    // being turned down.
    EXPECT_EQ(UploadedEvents(tw.host()),
              std::vector<std::string>{
                  std::string("gt_shareview_click {\"lev\":1,\"share_type\":\"") + c.shareType +
                  "\",\"share_media\":\"抖音\",\"share_position\":\"弹窗\","
                  "\"result\":0}"});
  }
}

struct StripRecordCase {
  const char* name;
  int32_t recordedToday, policyLimit;
  bool shown;
};

class RecordControlOfTheStrip : public MenuEntry,
                                public ::testing::WithParamInterface<StripRecordCase> {};

TEST_P(RecordControlOfTheStrip, FollowsThePolicysDailyLimit) {
  const StripRecordCase& c = GetParam();
  // The ready flag is set by hand and no recording is asked for, which leaves the daily count
  // against the policy's limit as what varies between rows.
  hub->AddSteper("RECORD_READY", true);
  hub->RemoveSteper("DouyinRecording");
  PlayerData_0::Instance().data.dyRecordLimit = c.recordedToday;
  manager->CAinstance->adData.dyRecordLimit = c.policyLimit;
  tw.host().ClearCommands();
  // Called directly instead of through ToMenu, so the day test of a menu visit cannot reset the
  // count just set.
  manager->OpenStripOption(false);
  engine::SceneObject* button = manager->vice_GameManager->objectsPacksGroup.GetObjectByName(
      "StripCaseButtons", "RecordingButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->activeSelf(), c.shown);
  // A button that is shown announces itself with one event; a hidden one must stay silent, or the
  // statistics would count offers nobody saw.
  const std::vector<std::string> shown =
      c.shown ? std::vector<std::string>{"gt_share_button_show {\"lev\":1,\"share_type\":\"录屏\","
                                         "\"share_media\":\"抖音\",\"share_position\":\"主界面\"}"}
              : std::vector<std::string>{};
  EXPECT_EQ(UploadedEvents(tw.host()), shown);
}

// The limit itself is already too many: 3 of 4 shows the button, 4 of 4 does not. The last two
// rows prove that the policy's value is used and not a fixed 4: 2 of 2 is hidden, while 5 of 6 is
// shown.
INSTANTIATE_TEST_SUITE_P(Table, RecordControlOfTheStrip,
                         ::testing::Values(StripRecordCase{"default_policy_below", 3, 4, true},
                                           StripRecordCase{"default_policy_reached", 4, 4, false},
                                           StripRecordCase{"stricter_policy", 2, 2, false},
                                           StripRecordCase{"looser_policy", 5, 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BannerCase {
  const char* name;
  int language;
  bool shownInRound;
};

class BannerAtRoundEntry : public MenuEntry, public ::testing::WithParamInterface<BannerCase> {
 protected:
  // GetParam can be used this early because it is static in GoogleTest and the parameter is set
  // before the fixture is constructed.
  BannerAtRoundEntry()
      : MenuEntry(TestWorld::OptionsFor(engine::RuntimePlatform::Android, GetParam().language)) {}
};

TEST_P(BannerAtRoundEntry, IsHiddenOnEveryChangeAndShownInARoundOutsideChinese) {
  tw.host().ClearCommands();
  manager->StartGame();
  std::vector<int> banner;
  // Both kinds go into one list in the order sent. Separate counts would not notice a show
  // followed by a hide, which would leave the round without its banner.
  for (const Command& c : tw.host().commands())
    if (c.family == CorvanAds::kFamily && (c.type == kShowBanner || c.type == kHideBanner))
      banner.push_back(c.type);
  const std::vector<int> expected = GetParam().shownInRound
                                        ? std::vector<int>{kHideBanner, kShowBanner}
                                        : std::vector<int>{kHideBanner};
  EXPECT_EQ(banner, expected);
  // A change to the current state only hides the banner.
  tw.host().ClearCommands();
  // The round has begun, so the state is Gaming already and this call changes nothing about it.
  manager->ChangeGameState(GameManager_0::GameState::Gaming, false);
  EXPECT_EQ(CommandCount(CorvanAds::kFamily, kHideBanner), 1u);
  EXPECT_EQ(CommandCount(CorvanAds::kFamily, kShowBanner), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, BannerAtRoundEntry,
                         ::testing::Values(BannerCase{"english", engine::language::kEnglish, true},
                                           BannerCase{"chinese", engine::language::kChinese,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A round the player asked to have recorded, on a phone offering recording.
class RecordedRound : public MenuEntry {
 protected:
  // The order matters. The base SetUp has already been through a menu without the answer, so a new
  // visit is needed to raise the ready flag. That visit also drops any recording request, so the
  // request is added after it. Clearing comes last and leaves just the round's own commands.
  void SetUp() override {
    MenuEntry::SetUp();
    tw.host().SetAnswer(CorvanDouyin::kFamily, kRecordReady, "true");
    manager->ToMenu();
    hub->AddSteper("DouyinRecording", true);
    tw.host().ClearCommands();
  }
  std::vector<int> RecorderCommands() {
    std::vector<int> types;
    // Relies on the recorder's numbers lying between start and stop, pause and resume included. A
    // new command numbered inside that range would be counted here as well.
    for (const Command& c : tw.host().commands())
      if (c.family == CorvanDouyin::kFamily && c.type >= kRecordStart && c.type <= kRecordStop)
        types.push_back(c.type);
    return types;
  }
  static constexpr int kRecordStart = CorvanDouyin::CD_RECORD_START,
                       kRecordPause = CorvanDouyin::CD_RECORD_PAUSE,
                       kRecordResume = CorvanDouyin::CD_RECORD_RESUME,
                       kRecordStop = CorvanDouyin::CD_RECORD_STOP;
};

TEST_F(RecordedRound, StartsPausesResumesAndStopsWithTheRound) {
  using RS = GameManager_0::RecordState;
  // Recording starts here because both flags are up: the phone offers it and the player asked for
  // it.
  manager->StartGame();
  EXPECT_EQ(manager->recordState, RS::Work);
  manager->ChangeRecordState(RS::Pause);  // the revive offer of an ended round
  // Set by hand to stand for a round that has ended, the state ContinueGame is called from here.
  manager->gameState = GameManager_0::GameState::End;
  manager->ContinueGame(false);  // a continuation resumes the recording
  EXPECT_EQ(manager->recordState, RS::Work);
  manager->ChangeRecordState(RS::End);
  // The exact list shows that the continuation resumed the recording and did not start a second
  // one.
  EXPECT_EQ(RecorderCommands(),
            (std::vector<int>{kRecordStart, kRecordPause, kRecordResume, kRecordStop}));
}

TEST_F(RecordedRound, APauseWithoutARecordingOnlyChangesTheState) {
  using RS = GameManager_0::RecordState;
  // No round has started, so there is no recording to pause: the state moves on but the host hears
  // nothing.
  manager->ChangeRecordState(RS::Pause);
  EXPECT_EQ(manager->recordState, RS::Pause);
  manager->ChangeRecordState(RS::Work);  // resumes, so nothing is started
  EXPECT_EQ(manager->recordState, RS::Work);
  EXPECT_TRUE(RecorderCommands().empty());
}

// The player's request is there, but on a desktop the service answers "" and the ready flag stays
// down, so the state never leaves Idle.
TEST_F(DesktopMenuEntry, ARoundIsNotRecordedWhereRecordingIsNotOffered) {
  hub->AddSteper("DouyinRecording", true);
  manager->StartGame();
  EXPECT_EQ(manager->recordState, GameManager_0::RecordState::Idle);
}

TEST_F(DesktopMenuEntry, ANewDayResetsTheRecordingCountOnce) {
  PlayerData_0& profile = PlayerData_0::Instance();
  // The day of the recording count is stored on its own, apart from the sign-in day. Without it
  // the next visit takes today for a new day and sets the count from 3 to 0.
  Storage::RemoveConfig(Storage::TypeRecordDay);  // the count was for an earlier day
  profile.data.dyRecordLimit = 3;
  manager->ToMenu();
  EXPECT_EQ(profile.data.dyRecordLimit, 0);
  // The same day again, its gift still unclaimed: the count stays.
  profile.data.LastLoginDay.clear();
  profile.data.dyRecordLimit = 2;
  manager->ToMenu();
  EXPECT_EQ(profile.data.dyRecordLimit, 2);
}

TEST(DateToInt, WeighsDayMonthAndYear) {
  struct Row {
    const char* date;
    int32_t value;
  };
  // The first part counts once, the second 31 times and the third 36 times: 12/17/2026 gives 12 +
  // 527 + 72936 = 73475. Two parts are enough, so 5/1 gives 36, and a fourth part is ignored, so
  // 1/2/3/4 gives 171. A single part, empty text or letters give 0.
  const Row rows[] = {{"12/17/2026", 73475},
                      {"2026", 0},
                      {"12/23/2026", 12 + 31 * 23 + 36 * 2026},
                      {"5/1", 5 + 31},
                      {"1/2/3/4", 1 + 62 + 108},
                      {"7", 0},
                      {"", 0},
                      {"x/y", 0}};
  for (const Row& r : rows) EXPECT_EQ(GameManager_0::DateToInt(r.date), r.value) << r.date;
}

struct NgsCase {
  const char* name;
  int64_t secondsSinceLast;
  bool isForce;
  std::vector<bool> answers;  // one per request, in order
};

class Interstitial : public PhoneMenuEntry, public ::testing::WithParamInterface<NgsCase> {};

// Sends several requests in a row, since a request's answer depends on those before it: refusals
// bring the count rule closer, and a shown interstitial restarts the wait.
TEST_P(Interstitial, FollowsTheTimeAndCountRules) {
  const NgsCase& c = GetParam();
  com::corvan::CorvanAdsInstance& ads = *manager->CAinstance;
  ads.ngsTim = utils::CurrentSeconds() - c.secondsSinceLast;
  // Starts from the policy's full count, so requests made during start-up do not shorten the
  // series.
  ads.ngsCount = ads.adData.ngsCount;
  std::vector<bool> answers;
  for (size_t i = 0; i < c.answers.size(); ++i) answers.push_back(ads.ShowNGS(c.isForce));
  EXPECT_EQ(answers, c.answers);
  const size_t shown = static_cast<size_t>(std::count(c.answers.begin(), c.answers.end(), true));
  // Each granted request must have sent one command and each refused one none, so the answers and
  // the host agree.
  EXPECT_EQ(CommandCount(CorvanAds::kFamily, kShowInterstitial), shown);
}

// At 30 seconds four requests are refused. At 45 two are refused, the third passes and the fourth
// is refused again because the wait has restarted. At 101 the first passes at once. Forcing skips
// the counting but not the wait: 39 seconds is refused, while 41 passes at the first request.
INSTANTIATE_TEST_SUITE_P(
    Table, Interstitial,
    ::testing::Values(NgsCase{"too_soon", 30, false, {false, false, false, false}},
                      NgsCase{"third_request", 45, false, {false, false, true, false}},
                      NgsCase{"long_enough", 101, false, {true, false}},
                      NgsCase{"forced_still_waits", 39, true, {false}},
                      NgsCase{"forced", 41, true, {true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

class MapRotation : public DesktopMenuEntry {
 protected:
  void SetUp() override {
    DesktopMenuEntry::SetUp();
    ASSERT_GE(manager->CandidateMaps.size(), 3u);
    PlayerData_0::Instance().data.Level = 5;
    // Overrides the scene's own levels: with the player at 5, the first three maps (level 1) are
    // open and the rest (level 99) are closed, whatever the content says. Map 0 is made current,
    // so a random pick may give map 1 or 2.
    for (size_t i = 0; i < manager->CandidateMaps.size(); ++i)
      manager->CandidateMaps[i].MapNeedLevel = i < 3 ? 1 : 99;
    manager->Map = manager->CandidateMaps[0];
  }
  std::string OpenName(size_t i) { return manager->CandidateMaps[i].Name; }
};

TEST_F(MapRotation, PicksAnotherOpenMap) {
  EXPECT_EQ(manager->JudgeMapUnlockedCount(), 3);
  // The pick is random, so one draw proves little. If the current map could come up one time in
  // three, twenty draws would miss it about 3 times in 10000.
  for (int draw = 0; draw < 20; ++draw) {
    // Each draw starts from map 0 again; otherwise the previous pick would be the one left out and
    // map 0 would be a fair result.
    manager->Map = manager->CandidateMaps[0];
    manager->RandomMapMode = false;
    manager->RandomMapButton(false);
    EXPECT_TRUE(manager->Map.Name == OpenName(1) || manager->Map.Name == OpenName(2))
        << manager->Map.Name;
    EXPECT_TRUE(manager->RandomMapMode);
  }
}

TEST_F(MapRotation, TheMenusRandomButtonAndTheOfferBothTakeAnotherOpenMap) {
  engine::SceneObject* menu = manager->vice_GameManager->uiController->UiPacks.GetItem("MenuPanel");
  engine::SceneObject* random = PublicController::GetChild("RandomMapButton", menu);
  ASSERT_NE(random, nullptr);
  EXPECT_EQ(random->parent()->GetChild(0), random) << "first in the map list";
  random->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(manager->Map.Name == OpenName(1) || manager->Map.Name == OpenName(2));
  EXPECT_TRUE(manager->RandomMapMode);
  // The selection frame is moved under the chosen button, so its parent tells which entry is
  // marked.
  EXPECT_EQ(manager->vice_GameManager->uiController->UiPacks.GetItem("MapSeletFrame")->parent(),
            random);

  // Back to the starting state, so the second half cannot pass on what the first half left behind.
  manager->Map = manager->CandidateMaps[0];
  manager->RandomMapMode = false;
  engine::SceneObject* offer = manager->OpenDialogBoxPanel("ChangeRandomMapCase", true);
  ASSERT_TRUE(offer && offer->activeInHierarchy());
  // Searched for inside the offer, because other dialogs, the sign-in calendar among them, have a
  // Gain_Button too.
  PublicController::GetChild<engine::Button>("Gain_Button", offer)->onClick.Invoke();
  EXPECT_TRUE(manager->Map.Name == OpenName(1) || manager->Map.Name == OpenName(2));
  EXPECT_TRUE(manager->RandomMapMode);
  EXPECT_FALSE(offer->activeInHierarchy()) << "the offer closes when taken";
  EXPECT_TRUE(manager->PopUpWindowsDatas.empty());
}

TEST_F(MapRotation, WithOnlyTheCurrentMapOpenNothingChanges) {
  // Starts at 1, so the current map stays open and the draw has nothing to choose from. Random
  // mode must then stay off too.
  for (size_t i = 1; i < manager->CandidateMaps.size(); ++i)
    manager->CandidateMaps[i].MapNeedLevel = 99;
  manager->RandomMapButton(false);
  EXPECT_EQ(manager->Map.Name, OpenName(0));
  EXPECT_FALSE(manager->RandomMapMode);
}

TEST_F(MapRotation, ARandomPickStandsAndIsReplacedEveryThirdMenuVisit) {
  // A map whose last name is not its own leaves the counter to the random mode.
  for (MapPack& map : manager->CandidateMaps) map.LastMapName = "none";
  manager->RandomMapButton(false);
  ASSERT_TRUE(manager->RandomMapMode);
  const std::string picked = manager->Map.Name;
  ASSERT_NE(picked, OpenName(0));
  hub->AddSteper("RandomMapRound", true);
  std::vector<std::string> maps;
  // Four visits, because the third replaces the map and the fourth is needed to show that the
  // replacement stands in its turn.
  for (int visit = 0; visit < 4; ++visit) {
    manager->ToMenu();
    maps.push_back(manager->Map.Name);
    EXPECT_TRUE(manager->RandomMapMode) << "visit " << visit;
  }
  EXPECT_EQ(maps[0], picked) << "the pick is the next round's map";
  EXPECT_EQ(maps[1], picked);
  // Certain to differ, since a draw leaves out the current map.
  EXPECT_NE(maps[2], picked) << "the third visit picks another";
  EXPECT_EQ(maps[3], maps[2]);
  // The profile follows the replacement as well, so the saved map is the one now in use.
  EXPECT_EQ(PlayerData_0::Instance().data.UsedMapID, maps[3]);
}

TEST_F(MapRotation, AMapPlayedOverAndOverOffersTheRandomMode) {
  // The opposite of the test above: the last map's name is the map's own, which marks it as played
  // again and lets the counter work towards the offer.
  manager->CandidateMaps[0].LastMapName = manager->CandidateMaps[0].Name;
  hub->SetSteper("RandomMapRound", 5);
  manager->ToMenu();
  // The counter stood at 5, enough for this visit to make the offer, and starts over so that the
  // next visit does not offer again at once.
  EXPECT_EQ(hub->GetSteper("RandomMapRound"), 0);
  ASSERT_FALSE(manager->PopUpWindowsDatas.empty());
  EXPECT_EQ(manager->PopUpWindowsDatas.front().first, "ChangeRandomMapCase");
}

}  // namespace
