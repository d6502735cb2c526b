// The game manager's dialogs, hints, option strip, panel switches, sound
// switches, button animations and the player's name field.
#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Facades.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/ComponentOf.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/FlagBitController.h"
#include "game/presentation/PLController.h"
#include "game/presentation/TextManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/AdData.h"
#include "game/services/Analytics.h"
#include "game/services/CorvanAdsInstance.h"
#include "game/units/PlayerController.h"

namespace {

// Counted in characters, not bytes: twelve Chinese characters fit although they take 36 bytes in
// UTF-8.
constexpr size_t kNameLength = 12;
constexpr int32_t kLandscapeLeft = 3;
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

engine::Color Black(float alpha) {
  return {0, 0, 0, alpha};
}
engine::Color White(float alpha) {
  return {1, 1, 1, alpha};
}

void SetActive(engine::SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

// Gives null for an object whose transform is not a RectTransform, so callers check one result for
// both cases.
engine::RectTransform* RectOf(engine::SceneObject* object) {
  return object ? dynamic_cast<engine::RectTransform*>(object->transform()) : nullptr;
}

// The button a press just went to, or the fallback when the call did not
// come from a press.
engine::SceneObject* PressedOr(engine::SceneObject* fallback) {
  engine::EventSystem* events = engine::EventSystem::Current();
  engine::SceneObject* pressed = events ? events->currentSelectedGameObject() : nullptr;
  return pressed ? pressed : fallback;
}

bool LandscapeLeft() {
  return PLController::screenOrientation == kLandscapeLeft;
}

const char* PlatformName(Platform p) {
  switch (p) {
    case Platform::Android:
      return "Android";
    case Platform::IOS:
      return "IOS";
    case Platform::PC:
      break;
  }
  return "PC";
}

// The hint's fade in, hold and fade out, counted down from FullTime.
engine::Task HintShowing(engine::SceneObject* hintCase, engine::Image* caseImage,
                         engine::Text* text, float FullTime, float DivisionTime, float WaitTime) {
  // With the default 4, 0.8 and 1 the fade in ends when 3.2 s remain and the fade out begins at
  // 2.2 s. DivisionTime sets the length of the fade in; the fade out takes whatever is left after
  // the hold.
  float fadeInEnd = FullTime - DivisionTime;
  float fadeOutStart = fadeInEnd - WaitTime;
  for (float t = FullTime; t > 0; t -= engine::Time::DeltaTime()) {
    // The remaining time shrinks, so f falls from 1 to 0 and the second colour of each Lerp is the
    // one shown first. A DivisionTime of 0 never enters this branch, which keeps the division
    // valid.
    if (t > fadeInEnd) {
      float f = (t - fadeInEnd) / DivisionTime;
      if (caseImage) caseImage->color = engine::Lerp(Black(0.5f), Black(0), f);
      if (text) text->color = engine::Lerp(White(1), White(0), f);
    } else if (t <= fadeOutStart) {
      // The branch needs a t above 0 and at most fadeOutStart, so the divisor is positive here.
      // During the hold neither branch runs and the colours stay as they were.
      float f = t / fadeOutStart;
      if (caseImage) caseImage->color = engine::Lerp(Black(0), Black(0.5f), f);
      if (text) text->color = engine::Lerp(White(0), White(1), f);
    }
    co_await engine::NextFrame{};
  }
  hintCase->SetActive(false);
}

}  // namespace

// --- dialogs ---

engine::SceneObject* GameManager_0::OpenDialogBoxPanel(const std::string& ChildName, bool Open,
                                                       PublicController::ObjectFunction Event) {
  // Dialogs wait in a queue of names and set-up functions, and the front entry is the one on
  // screen. Opening "B" while "A" is shown appends "B" and leaves "A" alone; "B" appears when "A"
  // closes. The returned object is the requested dialog, even if another one is showing.
  engine::SceneObject* container = UiItem("DialogBoxPanel");
  SetActive(container, true);
  engine::SceneObject* dialog = PublicController::GetChild(ChildName, container);
  // With neither a set-up nor Open the call just looks the dialog up and leaves the queue as it
  // is. A set-up without Open queues the dialog but does not show it.
  if (Event || Open) {
    auto queued = std::find_if(PopUpWindowsDatas.begin(), PopUpWindowsDatas.end(),
                               [&](const auto& entry) { return entry.first == ChildName; });
    // A name is queued once. Asking again keeps its place and replaces the set-up only when a new
    // one is given, so reopening with null does not lose the stored one.
    if (queued == PopUpWindowsDatas.end())
      PopUpWindowsDatas.emplace_back(ChildName, Event);
    else if (Event)
      queued->second = Event;
  }
  if (Open && dialog) {
    vice_GameManager->uiController->Black(0.7f, 0.2f);
    // Open has just made sure that the requested name is queued, so there is a front entry to
    // read.
    const auto& [firstName, setUp] = PopUpWindowsDatas.front();
    engine::SceneObject* first = PublicController::GetChild(firstName, container);
    // A dialog already on screen is left alone, so its set-up does not run a second time.
    if (first && !first->activeSelf()) {
      first->SetActive(true);
      if (setUp) setUp(first);
      engine::Debug::Log(ChildName + "||DialogBox_Open");
    }
  }
  return dialog;
}

void GameManager_0::CloseDialogBoxPanel() {
  engine::SceneObject* container = UiItem("DialogBoxPanel");
  // The front dialog is hidden and removed before the next is opened, because OpenDialogBoxPanel
  // shows whatever stands at the front.
  if (!PopUpWindowsDatas.empty()) {
    SetActive(PublicController::GetChild(PopUpWindowsDatas.front().first, container), false);
    PopUpWindowsDatas.erase(PopUpWindowsDatas.begin());
  }
  if (PopUpWindowsDatas.empty()) {
    SetActive(container, false);
    if (vice_GameManager && vice_GameManager->uiController)
      vice_GameManager->uiController->Black(0, 0);
  } else {
    // The null set-up leaves the queued one in place, and it runs now that the dialog reaches the
    // screen.
    OpenDialogBoxPanel(PopUpWindowsDatas.front().first, true, nullptr);
  }
  // Reached on each close, also when another dialog has just taken over.
  InterstitialChance(true);
}

// A share dialog closed is a share turned down.
void GameManager_0::CloseDialogBoxPanel(const std::string& Share_Type) {
  CloseDialogBoxPanel();
  Analytics::Send("gt_shareview_click", Analytics::ShareViewClick(Share_Type, 0));
}

// --- hints ---

void GameManager_0::OpenHintCase(const std::string& Sentence) {
  // Fades in for 0.8 s, holds for 1 s and fades out over the remaining 2.2 s.
  OpenHintCase(Sentence, 4, 0.8f, 1);
}

void GameManager_0::OpenHintCase(const std::string& Sentence, float _FullTime, float _DivisionTime,
                                 float _WaitTime) {
  engine::Debug::Log(Sentence);
  ItemsPack* publicPanel = vice_GameManager && vice_GameManager->uiController
                               ? vice_GameManager->uiController->UiPacks.GetItemsPack("PublicPanel")
                               : nullptr;
  engine::SceneObject* hintCase = publicPanel ? publicPanel->GetItem("HintCase") : nullptr;
  // The sentence is logged before this check, so a hint that cannot be shown still leaves a trace.
  if (!hintCase || !publicController) return;
  hintCase->SetActive(true);
  auto* text = PublicController::GetChild<engine::Text>("Text", hintCase);
  if (text) text->text = Sentence;
  // The box is fitted to the sentence with 128 units to spare: a text 300 wide gives a box of 428.
  if (engine::RectTransform* rect = RectOf(hintCase); rect && text)
    rect->sizeDelta.x = static_cast<float>(TextLengthBySentence(text, Sentence)) + 128;
  // Hints share one task name and one box, so they are run as a single named task rather than one
  // per sentence.
  publicController->StartIE(
      "RecordingHint", HintShowing(hintCase, ComponentOf<engine::Image>(hintCase), text, _FullTime,
                                   _DivisionTime, _WaitTime));
}

// --- option strip ---

namespace {

// A snapshot of the option strip. It does not follow later changes, so it has to be taken again
// after buttons are shown or hidden.
struct Strip {
  engine::SceneObject* object = nullptr;
  engine::RectTransform* rect = nullptr;
  engine::Vec2 cell{0, 0};
  int buttons = 0;  // active children of the button grid
};

Strip FindStrip(engine::SceneObject* optionPanel) {
  Strip s;
  s.object = PublicController::GetChild("StripCase", optionPanel);
  s.rect = RectOf(s.object);
  auto* grid = PublicController::GetChild<engine::GridLayoutGroup>("Case", s.object);
  // Without a grid the strip keeps its rect but has a zero cell and no buttons, so a caller that
  // tests rect alone works with zero sizes.
  if (!grid) return s;
  s.cell = grid->cellSize;
  for (engine::SceneObject* child : grid->gameObject()->children())
    s.buttons += child->activeSelf() ? 1 : 0;
  return s;
}

// Open: flush with its anchor; closed: slid out so only the toggle shows.
engine::Vec2 StripPlace(const Strip& s, bool open) {
  // The strip slides along x in landscape left and along y otherwise, with the other axis fixed.
  // Four buttons with a cell of 100 put the closed strip 4.3 * 100 = 430 from its open place.
  float n = static_cast<float>(s.buttons);
  if (LandscapeLeft()) return {open ? 0 : (n + 0.3f) * s.cell.x, -64};
  return {-80, open ? 0 : (n + 0.3f) * s.cell.y};
}

}  // namespace

void GameManager_0::OpenStripOption(bool Active) {
  // Stops a slide still under way, which would otherwise go on pulling the strip towards its
  // earlier goal after it is placed below.
  if (publicController) publicController->StopIE("ChangingStripOption");
  NumberPack& state = Items.GetNumber("OptionState");
  // 1 is open and -1 closed. The number is also part of the toggle's sprite name, as in
  // "-1OptionButtonPic", so other values would ask for a different sprite.
  state.intNumber = Active ? 1 : -1;
  engine::SceneObject* optionPanel = UiItem("OptionPanel");
  Strip strip = FindStrip(optionPanel);
  if (!strip.rect) return;
  const PackGroup& ui = vice_GameManager->uiController->UiPacks;
  // The last audio source stands for the whole sound switch, as in MuteChange; an empty list
  // counts as muted.
  bool soundOn = publicController && !publicController->audioSources.empty() &&
                 publicController->audioSources.back() &&
                 publicController->audioSources.back()->enabled();
  if (auto* voice = PublicController::GetChild<engine::Image>("VoiceButton", strip.object))
    voice->sprite = ui.GetSprite(soundOn ? "UnMute" : "Mute");
  if (auto* shake = PublicController::GetChild<engine::Image>("ShakeButton", strip.object))
    shake->color = Items.GetintNumber("ShakeState") != 0 ? kGrey : engine::Color::White();

  bool recordReady = publicController && publicController->FindSteper("RECORD_READY");
  int32_t recordLimit = PlayerData_0::Instance().data.dyRecordLimit;
  // Without an ads instance the limit is the one in a default AdData.
  const bool belowLimit = recordLimit < (CAinstance ? CAinstance->adData : AdData{}).dyRecordLimit;
  bool iosQualifies = FlagBitController::platform == Platform::IOS && recordReady;
  engine::Debug::Log(std::string("OpenStripOption-RECORD_READY_Bool:") +
                     (recordReady ? "True" : "False") +
                     "||dyRecordLimit:" + std::to_string(recordLimit) +
                     "||platform:" + PlatformName(FlagBitController::platform) +
                     "||Language:" + (TextManager::ChineseInterface() ? "Chinese" : "English") +
                     "=============>" + (iosQualifies ? "True" : "False"));
  engine::SceneObject* recordButton = RecordButton();
  // The button needs a Chinese interface, a ready recorder and a count below the limit, and it
  // stays hidden while a recording step is registered.
  bool showRecord = TextManager::ChineseInterface() && recordReady && belowLimit &&
                    !(publicController && publicController->FindSteper("DouyinRecording"));
  SetActive(recordButton, showRecord);
  if (TextManager::ChineseInterface() && recordReady && belowLimit)
    Analytics::Send("gt_share_button_show", Analytics::Share("录屏", "主界面"));
  // Measured again because switching the record button can change the number of active children,
  // on which the length and the closed place depend.
  strip = FindStrip(optionPanel);

  // Four buttons with a cell of 100 give a length of 5.7 * 100 = 570. Closed, the strip is moved
  // by 430, so the offset is 1.4 cells short of the length whatever the number of buttons.
  float n = static_cast<float>(strip.buttons);
  strip.rect->sizeDelta = LandscapeLeft() ? engine::Vec2{(n + 1.7f) * strip.cell.x, strip.cell.y}
                                          : engine::Vec2{strip.cell.x, (n + 1.7f) * strip.cell.y};
  strip.rect->anchoredPosition = StripPlace(strip, Active);
  if (auto* button = PublicController::GetChild<engine::Image>("OptionButton", optionPanel))
    button->sprite = ui.GetSprite(std::to_string(state.intNumber) + "OptionButtonPic");
}

void GameManager_0::OpenStripOption() {
  NumberPack& state = Items.GetNumber("OptionState");
  // Any value other than 1 turns into 1, so a state that was never set opens on the first press.
  state.intNumber = state.intNumber == 1 ? -1 : 1;
  engine::SceneObject* optionPanel = UiItem("OptionPanel");
  bool showLeaderboard =
      !TextManager::ChineseInterface() || FlagBitController::platform == Platform::IOS;
  // Has to come before the strip is measured, since it can change the number of active buttons.
  SetActive(
      vice_GameManager->objectsPacksGroup.GetObjectByName("StripCaseButtons", "RankCase_Button"),
      showLeaderboard);
  Strip strip = FindStrip(optionPanel);
  if (!strip.rect) return;
  float n = static_cast<float>(strip.buttons);
  engine::Vec2 size = strip.rect->sizeDelta;
  // Just the long side follows the number of buttons; the other keeps its present size.
  strip.rect->sizeDelta = LandscapeLeft() ? engine::Vec2{(n + 1.7f) * strip.cell.x, size.y}
                                          : engine::Vec2{size.x, (n + 1.7f) * strip.cell.y};
  // The strip slides from where it is now, so a toggle in mid-slide turns back without a jump.
  // Without a public controller it is resized but not moved.
  if (publicController)
    publicController->StartIE("ChangingStripOption",
                              ChangingStripOption(StripPlace(strip, state.intNumber == 1)));
  if (auto* button = PublicController::GetChild<engine::Image>("OptionButton", optionPanel))
    button->sprite = vice_GameManager->uiController->UiPacks.GetSprite(
        std::to_string(state.intNumber) + "OptionButtonPic");
}

engine::Task GameManager_0::ChangingStripOption(engine::Vec2 Way) {
  while (true) {
    engine::RectTransform* rect =
        RectOf(PublicController::GetChild("StripCase", UiItem("OptionPanel")));
    // The strip is looked up afresh each frame, so the slide ends quietly if it is gone. Within
    // 0.1 of the goal it stops without snapping to it.
    if (!rect || glm::distance(rect->anchoredPosition, Way) <= 0.1f) co_return;
    // Covers 30% of the remaining way per frame: a distance of 430 becomes 301, then 210.7. The
    // pace therefore depends on the frame rate.
    rect->anchoredPosition = engine::math::Lerp(rect->anchoredPosition, Way, 0.3f);
    co_await engine::NextFrame{};
  }
}

// --- sound and vibration ---

void GameManager_0::MuteChange() {
  // With no audio sources there is no state to flip, so the music and the icon stay unchanged too.
  if (!publicController || publicController->audioSources.empty()) return;
  engine::AudioSource* last = publicController->audioSources.back();
  // The last source decides for the group: the others are set to the opposite of its state,
  // whatever their own was, which brings them back in step.
  bool wasOn = last && last->enabled();
  for (engine::AudioSource* source : publicController->audioSources) {
    if (!source) continue;
    // Dropped when muting and unmuting alike, so a source switched back on holds no earlier sound.
    // The music source below keeps its clip.
    source->clip = nullptr;
    source->SetEnabled(!wasOn);
  }
  if (auto* music = gameObject()->GetComponent<engine::AudioSource>()) music->SetEnabled(!wasOn);
  engine::SceneObject* voiceButton =
      PublicController::GetChild("VoiceButton", UiItem("OptionPanel"));
  // A press redraws the button that received it; a call from elsewhere falls back to the voice
  // button of the option panel.
  if (auto* image = ComponentOf<engine::Image>(PressedOr(voiceButton)))
    image->sprite = vice_GameManager->uiController->UiPacks.GetSprite(wasOn ? "Mute" : "UnMute");
}

void GameManager_0::PlayBgm(const VoicePack& voicePack) {
  // The music has its own source on the manager's object, which MuteChange switches separately
  // from the effect sources.
  auto* music = gameObject()->GetComponent<engine::AudioSource>();
  if (!music) return;
  music->clip = voicePack.Clip;
  music->volume = voicePack.Volume;
  music->loop = voicePack.isLoop;
  music->Play();
}

void GameManager_0::PlayButtonVoice() {
  if (publicController) publicController->PlayVoice(Items.GetVoice("Button_Click"));
}

// Vibration on (0) or off (1); the button greys out while it is off.
void GameManager_0::PhoneShakeChange() {
  NumberPack& shake = Items.GetNumber("ShakeState");
  // Any non-zero state counts as off and turns back to 0.
  shake.intNumber = shake.intNumber == 0 ? 1 : 0;
  engine::SceneObject* shakeButton =
      PublicController::GetChild("ShakeButton", UiItem("OptionPanel"));
  if (auto* image = ComponentOf<engine::Image>(PressedOr(shakeButton)))
    image->color = shake.intNumber == 1 ? kGrey : engine::Color::White();
}

// The leaderboard and the vibration are the phone app's: on a desktop run
// their strip buttons, in every interface set, say so instead of doing
// nothing.
void GameManager_0::LockPhoneOnlyControls() {
  // The platform is PC until the flag controller wakes, so calling this earlier would lock the
  // buttons on a phone as well.
  if (FlagBitController::platform != Platform::PC) return;
  struct PhoneOnly {
    const char* button;
    const char* hint;
  };
  static constexpr PhoneOnly kPhoneOnly[] = {{"RankCase_Button", "Leaderboard_Unavailable"},
                                             {"ShakeButton", "Vibration_Unavailable"}};
  // A copy, so adding the current set below does not alter the list of PLController. The current
  // set is added only if that list lacks it.
  std::vector<Vice_GameManager*> sets;
  if (PLController::Instance) sets = PLController::Instance->VGameManegers;
  if (vice_GameManager && std::find(sets.begin(), sets.end(), vice_GameManager) == sets.end())
    sets.push_back(vice_GameManager);
  for (Vice_GameManager* set : sets) {
    for (const PhoneOnly& control : kPhoneOnly) {
      auto* button = set ? set->objectsPacksGroup.GetObjectByName<engine::Button>(
                               "StripCaseButtons", control.button)
                         : nullptr;
      if (!button) continue;
      button->interactable = false;
      // Cleared first so that a second call does not stack listeners and show the hint twice for
      // one click.
      button->onLockedClick.RemoveAllListeners();
      // The text is fetched at the click, not now, so it comes from the text manager as it is
      // then. The listener holds this manager and must not outlive it.
      button->onLockedClick.AddListener([this, hint = control.hint] {
        OpenHintCase(TextManager::Instance ? TextManager::Instance->GetText("MenuPanel", hint)
                                           : std::string());
      });
    }
  }
}

// --- panels ---

namespace {

void ShowPanel(engine::SceneObject* panel, bool active, UiController* ui, float darkness) {
  SetActive(panel, active);
  // Closing asks for no darkness and passes 0 as the second value as well, where opening passes
  // 0.2.
  if (ui) ui->Black(active ? darkness : 0, active ? 0.2f : 0);
}

}  // namespace

// Shows or hides the skin panel; the camera follows only while it is closed
// and glides to the skin stand when it opens.
void GameManager_0::OpenSkinPanel(bool _Active) {
  SetActive(UiItem("SkinPanel"), _Active);
  // The button that brings the band back shows while it is closed.
  SetActive(PublicController::GetChild("SkinOpen_Button", UiItem("MenuPanel")), !_Active);
  if (cameraController) cameraController->isFollowTarget = !_Active;
  if (_Active && publicController && playerController)
    publicController->StartIE("SkinMoveCamera", SkinMoveCamera(playerController->position()));
}

void GameManager_0::OpenOptionPanel(bool _Active) {
  ShowPanel(UiItem("OptionPanel"), _Active,
            vice_GameManager ? vice_GameManager->uiController : nullptr, 0.7f);
}

void GameManager_0::OpenUpperLevelPanel(bool _Active) {
  ShowPanel(UiItem("UpperLevelPanel"), _Active,
            vice_GameManager ? vice_GameManager->uiController : nullptr, 0.7f);
}

void GameManager_0::OpenRatePanel(bool _Active) {
  ShowPanel(UiItem("RatePanel"), _Active,
            vice_GameManager ? vice_GameManager->uiController : nullptr, 0.4f);
}

// --- button press animations ---

namespace {

// Draws the button towards 90% of its scale at the start and then sets the recorded rest scale.
// Going back to the start instead would let buttons shrink for good: a second press at 0.95 aims
// for 0.855 but still ends at 1. Depth is left alone.
engine::Task ShrinkAndRestore(engine::SceneObject* object, engine::Vec2 rest, float time) {
  engine::Transform* t = object->transform();
  engine::Vec3 start = t->localScale();
  engine::Vec3 pressed{0.9f * start.x, 0.9f * start.y, start.z};
  // A time of 0 or less skips the loop, so elapsed / time is never a division by zero and the
  // button goes straight to its rest scale.
  for (float elapsed = 0; elapsed < time; elapsed += engine::Time::DeltaTime()) {
    t->SetLocalScale(engine::math::Lerp(t->localScale(), pressed, elapsed / time));
    co_await engine::NextFrame{};
  }
  t->SetLocalScale({rest.x, rest.y, t->localScale().z});
}

}  // namespace

engine::Task GameManager_0::ClickButtonAniming(engine::SceneObject* objectTransform, float time) {
  // RecordRestScale has to run first: for an unknown button this lookup inserts a new entry, which
  // holds no recorded scale.
  engine::Vec2 rest = ButtonsInitalizeSize[std::to_string(objectTransform->GetInstanceID())];
  return ShrinkAndRestore(objectTransform, rest, time);
}

namespace {

// Remembers a button's rest scale the first time it is pressed.
void RecordRestScale(std::unordered_map<std::string, engine::Vec2>& sizes,
                     engine::SceneObject* button) {
  engine::Vec3 scale = button->transform()->localScale();
  // Later presses keep the first entry, because by then the button may be caught half shrunk. The
  // instance id keeps buttons of the same name apart.
  sizes.try_emplace(std::to_string(button->GetInstanceID()), engine::Vec2{scale.x, scale.y});
  engine::Debug::Log(button->name());
}

}  // namespace

void GameManager_0::ClickButtonAnime(float time) {
  // There is no fallback here: a call that finds no selected object animates nothing.
  engine::SceneObject* button = PressedOr(nullptr);
  if (!button || !publicController) return;
  RecordRestScale(ButtonsInitalizeSize, button);
  publicController->StartIE("ButtonAnime", ClickButtonAniming(button, time));
}

void GameManager_0::ClickAttackButtonAnime(float time) {
  // Found by name rather than by the last press, so it works when the attack does not come from a
  // selected button. Its own task name keeps it apart from the animation of the other buttons.
  engine::SceneObject* button = UiItem("Virtual_Button_Attack");
  if (!button || !publicController) return;
  RecordRestScale(ButtonsInitalizeSize, button);
  publicController->StartIE("AttackButtonAnime", ClickButtonAniming(button, time));
}

// --- the player's name and text widths ---

void GameManager_0::UserNameWriteTextChange(const std::string& Name) {
  auto* field = vice_GameManager
                    ? vice_GameManager->Items.GetItem<engine::InputField>("UserNameInputeField")
                    : nullptr;
  // Without the field the stored name stays as it was.
  if (!field) return;
  if (engine::utf8::Length(Name) > kNameLength) {
    OpenHintCase(TextManager::ChineseInterface() ? "名称最多12个字符哦~"
                                                 : "A name has at most 12 characters~");
    // Set without notifying, so shortening the text does not call back into this handler.
    field->SetTextWithoutNotify(std::string(engine::utf8::Prefix(Name, kNameLength)));
  }
  // Taken from the field rather than from Name, so the profile gets the shortened text.
  PlayerData_0::Instance().data.Name = field->text();
}

int32_t GameManager_0::TextLengthBySentence(const engine::Text* text,
                                            const std::string& Sentence) const {
  if (!text) return 0;
  // An empty sentence measures what the text shows at present. The fraction is cut off, so 99.8
  // gives 99.
  return static_cast<int32_t>(text->MeasureWidth(Sentence.empty() ? text->text : Sentence));
}
