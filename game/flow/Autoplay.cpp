#include "game/flow/Autoplay.h"

#include <algorithm>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/platform/Json.h"
#include "engine/runtime/LaunchRequests.h"
#include "engine/scene/Facades.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/ai/AiUnit.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/RoundUi.h"
#include "game/flow/ScreenView.h"
#include "game/modes/BugMode.h"
#include "game/modes/DefaultMode.h"
#include "game/modes/EndlessMode.h"
#include "game/modes/ModeBase.h"
#include "game/presentation/FlagBitController.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/CorvanAdsInstance.h"
#include "game/units/ArenaWalls.h"
#include "game/units/BallController.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"

namespace {

using State = GameManager_0::GameState;

// Longer than any video: a host that never sends the result fails the run.
constexpr float kVideoPatience = 60;

// On a phone the revive and the doubled coins are paid for with a video; a
// desktop development run grants them at the tap.
bool OffersCostAVideo() {
  return FlagBitController::platform != Platform::PC;
}

// The mode's kind as the report names it.
std::string ModeName(const ModeBase* mode) {
  if (!mode) return "none";
  const std::string_view type = mode->TypeName();
  if (type == "EndlessMode") return "endless";
  if (type == "BugMode") return "swarm";
  return "brawl";
}

std::string EndName(const GameManager_0& manager) {
  if (manager.playerController && manager.playerController->Hp <= 0) return "player_killed";
  if (manager.CountDownTime <= 0) return "clock";
  return "last_survivor";
}

// The revive offer of the round end, while it is shown.
bool ReviveOfferShown(const GameManager_0& manager) {
  engine::SceneObject* offer = RoundUi::Child("RelifeCase", RoundUi::UiItem(manager, "EndPanel"));
  return offer && offer->activeInHierarchy();
}

bool PanelShown(const GameManager_0& manager, std::string_view name) {
  engine::SceneObject* panel = RoundUi::UiItem(manager, name);
  return panel && panel->activeInHierarchy();
}

// The dialog open in the menu, if any: the first shown child of the dialog layer.
engine::SceneObject* OpenDialog(const GameManager_0& manager) {
  engine::SceneObject* layer = RoundUi::UiItem(manager, "DialogBoxPanel");
  if (!layer || !layer->activeInHierarchy()) return nullptr;
  for (engine::SceneObject* dialog : layer->children())
    if (dialog->activeSelf()) return dialog;
  return nullptr;
}

// The result screen's way on: a brawl goes back to the menu, an endless run
// goes on (or starts again at round 1), a swarm run takes its next round or,
// once over, goes back to the menu.
std::string WayOn(const GameManager_0& manager) {
  const ModeBase* mode = manager.Map.MapGameMode;
  if (dynamic_cast<const EndlessMode*>(mode)) return "_4_EndSettlementCase/ContinueButton";
  if (const auto* swarm = dynamic_cast<const BugMode*>(mode))
    return swarm->RunEnded() ? "_6_EndSettlementCase/BackToMenuButton"
                             : "_6_RoundEndCase/Continue_Button";
  return "BackToMenuButton";
}

// The result screen's doubled-coins control while it takes a tap: none
// when the mode has none, or no video is ready for it.
std::string DoublingOffer(const GameManager_0& manager) {
  const ModeBase* mode = manager.Map.MapGameMode;
  std::string path = "EndPanel_Buttons/AdContinueButton";
  if (dynamic_cast<const EndlessMode*>(mode)) path = "_4_EndSettlementCase/AdContinueButton";
  if (const auto* swarm = dynamic_cast<const BugMode*>(mode))
    path = swarm->RunEnded() ? "_6_EndSettlementCase/AdsDoubleMoney_Button" : "";
  engine::SceneObject* control = path.empty() ? nullptr : InterfaceTap::Find(manager, path);
  const auto* button = control ? control->GetComponent<engine::Button>() : nullptr;
  return button && button->interactable && control->activeInHierarchy() ? path : "";
}

// The menu's offers the run takes with their collect button; any other
// dialog is closed.
constexpr std::string_view kTakenOffers[] = {"DaySignInCase", "ChangeRandomMapCase",
                                             "ShareRecordingHintCase"};

int32_t LooseKnives() {
  return static_cast<int32_t>(
      std::count_if(CollectionController::AllActiveCollection.begin(),
                    CollectionController::AllActiveCollection.end(),
                    [](const CollectionController* c) { return c->Keeper == nullptr; }));
}

bool FlailOutside(const UnitController& fighter, const ArenaWalls& arena) {
  if (fighter.Hp <= 0 || !fighter.gameObject()->activeInHierarchy() || !fighter.BagTransform)
    return false;
  if (!arena.Holds(fighter.BagTransform->transform()->position())) return true;
  return std::any_of(fighter.Collections.begin(), fighter.Collections.end(),
                     [&](const CollectionController* knife) {
                       return !arena.Holds(knife->transform()->position());
                     });
}

}  // namespace

void Autoplay::Awake() {
  requests_ = world().Service<engine::LaunchRequests>();
  if (!requests_) return;
  totals_["escapes"] = escapes_;
  requests_->SetTotals(engine::Json::Dump(totals_));
  requests_->Honour("--autoplay");
  if (requests_->rounds > 0) requests_->Honour("--rounds");
  requests_->Honour("--pilot");
  pilotName_ = requests_->pilot;
}

GameManager_0* Autoplay::Manager() const {
  return GetComponent<GameManager_0>();
}

void Autoplay::SelectRequestedMap() {
  GameManager_0* manager = Manager();
  if (!requests_ || !manager || !requests_->IsHonoured("--map") ||
      manager->Map.Name == requests_->map)
    return;
  manager->SelectMapButton(manager->GetIndexByMapName(requests_->map));
}

void Autoplay::Update() {
  GameManager_0* manager = Manager();
  if (!requests_ || !manager || requests_->finished()) return;
  CountControl(*manager);
  if (tap_.travelling()) return;
  if (std::optional<std::string> outcome = tap_.TakeOutcome(); outcome && !outcome->empty()) {
    Fail(*outcome);
    return;
  }
  if (videoResult_ && !VideoOver()) return;
  waited_ += engine::Time::DeltaTime();
  switch (manager->gameState) {
    case State::Menu:
      MoveThumb(std::nullopt);
      if (roundRunning_) {  // back from the result screen
        roundRunning_ = false;
        waited_ = 0;
      }
      if (waited_ >= MenuWait) PassMenu(*manager);
      break;
    case State::Gaming:
      // A reported round followed straight by another: the next of a run.
      if (!roundRunning_ || reported_) BeginRound(*manager);
      PlayRound(*manager);
      waited_ = 0;
      break;
    default:
      MoveThumb(std::nullopt);
      if (roundRunning_) PassRoundEnd(*manager);
      break;
  }
}

void Autoplay::CountControl(const GameManager_0& manager) {
  const PlayerController* player = manager.playerController;
  if (!roundRunning_ || reported_ || fallen_ || !player || manager.gameState != State::Gaming)
    return;
  if (player->Hp < 1) {
    fallen_ = true;
    return;
  }
  if (player->canControll) controlSeconds_ += engine::Time::DeltaTime();
}

bool Autoplay::Press(const GameManager_0& manager, std::string_view path) {
  switch (tap_.Press(manager, path)) {
    case InterfaceTap::Step::Sent:
      return true;
    case InterfaceTap::Step::Failed:
      Fail(tap_.problem());
      return false;
    case InterfaceTap::Step::Waiting:
      return false;
  }
  return false;
}

void Autoplay::Fail(const std::string& reason) {
  engine::Debug::LogError("autoplay: " + reason);
  requests_->Fail("autoplay stopped: " + reason);
}

void Autoplay::PassMenu(const GameManager_0& manager) {
  if (engine::SceneObject* dialog = OpenDialog(manager)) {
    const bool take = std::find(std::begin(kTakenOffers), std::end(kTakenOffers), dialog->name()) !=
                      std::end(kTakenOffers);
    Press(manager, dialog->name() + (take ? "/Gain_Button" : "/Close_Button"));
    return;
  }
  if (RecordFromMenu(manager)) return;
  SelectRequestedMap();
  Press(manager, "TapToStart_Text");
}

bool Autoplay::RecordFromMenu(const GameManager_0& manager) {
  engine::SceneObject* button = manager.RecordButton();
  if (recordPressed_ || !button || !button->activeInHierarchy()) return false;
  if (manager.Items.GetintNumber("OptionState") != 1) {
    // The strip slides out; the next look comes once it stands still.
    if (Press(manager, "OptionButton")) waited_ = 0;
    return true;
  }
  recordPressed_ = Press(manager, "RecordingButton");
  return true;
}

// The start tap has landed: the round's own numbers begin here.
void Autoplay::BeginRound(GameManager_0& manager) {
  roundRunning_ = true;
  reported_ = false;
  revive_.reset();
  settledLine_.reset();
  doubling_.clear();
  videoResult_.reset();
  videosWatched_ = 0;
  recordPressed_ = false;
  recorded_ = manager.recordState == GameManager_0::RecordState::Work;
  sharing_ = false;
  shared_.reset();
  shareWaited_ = 0;
  secondsBeforeRevive_ = 0;
  controlSeconds_ = 0;
  fallen_ = false;
  novice_.reset();
  knivesScattered_ = LooseKnives();
  roundStartFrame_ = world().time().frameCount;
  waited_ = 0;
}

void Autoplay::PassRoundEnd(GameManager_0& manager) {
  if (ReviveOfferShown(manager)) {
    AnswerReviveOffer(manager);
    return;
  }
  revive_.reset();
  if (!reported_ && !settledLine_) {
    if (!RoundFinished(manager) || !ShareSettled(manager)) return;
    Settle(manager);
    waited_ = 0;
  }
  if (requests_->finished() || waited_ < ResultWait) return;
  if (PanelShown(manager, "RatePanel") && PlayerData_0::Instance().data.EvaluateState == 0) {
    AnswerRatePanel(manager);
    return;
  }
  if (!reported_) {
    if (Press(manager, doubling_)) {
      coinsBeforeDoubling_ = PlayerData_0::Instance().data.Money;
      WatchVideo(manager);
    }
    return;
  }
  Press(manager, WayOn(manager));
}

// A player takes the second chance a video pays for; a desktop's free one
// is taken or let go at random, so a seed replays the same choices. A
// declined offer is left by its continue button, which shows a few seconds in.
// The newcomer and the idle pilot are measured on one life: they let the
// offer go.
void Autoplay::AnswerReviveOffer(GameManager_0& manager) {
  if (!revive_)
    revive_ = pilotName_ == "ai" && (OffersCostAVideo() || world().random().Range(0, 2) != 0);
  if (!*revive_) {
    Press(manager, "RelifeCase/Continue_Button");
    return;
  }
  const float played = manager.GamingTime;
  if (!Press(manager, "RelifeCase/ReLife_Button")) return;
  secondsBeforeRevive_ += played;
  // An offer still open after the video (a video not watched to the end) is declined.
  revive_ = false;
  if (OffersCostAVideo()) WatchVideo(manager);
}

void Autoplay::WatchVideo(const GameManager_0& manager) {
  videoResult_ = std::make_shared<std::optional<bool>>();
  videoWaited_ = 0;
  if (!manager.CAinstance) return;
  SubscribeUntilDone(manager.CAinstance->mCallBack,
                     [result = videoResult_](int type, const std::string& msg) {
                       if (type != com::corvan::CorvanAds::CA_IG_RV) return false;
                       *result = msg == "true";
                       return true;
                     });
}

bool Autoplay::VideoOver() {
  if (!*videoResult_) {
    videoWaited_ += engine::Time::DeltaTime();
    if (videoWaited_ > kVideoPatience) Fail("the rewarded video never sent its result");
    return false;
  }
  const bool watched = **videoResult_;
  videoResult_.reset();
  if (watched) ++videosWatched_;
  if (settledLine_) {
    // Doubled only when the video credited the coins, whatever it was watched for.
    const int32_t coins = PlayerData_0::Instance().data.Money;
    (*settledLine_)["doubled"] = watched && coins > coinsBeforeDoubling_;
    (*settledLine_)["coins"] = coins;
    ReportRound();
    waited_ = 0;
  }
  return true;
}

// The clip comes some time after the settlement stops the recording; a
// clip that never comes, or a share the phone never answers, is given up on.
bool Autoplay::ShareSettled(const GameManager_0& manager) {
  if (!recorded_ || shared_) return true;
  shareWaited_ += engine::Time::DeltaTime();
  if (shareWaited_ > InterfaceTap::kPatience) shared_ = false;
  if (sharing_) {
    if (manager.shareAnswer) shared_ = *manager.shareAnswer;
  } else if (engine::SceneObject* dialog = OpenDialog(manager);
             dialog && dialog->name() == "ShareRecordingCase") {
    sharing_ = Press(manager, "ShareRecordingCase/Gain_Button");
  }
  return shared_.has_value();
}

// Any star from the first to the fifth, or the close button, by the seed.
void Autoplay::AnswerRatePanel(const GameManager_0& manager) {
  if (!rateAnswer_) rateAnswer_ = world().random().Range(0, 6);
  const std::string control = *rateAnswer_ == 5 ? "RatePanel/Close_Button"
                                                : "RatePanel/Star_" + std::to_string(*rateAnswer_);
  if (Press(manager, control)) rateAnswer_.reset();
}

bool Autoplay::RoundFinished(const GameManager_0& manager) const {
  const ModeBase* mode = manager.Map.MapGameMode;
  if (const auto* brawl = dynamic_cast<const DefaultMode*>(mode)) return brawl->RoundSettled();
  if (const auto* endless = dynamic_cast<const EndlessMode*>(mode)) return endless->RoundSettled();
  if (const auto* swarm = dynamic_cast<const BugMode*>(mode)) return swarm->RoundSettled();
  return true;
}

void Autoplay::PlayRound(GameManager_0& manager) {
  if (pilotName_ == "novice")
    SteerAsANewcomer(manager);
  else if (pilotName_ == "ai")
    SteerAsTheEnemies(manager);
}

// The player's fighter thinks as an enemy would, without joining Enemies.
void Autoplay::SteerAsTheEnemies(GameManager_0& manager) {
  PlayerController* player = manager.playerController;
  if (!player || player->Hp < 1 || manager.ServivecCount < 2 || manager.CountDownTime <= 0) return;
  if (!pilot_ || pilot_->Unit != player) {
    // A new record names and paces its fighter as an enemy; the player keeps its own.
    const std::string name = player->unitDataPack.Name;
    const float speed = player->Speed;
    pilot_ = std::make_shared<AiUnit>(player);
    player->unitDataPack.Name = name;
    player->Speed = speed;
  }
  pilot_->isOpenRay = true;
  GameManager_0::FillActionRates(pilotRates_);
  pilot_->SetRates(pilotRates_);
  manager.UnitAiLogic(*pilot_);
}

void Autoplay::SteerAsANewcomer(GameManager_0& manager) {
  if (std::optional<std::string> outcome = attackTap_.TakeOutcome(); outcome && !outcome->empty()) {
    Fail(*outcome);
    return;
  }
  if (!novice_) novice_.emplace();
  const NovicePilot::Hands hands =
      novice_->Look(ScreenView::Of(manager, static_cast<float>(world().time().time)));
  MoveThumb(hands.thumb);
  if (!hands.attack) return;
  // A control out of reach for long fails the run, as a menu's does.
  if (attackTap_.Press(manager, kAttackControl) == InterfaceTap::Step::Failed)
    Fail(attackTap_.problem());
}

void Autoplay::MoveThumb(std::optional<engine::Vec2> to) {
  if (thumb_ == to) return;
  auto* input = world().Service<engine::InputState>();
  if (!input) return;
  engine::InputEvent e;
  e.finger = kThumb;
  if (!to) {
    e.type = engine::InputEvent::Type::TouchUp;
    e.position = *thumb_;
  } else {
    e.type = thumb_ ? engine::InputEvent::Type::TouchMove : engine::InputEvent::Type::TouchDown;
    e.position = *to;
  }
  input->Inject(e);
  thumb_ = to;
}

void Autoplay::LateUpdate() {
  const GameManager_0* manager = Manager();
  if (!requests_ || !manager) return;
  const ArenaWalls& arena = ArenaWalls::Of(world());
  const auto& fighters = manager->UnitRank;
  if (std::none_of(fighters.begin(), fighters.end(),
                   [&](const UnitController* f) { return f && FlailOutside(*f, arena); }))
    return;
  totals_["escapes"] = ++escapes_;
  requests_->SetTotals(engine::Json::Dump(totals_));
}

void Autoplay::Settle(const GameManager_0& manager) {
  ++roundsPlayed_;
  settledLine_ = RoundLine(manager);
  // The round's own kills: a mode may count them past a revive.
  totalKills_ += static_cast<int32_t>(settledLine_->value("kills", int64_t{0}));
  (*settledLine_)["total_kills"] = totalKills_;
  (*settledLine_)["doubled"] = false;
  doubling_ = OffersCostAVideo() ? DoublingOffer(manager) : "";
  if (doubling_.empty()) ReportRound();
}

void Autoplay::ReportRound() {
  engine::Json::Value& line = *settledLine_;
  line["videos_watched"] = videosWatched_;
  reported_ = true;
  requests_->Report(engine::Json::Dump(line));
  AddToTotals(line);
  settledLine_.reset();
  if (requests_->rounds > 0 && roundsPlayed_ >= requests_->rounds) requests_->Finish();
}

engine::Json::Value Autoplay::RoundLine(const GameManager_0& manager) const {
  const PlayerController* player = manager.playerController;
  const auto& rank = manager.UnitRank;
  const auto at = std::find(rank.begin(), rank.end(), player);
  engine::Json::Value line = engine::Json::Value::object();
  line["round"] = roundsPlayed_;
  line["map"] = manager.Map.Name;
  line["mode"] = ModeName(manager.Map.MapGameMode);
  line["seed"] = requests_->seed ? engine::Json::Value(*requests_->seed) : engine::Json::Value();
  line["fighters"] = rank.size();
  line["knives_scattered"] = knivesScattered_;
  line["place"] = at == rank.end() ? 0 : static_cast<int64_t>(at - rank.begin()) + 1;
  line["kills"] = player ? player->unitDataPack.KillCount : 0;
  line["total_kills"] = totalKills_;
  line["end"] = EndName(manager);
  line["game_seconds"] = secondsBeforeRevive_ + manager.GamingTime;
  line["frames"] = world().time().frameCount - roundStartFrame_;
  line["pilot"] = pilotName_;
  line["control_seconds"] = controlSeconds_;
  line["recorded"] = recorded_;
  line["shared"] = shared_.value_or(false);
  const ModeBase* mode = manager.Map.MapGameMode;
  if (const auto* brawl = dynamic_cast<const DefaultMode*>(mode)) brawl->WriteRoundResult(line);
  if (const auto* endless = dynamic_cast<const EndlessMode*>(mode)) endless->WriteRoundResult(line);
  if (const auto* swarm = dynamic_cast<const BugMode*>(mode)) swarm->WriteRoundResult(line);
  return line;
}

void Autoplay::AddToTotals(const engine::Json::Value& line) {
  engine::Json::Value& t = totals_;
  auto add = [&](const char* key, auto zero) {
    t[key] = t.value(key, zero) + line.value(key, zero);
  };
  for (const char* key : {"kills", "coins_gained", "experience_gained", "frames", "videos_watched"})
    add(key, int64_t{0});
  add("game_seconds", 0.0);
  t["revives"] = t.value("revives", int64_t{0}) + (line.value("revived", false) ? 1 : 0);
  t["doublings"] = t.value("doublings", int64_t{0}) + (line.value("doubled", false) ? 1 : 0);
  const int64_t place = line.value("place", int64_t{0});
  if (place > 0 && (!t.contains("best_place") || place < t["best_place"].get<int64_t>()))
    t["best_place"] = place;
  if (!t.contains("ends")) t["ends"] = engine::Json::Value::object();
  engine::Json::Value& ends = t["ends"];
  const std::string end = line.value("end", std::string("unknown"));
  ends[end] = ends.value(end, int64_t{0}) + 1;
  requests_->SetTotals(engine::Json::Dump(t));
}
