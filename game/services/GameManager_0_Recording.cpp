// The game manager's screen recording: availability, the record button and
// the recording hint of the menu, and the recording state.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Device.h"
#include "engine/core/Math.h"
#include "engine/scene/Facades.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/SceneSteps.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/FlagBitController.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/Analytics.h"
#include "game/services/CorvanAdsInstance.h"
#include "game/services/CorvanDouyin.h"
#include "game/services/CorvanDouyinInstance.h"

using com::corvan::CorvanDouyin;
using scene_steps::SetActive;

namespace {

// Without an ads bridge the policy defaults apply, so callers need no null check.
AdData PolicyOf(const com::corvan::CorvanAdsInstance* ads) {
  return ads ? ads->adData : AdData{};
}

// Fills in the first {0} only: "{0}金币" with 350 coins becomes "350金币". A text without the mark
// comes back unchanged.
std::string WithCoins(std::string text, int32_t coins) {
  const std::string mark = "{0}";
  if (size_t at = text.find(mark); at != std::string::npos)
    text.replace(at, mark.size(), std::to_string(coins));
  return text;
}

Analytics::Params RecordingShare(const std::string& where) {
  return Analytics::Share("录屏", where);
}

// A missing object gives the origin, so callers may pass a failed lookup straight in.
engine::Vec3 PositionOf(const engine::SceneObject* object) {
  return object ? object->transform()->position() : engine::Vec3{0, 0, 0};
}

void LogRecorderAnswer(int type, const std::string& message) {
  engine::Debug::Log(std::string(26, '>') + "  " + std::to_string(type) + " - " + message);
}

}  // namespace

// Asks the host anew on each call, and only once the local flag allows it. An editor run gets ""
// from the bridge and so counts as unavailable.
bool GameManager_0::RecordingAvailable() const {
  return FlagBitController::Instance && FlagBitController::Instance->DouyinReady() &&
         CorvanDouyin::invokeDouyin(CorvanDouyin::CD_RECORD_READY, "") == "true";
}

// Relies on the RECORD_READY step left by RecordingMenuEntry instead of asking the host again. The
// two dyRecordLimit values differ in meaning: the saved one counts recordings started, the
// policy's is the ceiling. With a ceiling of 1 the button is gone after one recording.
bool GameManager_0::RecordButtonShown() const {
  return publicController && publicController->FindSteper("RECORD_READY") &&
         engine::Application::Platform() == engine::RuntimePlatform::IOS &&
         PlayerData_0::Instance().data.dyRecordLimit < PolicyOf(CAinstance).dyRecordLimit;
}

void GameManager_0::RecordingMenuEntry() {
  if (!publicController) return;
  const bool available = RecordingAvailable();
  if (available)
    publicController->AddSteper("RECORD_READY", true);
  else
    publicController->RemoveSteper("RECORD_READY");
  engine::Debug::Log(std::string("Menu-RECORD_READY_Bool:") + (available ? "True" : "False"));
  // The step must be written above first, because RecordButtonShown reads it.
  SetActive(RecordButton(), RecordButtonShown());
  publicController->RemoveSteper("DouyinRecording");
  // Drawn once per menu entry and stored, so the hint, the dialog and the payout in
  // OpenRecordState all use the same amount.
  Items.GetNumber("DouyinRecordMoney").intNumber = engine::Random::Range(300, 500);
}

void GameManager_0::RecordingMenuHint() {
  if (!publicController || !vice_GameManager) return;
  const int32_t coins = Items.GetNumber("DouyinRecordMoney").intNumber;
  engine::SceneObject* button = RecordButton();
  if (auto* hint = PublicController::GetChild<engine::Text>("RecordingHintText", button)) {
    hint->text = WithCoins(
        "点击录制获得<color=#FFE540>{0}金币</color>, 分享获得<color=#B64AFF>专属皮肤</color>!",
        coins);
    auto* bubble = PublicController::GetChild<engine::RectTransform>("ChatBubble", button);
    if (bubble)
      bubble->sizeDelta.x = static_cast<float>(TextLengthBySentence(hint, std::string(41, 'x')));
  }
  const int32_t round = publicController->AddSteper("Round_0", false);
  const bool shown = button && button->activeSelf();
  // The dialog opens only in the round the policy names, for a player without a counted recording,
  // and while the button it advertises is active.
  if (round != PolicyOf(CAinstance).tipRecord || PlayerData_0::Instance().data.dyRecordLimit >= 1 ||
      !shown)
    return;
  engine::SceneObject* dialog =
      OpenDialogBoxPanel("ShareRecordingHintCase", true, [this](engine::SceneObject* hintCase) {
        const Analytics::Params where = RecordingShare("弹窗");
        Analytics::Send("gt_shareview_show", where);
        Analytics::Send("gt_share_button_show", where);
        auto* text = PublicController::GetChild<engine::Text>("HintText", hintCase);
        // ShareRecoding picks the actual reward by the same limit of 4, so both must change
        // together or the dialog promises the wrong one.
        const bool skinLeft = PlayerData_0::Instance().data.GetRewardSkinCount < 4;
        if (text)
          text->text = skinLeft ? "<size=32>录制完<color=#EA6767>分享</color>即可获得</size>\r\n"
                                  "<color=#B64AFF>专属皮肤</color>!"
                                : "<size=32>等录制完<color=#EA6767>分享</color>即可获得</size>\r\n"
                                  "<color=#EA6767>大量金币</color>!";
        SetActive(PublicController::GetChild("Skin_Pic", hintCase), skinLeft);
        SetActive(PublicController::GetChild("GainMoneyCase", hintCase), !skinLeft);
        if (skinLeft)
          PreviewRewardSkin(hintCase, "ShareRecordingHintSkinAnime", "ShareRecordingHintFaceChange",
                            true);
      });
  if (auto* text = PublicController::GetChild<engine::Text>("ButtonText", dialog))
    text->text =
        WithCoins("点击录制\r\n<size=15>立即获得<color=#FFE540>{0}金币</color></size>", coins);
  publicController->AddSteper("抖音录制弹窗", true);
}

// Nothing happens when the host is unavailable or the state is already the wanted one. The command
// goes out before recordState is overwritten, since its choice depends on the old state. The mark
// follows last because it reads the new one. callerLine serves the log only.
void GameManager_0::ChangeRecordState(RecordState _recordState, int callerLine) {
  engine::Debug::Log("Douyin:" + std::to_string(callerLine));
  if (!RecordingAvailable() || _recordState == recordState) return;
  SendRecordCommand(recordState, _recordState);
  recordState = _recordState;
  ShowRecordMark();
}

// The pair of states picks the command: Work entered from End or Idle starts a new recording,
// while Work entered from Pause resumes the running one.
void GameManager_0::SendRecordCommand(RecordState from, RecordState to) {
  com::corvan::CorvanDouyinInstance* recorder = CDouyinInstance;
  auto announce = [this](const std::string& event, const std::string& where, const char* hint) {
    Analytics::Send(event, RecordingShare(where));
    OpenHintCase(hint);
    engine::Debug::Log(hint);
  };
  if (to == RecordState::End && from == RecordState::Work) {
    announce("gt_rec_end", "单局结束时触发", "结束录制");
    // The listener is in place before the stop command, so an answer that comes during the call is
    // not lost.
    ListenToRecorder(&GameManager_0::OnRecordStopCallBack);
    if (recorder) recorder->StopRecord();
  } else if (to == RecordState::Pause && from == RecordState::Work) {
    engine::Debug::Log("暂停录制");
    if (recorder) recorder->PauseRecord();
  } else if (to == RecordState::Work && (from == RecordState::End || from == RecordState::Idle)) {
    // OpenRecordState stores share_Position before it changes the state, so the event names the
    // place the recording was started from.
    announce("gt_rec_start", share_Position, "开始录制");
    if (recorder) recorder->StartRecord();
  } else if (to == RecordState::Work && from == RecordState::Pause) {
    engine::Debug::Log("继续录制");
    if (recorder) recorder->ResumeRecord();
  }
}

// The recording mark: off when ended, steady while recording, blinking
// while paused.
void GameManager_0::ShowRecordMark() {
  ItemsPack* panel = vice_GameManager && vice_GameManager->uiController
                         ? vice_GameManager->uiController->UiPacks.GetItemsPack("PublicPanel")
                         : nullptr;
  auto* mark = panel ? panel->GetItem<engine::Image>("Rec_Image") : nullptr;
  if (!mark || !publicController) return;
  if (recordState != RecordState::Pause) {
    // The blink is stopped first so that it cannot write the colour again. It may have left any
    // alpha behind, hence the reset to 1 while recording.
    publicController->StopIE("RecordingImage");
    mark->gameObject()->SetActive(recordState == RecordState::Work);
    if (recordState == RecordState::Work) mark->color.a = 1;
    return;
  }
  mark->gameObject()->SetActive(true);
  // The colour before the blink is the base for each faded value and is put back when the pause
  // ends.
  const engine::Color kept = mark->color;
  // The lambda's own captures are const and are duplicated with it, so the running time lives in a
  // shared object that all copies advance.
  auto elapsed = std::make_shared<float>(0);
  publicController->KeepTimeEvent(true, "RecordingImage", [=, this]() {
    // The state is checked on each run as well, so leaving the pause restores the colour even if
    // nobody stopped the event.
    if (recordState != RecordState::Pause) {
      mark->color = kept;
      return false;
    }
    *elapsed += engine::Time::DeltaTime();
    // The negative half of the sine is cut to 0, which gives a fade followed by a steady phase. At
    // about 0.39 s the fade is 1 and the mark invisible; from about 0.79 to 1.57 s it is 0 and the
    // mark keeps its full alpha, then the cycle repeats.
    const float fade = std::clamp(std::sin(4 * *elapsed), 0.0f, 1.0f);
    mark->color = kept.WithAlpha(kept.a * (1 - fade));
    return true;
  });
}

engine::SceneObject* GameManager_0::RecordButton() const {
  return vice_GameManager ? vice_GameManager->objectsPacksGroup.GetObjectByName("StripCaseButtons",
                                                                                "RecordingButton")
                          : nullptr;
}

// Clearing first leaves a single listener, so the stop and share handlers replace each other. Any
// other subscriber of this list is dropped as well.
void GameManager_0::ListenToRecorder(void (GameManager_0::*handler)(int, const std::string&)) {
  if (!CDouyinInstance) return;
  CDouyinInstance->mCallBack.Clear();
  // Through Instance, so a scene reload while the host is busy leaves nothing dangling.
  CDouyinInstance->mCallBack.Add([handler](int type, const std::string& msg) {
    if (Instance) (Instance->*handler)(type, msg);
  });
}

void GameManager_0::OpenRecordState(const std::string& share_Positionshs) {
  // Stored before the availability test and before the state change, because the start event sent
  // by SendRecordCommand reads it.
  share_Position = share_Positionshs;
  if (!RecordingAvailable()) return;
  Analytics::Send("gt_share_button_click", RecordingShare(share_Positionshs));
  if (share_Positionshs == "弹窗")
    Analytics::Send("gt_shareview_click", Analytics::ShareViewClick("录屏", 1));
  AddSteper("DouyinRecording");
  ChangeRecordState(RecordState::Work);
  engine::SceneObject* button = RecordButton();
  // The coins are paid when recording starts, not when it ends or is shared.
  GetMoneyAndShow(Items.GetintNumber("DouyinRecordMoney"), PositionOf(button),
                  PositionOf(UiItem("Coin_Image")), "单局结束");
  SetActive(button, false);
  // Counts recordings started. From 1 on, the menu's hint dialog stays away, and at the policy's
  // ceiling the button does too. The addition saturates, so the count cannot wrap to a negative
  // number and bring the button back.
  int32_t& recordings = PlayerData_0::Instance().data.dyRecordLimit;
  recordings = engine::math::SaturatingAdd(recordings, 1);
  Save();
}

void GameManager_0::OnRecordStopCallBack(int type, const std::string& useStr) {
  LogRecorderAnswer(type, useStr);
  // Other answers leave the stop listener in place.
  if (type != CorvanDouyin::CD_IG_RECORD) return;
  // Only the exact text "true" opens the share dialog. Any other answer of the record type just
  // ends the listening below.
  if (useStr == "true") {
    OpenDialogBoxPanel("ShareRecordingCase", true);
    Analytics::Send("gt_shareview_show", Analytics::Share("分享", "弹窗"));
  }
  if (CDouyinInstance) CDouyinInstance->mCallBack.Clear();
}

// Prepares the reward first and asks the host to share afterwards. The reward waits in
// shareGainCall until OnDouyinShareCallback reports success.
void GameManager_0::ShareRecoding() {
  engine::SceneObject* dialog = OpenDialogBoxPanel("ShareRecordingCase", false);
  Analytics::Send("gt_shareview_click", Analytics::ShareViewClick("分享", 1));
  if (PlayerData_0::Instance().data.GetRewardSkinCount < 4) {
    shareGainCall = [this] {
      Data& data = PlayerData_0::Instance().data;
      // Checked again when the reward runs, as the count may have risen since it was prepared. A
      // count of 3 becomes 4, and 4 stays 4.
      if (data.GetRewardSkinCount > 3) return;
      data.GetRewardSkinCount += 1;
      Save();
    };
  } else {
    // The position is copied now, so the later reward does not depend on the dialog object still
    // existing.
    const engine::Vec3 from = PositionOf(dialog);
    shareGainCall = [this, from] {
      engine::SceneObject* coin = PublicController::GetChild("Coin_Pic", UiItem("PublicPanel"));
      GetMoneyAndShow(2000, from, PositionOf(coin), "单局结束");
    };
  }
  // Stays false when sharing cannot begin. Once the host is ready it is emptied, which means an
  // answer is pending, and the callback then fills in true or false.
  shareAnswer = false;
  if (!RecordingAvailable() ||
      CorvanDouyin::invokeDouyin(CorvanDouyin::CD_SHARE_READY, "") != "true")
    return;
  shareAnswer.reset();
  Analytics::Send("gt_share_start", Analytics::Share("分享", "弹窗"));
  // Listening first, so an answer cannot come before its listener.
  ListenToRecorder(&GameManager_0::OnDouyinShareCallback);
  CorvanDouyin::invokeDouyin(CorvanDouyin::CD_SHARE, "");
}

void GameManager_0::OnDouyinShareCallback(int type, const std::string& useStr) {
  LogRecorderAnswer(type, useStr);
  // Answers of another type leave the share listener waiting.
  if (type != CorvanDouyin::CD_IG_SHARE) return;
  const bool shared = useStr == "true";
  shareAnswer = shared;
  // The stored reward is swapped for an empty one before it runs, so a second success answer pays
  // nothing. A failed share leaves it stored.
  if (shared) std::exchange(shareGainCall, [] {})();
  OpenHintCase(shared ? "领取成功" : "领取失败");
  Analytics::Send("gt_share_result", {"share_type", "录屏", "share_media", "抖音", "result",
                                      shared ? "success" : "fail"});
  if (CDouyinInstance) CDouyinInstance->mCallBack.Clear();
}
