/*
 * Plays a run of rounds whose enemy team is set by tables, and pays coins when the player takes
 * first place. GameStartNewRound resets the round's figures, subscribes to kill events, spawns the
 * team, scatters knives and starts CountIn, whose timer leads through FightStart to OpenFight.
 * RealEnd unsubscribes, fills the settlement panel, pays out and saves. Progress through the run
 * lives in the manager's "_4_Round" item, which a loss puts back to zero. The figures of a single
 * round gather in round_, from which WriteRoundResult fills its report, so that reset has to come
 * before anything counts into it.
 */
#include "game/modes/EndlessMode.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Math.h"
#include "engine/scene/Facades.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/RoundUi.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/modes/RankTier.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/Analytics.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"

using namespace RoundUi;

namespace {

using State = GameManager_0::GameState;

// Shared by the timer that opens the fight, the number on screen and the attribute display, so the
// three run for the same time.
constexpr float kCountInSeconds = 4;
constexpr float kSpawnSpacing = 1.8f;
constexpr int32_t kRoundCoins = 400;

// One strength of the round table: look, speed, strong, health, rank level,
// knives and size.
struct Strength {
  int32_t look;
  float speed, strong, health;
  int32_t rank, knives;
  float scale;
};

// Rounds 0 to 7: the three strengths of each round, how many supers lead
// the team and where the bosses behind them end.
struct EarlyRound {
  Strength normal, boss, super;
  // bossesEnd is an exclusive index counted from the front of the team, supers included, not a
  // number of bosses: supers 2 and bossesEnd 5 give supers at 0 and 1 and bosses at 2 to 4.
  int32_t supers, bossesEnd;
};
// Fills the places of a row that no index can reach, so no fighter is built from these zeros as
// long as supers and bossesEnd stay 0 where it stands.
constexpr Strength kNone{0, 0, 0, 0, 0, 0, 0};
constexpr Strength kBoss8{41, 8, 8, 8, 11, 10, 1.5f};
constexpr Strength kNormal5{40, 5, 5, 5, 1, 6, 1.3f};
constexpr Strength kNormal6{40, 5, 5, 5, 11, 6, 1.3f};
constexpr Strength kBoss10{41, 10, 10, 10, 21, 10, 1.5f};
constexpr Strength kSuper15{42, 15, 15, 15, 31, 16, 1.7f};
// The row is the round counted from zero. Row 6, for example, gives one super at index 0, bosses
// at 1 to 5 and normals from 6 on; a team too small to reach an index simply lacks that strength.
constexpr EarlyRound kEarlyRounds[] = {
    {{40, 1, 1, 1, 1, 6, 1.3f}, kNone, kNone, 0, 0},
    {{40, 2, 2, 1, 1, 6, 1.3f}, {41, 4, 4, 4, 11, 10, 1.5f}, kNone, 0, 1},
    {{40, 4, 4, 4, 1, 6, 1.3f}, {41, 6, 6, 6, 11, 10, 1.5f}, kNone, 0, 2},
    {kNormal5, kBoss8, kNone, 0, 4},
    {kNormal5, kBoss8, kNone, 0, 6},
    {kNormal5, kBoss8, {42, 12, 12, 12, 21, 16, 1.7f}, 1, 4},
    {kNormal6, kBoss10, kSuper15, 1, 6},
    {kNormal6, kBoss10, kSuper15, 2, 5},
};

// Rounds 8, 9 and 10 on: a leading group and the rest.
struct LateRound {
  int32_t groupSize;
  Strength group, rest;
};
// The last row serves every later round too. Its group size is larger than any real team, so its
// empty rest is not reached.
constexpr LateRound kLateRounds[] = {
    {4, {42, 18, 15, 17, 31, 16, 1.7f}, {41, 13, 12, 12, 21, 10, 1.5f}},
    {6, {42, 16, 20, 18, 51, 16, 1.7f}, {41, 6, 6, 7, 21, 10, 1.5f}},
    {1 << 30, {42, 20, 20, 25, 51, 16, 1.7f}, kNone},
};

// Added to the difficulty number for rounds 0 to 10 and on.
constexpr int32_t kPowerfulOffsets[] = {0, 3, 6, 9, 10, 13, 16, 19, 22, 25, 28};

// Expects r to be zero or more, which RoundEnemy sees to, because r indexes the table directly.
// Supers are tested before bosses since bossesEnd covers their indices as well. Past the early
// table the row is r - 8 held at 2, so round 8 takes row 0, round 9 row 1, and rounds 10 and 25
// both row 2.
Strength StrengthOf(int32_t r, int32_t i) {
  constexpr auto early = static_cast<int32_t>(std::size(kEarlyRounds));
  if (r < early) {
    const EarlyRound& round = kEarlyRounds[r];
    if (i < round.supers) return round.super;
    return i < round.bossesEnd ? round.boss : round.normal;
  }
  const LateRound& round = kLateRounds[std::min<int32_t>(r - early, 2)];
  return i < round.groupSize ? round.group : round.rest;
}

// Hands out a reference to the live profile, so a value that is needed from before a change has to
// be copied, as levelBefore is.
const Data& Profile() {
  return PlayerData_0::Instance().data;
}

Analytics::Params DoublingOffer() {
  return Analytics::VideoOffer("多倍奖励", "翻倍金币");
}

engine::SceneObject* SettlementCase(const GameManager_0& manager) {
  return Child("_4_EndSettlementCase", UiItem(manager, "EndPanel"));
}

// The continue button stands beside the video button, or alone in the middle
// when there is no video to offer.
void PlaceBesideVideo(engine::SceneObject* button, const engine::SceneObject* video) {
  auto* rect = button ? dynamic_cast<engine::RectTransform*>(button->transform()) : nullptr;
  auto* videoRect = video ? dynamic_cast<engine::RectTransform*>(video->transform()) : nullptr;
  if (!rect || !videoRect) return;
  // The absolute value puts the button on the left whichever side the video button is on: a video
  // button at x 180 or -180 gives -180, a hidden one gives 0. The caller must therefore have
  // settled the video button's visibility first.
  rect->anchoredPosition.x = video->activeSelf() ? -std::abs(videoRect->anchoredPosition.x) : 0;
}

}  // namespace

// Turns a round counted from zero and a place in the team into spawn data; the position is left to
// SpawnTeam. A negative round counts as round 0, which keeps both table lookups in range.
DefaultMode::TeamSpawn EndlessMode::RoundEnemy(int32_t r, int32_t i, int32_t difficultyNumber) {
  r = std::max(r, 0);
  const Strength s = StrengthOf(r, i);
  constexpr auto lastOffset = static_cast<int32_t>(std::size(kPowerfulOffsets)) - 1;
  DefaultMode::TeamSpawn spawn;
  spawn.look = s.look;
  spawn.speed = s.speed;
  spawn.strong = s.strong;
  spawn.health = s.health;
  spawn.rankLevel = s.rank;
  spawn.knives = s.knives;
  spawn.scale = s.scale;
  // The offset stops growing at the last entry: with difficulty 5, round 4 gives 15, while round
  // 10 and round 30 both give 33.
  spawn.powerfulModeRate = difficultyNumber + kPowerfulOffsets[std::min(r, lastOffset)];
  return spawn;
}

float EndlessMode::RunSpeedBuff() const {
  return kRunSpeedBuff;
}

int32_t EndlessMode::TaskThreat(int32_t a) {
  return a < 6 ? 2 * a + 6 : 14;
}

// Coin figures saturate like every coin sum of the game.
int32_t EndlessMode::TaskReward(int32_t a) {
  // Multiplying in 64 bits keeps a large round from overflowing before Saturate sees it. For a = 1
  // this is 800, which equals RoundReward for round 2 with a multiple of 1, so the task text
  // promises the next round's plain reward.
  return engine::math::Saturate(int64_t{kRoundCoins} * a + kRoundCoins);
}

int32_t EndlessMode::RoundReward(int32_t a, int32_t multiple) {
  return engine::math::Saturate(int64_t{kRoundCoins} * a * multiple);
}

// The flag keeps a second call from adding a second handler, which would count each kill twice.
// The handler holds this, so it must be removed before the mode goes away.
void EndlessMode::Subscribe(GameManager_0& manager) {
  if (!manager.publicController || subscribed_) return;
  subscription_ = manager.publicController->UnitsEvent.Add(
      [this](const std::string& name, UnitController* a, UnitController* b) { Event(name, a, b); });
  subscribed_ = true;
}

void EndlessMode::Unsubscribe(GameManager_0& manager) {
  if (manager.publicController && subscribed_)
    manager.publicController->UnitsEvent.Remove(subscription_);
  // Cleared even when there is no controller to remove the handler from, so a later Subscribe can
  // register again.
  subscribed_ = false;
}

void EndlessMode::GameStartNewRound() {
  GameManager_0* manager = gameManager();
  if (!manager) return;
  const Data& data = Profile();
  // The item counts from zero, while the player and round_.number see it plus one: a stored 0 is
  // shown as round 1. The tables take the uncounted r.
  const int32_t r = std::max(manager->Items.GetintNumber("_4_Round"), 0);
  // Has to come before SpawnTeam, which adds to round_.enemies, and before the knife figures
  // below.
  round_ = Round{};
  round_.number = r + 1;
  round_.levelBefore = data.Level;
  engine::SceneObject* gamingPanel = UiItem(*manager, "GamingPanel");
  manager->OpenStripOption(false);
  SetActive(Child("_6_WaveStrip", gamingPanel), false);
  DefaultMode::ShowKills(*manager);
  Subscribe(*manager);
  Analytics::Send("gt_start_play",
                  Analytics::RoundOf(kModeName, Analytics::MapId(manager->Map.Name)));
  const int32_t n = DefaultMode::EnemyCount(data.RankingNumber);
  // SpawnEnemy receives this list for each fighter, so it is emptied once per round and not inside
  // the spawn loop.
  handedColors_.clear();
  if (manager->isNewRound) SpawnTeam(*manager, r, n);
  // Uses the size of UnitRank, so it stays after the team step: fighters that step has put in the
  // ranking are then part of the sum.
  round_.knivesScattered = DefaultMode::KnivesScattered(
      manager->KnifeCount, static_cast<int32_t>(manager->UnitRank.size()));
  DefaultMode::ScatterKnives(*manager, round_.knivesScattered);

  SetActive(UiItem(*manager, "RankCase_1"), true);
  if (UiController* ui = Ui(*manager); ui && ui->TextTime) ui->TextTime->text = "";
  const std::string roundText = Format(Text("EndPanel", "_4_Round_Text"), std::to_string(r + 1));
  // The count of knives is handed over as a callback because CountIn returns at once, long before
  // the fight opens. It runs only if FightStart really opened the fight.
  CountIn(*manager, &roundText, [this, manager] { CountKnivesAtFight(*manager); });
}

// Takes a snapshot at the opening of the fight. Only active objects of the knife pool count as in
// play, and the enemy total leaves out the player and anyone without health. Both figures start at
// zero, so a missing controller gives zero knives in play.
void EndlessMode::CountKnivesAtFight(const GameManager_0& manager) {
  round_.knivesInPlay = 0;
  if (const PublicController* hub = manager.publicController)
    for (const CollectionController* knife : hub->GetPool<CollectionController>("Knife"))
      if (knife && knife->gameObject()->activeSelf()) ++round_.knivesInPlay;
  round_.enemyKnives = 0;
  for (const UnitController* unit : manager.UnitRank)
    if (unit && unit != manager.playerController && unit->Hp > 0)
      round_.enemyKnives += unit->KnifeCount();
}

// Holds fighters, controls and camera for the count-in and leaves it to OpenFight to release them.
// roundText may be null, which leaves both texts as they are; it is read only before this method
// returns, so the caller may pass the address of a local string. atFight may be empty.
void EndlessMode::CountIn(GameManager_0& manager, const std::string* roundText,
                          std::function<void()> atFight) {
  PlayerController* player = manager.playerController;
  manager.fightersHeld = true;
  if (player) manager.UnitInvisible(player, 5, " ");
  engine::SceneObject* publicPanel = UiItem(manager, "PublicPanel");
  SetActive(Child("MoneyCase", publicPanel), true);
  engine::SceneObject* menu = UiItem(manager, "MenuPanel");
  SetActive(menu, true);
  SetAnimatorState(menu, -2);
  if (player) player->canControll = false;
  if (CameraController* camera = manager.cameraController) {
    if (manager.vice_GameManager)
      camera->InitialSize = manager.vice_GameManager->Items.GetfloatNumber("_4_StartCamera");
    camera->isFollowTarget = false;
    camera->transform()->SetPosition({0, 0, -10});
  }
  PublicController* hub = manager.publicController;
  // Without a controller there is no timer, and the fight is not opened from here. The callback
  // captures the manager's address and not this, so the manager must outlive the wait and
  // FightStart must remain static.
  if (hub)
    hub->WaitTimeEvent(kCountInSeconds, true, "_4_GameStart",
                       [manager = &manager, atFight = std::move(atFight)] {
                         if (FightStart(*manager) && atFight) atFight();
                       });
  if (player) player->StrongBuff = 1.5f;
  if (roundText) {
    SetText("BattlefieldText", UiItem(manager, "GamingPanel"), *roundText);
    SetText("Information_Text_0", publicPanel, *roundText);
  }
  ShowCountDown(manager, kCountInSeconds);
  UiController* ui = Ui(manager);
  if (hub && ui)
    hub->KeepTimeEvent(
        kCountInSeconds, true, "AttributeShow", [ui](float) { ui->MenuUi(); }, [] {});
  if (player)
    player->unitDataPack.WriteInformation(
        RankTier::Icon(manager.Items, RankTier::Tier(Profile().RankingNumber)), false);
}

// The team stands on a circle of its own around the arena's centre.
void EndlessMode::SpawnTeam(GameManager_0& manager, int32_t r, int32_t n) {
  engine::SceneObject* pointer = manager.EnemyCenterTransform;
  // The circle's centre is the player's position mirrored through the origin: a player at (3, 0)
  // faces a team centred on (-3, 0). Without a player it is the origin itself.
  const engine::Vec3 from = manager.playerController ? manager.playerController->position() * -1.0f
                                                     : engine::Vec3{0, 0, 0};
  for (int32_t i = 0; i < n; ++i) {
    DefaultMode::TeamSpawn team = RoundEnemy(r, i, manager.GameDifficultyNumber());
    if (pointer) {
      // The pointer object serves only as a compass: it is turned and its up direction read, while
      // its own position plays no part. The step is a whole number of degrees, so 5 fighters stand
      // 72 apart at radius 4 * 1.8 = 7.2, and 7 stand 51 apart with a last gap of 54.
      pointer->transform()->SetEulerAngles({0, 0, static_cast<float>(i * (360 / n))});
      team.position =
          from + pointer->transform()->up() * (static_cast<float>(n - 1) * kSpawnSpacing);
    }
    // Fresh fighters from the pool start active; the whole team waits for the fight start.
    if (UnitController* unit =
            DefaultMode::SpawnEnemy(manager, handedColors_, n + 1, i + 1, &team)) {
      unit->isActive = false;
      // Only fighters that were really spawned are counted, so the figure can be lower than n.
      ++round_.enemies;
    }
  }
}

// Reads the same item that ShowCountDown runs down each tick, so it turns false by itself when the
// count reaches zero.
bool EndlessMode::CountingIn(GameManager_0& manager) {
  return manager.Items.GetNumber("_4_CountDown").floatNumber > 0;
}

// The big number counting down, each second growing from half size: the
// seconds still to come, so the last one reads 1 and the fight starts on
// the empty screen rather than after a second of 0.
void EndlessMode::ShowCountDown(GameManager_0& manager, float seconds) {
  PublicController* hub = manager.publicController;
  if (!hub) return;
  manager.Items.GetNumber("_4_CountDown").floatNumber = seconds;
  engine::SceneObject* publicPanel = UiItem(manager, "PublicPanel");
  hub->KeepTimeEvent(false, "_4_CountDown", [&manager, publicPanel] {
    float& count = manager.Items.GetNumber("_4_CountDown").floatNumber;
    auto* number = PublicController::GetChild<engine::Text>("Information_Text_1", publicPanel);
    // The finished count clears both texts and returns false to end the repetition. Until then
    // each tick returns true to be called again.
    if (count <= 0) {
      if (number) number->text = "";
      SetText("Information_Text_0", publicPanel, "");
      return false;
    }
    if (number) {
      // Rounding up makes 3.2 read 4 and 0.1 read 1, so 0 is not shown.
      number->text = std::to_string(static_cast<int32_t>(std::ceil(count)));
      // f is the part of the current second still left, in thousandths: at 3.25 it is 0.25 and the
      // size is 96 + 0.75 * 96 = 168. The size falls back to about 96 just after each whole
      // second.
      const float f = static_cast<float>(static_cast<int32_t>(count * 1000) % 1000) / 1000;
      number->fontSize = static_cast<int32_t>(engine::math::Lerp(96.0f, 192.0f, 1 - f));
    }
    // Subtracted after drawing, so the first tick shows the full starting number.
    count -= engine::Time::DeltaTime();
    return true;
  });
}

// The result tells CountIn's timer whether the fight opened; on false its atFight callback is
// skipped as well.
bool EndlessMode::FightStart(GameManager_0& manager) {
  // A round that ended during the count-in keeps its result screen.
  if (manager.gameState != State::Gaming) return false;
  OpenFight(manager);
  return true;
}

// Counterpart of CountIn: what is held, hidden or locked there is released here, so a new hold
// added to one needs its release in the other. It also wakes the fighters SpawnTeam left inactive.
void EndlessMode::OpenFight(GameManager_0& manager) {
  manager.fightersHeld = false;
  SetActive(manager.RecordButton(), false);
  SetActive(Child("MoneyCase", UiItem(manager, "PublicPanel")), false);
  DefaultMode::FightingCamera(manager);
  if (PlayerController* player = manager.playerController) player->canControll = true;
  for (UnitController* unit : manager.UnitRank)
    if (unit) unit->isActive = true;
  SetAnimatorState(UiItem(manager, "MenuPanel"), -1);
  SetActive(UiItem(manager, "GamingPanel"), true);
  SetActive(UiItem(manager, "VirtualHandle"), true);
  DefaultMode::ShowGuidesOnce(manager);
}

// Resumes the same round after a revival, without a count-in. round_ is not reset, so the enemies
// and knives recorded at the start stay in the report and only the revived flag changes.
void EndlessMode::GameStartContinue() {
  GameManager_0* manager = gameManager();
  if (!manager) return;
  round_.revived = true;
  // The old knives are put away before ScatterKnives lays out a full KnifeCount again, so the two
  // lots do not pile up.
  manager->PutAwayKnives();
  for (UnitController* unit : manager->UnitRank)
    if (unit && unit->Hp > 0) manager->Addknife(unit, 6);
  DefaultMode::ScatterKnives(*manager, manager->KnifeCount);
  SetActive(Child("MoneyCase", UiItem(*manager, "PublicPanel")), false);
  DefaultMode::FightingCamera(*manager);
  Analytics::Params revived =
      Analytics::RoundOf(kModeName, manager->Items.GetintNumber("_4_Round"));
  revived.insert(revived.end(), {"method", "激励视频"});
  Analytics::Send("gt_revive", revived);
  DefaultMode::StartFighting(*manager, false);
}

void EndlessMode::GameEnd() {
  // Only hides the playing panel; result, payout and saving belong to RealEnd.
  if (GameManager_0* manager = gameManager()) SetActive(UiItem(*manager, "GamingPanel"), false);
}

void EndlessMode::Event(const std::string& EventName, UnitController*, UnitController*) {
  GameManager_0* manager = gameManager();
  if (EventName == "BeKilled" && manager) DefaultMode::CountKill(*manager);
}

void EndlessMode::RealEnd() {
  GameManager_0* manager = gameManager();
  if (!manager) return;
  // Unsubscribing first keeps kills reported from here on out of the count.
  Unsubscribe(*manager);
  // Read before the loss branch clears the item, since texts, analytics and the report still need
  // it. Unlike GameStartNewRound, this method uses the value as it stands, without adding one.
  const int32_t a = manager->Items.GetintNumber("_4_Round");
  const bool won = PlaceOf(*manager) == 0;
  Analytics::Params ended = Analytics::RoundOf(kModeName, a);
  ended.insert(ended.end(), {"result", won ? "success" : "fail", "duration",
                             static_cast<int32_t>(manager->GamingTime), "rank",
                             RankTier::FullName(Profile().RankingNumber)});
  Analytics::Send("gt_end_play", ended);
  PublicController* hub = manager->publicController;
  if (hub) hub->StopIE("ReLifeCountdown");
  manager->InterstitialChance(false);

  engine::SceneObject* settlement = SettlementCase(*manager);
  SetActive(settlement, true);
  SetText("Round_Text", settlement, Format(Text("EndPanel", "_4_Round_Text"), std::to_string(a)));
  // Cleared for both outcomes, so a lost round goes through the payout below with 0 and not with
  // the sum of an earlier win.
  GainMoney = 0;
  SetActive(Child("AdReLifeButton", settlement), false);
  engine::SceneObject* gainCase = Child("Gain_Case", settlement);
  engine::SceneObject* continueButton = Child("ContinueButton", settlement);
  engine::SceneObject* adContinue = Child("AdContinueButton", settlement);
  engine::SceneObject* question = Child("Quastion_Text", settlement);
  if (!won) {
    manager->Items.GetNumber("_4_Round").intNumber = 0;
    SetActive(gainCase, false);
    SetText("GameSituation_Text", settlement, Text("EndPanel", "_4_Lose"));
    SetText("Text", continueButton, Text("EndPanel", "_4_ReChallenge"));
    SetText("Task_Text", settlement, Text("EndPanel", "_4_TryHard"));
    SetActive(adContinue, false);
    SetActive(question, false);
  } else {
    manager->canReLife = true;
    SetActive(gainCase, true);
    SetText("GameSituation_Text", settlement, Text("EndPanel", "_4_Win"));
    GainMoney = RoundReward(a, manager->Items.GetintNumber("_4_MoneyMultiple"));
    SetText("Gain_Task_Text", gainCase, Text("EndPanel", "_4_KillAllEnemy"));
    SetText("Gain_Coin_Number_Text", gainCase, std::to_string(GainMoney));
    SetText("GainMoney_Text", adContinue, std::to_string(GainMoney));
    // A button left from an earlier round must not offer a video that is not there.
    const bool videoReady = Analytics::VideoReady();
    SetActive(adContinue, videoReady);
    if (videoReady) Analytics::Send("gt_ad_button_show", DoublingOffer());
    manager->getAdsGainCall = [this] { DoublingReward(); };
    SetText("Text", continueButton, Text("EndPanel", "_4_ContinueChallenge"));
    SetActive(Child("Task_Text", settlement), true);
    SetActive(question, true);
    SetText("Task_Text", settlement,
            Format(Text("EndPanel", "_4_Task"),
                   {std::to_string(TaskThreat(a)), std::to_string(TaskReward(a))}));
  }

  // Follows both branches because it depends on whether the video button ended up visible.
  PlaceBesideVideo(continueButton, adContinue);
  if (engine::SceneObject* buttons = Child("Buttons", settlement); buttons && hub) {
    // The buttons are shrunk to nothing only when there is a controller whose timer can bring them
    // back; otherwise they would stay invisible.
    for (engine::SceneObject* button : buttons->children())
      button->transform()->SetLocalScale({0, 0, 0});
    // Kept in a variable because the stepper is removed below. While recording, the buttons wait
    // 2.5 seconds, well after the recording is ended at 0.8; otherwise they appear after 0.3.
    const bool recording = hub->FindSteper("DouyinRecording");
    hub->WaitTimeEvent(recording ? 2.5f : 0.3f, false, "",
                       [manager, buttons] { DefaultMode::PopInChildren(*manager, buttons); });
    if (recording) {
      hub->WaitTimeEvent(0.8f, false, "", [manager] {
        manager->ChangeRecordState(GameManager_0::RecordState::End);
      });
      hub->RemoveSteper("DouyinRecording");
    }
  }
  engine::SceneObject* publicPanel = UiItem(*manager, "PublicPanel");
  SetActive(Child("MoneyCase", publicPanel), true);
  manager->GetMoneyAndShow(GainMoney, PositionOf(publicPanel),
                           PositionOf(Child("Coin_Pic", publicPanel)), "单局结束");
  // Saving comes after the payout and after the loss branch has reset the round item.
  manager->Save();
  round_.number = a;
  round_.won = won;
  round_.coins = GainMoney;
  // Set last, once number, outcome and coins are final.
  round_.settled = true;
}

void EndlessMode::DoublingReward() {
  GameManager_0* manager = gameManager();
  if (!manager) return;
  SetActive(Child("AdContinueButton", SettlementCase(*manager)), true);
  Analytics::Send("gt_ad_button_click", DoublingOffer());
  // Copied before StartGame, so nothing the new game does to GainMoney can change the payout.
  // RealEnd has already paid this sum once, so a win of 800 comes to 1600 in all.
  const int32_t coins = GainMoney;
  manager->StartGame();
  engine::SceneObject* publicPanel = UiItem(*manager, "PublicPanel");
  manager->GetMoneyAndShow(coins, PositionOf(publicPanel),
                           PositionOf(Child("Coin_Pic", publicPanel)), "激励视频");
}

// Rank before and after are the same number and experience is a fixed 0, as the settlement here
// pays in coins alone. coins_gained is what RealEnd paid, without the extra from DoublingReward,
// while coins is the balance at the time of the call.
void EndlessMode::WriteRoundResult(engine::Json::Value& line) const {
  const Data& data = Profile();
  line["knives_scattered"] = round_.knivesScattered;
  line["knives_in_play"] = round_.knivesInPlay;
  line["enemy_knives"] = round_.enemyKnives;
  line["run_round"] = round_.number;
  line["won"] = round_.won;
  line["enemies"] = round_.enemies;
  line["rank_before"] = data.RankingNumber;
  line["rank_after"] = data.RankingNumber;
  line["coins_gained"] = round_.coins;
  line["experience_gained"] = 0;
  line["revived"] = round_.revived;
  line["level_before"] = round_.levelBefore;
  line["level"] = data.Level;
  line["coins"] = data.Money;
}
