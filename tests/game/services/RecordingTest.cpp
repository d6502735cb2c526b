// Screen recording and sharing on a simulated Android phone in a Chinese
// interface: the record button, the recording through a round with its
// revive offer, the share dialog, its rewards and its analytics events.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Device.h"
#include "engine/platform/Json.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/InterfaceTap.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/modes/DefaultMode.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/CorvanDouyin.h"
#include "game/services/CorvanDouyinInstance.h"
#include "game/services/CorvanNative.h"
#include "game/services/CorvanNativeInstance.h"
#include "game/services/SimulatedPhoneHost.h"
#include "game/units/PlayerController.h"
#include "tests/game/GameSceneTest.h"
#include "tests/game/LastHit.h"

using com::corvan::CorvanDouyin;
using com::corvan::CorvanNative;
namespace {

using RS = GameManager_0::RecordState;
using GameState = GameManager_0::GameState;
constexpr const char* kDouyin = CorvanDouyin::kFamily;
// The request types a test counts in the phone's command log, as local names so that expected
// sequences such as {kStart, kPause, kResume, kStop} read at a glance.
constexpr int kRecordReady = CorvanDouyin::CD_RECORD_READY, kStart = CorvanDouyin::CD_RECORD_START,
              kPause = CorvanDouyin::CD_RECORD_PAUSE, kResume = CorvanDouyin::CD_RECORD_RESUME,
              kStop = CorvanDouyin::CD_RECORD_STOP, kShareReady = CorvanDouyin::CD_SHARE_READY,
              kShare = CorvanDouyin::CD_SHARE, kUploadEvent = CorvanDouyin::CD_UPLOAD_EVENT;

// Base fixture for the recording tests. Derived fixtures hand it a PhoneProfile to change how the
// phone behaves. Tests judge the game by three things: the manager's and profile's state, the
// interface shown, and the commands the simulated host has logged.
class Recording : public GameSceneTest {
 protected:
  explicit Recording(PhoneProfile phone = {})
      : GameSceneTest(
            TestWorld::OptionsFor(engine::RuntimePlatform::Android, engine::language::kChinese)) {
    // Set in the constructor because gtest runs SetUp only afterwards, so the scene comes up with
    // this phone already in place.
    t.host().UseProfile(std::move(phone));
  }

  void SetUp() override {
    GameSceneTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function; without this check the
    // next line could use a manager that was never set.
    if (HasFatalFailure()) return;
    manager->SelectMapButton(manager->GetIndexByMapName("0"));
    // Drops what start-up and the map choice sent, so a test's command and event lists begin
    // empty.
    t.host().ClearCommands();
  }

  // Presses the strip's record button as a finger does, unfolding the strip first.
  void PressRecordButton() {
    // Assertions here leave only this helper, not the test. Callers therefore wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop when the press did not work.
    ASSERT_TRUE(tap.Tap(*manager, "OptionButton")) << tap.problem();
    // The strip needs time to unfold before the button inside it can be tapped.
    t.StepSeconds(1);
    ASSERT_TRUE(tap.Tap(*manager, "RecordingButton")) << tap.problem();
    t.StepFrames(2);
    ASSERT_EQ(tap.TakeOutcome(), std::string());
  }
  // Taps one control by name or by a path such as "ShareRecordingCase/Gain_Button", then runs two
  // frames so that the game has handled the tap before the outcome is read.
  void Press(const std::string& control) {
    ASSERT_TRUE(tap.Tap(*manager, control)) << tap.problem();
    t.StepFrames(2);
    ASSERT_EQ(tap.TakeOutcome(), std::string()) << control;
  }

  // The recording family's commands other than the readiness question and
  // the analytics events, in the order sent.
  std::vector<int> RecorderCommands() {
    std::vector<int> types;
    for (const auto& c : t.host().commands())
      if (c.family == kDouyin && c.type != kRecordReady && c.type != kUploadEvent)
        types.push_back(c.type);
    return types;
  }
  // The analytics events sent so far whose name starts with prefix, each as
  // its name followed by its parameters.
  std::vector<std::string> Events(const std::string& prefix) {
    // An event message reads {"event":"gt_rec_start","header":{},"params":{"lev":1}}. Here head
    // covers the first 10 characters, middle is found at 22, and the 12 characters between them
    // are the name. The parameters begin 23 characters after split, at 45.
    const std::string head = "{\"event\":\"", middle = "\",\"header\":{},\"params\":";
    std::vector<std::string> events;
    for (const auto& c : t.host().CommandsOf(kDouyin, kUploadEvent)) {
      const size_t split = c.message.find(middle);
      // The header has to be exactly {}; a message laid out otherwise is left out of the result,
      // so a test expecting it fails on the comparison.
      if (split == std::string::npos) continue;
      std::string name = c.message.substr(head.size(), split - head.size());
      // The prefix sets how wide the net is: "gt_share" also takes in gt_shareview_click, while
      // "gt_share_start" picks out one event.
      if (!name.starts_with(prefix)) continue;
      const size_t params = split + middle.size();
      // The final -1 leaves off the brace that closes the whole message, keeping the parameters'
      // own closing brace: {"lev":1}} becomes {"lev":1}.
      events.push_back(name + " " + c.message.substr(params, c.message.size() - params - 1));
    }
    return events;
  }

  engine::SceneObject* Ui(const char* name) {
    return manager->vice_GameManager->uiController->UiPacks.GetItem(name);
  }
  // Looked up afresh on each call, so a wait that polls it sees the dialog as it is at that
  // moment.
  engine::SceneObject* ShareDialog() {
    return PublicController::GetChild("ShareRecordingCase", Ui("DialogBoxPanel"));
  }
  // A null object counts as not shown, so a wait can poll a control that is not found yet. An
  // active object under an inactive parent is not shown either.
  bool Shown(engine::SceneObject* o) { return o && o->activeInHierarchy(); }
  // Gives the text of the hint in the public panel, or an empty string when the text component is
  // not found, so a test fails on the comparison instead of dereferencing null.
  std::string Hint() {
    auto* text = PublicController::GetChild<engine::Text>(
        "Text", manager->vice_GameManager->uiController->UiPacks.GetItemsPack("PublicPanel")
                    ->GetItem("HintCase"));
    return text ? text->text : "";
  }
  engine::SceneObject* RecordMark() {
    return manager->vice_GameManager->uiController->UiPacks.GetItemsPack("PublicPanel")
        ->GetItem("Rec_Image");
  }

  // The player is killed at once, last of the round.
  void PlayerFalls() {
    PlayerFallsToTheLeader(*manager);
    // End is not yet the settlement: a revive can still bring the state back to Gaming. Tests that
    // need the result call RoundSettles as well.
    ASSERT_TRUE(t.Until([&] { return manager->gameState == GameState::End; }, 10));
  }
  // Waits for the settlement, which comes after any revive offer has been answered. It works only
  // on a map run by DefaultMode; under another mode the cast gives null and the assertion fails.
  void RoundSettles() {
    auto* mode = dynamic_cast<DefaultMode*>(manager->Map.MapGameMode);
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(t.Until([&] { return mode->RoundSettled(); }, 600));
  }
  // A recording that has just stopped: the phone hands back its clip.
  void RecordedAndStopped() {
    // Goes straight to the manager, without the button or a round, since the share tests need only
    // a finished clip.
    manager->OpenRecordState("主界面");
    // The stop command goes out only when a recording is running; from another state, End would
    // change the state alone and no clip would come back.
    ASSERT_EQ(manager->recordState, RS::Work);
    manager->ChangeRecordState(RS::End);
    // The dialog opens on the phone's answer to the stop, not on the stop itself, hence the wait.
    ASSERT_TRUE(t.Until([&] { return Shown(ShareDialog()); }, 120)) << "the clip's share dialog";
  }

  // A recorded round won and settled; its clip shared (as the phone
  // answers), then the doubled coins taken by video: the video pays the
  // doubled coins and the share paid its own reward only.
  void ShareThenDoubleTheCoins(int32_t rewardSkinsAfterShare) {
    PlayerData_0& profile = PlayerData_0::Instance();
    ASSERT_NO_FATAL_FAILURE(PressRecordButton());
    manager->StartGame();
    t.StepSeconds(1);
    PlayerKillsTheRest(*manager, [&] { t.StepFrames(1); });
    ASSERT_NO_FATAL_FAILURE(RoundSettles());
    ASSERT_TRUE(t.Until([&] { return Shown(ShareDialog()); }, 240)) << "the clip's share dialog";
    Press("ShareRecordingCase/Gain_Button");
    // Waits for an answer of either kind, so the same steps serve a phone that shares and one that
    // cancels.
    ASSERT_TRUE(t.Until([&] { return manager->shareAnswer.has_value(); }, 120));
    EXPECT_EQ(profile.data.GetRewardSkinCount, rewardSkinsAfterShare);
    t.StepSeconds(3);  // the result screen's buttons have popped in
    // Read after the settlement and the share answer, so that the difference measured below comes
    // from the video alone.
    const int32_t coins = profile.Money();
    // The video pays twice the round's gain on top of what is already held: with 1000 coins and a
    // gain of 50, the profile must end at 1100.
    const int32_t doubled = 2 * dynamic_cast<DefaultMode*>(manager->Map.MapGameMode)->GainMoney;
    Press("EndPanel_Buttons/AdContinueButton");
    // Stops at the first change of the balance; the exact comparison that follows then also
    // catches a payment of the wrong size.
    ASSERT_TRUE(t.Until([&] { return profile.Money() != coins; }, 600)) << "the video pays";
    EXPECT_EQ(profile.Money(), coins + doubled);
    EXPECT_EQ(profile.data.GetRewardSkinCount, rewardSkinsAfterShare) << "no second share reward";
  }

  // Shared by all presses of a test, because a tap's outcome is collected only after further
  // frames have run.
  InterfaceTap tap;
};

TEST_F(Recording, TheRecordButtonStartsARecordingAndPaysItsCoinsOnce) {
  PlayerData_0& profile = PlayerData_0::Instance();
  const int32_t coins = profile.Money();
  // Read before the press, which must pay exactly this amount: with 350 here, 1000 coins become
  // 1350.
  const int32_t paid = manager->Items.GetintNumber("DouyinRecordMoney");
  EXPECT_GE(paid, 300);
  EXPECT_LE(paid, 499);
  ASSERT_NO_FATAL_FAILURE(PressRecordButton());
  EXPECT_EQ(profile.Money(), coins + paid);
  EXPECT_EQ(profile.data.dyRecordLimit, 1);
  // The test never asks for a save, so finding the count in the settings shows that the press
  // itself stored it.
  EXPECT_NE(t.settings().GetString(PlayerData_0::GameFileKey, "").find("\"dyRecordLimit\":1"),
            std::string::npos)
      << "saved";
  EXPECT_FALSE(Shown(manager->RecordButton())) << "one press per menu visit";
  EXPECT_EQ(manager->recordState, RS::Work);
  EXPECT_EQ(manager->share_Position, "主界面");
  EXPECT_TRUE(manager->publicController->FindSteper("DouyinRecording"));
  EXPECT_TRUE(Shown(RecordMark()));
  EXPECT_EQ(RecorderCommands(), (std::vector<int>{kStart}));
  // The press reports two events, the click and the start of the recording, both with the menu's
  // position label.
  EXPECT_EQ(Events("gt_share_button_click"),
            (std::vector<std::string>{"gt_share_button_click "
                                      "{\"lev\":1,\"share_type\":\"录屏\",\"share_media\":\"抖音\","
                                      "\"share_position\":\"主界面\"}"}));
  EXPECT_EQ(Events("gt_rec_start"),
            (std::vector<std::string>{"gt_rec_start {\"lev\":1,\"share_type\":\"录屏\","
                                      "\"share_media\":\"抖音\",\"share_position\":\"主界面\"}"}));
  EXPECT_EQ(Hint(), "开始录制");
}

TEST_F(Recording, ARoundIsRecordedThroughItsReviveAndStoppedAtTheSettlement) {
  PlayerData_0::Instance().data.RankingNumber = 8;
  ASSERT_NO_FATAL_FAILURE(PressRecordButton());
  manager->StartGame();
  t.StepSeconds(3);  // the phone's video has loaded
  // Starting the round must not send a second start, since the recording begun in the menu carries
  // on.
  EXPECT_EQ(RecorderCommands(), (std::vector<int>{kStart})) << "the round goes on recording";

  ASSERT_NO_FATAL_FAILURE(PlayerFalls());
  engine::SceneObject* offer = PublicController::GetChild("RelifeCase", Ui("EndPanel"));
  ASSERT_TRUE(t.Until([&] { return Shown(offer); }, 240)) << "a video is ready: a revive offer";
  EXPECT_EQ(manager->recordState, RS::Pause);
  EXPECT_EQ(RecorderCommands(), (std::vector<int>{kStart, kPause}));
  auto* mark = RecordMark()->GetComponent<engine::Image>();
  // Gives the blink time to take the mark's alpha below 1.
  t.StepSeconds(0.3f);
  EXPECT_TRUE(Shown(RecordMark()));
  EXPECT_LT(mark->color.a, 1.0f) << "the mark blinks while paused";

  manager->AdsReLife();
  ASSERT_TRUE(t.Until([&] { return manager->gameState == GameState::Gaming; }, 400));
  EXPECT_EQ(manager->recordState, RS::Work);
  // Resuming must also end the blink at full opacity, or the mark would stay half faded.
  EXPECT_FLOAT_EQ(mark->color.a, 1.0f);
  EXPECT_EQ(RecorderCommands(), (std::vector<int>{kStart, kPause, kResume}));

  t.StepSeconds(1);
  // The second fall goes on to the settlement. The list checked below holds a single pause, so
  // this fall must not pause the recording again.
  ASSERT_NO_FATAL_FAILURE(PlayerFalls());
  ASSERT_NO_FATAL_FAILURE(RoundSettles());
  ASSERT_TRUE(t.Until([&] { return Shown(ShareDialog()); }, 240)) << "the clip comes back";
  EXPECT_EQ(RecorderCommands(), (std::vector<int>{kStart, kPause, kResume, kStop}))
      << "each command once, in order";
  EXPECT_EQ(manager->recordState, RS::End);
  EXPECT_FALSE(Shown(RecordMark()));
  // The end event has a position label of its own, for the end of a round, and not the menu label
  // the recording started with.
  EXPECT_EQ(Events("gt_rec_end"),
            (std::vector<std::string>{"gt_rec_end {\"lev\":1,\"share_type\":\"录屏\","
                                      "\"share_media\":\"抖音\",\"share_position\":"
                                      "\"单局结束时触发\"}"}));
  EXPECT_EQ(Events("gt_shareview_show"),
            (std::vector<std::string>{"gt_shareview_show {\"lev\":1,\"share_type\":\"分享\","
                                      "\"share_media\":\"抖音\",\"share_position\":\"弹窗\"}"}));
}

TEST_F(Recording, ADeclinedReviveStillStopsTheRecordingAtTheSettlement) {
  PlayerData_0::Instance().data.RankingNumber = 8;
  ASSERT_NO_FATAL_FAILURE(PressRecordButton());
  manager->StartGame();
  t.StepSeconds(3);
  ASSERT_NO_FATAL_FAILURE(PlayerFalls());
  engine::SceneObject* offer = PublicController::GetChild("RelifeCase", Ui("EndPanel"));
  ASSERT_TRUE(t.Until([&] { return Shown(offer); }, 240));
  manager->SkipReLife();
  ASSERT_NO_FATAL_FAILURE(RoundSettles());
  ASSERT_TRUE(t.Until([&] { return Shown(ShareDialog()); }, 240));
  // Declining also sends a resume: the paused recording is taken up again before the settlement
  // stops it, so the sequence equals that of an accepted revive.
  EXPECT_EQ(RecorderCommands(), (std::vector<int>{kStart, kPause, kResume, kStop}));
  EXPECT_EQ(Events("gt_rec_end").size(), 1u);
}

TEST_F(Recording, AnUnrecordedRoundSendsNoRecordingCommand) {
  manager->StartGame();
  t.StepSeconds(1);
  ASSERT_NO_FATAL_FAILURE(PlayerFalls());
  t.StepSeconds(2);
  manager->SkipReLife();  // when a revive was offered
  ASSERT_NO_FATAL_FAILURE(RoundSettles());
  // Leaves time for a late command or dialog to turn up before the checks that there is none.
  t.StepSeconds(2);
  EXPECT_EQ(manager->recordState, RS::Idle);
  EXPECT_TRUE(RecorderCommands().empty());
  EXPECT_FALSE(Shown(ShareDialog()));
}

// One row of the reward table. Below four reward skins a share adds one skin and no coins; at four
// the count stays and coins are paid instead.
struct RewardCase {
  const char* name;
  int32_t rewardSkins;  // owned before the share
  int32_t skinsAfter;
  int32_t coinsGained;
};

class ShareReward : public Recording, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(ShareReward, ASuccessfulSharePaysTheNextRewardSkinOrCoinsOnceAllAreOwned) {
  const RewardCase& c = GetParam();
  PlayerData_0& profile = PlayerData_0::Instance();
  profile.data.GetRewardSkinCount = c.rewardSkins;
  ASSERT_NO_FATAL_FAILURE(RecordedAndStopped());
  const int32_t coins = profile.Money();
  // Forgets the recording's own start and stop, so the lists below hold only what the share sends.
  t.host().ClearCommands();
  Press("ShareRecordingCase/Gain_Button");
  EXPECT_FALSE(Shown(ShareDialog())) << "the dialog closes on the share";
  EXPECT_EQ(profile.data.GetRewardSkinCount, c.rewardSkins) << "paid only once the phone says so";
  ASSERT_TRUE(t.Until([&] { return manager->shareAnswer.has_value(); }, 120));
  EXPECT_EQ(profile.data.GetRewardSkinCount, c.skinsAfter);
  EXPECT_EQ(profile.Money(), coins + c.coinsGained);
  EXPECT_EQ(Hint(), "领取成功");
  // The phone is asked whether a clip is ready before the share is sent.
  EXPECT_EQ(RecorderCommands(), (std::vector<int>{kShareReady, kShare}));
  const std::string share = "\"share_media\":\"抖音\"";
  // The prefix takes in all three events in the order sent. The result event differs from the
  // other two: its type is that of the recording, and it has no position.
  EXPECT_EQ(Events("gt_share"),
            (std::vector<std::string>{"gt_shareview_click {\"lev\":1,\"share_type\":\"分享\"," +
                                          share + ",\"share_position\":\"弹窗\",\"result\":1}",
                                      "gt_share_start {\"lev\":1,\"share_type\":\"分享\"," + share +
                                          ",\"share_position\":\"弹窗\"}",
                                      "gt_share_result {\"lev\":1,\"share_type\":\"录屏\"," +
                                          share + ",\"result\":\"success\"}"}));
  const std::string saved = t.settings().GetString(PlayerData_0::GameFileKey, "");
  EXPECT_NE(saved.find("\"GetRewardSkinCount\":" + std::to_string(c.skinsAfter)),
            std::string::npos);

  // The answer ended the subscription: a stray second one pays nothing.
  t.host().Post({CorvanDouyin::kCallbackObject, CorvanDouyin::kCallbackMethod, "1,true"});
  t.StepFrames(2);
  EXPECT_EQ(profile.data.GetRewardSkinCount, c.skinsAfter);
  EXPECT_EQ(profile.Money(), coins + c.coinsGained);
}

// The rows cover the first skin, the step from 3 to 4 that completes the set, and the case beyond
// it. The lambda puts each row's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Table, ShareReward,
                         ::testing::Values(RewardCase{"FirstSkin", 0, 1, 0},
                                           RewardCase{"FourthSkin", 3, 4, 0},
                                           RewardCase{"AllOwnedPaysCoins", 4, 4, 2000}),
                         [](const auto& info) { return std::string(info.param.name); });

// A phone that answers the share with "cancel", which the game treats as a failed share.
PhoneProfile CancellingPhone() {
  PhoneProfile p;
  p.shareResults = {"cancel"};
  return p;
}

class CancelledShare : public Recording {
 protected:
  CancelledShare() : Recording(CancellingPhone()) {}
};

// A fresh profile owns no reward skin, so one successful share leaves the count at 1.
TEST_F(Recording, ASharedClipLeavesTheDoubledCoinsToTheirOwnVideo) {
  ShareThenDoubleTheCoins(1);
}

TEST_F(CancelledShare, LeavesTheDoubledCoinsToTheirOwnVideoAndPaysNoSkin) {
  ShareThenDoubleTheCoins(0);
}

TEST_F(CancelledShare, PaysNothingAndSaysSo) {
  PlayerData_0& profile = PlayerData_0::Instance();
  ASSERT_NO_FATAL_FAILURE(RecordedAndStopped());
  const int32_t coins = profile.Money();
  Press("ShareRecordingCase/Gain_Button");
  ASSERT_TRUE(t.Until([&] { return manager->shareAnswer.has_value(); }, 120));
  // The answer is present and false, which differs from having no answer yet.
  EXPECT_FALSE(*manager->shareAnswer);
  EXPECT_EQ(profile.data.GetRewardSkinCount, 0);
  EXPECT_EQ(profile.Money(), coins);
  EXPECT_EQ(Hint(), "领取失败");
  const std::vector<std::string> results = Events("gt_share_result");
  ASSERT_EQ(results.size(), 1u);
  // The phone's "cancel" is reported to analytics as "fail".
  EXPECT_NE(results[0].find("\"result\":\"fail\""), std::string::npos);
}

TEST_F(Recording, AClosedShareDialogSharesNothing) {
  ASSERT_NO_FATAL_FAILURE(RecordedAndStopped());
  t.host().ClearCommands();
  Press("ShareRecordingCase/Close_Button");
  t.StepSeconds(2);
  EXPECT_TRUE(RecorderCommands().empty());
  EXPECT_EQ(PlayerData_0::Instance().data.GetRewardSkinCount, 0);
  // Closing the dialog is reported as the same click event as sharing, told apart by result 0
  // instead of 1.
  EXPECT_EQ(Events("gt_shareview_click"),
            (std::vector<std::string>{"gt_shareview_click {\"lev\":1,\"share_type\":\"分享\","
                                      "\"share_media\":\"抖音\",\"share_position\":\"弹窗\","
                                      "\"result\":0}"}));
}

TEST_F(Recording, AShareWithoutAClipStoresTheRewardButSendsNothing) {
  manager->ShareRecoding();
  // An empty optional does not equal false, so this also proves that the answer was set at once,
  // without a frame being run.
  EXPECT_EQ(manager->shareAnswer, false);
  EXPECT_EQ(RecorderCommands(), (std::vector<int>{kShareReady})) << "the phone has no clip";
  EXPECT_TRUE(Events("gt_share_start").empty());
  t.StepSeconds(2);
  EXPECT_EQ(PlayerData_0::Instance().data.GetRewardSkinCount, 0);
}

TEST_F(Recording, TheStopListenerIgnoresOtherAnswersAndANoClipAnswerOpensNoDialog) {
  manager->OpenRecordState("主界面");
  manager->ChangeRecordState(RS::End);
  auto* recorder = manager->CDouyinInstance;
  ASSERT_NE(recorder, nullptr);
  // Arrives while the game waits for the answer to its stop; the listener has to stay subscribed
  // for the real one.
  t.host().Post({CorvanDouyin::kCallbackObject, CorvanDouyin::kCallbackMethod, "1,true"});
  t.StepFrames(1);
  EXPECT_EQ(recorder->mCallBack.size(), 1u) << "a share answer is not the stop";
  EXPECT_FALSE(Shown(ShareDialog()));
  // A stop answer without a clip, handed in directly: it ends the subscription but opens nothing.
  manager->OnRecordStopCallBack(0, "false");
  EXPECT_FALSE(Shown(ShareDialog()));
  EXPECT_TRUE(recorder->mCallBack.empty());
}

TEST_F(Recording, TheHintDialogsButtonRecordsFromTheDialog) {
  ASSERT_TRUE(manager->OpenDialogBoxPanel("ShareRecordingHintCase", true));
  t.StepFrames(1);
  Press("ShareRecordingHintCase/Gain_Button");
  EXPECT_EQ(manager->share_Position, "弹窗");
  EXPECT_EQ(manager->recordState, RS::Work);
  EXPECT_EQ(PlayerData_0::Instance().data.dyRecordLimit, 1);
  const std::string where = "\"share_media\":\"抖音\",\"share_position\":\"弹窗\"";
  // The click in this dialog has the recording type, where the share dialog's click has the
  // sharing type; both use the same event name and position.
  EXPECT_EQ(
      Events("gt_share"),
      (std::vector<std::string>{
          "gt_share_button_click {\"lev\":1,\"share_type\":\"录屏\"," + where + "}",
          "gt_shareview_click {\"lev\":1,\"share_type\":\"录屏\"," + where + ",\"result\":1}"}));
  EXPECT_EQ(
      Events("gt_rec_start"),
      (std::vector<std::string>{"gt_rec_start {\"lev\":1,\"share_type\":\"录屏\"," + where + "}"}));
}

// The recording state's own rules, away from any round.
TEST_F(Recording, EndAndPauseOutsideARecordingOnlyChangeTheState) {
  manager->ChangeRecordState(RS::End);
  EXPECT_EQ(manager->recordState, RS::End);
  manager->ChangeRecordState(RS::Pause);
  EXPECT_EQ(manager->recordState, RS::Pause);
  EXPECT_TRUE(RecorderCommands().empty());
  EXPECT_TRUE(Events("gt_rec").empty());
  manager->ChangeRecordState(RS::End);
  // The state being left decides the command: from Pause, Work sends a resume; from End it sends a
  // start.
  manager->ChangeRecordState(RS::Work);  // from End: a fresh start
  manager->ChangeRecordState(RS::Work);  // the same state: nothing
  EXPECT_EQ(RecorderCommands(), (std::vector<int>{kStart}));
}

// Off the phone's recording service nothing records or pays.
PhoneProfile NoRecordingPhone() {
  PhoneProfile p;
  p.recordingAvailable = false;
  return p;
}

class NoRecordingService : public Recording {
 protected:
  NoRecordingService() : Recording(NoRecordingPhone()) {}
};

// The operations are called directly because a hidden button cannot be pressed. Even the plain
// state change must leave the state at Idle, unlike on a phone that can record.
TEST_F(NoRecordingService, TheButtonStaysHiddenAndEveryOperationReturnsAtOnce) {
  EXPECT_FALSE(Shown(manager->RecordButton()));
  const int32_t coins = PlayerData_0::Instance().Money();
  manager->OpenRecordState("主界面");
  manager->ChangeRecordState(RS::Work);
  manager->ShareRecoding();
  EXPECT_EQ(manager->recordState, RS::Idle);
  EXPECT_EQ(PlayerData_0::Instance().Money(), coins);
  EXPECT_EQ(PlayerData_0::Instance().data.dyRecordLimit, 0);
  EXPECT_TRUE(RecorderCommands().empty());
  EXPECT_TRUE(Events("gt_rec").empty());
  EXPECT_TRUE(Events("gt_share_button").empty());
  EXPECT_TRUE(Events("gt_share_start").empty());
}

// Outside text (a position set on a control, the host's share link) cannot
// break the messages the host reads; the game's own labels stay as they are.
TEST_F(Recording, OutsideTextInARecordingEventIsEscaped) {
  // Unescaped, this position would close its JSON string early and add a key "x" to the event's
  // parameters.
  manager->OpenRecordState("主界面\",\"x\":\"1");
  const std::vector<std::string> clicks = Events("gt_share_button_click");
  ASSERT_EQ(clicks.size(), 1u);
  // Each quote from the position arrives as a backslash and a quote, so the whole text remains one
  // value.
  EXPECT_EQ(clicks[0],
            "gt_share_button_click {\"lev\":1,\"share_type\":\"录屏\",\"share_media\":\"抖音\","
            "\"share_position\":\"主界面\\\",\\\"x\\\":\\\"1\"}");
}

// The link holds a quote, a brace, a line break and an imgPath key of its own, each of which would
// spoil the share message if copied in raw.
PhoneProfile HostileLinkPhone() {
  PhoneProfile p;
  p.shareLink = "https://x.invalid/?a=\"}\n{\"imgPath\": \"/etc";
  return p;
}

// A phone with a folder to write the screenshot to.
class SnapshotShare : public Recording {
 protected:
  SnapshotShare() : Recording(HostileLinkPhone()) {
    // The folder member is initialised before this body runs, and the path is in place before
    // SetUp brings up the scene.
    t.world().device().persistentDataPath = folder.string();
  }
  ~SnapshotShare() override {
    // The overload with an error code reports failure without throwing, as an exception leaving a
    // destructor would end the test program. A folder that does not exist is no error.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / "ringblade_snapshot_share";
};

TEST_F(SnapshotShare, TheHostsLinkCannotBreakTheShareMessage) {
  ASSERT_NE(manager->CNinstance, nullptr);
  // ShareSnapshot gives a task that advances with the frames, so the seconds stepped next are what
  // carry it through to the share.
  manager->CNinstance->StartTask(manager->CNinstance->ShareSnapshot());
  t.StepSeconds(1);
  const auto shares =
      t.host().CommandsOf(CorvanNative::kFamily, com::corvan::CorvanNative::CN_SHOWSHARE);
  ASSERT_EQ(shares.size(), 1u);
  const std::string& message = shares[0].message;
  // The exact spacing is checked on the raw text, because parsing would hide a change of layout.
  EXPECT_TRUE(message.starts_with("{    \"text\": \"")) << message;
  EXPECT_NE(message.find("\",    \"imgPath\": \""), std::string::npos) << message;
  engine::Json::Value parsed;
  std::string error;
  // A raw line break inside a string is invalid JSON, so parsing succeeds only if the link's own
  // was escaped.
  ASSERT_TRUE(engine::Json::Parse(message, parsed, error)) << error << ": " << message;
  ASSERT_EQ(parsed.size(), 2u);
  const std::string text = parsed["text"].get<std::string>();
  // After parsing, the link must come back unchanged, which shows that escaping lost nothing.
  EXPECT_TRUE(text.ends_with(" " + HostileLinkPhone().shareLink)) << text;
  // Had the link's imgPath become a key, it could have replaced the real one while the count
  // stayed at two; the file name rules that out.
  EXPECT_TRUE(parsed["imgPath"].get<std::string>().ends_with("/share.png"));
}

}  // namespace
