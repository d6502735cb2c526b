/*
 * Brings the game scene up, joins it to the hub's events and answers the map buttons. Awake
 * settles the profile and the launch requests, OnEnable subscribes, and Start prepares the unit
 * packs before GameManagerInitalized enters the menu. That step presses the start map's button in
 * code, so start-up and a player's tap share SelectMapButton, which sets Map, the camera and the
 * player's look. The arena shown and the player's dress both follow from Map, so it is set before
 * either. StartGame then moves on to the round.
 */
#include "game/flow/GameManager_0.h"

#include <cstdlib>

#include "engine/render/Renderer.h"
#include "engine/runtime/LaunchRequests.h"
#include "engine/scene/Facades.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/ai/AiUnit.h"
#include "game/flow/Autoplay.h"
#include "game/flow/CameraController.h"
#include "game/flow/SceneSteps.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/TextManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/progression/Storage.h"
#include "game/services/CorvanAdsInstance.h"
#include "game/services/CorvanDouyinInstance.h"
#include "game/services/CorvanNativeInstance.h"
#include "game/units/PlayerController.h"

#ifndef RB_HOST_INTEGRATION_ID
#error "RB_HOST_INTEGRATION_ID is a build setting (game/CMakeLists.txt)"
#endif

const std::string GameManager_0::ANDROID_LEADERBOARD = RB_ANDROID_LEADERBOARD;
const std::string GameManager_0::IOS_LEADERBOARD = RB_IOS_LEADERBOARD;
const std::string GameManager_0::ANDROID_ENDLESS_LEADERBOARD = RB_ANDROID_ENDLESS_LEADERBOARD;
const std::string GameManager_0::IOS_ENDLESS_LEADERBOARD = RB_IOS_ENDLESS_LEADERBOARD;

using scene_steps::DeactivateChildren;
using scene_steps::SetActive;

// The money handlers capture this, so they must be gone from the profile before the object is.
// HasInstance is asked first because the profile may already have been torn down.
GameManager_0::~GameManager_0() {
  if (PlayerData_0::HasInstance()) {
    PlayerData_0::Instance().changeMoney.Remove(subscriptions_.moneySkin);
    PlayerData_0::Instance().changeMoney.Remove(subscriptions_.moneyAttribute);
  }
  if (Instance == this) Instance = nullptr;
}

void GameManager_0::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "isReStart", isReStart);
  engine::Field(v, "publicController", publicController);
  engine::Field(v, "vice_GameManager", vice_GameManager);
  engine::Field(v, "SetFps", SetFps);
  engine::Field(v, "GameDifficulty", GameDifficulty);
  engine::Field(v, "CollectionCase", CollectionCase);
  engine::Field(v, "playerController", playerController);
  engine::Field(v, "UnitDataPacks", UnitDataPacks);
  engine::Field(v, "KnifeCount", KnifeCount);
  engine::Field(v, "WallsCollider", WallsCollider);
  engine::Field(v, "ShrikTimes", ShrikTimes);
  engine::Field(v, "ShrikDistance", ShrikDistance);
  engine::Field(v, "Items", Items);
  engine::Field(v, "EnemyCenterTransform", EnemyCenterTransform);
  engine::Field(v, "BackGroundColors", BackGroundColors);
  engine::Field(v, "skinButtonsData", skinButtonsData);
  engine::Field(v, "CandidateMaps", CandidateMaps);
  engine::Field(v, "Map", Map);
  engine::Field(v, "cameraController", cameraController);
  engine::Field(v, "isViewDistance", isViewDistance);
}

void GameManager_0::FindBridges() {
  engine::Scene* scene = gameObject()->scene();
  CNinstance = scene->FindObjectOfType<com::corvan::CorvanNativeInstance>(true);
  CAinstance = scene->FindObjectOfType<com::corvan::CorvanAdsInstance>(true);
  CDouyinInstance = scene->FindObjectOfType<com::corvan::CorvanDouyinInstance>(true);
}

void GameManager_0::Awake() {
  engine::Application::SetTargetFrameRate(SetFps);
  FindBridges();
  // Stays ahead of the Instance() call below, so that the handlers and repairs work on the
  // restored profile.
  RestoreRequestedProfile();
  PlayerData_0& profile = PlayerData_0::Instance();
  // These two handlers last from here to the destructor, unlike the hub's, which come and go with
  // OnEnable and OnDisable, so a money change is still answered while this component is disabled.
  subscriptions_.moneySkin =
      profile.changeMoney.Add([this](int32_t money) { NextSkinButtonStateChangeByMoney(money); });
  subscriptions_.moneyAttribute =
      profile.changeMoney.Add([this](int32_t money) { AttributeButtonStateChangeByMoney(money); });
  PlayerData_0::LogRepairs(
      profile.data.RepairSkinRanges(static_cast<int32_t>(skinButtonsData.ButtonDatas.size())));
  RepairUsedSkinID();
  // The runner reads which requests were taken on before the first frame.
  if (auto* requests = world().Service<engine::LaunchRequests>()) {
    if (requests->dev) requests->Honour("--dev");
    if (!requests->map.empty()) JudgeRequestedMap(*requests);
    if (requests->autoplay) gameObject()->AddComponent<Autoplay>();
  }
}

// The names tried are collected on the way so that a refusal can list them: with maps 1 and 6, a
// request for 9 is refused with "1, 6". The match is exact, and the first hit ends the search.
void GameManager_0::JudgeRequestedMap(engine::LaunchRequests& requests) const {
  std::string known;
  for (const MapPack& map : CandidateMaps) {
    if (map.Name == requests.map) {
      requests.Honour("--map");
      return;
    }
    known += (known.empty() ? "" : ", ") + map.Name;
  }
  requests.Refuse("bad value for --map: '" + requests.map + "' (expected one of the maps " + known +
                  ")");
}

std::string GameManager_0::MenuStartMap() const {
  const auto* requests = world().Service<engine::LaunchRequests>();
  return requests && requests->IsHonoured("--map") ? requests->map
                                                   : PlayerData_0::Instance().data.UsedMapID;
}

bool GameManager_0::DeveloperRun() const {
  const auto* requests = world().Service<engine::LaunchRequests>();
  return requests && requests->dev;
}

void GameManager_0::OnEnable() {
  Instance = this;
  if (publicController) {
    // The hub is remembered along with the ids because OnDisable must remove them from the same
    // one, even if publicController has been pointed elsewhere.
    subscriptions_.hub = publicController;
    subscriptions_.units =
        publicController->UnitsEvent.Add([this](const std::string& name, UnitController* a,
                                                UnitController* b) { Event(name, a, b); });
    subscriptions_.unitCollection = publicController->UnitCollectionEvent.Add(
        [this](const std::string& name, UnitController* u, CollectionController* c) {
          Event(name, u, c);
        });
    subscriptions_.string = publicController->StringEvent.Add(
        [this](const std::string& name) { return Items.GetItem(name); });
  }
  // A player who refused notifications on iOS is not asked again.
  if (engine::Application::Platform() != engine::RuntimePlatform::IOS ||
      Storage::ReadConfig(Storage::TypeRefuseNotification, "false") == "false")
    RequestLocalNotice();
}

void GameManager_0::OnDisable() {
  EndFallMoment();  // a held fight must not outlive the hub
  // At a scene unload the hub may already be gone; it clears Instance then.
  if (PublicController* hub = subscriptions_.hub; hub && hub == PublicController::Instance) {
    hub->UnitsEvent.Remove(subscriptions_.units);
    hub->UnitCollectionEvent.Remove(subscriptions_.unitCollection);
    hub->StringEvent.Remove(subscriptions_.string);
  }
  subscriptions_.hub = nullptr;
  StopAllTasks();
}

void GameManager_0::Start() {
  Instance = this;
  // Every knife of a round may lie loose in it at some time.
  if (CollectionCase) CollectionCase->ReserveChildren(256);
  PlayerData_0& profile = PlayerData_0::Instance();
  if (vice_GameManager)
    if (auto* field = vice_GameManager->Items.GetItem<engine::InputField>("UserNameInputeField"))
      field->SetText(profile.PlayerName());
  if (profile.data.version != 5) UpgradeProfileVersion();
  TellIfUnsaved();
  TellIfUnreadable();
  engine::RuntimePlatform platform = engine::Application::Platform();
  if (platform == engine::RuntimePlatform::Android && Items.GetNumber("ShakeState").intNumber == 0)
    PhoneShakeChange();
  if (platform == engine::RuntimePlatform::IOS) {
    isLoginGameCenter = true;
  } else if (platform == engine::RuntimePlatform::Android) {
    isLoginGameCenter = false;
    com::corvan::CorvanNative::invokeNative(com::corvan::CorvanNative::CN_INIT,
                                            RB_HOST_INTEGRATION_ID);
  }
  ChangeBackGroundColor();
  ShowMapScene();
  // A pack's ID is its position in the list. It is set before GameManagerInitalized, whose map
  // click may already hand one of the packs to the player.
  for (size_t i = 0; i < UnitDataPacks.size(); ++i) UnitDataPacks[i].SetID(static_cast<int32_t>(i));
  GameManagerInitalized();
  ShowDeveloperPanels();
  firstNgsTime = 100;
  noAdsThisTime = true;
}

engine::SceneObject* GameManager_0::UiItem(std::string_view name) const {
  if (!vice_GameManager || !vice_GameManager->uiController) return nullptr;
  return vice_GameManager->uiController->UiPacks.GetItem(name);
}

void GameManager_0::GameManagerInitalized() {
  PlayerData_0& profile = PlayerData_0::Instance();
  const engine::Sprite* logo =
      Items.GetSprite(TextManager::ChineseInterface() ? "Logo_Cn" : "Logo_En");
  if (auto* image = PublicController::GetChild<engine::Image>("Logo_Pic", UiItem("MenuPanel"))) {
    image->sprite = logo;
    image->SetNativeSize();
  }
  // The unlock state is judged and the handlers are installed before the click further down;
  // without WireMapButtons that click would not reach SelectMapButton.
  JudgeMapUnlockByLevel(profile.data.Level);
  WireMapButtons();
  LockPhoneOnlyControls();
  ChangeGameState(GameState::Menu, true);
  if (playerController) playerController->TakeProfileLevels();
  if (vice_GameManager) {
    int index = GetIndexByMapName(MenuStartMap());
    if (auto* button = vice_GameManager->objectsPacksGroup.GetObjectByIndex<engine::Button>(
            "MapButtons", index))
      button->onClick.Invoke();
  }
  SetActive(UiItem("MenuBackground"), true);
}

void GameManager_0::WireMapButtons() {
  ObjectsPack* buttons =
      vice_GameManager ? vice_GameManager->objectsPacksGroup.GetPack("MapButtons") : nullptr;
  if (!buttons) return;
  for (size_t i = 0; i < buttons->objectPack.size(); ++i) {
    auto* button = buttons->GetObjectByIndex<engine::Button>(i);
    if (!button) continue;
    // DressShownSet wires again, so old handlers go first; otherwise one tap would run
    // SelectMapButton twice. The index is captured by value, as the loop variable is gone by the
    // time of the tap.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, i] { SelectMapButton(static_cast<int32_t>(i)); });
    button->onLockedClick.RemoveAllListeners();
    button->onLockedClick.AddListener([this, i] { ShowMapLock(static_cast<int32_t>(i)); });
  }
}

void GameManager_0::DressShownSet() {
  if (gameState == GameState::None) return;  // the start-up dresses it
  const Data& data = PlayerData_0::Instance().data;
  // The set was never shown: a map it calls newly open is no news.
  Callback pendingCollect = getGainCall;
  JudgeMapUnlockByLevel(data.Level);
  // Judging the level can put an unlock's grant here; the saved one goes back so that a dialog
  // still waiting to be collected pays its own.
  getGainCall = pendingCollect;
  WireMapButtons();
  UpdateJudgeSkinContent(false);
  // No money changed, so no event will come; the two handlers are called by hand to bring the new
  // set up to date.
  NextSkinButtonStateChangeByMoney(data.Money);
  AttributeButtonStateChangeByMoney(data.Money);
}

void GameManager_0::SelectMapButton(int32_t i) {
  engine::SceneObject* button =
      vice_GameManager ? vice_GameManager->objectsPacksGroup.GetObjectByIndex("MapButtons", i)
                       : nullptr;
  if (engine::SceneObject* frame = UiItem("MapSeletFrame"); frame && button) {
    frame->SetParent(button);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(frame->transform())) {
      rect->SetOffsetMin({0, 0});
      rect->SetOffsetMax({0, 0});
    }
  }
  if (publicController) publicController->PlayVoice(Items.GetVoice("Button_Click"));
  // An index past the end of CandidateMaps, say 8 with 8 maps, leaves Map and UsedMapID alone,
  // though the sound, camera and dressing steps still run.
  if (i >= 0 && static_cast<size_t>(i) < CandidateMaps.size()) {
    Map = CandidateMaps[i];
    // The menu comes back to the map the player chose.
    PlayerData_0::Instance().data.UsedMapID = Map.Name;
    ShowMapScene();
  }
  if (cameraController) {
    // With isMove off the rig jumps straight to its target instead of gliding there at GlideSpeed.
    cameraController->isMove = false;
    cameraController->isFollowTarget = true;
  }
  if (vice_GameManager) SetCameraSize(vice_GameManager->Items.GetfloatNumber("MenuCamera"));
  // Reset on every pass through here, so code that wants the random mode on has to set it after
  // the click.
  RandomMapMode = false;
  if (publicController) publicController->AddSteper("RandomMapRound", true);
  OpenSkinPanel(true);
  DressPlayerForMap();
}

void GameManager_0::DressPlayerForMap() {
  // Index kSwarmLook (74) needs at least 75 packs; with fewer the player keeps the current look.
  // On other maps the same holds for a UsedSkinIndex outside the catalogue, such as -1.
  if (Map.Name == "6") {
    if (playerController && UnitDataPacks.size() > kSwarmLook) {
      playerController->unitDataPack.SetUnitData(UnitDataPacks[kSwarmLook], std::string());
      playerController->UnitInitalize(1, 1, true);
    }
  } else {
    std::vector<SkinButtonData>& skins = skinButtonsData.ButtonDatas;
    int32_t used = PlayerData_0::Instance().data.UsedSkinIndex;
    if (used >= 0 && static_cast<size_t>(used) < skins.size()) SelectSkinButton(skins[used]);
  }
}

// Hides what earlier states left on the screen and halts the player. Whatever a caller wants shown
// has to be switched on after this call.
void GameManager_0::GameInitalize() {
  if (engine::SceneObject* content = UiItem("SkinContent"))
    content->transform()->SetLocalPosition({0, 0, 0});
  if (auto* plane = Items.GetItem<engine::Renderer>("Plane")) plane->SetEnabled(false);
  if (engine::SceneObject* endPanel = UiItem("EndPanel")) {
    endPanel->SetActive(false);
    DeactivateChildren(endPanel, 1);
  }
  if (engine::SceneObject* menu = UiItem("MenuPanel")) {
    for (const char* child : {"GameStartEvent", "TapToStart_Text", "MapCase"})
      SetActive(PublicController::GetChild(child, menu), false);
  }
  engine::SceneObject* gamingPanel = UiItem("GamingPanel");
  SetActive(gamingPanel, false);
  SetActive(PublicController::GetChild("StripCase", UiItem("OptionPanel")), false);
  engine::SceneObject* dialogs = UiItem("DialogBoxPanel");
  SetActive(UiItem("TeachPanel"), false);
  SetActive(UiItem("VirtualHandle"), false);
  SetActive(dialogs, false);
  SetActive(PublicController::GetChild("MoneyCase", UiItem("PublicPanel")), false);
  if (auto* animator = ComponentOf<engine::Animator>(UiItem("MapCase")))
    animator->SetInteger("State", -1);
  // The panel is already off, but its rows are switched off as well, so that showing the panel
  // again does not bring the last round's ranking back.
  DeactivateChildren(PublicController::GetChild("RankCase_1", gamingPanel));
  for (const std::shared_ptr<AiUnit>& enemy : Enemies) {
    if (!enemy) continue;
    SetActive(enemy->UnitMark, false);
    if (enemy->Unit) SetActive(enemy->Unit->unitDataPack.InformationCase, false);
  }
  DeactivateChildren(dialogs);
  if (playerController) {
    if (cameraController) cameraController->FollowTarget = playerController->gameObject();
    playerController->canControll = false;
    playerController->isMove = false;
    playerController->Move({0, 0, 0});
  }
}

// Grows with the zoom: at half-height 20 and ViewDistanceMultiple 1 it is 20 * 1.8 * 1 + 10 = 46.
// When the rig's camera field is null the half-height counts as 0 and the answer is 10; the rig's
// fallback to the camera on its own object is not used here. With isViewDistance off it is a flat
// 100.
float GameManager_0::ViewDistance() const {
  if (!isViewDistance) return 100;
  float halfHeight =
      cameraController && cameraController->camera ? cameraController->camera->orthographicSize : 0;
  return halfHeight * 1.8f * static_cast<float>(ViewDistanceMultiple) + 10;
}

void GameManager_0::UpdateRandomState(int32_t seed) {
  // A seed of -1 asks for a fresh sequence; another seed is passed on as it is, so its sequence
  // can be repeated.
  if (seed == -1) {
    // Widened to 64 bits before the absolute value, so INT32_MIN becomes 2147483648 instead of
    // overflowing. Adding 2345 gives 2147485993, which the cast below wraps to -2147481303.
    int64_t hash = std::llabs(static_cast<int64_t>(engine::Clock::NewGuid().GetHashCode()));
    // Keeps a slice of the clock from 0 to 9999: ticks ending in 1234567 give 234567, then 2345.
    int64_t addend = engine::Clock::Now().Ticks() % 1000000 / 100;
    // |INT32_MIN| does not fit; wrap like the rest of the 32-bit arithmetic.
    seed = static_cast<int32_t>(static_cast<uint32_t>(hash + addend));
  }
  engine::Random::InitState(seed);
}

void GameManager_0::StartGame() {
  engine::Debug::Log("StartGame");
  // The round is laid out first, while the old state still stands, and only then entered.
  // GamingInitalize is a different method from GameInitalize above.
  GamingInitalize();
  ChangeGameState(GameState::Gaming, false);
}

// Sets only the goal; the rig eases towards it frame by frame and, while following, adds the
// knives and the attack zoom. From a lens at 25 with a Size of 20 and neither of those, the next
// frame shows 24, or 23 when not following.
void GameManager_0::SetCameraSize(float Size) {
  if (cameraController) cameraController->InitialSize = Size;
}

void GameManager_0::AddSteper(const std::string& Name) {
  engine::Debug::Log("AddSteper:" + Name);
  if (publicController) publicController->AddSteper(Name, false);
}
