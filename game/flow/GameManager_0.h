#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/Component.h"
#include "game/foundation/PackGroup.h"
#include "game/foundation/PublicController.h"
#include "game/progression/MapPack.h"
#include "game/progression/SkinButtonsData.h"
#include "game/units/KillCaseData.h"
#include "game/units/UnitDataPack.h"

class Vice_GameManager;
class PlayerController;
class UnitController;
class CollectionController;
class CameraController;
struct AiUnit;
struct SkinButtonData;

namespace engine {
class Text;
class LaunchRequests;
struct DateTime;
}  // namespace engine

namespace com::corvan {
class CorvanNativeInstance;
class CorvanAdsInstance;
class CorvanDouyinInstance;
}  // namespace com::corvan

// The hub of the game scene: round state, the references to every
// controller, the registries, the selected map and with it the game mode.
class GameManager_0 final : public engine::Component {
  RB_COMPONENT(GameManager_0)
 public:
  enum class GameState : int32_t { None = 0, Menu = 1, Gaming = 2, Pause = 3, End = 4, Teach = 5 };
  enum class RecordState : int32_t { Idle = 0, Work = 1, Pause = 2, End = 3 };
  using Callback = std::function<void()>;

  static inline GameManager_0* Instance = nullptr;

  bool isReStart = false;
  PublicController* publicController = nullptr;
  Vice_GameManager* vice_GameManager = nullptr;
  int32_t SetFps = -1;
  GameState gameState = GameState::None;
  int32_t GameDifficulty = 4;
  bool canEnd = false;
  engine::SceneObject* CollectionCase = nullptr;
  PlayerController* playerController = nullptr;
  std::vector<UnitDataPack> UnitDataPacks;
  float GamingTime = 0;
  float CountDownTime = 150;
  int32_t KnifeCount = 150;
  std::vector<engine::Collider2D*> WallsCollider;
  std::vector<float> ShrikTimes;
  int32_t Stage = 0;
  float ShrikDistance = 0;
  PackGroup Items;
  std::vector<UnitController*> UnitRank;
  int32_t ServivecCount = 0;
  bool isNewRound = true;
  std::vector<std::shared_ptr<AiUnit>> Enemies;
  std::vector<int32_t> SkinKeepNumber;
  engine::SceneObject* EnemyCenterTransform = nullptr;
  std::vector<UnitController*> InvincibleByDistanceUnits;
  std::vector<engine::Color> BackGroundColors;
  SkinButtonsData skinButtonsData;
  std::vector<KillCaseData> KillCaseDatas;
  bool canReLife = false;
  Callback getTaskCall = [] {};
  Callback getGainCall = [] {};
  Callback getAdsGainCall = [] {};
  std::vector<std::string> JudgeData;
  std::vector<MapPack> CandidateMaps;
  MapPack Map;
  bool RandomMapMode = false;
  CameraController* cameraController = nullptr;
  int32_t ViewDistanceMultiple = 1;
  bool isViewDistance = true;
  std::unordered_map<std::string, engine::Vec2> ButtonsInitalizeSize;
  std::vector<std::pair<std::string, PublicController::ObjectFunction>> PopUpWindowsDatas;
  UnitController* unit = nullptr;
  UnitController* targetUnit = nullptr;
  std::vector<engine::RaycastHit2D> EnemyRayCastHits;
  engine::RaycastHit2D EnemyRayCastHit;
  std::vector<engine::Collider2D*> EnemyContacts;  // reused by the AI's wall check
  CollectionController* collection = nullptr;
  com::corvan::CorvanDouyinInstance* CDouyinInstance = nullptr;
  RecordState recordState = RecordState::Idle;
  std::string share_Position;
  // The host's answer to the last share handed to it (false when none could
  // be); none while it is awaited.
  std::optional<bool> shareAnswer;
  // The reward of the clip being shared: its own, so a video offer standing
  // meanwhile (the doubled coins) keeps paying its own.
  Callback shareGainCall = [] {};
  // Raised through a round's count-in: nobody moves, swings or clashes
  // before the fight starts.
  bool fightersHeld = false;
  bool FightersHeld() const { return fightersHeld && gameState == GameState::Gaming; }
  // The player's fall is shown slowly, the killer followed and marked, so
  // the player sees who struck and with what before the revive offer.
  static constexpr int32_t kFallSlowFrames = 54;
  static constexpr int32_t kFallSlowEvery = 3;  // the fight steps one frame in three
  int32_t fallSlowFrames = 0;
  void BeginFallMoment(UnitController* killer);
  void EndFallMoment();
  static bool FallHeld(int32_t framesLeft);
  // The fighter that felled the player, marked while the fall is shown.
  UnitController* MarkedKiller() const;
  com::corvan::CorvanNativeInstance* CNinstance = nullptr;
  com::corvan::CorvanAdsInstance* CAinstance = nullptr;
  static const std::string ANDROID_LEADERBOARD;
  static const std::string IOS_LEADERBOARD;
  static const std::string ANDROID_ENDLESS_LEADERBOARD;
  static const std::string IOS_ENDLESS_LEADERBOARD;
  float firstNgsTime = 0;
  bool noAdsThisTime = false;
  float resetRandomTim = 0;
  bool isLoginGameCenter = false;
  std::string ad_position_type;
  std::string ad_position;

  ~GameManager_0() override;

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;
  // Coming back to the screen may show an interstitial.
  void OnApplicationPause(bool paused) override;

  int32_t GameDifficultyNumber() const { return GameDifficulty * 10 - 20; }
  float ViewDistance() const;
  static void UpdateRandomState(int32_t seed);
  void StartGame();
  void SetCameraSize(float Size);
  void GameManagerInitalized();
  // Map buttons answer a tap, locked ones with the level that opens them.
  void WireMapButtons();
  // An interface set shown after the start (the screen turned) takes the
  // profile's maps, skins and upgrade price.
  void DressShownSet();
  // The handler of map button i.
  void SelectMapButton(int32_t i);
  // The swarm map's own look for the player, the profile's skin elsewhere.
  static constexpr size_t kSwarmLook = 74;
  void DressPlayerForMap();
  void ShowMapLock(int32_t i);
  // Bumps a counter from an interface control.
  void AddSteper(const std::string& Name);

  // --- game state ---
  void ChangeGameState(GameState _gameState, bool Real);
  void GamingInitalize();
  void ContinueGame(bool isAddKnife);
  void ToMenu();
  void ReStart();
  // A run started with --dev: developer keys and panels act only then.
  bool DeveloperRun() const;

  // --- developer shortcuts (the developer panel's buttons; act only in a developer run) ---
  void Test_UpperLevel();
  void Test_Get1000Money();
  void Test_ReSetData();
  void Test_InitalizedPlayer();
  // Shows the developer panels of both interface sets in a developer run.
  void ShowDeveloperPanels();

  // --- frame loop ---
  void Update() override;
  void FixedUpdate() override;
  // One arena shrink stage: the walls grow by ShrikDistance over 20 s of
  // physics-step time.
  engine::Task ShrikScene();
  // The action rates the enemy pass hands every thinking fighter, drawn afresh.
  static std::vector<NumberPack> FreshActionRates();
  // The same draw into an existing list, reusing its names' storage.
  static void FillActionRates(std::vector<NumberPack>& rates);

  // --- combat events ---
  void Event(const std::string& EventName, UnitController* Unit_0, UnitController* Unit_1);
  void Event(const std::string& EventName, UnitController* Unit, CollectionController* Collection);
  void Addknife(UnitController* Unit, int32_t _KnifeCount);
  void UnitDropknife(UnitController* Unit, int32_t _KnifeCount);
  void UniteBeKnockback(UnitController* Unit, engine::Vec3 SourceTranform, float time);
  void UnitInvisible(UnitController* Unit, float time, const std::string& Sentance);
  void GamingRanking();
  AiUnit* GetAiUint(const UnitController* unit) const;
  engine::Task KillHintCaseShowing();
  void DamageShow(engine::Vec3 Way, int32_t DamageNumber);

  // --- profile ---
  void Save();
  // Tells the player once that progress cannot be saved on this device.
  void TellIfUnsaved();
  // Once, when the stored profile could not be read whole.
  void TellIfUnreadable();
  // --restore-profile N: a kept copy goes back in before anything reads it.
  void RestoreRequestedProfile();
  void Load();
  // The equipped skin's catalogue index, filled in for old profiles.
  void RepairUsedSkinID();
  // Brings an older profile to the current version and saves it.
  void UpgradeProfileVersion();

  // --- maps ---
  bool JudgeMapUnlockByLevel(int32_t Level);
  void MapCaseState();
  int32_t GetIndexByMapName(const std::string& Name) const;
  void ChangeBackGroundColor();

  // --- skins and attributes ---
  void SelectSkinButton(SkinButtonData& SkinData);
  void NextSkinButtonStateChangeByMoney(int32_t money);
  // Reinstalls the button's click handler and refreshes its look.
  void SkinButtonWrite(SkinButtonData& SkinData);
  void SetSkinButtonState(SkinButtonData& SkinData);
  // isReal: granted by a video, free of charge.
  void BuySkinButton(SkinButtonData* SkinData, bool isReal);
  void WritePlayerUnitData(const UnitDataPack& unitDataPack);
  // The video button of the trial dialog; the caller starts the video.
  void TryOnSkinButton();
  engine::Task SkinMoveCamera(engine::Vec3 StartPosition);
  void AttributeButtonStateChangeByMoney(int32_t money);

  // --- menus and options ---
  void OpenSkinPanel(bool _Active);
  void PhoneShakeChange();
  // --- menus and dialogs ---
  // Queues the dialog ChildName of "DialogBoxPanel" and shows the first one
  // queued; Event sets a queued dialog up when it is shown.
  engine::SceneObject* OpenDialogBoxPanel(const std::string& ChildName, bool Open,
                                          PublicController::ObjectFunction Event = nullptr);
  void CloseDialogBoxPanel();
  void CloseDialogBoxPanel(const std::string& Share_Type);
  void OpenHintCase(const std::string& Sentence);
  void OpenHintCase(const std::string& Sentence, float _FullTime, float _DivisionTime,
                    float _WaitTime);
  void OpenStripOption(bool Active);
  void OpenStripOption();
  engine::Task ChangingStripOption(engine::Vec2 Way);
  void MuteChange();
  void OpenOptionPanel(bool _Active);
  void OpenUpperLevelPanel(bool _Active);
  void OpenRatePanel(bool _Active);
  void PlayBgm(const VoicePack& voicePack);
  void PlayButtonVoice();
  void ClickButtonAnime(float time);
  void ClickAttackButtonAnime(float time);
  engine::Task ClickButtonAniming(engine::SceneObject* objectTransform, float time);
  void UserNameWriteTextChange(const std::string& Name);
  int32_t TextLengthBySentence(const engine::Text* text, const std::string& Sentence) const;
  // --- end of menus and dialogs ---

  // --- host services ---
  // The daily notice: registered at once, or on iOS once the player allows it.
  void RequestLocalNotice();
  void OnRequestLocalNotice(int type, const std::string& msg);
  void AddNotification();
  // The menu's boost offer; its look tells which boost ("AdsBuff").
  void AdsBuffButton();
  // Stores the coins-by-level reward; its control starts the video.
  void AdsGainByLevel();
  void _4AdsDoubleMoney(int32_t Money);
  // No interstitial for the next 100 s.
  void SetNoAdsThisTime();
  // An interstitial when the policy, the grace time and the state allow;
  // needNoDialog: also only when no dialog is queued.
  void InterstitialChance(bool needNoDialog);
  // Logs in to the game service when needed and opens the leaderboard.
  void ShowRank();
  // Starts the rewarded video of an offer "position type|position"; nothing
  // happens when no video is ready, and the answer is false. The reward is
  // already in getAdsGainCall.
  bool SetGift(const std::string& data);
  // Pays the stored video reward once: a second video pays nothing more.
  void PayVideoReward();
  void OnAdsCallback(int type, const std::string& msg);
  // The reward at once on a desktop run, otherwise through the video.
  void RunAds(const std::string& Data);
  // The collect button of a dialog whose grant is in getGainCall.
  void GainButton();
  // Sends the level to the leaderboard once logged in to the game service.
  void UpLoadRank();
  std::string LeaderboardId() const;

  // --- screen recording and sharing ---
  // The only way the recording state changes; logs the line that asked.
  // (__builtin_LINE rather than std::source_location: clang 14 lacks the latter.)
  void ChangeRecordState(RecordState recordState, int callerLine = __builtin_LINE());
  // The record buttons: "主界面" (the option strip) or "弹窗" (the hint dialog).
  void OpenRecordState(const std::string& share_Positionshs);
  // The share button of the share dialog.
  void ShareRecoding();
  // The recording bridge's answers to a stop and to a share.
  void OnRecordStopCallBack(int type, const std::string& useStr);
  void OnDouyinShareCallback(int type, const std::string& useStr);
  // "RecordingButton" of the option strip; none before the interface is up.
  engine::SceneObject* RecordButton() const;

  // --- menu entry features ---
  // The record button: recording offered, an iOS host and today's limit not reached.
  bool RecordButtonShown() const;
  int32_t JudgeMapUnlockedCount() const;
  // A random open map other than the current one; nothing when none is left.
  void RandomMapButton(bool isButton);
  // Only the arena of `Map` is shown.
  void ShowMapScene();
  void UpdateJudgeSkinContent(bool ReSetTryOnSkin);
  void TryOnSkinCase();
  // "m/d/y" as one number: m + 31 d + 36 y; 0 with fewer than two parts.
  static int32_t DateToInt(const std::string& Date);
  // Today is a later calendar day than the stored "m/d/y" sign-in day; a
  // stored text that is no date counts as no sign-in yet.
  static bool IsNewSignInDay(const std::string& LastLoginDay, const engine::DateTime& today);
  // --- end of menu entry features ---

  // --- camera rig tasks ---
  engine::Task PlayerAttackIncrementCameraSize();
  engine::Task ShakeTransform(float time, engine::SceneObject* transform, float range, float speed);

  // --- enemy AI ---
  // One frame of an AI fighter; Rates restricts the state draw (empty: every
  // rate), and without a list the draw runs over the nine standard states.
  void UnitAiLogic(AiUnit& aiUnit, const std::vector<std::string>& Rates);
  void UnitAiLogic(AiUnit& aiUnit);

  // --- round end and settlement ---
  int32_t LastRankNumber = 0;
  int32_t Round = 0;
  engine::SceneObject* Continue_Button = nullptr;
  engine::SceneObject* RankingCase = nullptr;
  float InitFillAmount = 0;
  void End();
  void JudgeEndState();
  // The revive control of the offer: the reward runs at once on a desktop
  // run, through the rewarded video elsewhere.
  void AdsReLife();
  // The offer's other way on: no revive, the settlement at once.
  void SkipReLife();
  void CloseReviveOffer();
  // True when a level was gained; at most one level per call.
  bool GetExperience(int32_t ExperienceNumber);
  void UpAttributeLevel(int32_t AttributeInt);
  void GetMoneyAndShow(int32_t MoneyCount, engine::Vec3 SourceWay, engine::Vec3 TargetWay,
                       const std::string& getType);
  // Every knife of the pool still in play is released where it is and put away.
  void PutAwayKnives();
  engine::Task CoinFlyEffect(engine::SceneObject* objectTransform, engine::Vec3 TargetWay);

 private:
  bool adsSubscribed_ = false;
  bool noticeSubscribed_ = false;
  void ReLifePanel(const std::string& MapName, int32_t LastRankNumber);
  void FadeOutRoundInterface();
  void DimForResults();
  void LiftResultsDim();
  void RestoreRoundInterface();
  engine::SceneObject* InvincibleCaption() const;
  engine::Task ReLifePanelCountdown(Callback EndFunction);
  // --- end of round end and settlement ---
  void GameInitalize();
  // --- state entries ---
  void EnterRound();
  void EnterMenu();
  void BuildRankRows();
  void FitRankFrame(const engine::SceneObject* rowTemplate) const;
  void SetUpMapForRound();
  void SetUpPlayerForRound();
  void ResetKnivesToPlayer();
  // --- menu entry steps ---
  bool RecordingAvailable() const;
  void RecordingMenuEntry();
  void RecordingMenuHint();
  void SendRecordCommand(RecordState from, RecordState to);
  // The recording bridge's callbacks go to this handler alone.
  void ListenToRecorder(void (GameManager_0::*handler)(int, const std::string&));
  void ShowRecordMark();
  void VideoMenuOffers();
  void MenuMapRotation();
  void DaySignInCheck();
  void ShowSignInCalendar();
  // The gift of the day it was offered for (a "M/d/yyyy" text); by value,
  // as the collect callback that holds it is replaced first.
  void DaySignInGrant(std::string offeredDay);
  void BuffMenuOffer();
  void TryOnMenuOffer();
  // --- end of menu entry steps ---
  // The next reward skin in a share dialog: its ball bobs, or its faces blink.
  void PreviewRewardSkin(engine::SceneObject* dialog, const std::string& taskName,
                         const std::string& faceTaskName, bool stopWhenInactive);
  // --- frame loop steps ---
  void ReadKeys();
  void MenuStep();
  void GamingStep();
  void RoundStep();
  void FighterPass();
  void FadeCrossingRankRows();
  void EnemyPass();
  void MapPass();
  void PlaceEnemyMark(AiUnit& enemy);
  void KeepMarkOffControls(engine::SceneObject* mark);
  // The markers belong to the round: they fade with its interface and never
  // show over the results or a dialog.
  void FadeMarksWithTheRound();
  // Some part of the fighter's body shows on the screen.
  bool InSight(const UnitController& fighter) const;
  void PlaceInformationCases();
  // A name tag is moved wholly onto the screen, or hidden while its fighter
  // is out of sight; one over another placed before it, over the stick or
  // the attack button, or under the live ranking fades out until its place
  // is clear; the player's first.
  void SpaceNameTags();
  const std::vector<engine::SceneObject*>& RoundReadings();
  // --- combat event tasks ---
  engine::Task UnitIsInKnockingBack(UnitController* Unit, float time);
  engine::Task UnitIsInInvisible(UnitController* Unit, float time);
  engine::Task PlayerInvincible(float time, std::string Sentance);
  engine::Task DamageShowing(engine::SceneObject* label, engine::Vec3 Way);
  void LockPhoneOnlyControls();
  void OnBeKilled(UnitController* victim, UnitController* killer);
  void PlaceKillNotice(engine::SceneObject* hintCase, bool own) const;
  void OnBeAttacked(UnitController* struck, UnitController* source);
  engine::SceneObject* UiItem(std::string_view name) const;
  // --- skin shop steps ---
  engine::SceneObject* SkinButtonOf(const SkinButtonData& SkinData);
  const UnitDataPack* SkinUnitData(const SkinButtonData& SkinData) const;
  engine::SceneObject* CreateSkinButton(const SkinButtonData& SkinData);
  void LayOutSkinContent(int32_t shown, int32_t extras);
  // The selected skin's card: its frame, "In use" and its last face.
  void MarkSelectedSkin(SkinButtonData& SkinData);
  void PressSkinButton(int32_t index);
  // The unowned list positions past the next one for sale.
  std::vector<int32_t> TryOnPool() const;
  void PreviewTrySkin(engine::SceneObject* dialog, const SkinButtonData& skin);
  // --- map unlock steps ---
  void RefreshMapButton(engine::SceneObject* button, size_t index, int32_t Level, bool& opened);
  // The collect step of the unlock dialog: the new map becomes the current one.
  void ChooseUnlockedMap(size_t index);
  void FollowMenuCamera();
  void FindBridges();
  // --map: taken on when a map has that name, refused with the known names
  // otherwise.
  void JudgeRequestedMap(engine::LaunchRequests& requests) const;
  // The map the menu opens on: the one asked for by --map, else the player's last.
  std::string MenuStartMap() const;

  // A copy made by Instantiate starts without the original's subscriptions.
  struct Subscriptions {
    PublicController* hub = nullptr;
    int units = 0, unitCollection = 0, string = 0;
    int moneySkin = 0, moneyAttribute = 0;
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) {}
    Subscriptions& operator=(const Subscriptions&) { return *this; }
  };
  Subscriptions subscriptions_;
  std::vector<NumberPack> freshRates_;  // the enemies' rates, drawn each frame
  // The round's readings the name tags keep off, found once in their panel:
  // a search of the whole panel every frame cost more than the spacing.
  engine::SceneObject* readingsPanel_ = nullptr;
  std::vector<engine::SceneObject*> readings_;
};
