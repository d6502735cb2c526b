/*
 * Runs a mode in which three waves of enemies arrive over a timed cycle and the player wins the
 * round by outliving them. GameStartNewRound and GameStartCommon set a round up, then GameLife
 * launches the waves and calls RoundEnd on a win. RoundEnd opens a break that leads to StartGame,
 * either when its countdown runs out or through the strength reward. RealEnd closes the whole run,
 * pays its coins and clears what was carried between rounds. Spawns are delayed calls, tied to
 * their round by roundSerial_ and counted in report_.pending.
 */
#include "game/modes/BugMode.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/scene/Facades.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ai/AiUnit.h"
#include "game/ai/CSVReader.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/RoundUi.h"
#include "game/flow/SceneSteps.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/modes/DefaultMode.h"
#include "game/modes/EndlessMode.h"
#include "game/modes/RankTier.h"
#include "game/presentation/FlagBitController.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/Analytics.h"
#include "game/services/CorvanAdsInstance.h"
#include "game/units/PlayerController.h"

using namespace RoundUi;

namespace {

using State = GameManager_0::GameState;

constexpr int32_t kWaves = 3;
constexpr float kWaveSpacing = 0.4f;
constexpr int32_t kWaveKnives = 3;
constexpr float kBreakSeconds = 7;
constexpr const char* kSwarmTeam = "_1";
constexpr int32_t kFirstLook = 43, kLastLook = 58;
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

Analytics::Params DoublingOffer() {
  return Analytics::VideoOffer("多倍奖励", "翻倍金币");
}

// Returns a reference, so a caller's change lands in the player data itself; it still takes a Save
// to store it.
Data& Profile() {
  return PlayerData_0::Instance().data;
}

engine::SceneObject* EndPanelCase(const GameManager_0& manager, const char* name) {
  return Child(name, UiItem(manager, "EndPanel"));
}

// The children of "Buttons" pop in, later while a recording runs, which
// then stops.
void PopInCaseButtons(GameManager_0& manager, engine::SceneObject* settlement) {
  PublicController* hub = manager.publicController;
  engine::SceneObject* buttons = Child("Buttons", settlement);
  if (!buttons || !hub) return;
  // Shrunk to nothing at once, so that no button shows during the delay before PopInChildren.
  for (engine::SceneObject* button : buttons->children())
    button->transform()->SetLocalScale({0, 0, 0});
  // Read once because it decides both the delay and the stop. With a recording, the recording ends
  // after 0.8 s and the buttons come after 2.5 s; without one they come after 0.3 s.
  const bool recording = hub->FindSteper("DouyinRecording");
  hub->WaitTimeEvent(recording ? 2.5f : 0.3f, false, "",
                     [&manager, buttons] { DefaultMode::PopInChildren(manager, buttons); });
  if (recording) {
    hub->WaitTimeEvent(0.8f, false, "",
                       [&manager] { manager.ChangeRecordState(GameManager_0::RecordState::End); });
    hub->RemoveSteper("DouyinRecording");
  }
}

// A video offer can be taken only with a video to show: white and enabled,
// else grey and out of reach.
void DressVideoOffer(engine::SceneObject* offer, bool ready) {
  // A missing offer is accepted, so callers can pass the result of Child without a test.
  if (!offer) return;
  if (auto* button = offer->GetComponent<engine::Button>()) button->interactable = ready;
  const engine::Color tint = ready ? engine::Color::White() : kGrey;
  scene_steps::ForEachInTree(offer, [&tint](engine::SceneObject* o) {
    if (auto* image = o->GetComponent<engine::Image>()) image->color = tint;
    if (auto* text = o->GetComponent<engine::Text>()) text->color = tint;
  });
}

}  // namespace

// Integer halving raises the size on every second count: 0 and 1 give 2, 2 and 3 give 4, 4 and 5
// give 6, and from 6 on it stays at 8. A won round moves the counter by 2 in all, so a win adds
// two enemies per wave until the cap.
int32_t BugMode::EnemiesPerWave(int32_t r) {
  return std::min(2 * (r / 2) + 2, 8);
}

// The integer division works as a switch: r from 0 to 3 gives maxWaveTime, and r from 4 on gives
// mixWaveTime.
float BugMode::WaveCycle(int32_t r, float maxWaveTime, float mixWaveTime) {
  return maxWaveTime - (maxWaveTime - mixWaveTime) * static_cast<float>(std::min(r, 4) / 4);
}

// Larger waves leave fewer knives on the ground, but never under 10. With a knifeCount of 100,
// waves of 4 leave 100 - 48 = 52, while waves of 8 would leave 4 and so get 10.
int32_t BugMode::KnivesScattered(int32_t knifeCount, int32_t enemiesPerWave) {
  const int32_t knives = knifeCount - 12 * enemiesPerWave;
  return knives <= 10 ? 10 : knives;
}

int32_t BugMode::RunReward(int32_t kills) {
  // The product is made in 64 bits, so a huge kill count cannot overflow before Saturate limits
  // it. No kills pay 30 and 10 kills pay 180.
  return engine::math::Saturate(int64_t{15} * kills + 30);
}

void BugMode::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "MaxWaveTime", MaxWaveTime);
  engine::Field(v, "MixWaveTime", MixWaveTime);
  engine::Field(v, "Ui", Ui);
  engine::Field(v, "Points", Points);
  engine::Field(v, "Level", Level);
}

void BugMode::Subscribe(GameManager_0& manager) {
  // The flag keeps the handler from being added twice, which would count each kill twice.
  if (!manager.publicController || subscribed_) return;
  subscription_ = manager.publicController->UnitsEvent.Add(
      [this](const std::string& name, UnitController* a, UnitController* b) { Event(name, a, b); });
  subscribed_ = true;
}

void BugMode::Unsubscribe(GameManager_0& manager) {
  if (manager.publicController && subscribed_)
    manager.publicController->UnitsEvent.Remove(subscription_);
  // With the flag down a second call removes nothing, so RoundEnd and RealEnd can both call this
  // in one run.
  subscribed_ = false;
}

void BugMode::ShowKills(GameManager_0& manager) const {
  UiController* ui = RoundUi::Ui(manager);
  if (engine::Text* text = ui ? ui->TextKillCout : nullptr)
    text->text = Text("GamingPanel", "Kill_Text") + ":" + std::to_string(KillCount);
}

// The bar of the interface set in use: the scene has one per screen shape.
engine::SceneObject* BugMode::WaveStrip(const GameManager_0& manager) const {
  return Child("_6_WaveStrip", UiItem(manager, "GamingPanel"));
}

void BugMode::GameStartNewRound() {
  GameManager_0* manager = gameManager();
  if (!manager) return;
  canEnd = true;
  // Takes the counter as it was before the increment below: a counter of 0 gives roundTimes 0 and
  // run round 1, and after a win 2 gives run round 2.
  roundTimes = manager->Items.GetintNumber("_6_Round");
  manager->Items.GetNumber("_6_Round").intNumber += 1;
  report_ = Report{};
  // The counter moves on at the set-up and again at the win.
  report_.runRound = roundTimes / 2 + 1;
  // Delayed spawns compare their own copy with this number. Raising it turns away those of the
  // round before, which would otherwise lower the pending count of the new report.
  ++roundSerial_;
  // A run left without its end (straight to the menu) starts its next cycle afresh.
  roundTime = 0;
  manager->OpenStripOption(false);
  ShowKills(*manager);
  // RoundEnd drops the subscription after a win, so a new round has to take it again.
  Subscribe(*manager);
  oneRoundTime = WaveCycle(roundTimes, MaxWaveTime, MixWaveTime);
  RatesList = CSVReader::ReadCSVData("gameData/EnemyActionRate", 1);
  waveTimes = 0;
  if (UiController* ui = RoundUi::Ui(*manager); ui && ui->TextTime) ui->TextTime->text = "";
  EndlessMode::CountIn(*manager, nullptr);
  // The count-in's strength would undo the run's strength rewards.
  if (PlayerController* player = manager->playerController)
    player->StrongBuff = std::max(player->StrongBuff, carriedStrength_);
  // Needs roundTimes from above, since the size of the waves decides how many knives are left to
  // scatter.
  report_.knivesScattered = KnivesScattered(manager->KnifeCount, EnemiesPerWave(roundTimes));
  DefaultMode::ScatterKnives(*manager, report_.knivesScattered);
}

void BugMode::GameStartCommon() {
  GameManager_0* manager = gameManager();
  if (!manager) return;
  // The wave bar shows how far the round's cycle has come.
  SetActive(WaveStrip(*manager), true);
  if (auto* fill = ImageIn("WaveStrip", WaveStrip(*manager))) fill->fillAmount = 0;
  ShowKills(*manager);
  SetActive(UiItem(*manager, "RankCase_1"), false);
  if (UiController* ui = RoundUi::Ui(*manager); ui && ui->TextTime) ui->TextTime->text = "";
  SetText("_4_RemainingPeople", UiItem(*manager, "GamingPanel"), "");
  TargetTime = oneRoundTime;
  // Through the count-in the player stays still; the fight start wakes it.
  if (manager->playerController && !EndlessMode::CountingIn(*manager))
    manager->playerController->isActive = true;
}

void BugMode::GameLife() {
  GameManager_0* manager = gameManager();
  if (!manager) return;
  // Until all three waves are launched, only the cycle's time counts and no win is possible. With
  // a cycle of 30 s the waves fall due just after 10, 20 and 30 s.
  if (waveTimes < kWaves) {
    roundTime += engine::Time::DeltaTime();
    if (auto* fill = ImageIn("WaveStrip", WaveStrip(*manager)))
      fill->fillAmount = oneRoundTime > 0 ? roundTime / oneRoundTime : 1;
    // A wave due in the count-in (the short cycles of later rounds) waits
    // for the fight: until then the player has no control.
    if (roundTime > oneRoundTime / kWaves * static_cast<float>(waveTimes + 1) &&
        !manager->FightersHeld()) {
      const int32_t w = EnemiesPerWave(roundTimes);
      // The whole wave counts as pending before its first fighter is due, so the win test below
      // cannot pass in the gaps between arrivals.
      report_.pending += w;
      // Fighter i arrives i times 0.4 s after the launch, so a wave of 8 is spread over 2.8 s.
      for (int32_t i = 0; i < w && manager->publicController; ++i)
        manager->publicController->WaitTimeEvent(kWaveSpacing * static_cast<float>(i), false,
                                                 "CreatEnemy", [this, i, round = roundSerial_] {
                                                   // A round left early drops its wave.
                                                   if (round == roundSerial_) SpawnWaveEnemy(i);
                                                 });
      // One call launches one wave at most. If several fell due while the fighters were held, they
      // go out in successive calls.
      ++waveTimes;
      TargetTime = oneRoundTime / kWaves * static_cast<float>(waveTimes + 1);
    }
    return;
  }
  // The last wave must be all in before the round can be won.
  const PlayerController* player = manager->playerController;
  // A count of 1 stands for the player alone, and the Hp test rules out a lone enemy being left
  // instead. The state changes only 1.5 s after RoundEnd starts, so canEnd keeps the calls in
  // between from ending the round again.
  if (report_.pending == 0 && manager->ServivecCount <= 1 && player && player->Hp > 0 && canEnd) {
    canEnd = false;
    RoundEnd();
  }
}

void BugMode::SpawnWaveEnemy(int32_t i) {
  // Comes before the early returns: a fighter that stays away must not hold back the win either.
  --report_.pending;
  GameManager_0* manager = gameManager();
  // A wave still coming when its round is over stays away.
  if (!manager || manager->gameState != State::Gaming) return;
  engine::Vec3 at{0, 0, 0};
  // Points are used in turn and wrap round: with 3 points, fighter 4 uses index 1. An empty list
  // or a null point leaves the fighter at the origin.
  if (!Points.empty() && Points[static_cast<size_t>(i) % Points.size()])
    at = Points[static_cast<size_t>(i) % Points.size()]->transform()->position();
  // Moves the fighter up or down by at most 1, so fighters sharing a point do not all start on the
  // same spot.
  at.y += engine::Random::Range(-1.0f, 1.0f);
  UnitController* unit = DefaultMode::CreateFighter(*manager, at);
  if (!unit) return;
  AiUnit& record = DefaultMode::RecordFor(*manager, unit);
  // Has to be false before EnemyControll starts, because that task stops following as soon as it
  // finds the flag set.
  record.canAction = false;
  record.Class = "";
  if (PublicController* hub = manager->publicController) {
    hub->StartTask(EnemyControll(&record));
    hub->WaitTimeEvent(0.2f, false, "", [manager, record = &record] {
      if (manager->playerController) record->Target = manager->playerController->gameObject();
    });
  }
  unit->unitDataPack.InformationCase = nullptr;
  unit->isActive = true;
  unit->Team = kSwarmTeam;
  const int32_t look = engine::Random::Range(kFirstLook, kLastLook + 1);
  record.SetUnitData(manager->UnitDataPacks, look, std::nullopt,
                     RankTier::Icon(manager->Items, RankTier::Tier(Profile().RankingNumber)));
  DefaultMode::DrawLevels(unit->unitDataPack);
  unit->gameObject()->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
  const int32_t powerful = Profile().RankingNumber + manager->GameDifficulty;
  DefaultMode::GiveRates(record, powerful, powerful > 4);
  DefaultMode::Arm(*manager, unit, kWaveKnives);
  DefaultMode::AddMark(*manager, handedColors_, unit, record);
  // Reached only by a fighter that was really created, so the report can show fewer than were
  // launched.
  ++report_.spawned;
}

// The wave fighter only follows the player until it is let loose, the
// player falls, or the fighter itself has gone.
engine::Task BugMode::EnemyControll(AiUnit* record) {
  UnitController* unit = record->Unit;
  static const std::vector<std::string> kFollow = {"Follow"};
  while (true) {
    // Fetched anew on each pass, because the manager may have changed while the task waited for
    // the next frame.
    GameManager_0* manager = gameManager();
    // The record may stand for another fighter by now, so its unit is compared with the one seen
    // at the start. Leaving here skips the last line, and canAction of a record that is no longer
    // this fighter's stays untouched.
    if (!manager || record->Unit != unit || !unit || unit->Hp <= 0) co_return;
    const PlayerController* player = manager->playerController;
    if (record->canAction || !player || player->Hp <= 0) break;
    manager->UnitAiLogic(*record, kFollow);
    co_await engine::NextFrame{};
  }
  // Reached by the break above, when the fighter was let loose or the player is gone or has
  // fallen.
  record->canAction = true;
}

void BugMode::Event(const std::string& EventName, UnitController*, UnitController* Unit_1) {
  GameManager_0* manager = gameManager();
  if (EventName != "BeKilled" || !manager) return;
  // Unit_1 is taken as the killer. Deaths caused by others only redraw the count.
  if (Unit_1 && Unit_1 == manager->playerController) {
    // KillCount runs on through the rounds until RealEnd clears it, while report_.kills starts
    // afresh with each round.
    ++KillCount;
    ++report_.kills;
  }
  ShowKills(*manager);
}

void BugMode::RoundEnd() {
  GameManager_0* manager = gameManager();
  if (!manager) return;
  if (manager->CAinstance) manager->CAinstance->SwitchBanner(false);
  manager->Items.GetNumber("_6_Round").intNumber += 1;
  // From here on a kill no longer reaches the counters, until the next round subscribes again.
  Unsubscribe(*manager);
  const bool videoReady = Analytics::VideoReady();
  engine::SceneObject* roundCase = EndPanelCase(*manager, "_6_RoundEndCase");
  if (PlayerController* player = manager->playerController) {
    player->canControll = false;
    player->isMove = false;
  }
  engine::SceneObject* next = Child("Continue_Button", roundCase);
  // Hidden first, then shown by the delayed step below 2 s after the panel opens, which is 3.5 s
  // after the win.
  SetActive(next, false);
  // The strength offer stops the break for its video; with no video to show
  // the break would never go on. A desktop run pays it without one.
  DressVideoOffer(Child("AdsBuff_Button", roundCase),
                  videoReady || FlagBitController::platform == Platform::PC);
  engine::Image* bar = ImageIn("TimeStrip_Image", roundCase);
  // Taken at the moment of the win, because the delayed step below calls GamingInitalize and the
  // report reads the manager's ranking.
  CloseReport(*manager);
  PublicController* hub = manager->publicController;
  if (!hub) return;
  hub->WaitTimeEvent(1.5f, true, "JudgeEndState", [this, manager, hub, roundCase, next, bar] {
    roundTime = 0;
    manager->gameState = State::End;
    manager->isNewRound = true;
    manager->GamingInitalize();
    // The round is over without the state change that puts the fight's controls away.
    SetActive(UiItem(*manager, "GamingPanel"), false);
    SetActive(UiItem(*manager, "VirtualHandle"), false);
    SetActive(UiItem(*manager, "EndPanel"), true);
    SetActive(roundCase, true);
    hub->WaitTimeEvent(2, false, "", [next] { SetActive(next, true); });
    // Running out starts the next round. AdsBuffGet stops this countdown by the same name, so the
    // round does not begin while the strength offer is under way.
    hub->KeepTimeEvent(
        kBreakSeconds, true, "ReLifeCountdown",
        [bar](float remaining) {
          // Dividing by the break's length gives the share still left: 3.5 s of 7 fill half the
          // bar.
          if (bar) bar->fillAmount = engine::math::Lerp(0.0f, 1.0f, remaining / kBreakSeconds);
        },
        [this] { StartGame(); });
  });
  if (videoReady) Analytics::Send("gt_ad_button_show", DoublingOffer());
  PopInCaseButtons(*manager, roundCase);
}

void BugMode::StartGame() {
  GameManager_0* manager = gameManager();
  if (!manager) return;
  SetActive(manager->RecordButton(), false);
  manager->StartGame();
}

void BugMode::AdsBuffGet() {
  GameManager_0* manager = gameManager();
  if (!manager) return;
  if (manager->publicController) manager->publicController->StopIE("ReLifeCountdown");
  // Only stores the reward for later. StrengthReward then has to start the round itself, since the
  // countdown that would have done so was stopped.
  manager->getAdsGainCall = [this] { StrengthReward(); };
}

float BugMode::RaisedStrength(float strongBuff) {
  // A strength of 1 becomes 1.3, and 3 or more comes back as 3.
  return strongBuff < 3 ? strongBuff + 0.3f : 3.0f;
}

void BugMode::StrengthReward() {
  GameManager_0* manager = gameManager();
  if (!manager) return;
  if (PlayerController* player = manager->playerController) {
    // Raises the larger of the two values, so a player whose own strength was set back between
    // rounds does not lose earlier rewards. The result is carried on, and GameStartNewRound
    // restores it after the count-in.
    player->StrongBuff = RaisedStrength(std::max(player->StrongBuff, carriedStrength_));
    carriedStrength_ = player->StrongBuff;
  }
  StartGame();
}

// The count-in is the endless mode's, and so is the run's pace.
float BugMode::RunSpeedBuff() const {
  return EndlessMode::kRunSpeedBuff;
}

void BugMode::GameEnd() {
  if (GameManager_0* manager = gameManager()) SetActive(WaveStrip(*manager), false);
}

void BugMode::GameStartContinue() {
  report_.revived = true;
  GameManager_0* manager = gameManager();
  if (!manager) return;
  if (manager->playerController) manager->UnitInvisible(manager->playerController, 4, "");
  // Puts the revived player back among the survivors. One short, the count would let GameLife take
  // the round as won with an enemy still standing.
  manager->ServivecCount += 1;
  DefaultMode::StartFighting(*manager, false);
}

void BugMode::RealEnd() {
  GameManager_0* manager = gameManager();
  if (!manager) return;
  Unsubscribe(*manager);
  LengthBuff = 0;
  // The strength from the offers lasts for one run, so the next one starts without it.
  carriedStrength_ = 0;
  const bool videoReady = Analytics::VideoReady();
  // The run's end reports itself as a revive, as the game always has.
  Analytics::Params revive = Analytics::RoundOf(kModeName, manager->Items.GetintNumber("_4_Round"));
  revive.insert(revive.end(), {"method", "激励视频"});
  Analytics::Send("gt_revive", revive);

  // A copy, because KillCount is cleared at the end of this method while the score animation is
  // still to use the number.
  const int32_t k = KillCount;
  engine::SceneObject* settlement = EndPanelCase(*manager, "_6_EndSettlementCase");
  SetActive(settlement, true);
  GainMoney = RunReward(k);
  Data& data = Profile();
  // Only a higher score is stored; an equal one changes nothing.
  if (data.BestScore_6 < k) {
    data.BestScore_6 = k;
    manager->Save();
  }
  SetText("BestScore_Text", settlement,
          Format(Text("EndPanel_6", "BestScore"), std::to_string(data.BestScore_6)));
  // GainMoney is read when this is called, not now, so it must keep this run's value until then.
  manager->getAdsGainCall = [this, manager] {
    Analytics::Send("gt_ad_button_click", DoublingOffer());
    manager->GetMoneyAndShow(engine::math::SaturatingMul(2, GainMoney),
                             PositionOf(UiItem(*manager, "PublicPanel")),
                             PositionOf(UiItem(*manager, "Coin_Image")), "激励视频");
  };
  auto* score = PublicController::GetChild<engine::Text>("Score_Text", settlement);
  const std::string scoreFormat = Text("EndPanel_6", "Score");
  if (score && manager->publicController)
    manager->publicController->KeepTimeEvent(
        1, true, "_6_ScoreAnime",
        [score, scoreFormat, k](float remaining) {
          const float shown = engine::math::Lerp(
              static_cast<float>(k), 0.0f, static_cast<float>(static_cast<int32_t>(remaining)));
          score->text = Format(scoreFormat, std::to_string(static_cast<int32_t>(shown)));
        },
        [score, scoreFormat, k] { score->text = Format(scoreFormat, std::to_string(k)); });
  SetText("GainMoney_Text", settlement, "+" + std::to_string(GainMoney));
  engine::SceneObject* publicPanel = UiItem(*manager, "PublicPanel");
  SetActive(Child("MoneyCase", publicPanel), true);
  manager->GetMoneyAndShow(GainMoney, PositionOf(publicPanel),
                           PositionOf(Child("Coin_Pic", publicPanel)), "单局结束");
  DressVideoOffer(Child("AdsDoubleMoney_Button", settlement), videoReady);
  PopInCaseButtons(*manager, settlement);
  // The run's coins are kept at once.
  manager->Save();
  // Kept apart because KillCount is cleared below, before the round's result may be written.
  report_.score = k;
  report_.runEnded = true;
  CloseReport(*manager);
  KillCount = 0;
  roundTime = 0;
}

void BugMode::CloseReport(const GameManager_0& manager) {
  const auto& rank = manager.UnitRank;
  const auto at = std::find(rank.begin(), rank.end(), manager.playerController);
  report_.fighters = static_cast<int32_t>(rank.size());
  // Places count from 1, so index 2 in the ranking is place 3. A player who is not in the list
  // gets 0.
  report_.place = at == rank.end() ? 0 : static_cast<int32_t>(at - rank.begin()) + 1;
  report_.waves = waveTimes;
  report_.settled = true;
}

void BugMode::WriteRoundResult(engine::Json::Value& line) const {
  const Data& data = PlayerData_0::Instance().data;
  line["fighters"] = report_.fighters;
  line["knives_scattered"] = report_.knivesScattered;
  line["place"] = report_.place;
  line["kills"] = report_.kills;
  line["run_round"] = report_.runRound;
  line["waves"] = report_.waves;
  line["enemies_spawned"] = report_.spawned;
  // After the run's end KillCount is already back at 0, so the saved score is used. After a won
  // round it is the total of the run so far, unlike the kills above, which cover this round alone.
  line["score"] = report_.runEnded ? report_.score : KillCount;
  line["best_score"] = data.BestScore_6;
  line["end"] = report_.runEnded ? "run_over" : "round_won";
  // Coins are paid by RealEnd alone, so a won round reports 0 and not an amount left from an
  // earlier run.
  line["coins_gained"] = report_.runEnded ? GainMoney : 0;
  line["revived"] = report_.revived;
  line["level"] = data.Level;
  line["coins"] = data.Money;
}
