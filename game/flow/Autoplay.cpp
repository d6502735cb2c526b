#include "game/flow/Autoplay.h"

#include <algorithm>
#include <string_view>

#include "engine/platform/Json.h"
#include "engine/runtime/LaunchRequests.h"
#include "engine/scene/Facades.h"
#include "engine/scene/World.h"
#include "game/ai/AiUnit.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/ModeBase.h"
#include "game/modes/DefaultMode.h"
#include "game/modes/RoundUi.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"

namespace {

using State = GameManager_0::GameState;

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

int32_t LooseKnives() {
  return static_cast<int32_t>(
      std::count_if(CollectionController::AllActiveCollection.begin(),
                    CollectionController::AllActiveCollection.end(),
                    [](const CollectionController* c) { return c->Keeper == nullptr; }));
}

}  // namespace

void Autoplay::Awake() {
  requests_ = world().Service<engine::LaunchRequests>();
  if (!requests_) return;
  requests_->Honour("--autoplay");
  if (requests_->rounds > 0) requests_->Honour("--rounds");
  if (!requests_->map.empty() && Manager()) {
    const auto& maps = Manager()->CandidateMaps;
    if (std::any_of(maps.begin(), maps.end(),
                    [&](const MapPack& m) { return m.Name == requests_->map; }))
      requests_->Honour("--map");
    else
      engine::Debug::LogWarning("autoplay: no map named " + requests_->map);
  }
}

void Autoplay::Start() {
  SelectRequestedMap();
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
  waited_ += engine::Time::DeltaTime();
  switch (manager->gameState) {
    case State::Menu:
      if (waited_ < MenuWait) return;
      BeginRound(*manager);
      break;
    case State::Gaming:
      PlayRound(*manager);
      waited_ = 0;
      break;
    default:
      if (roundRunning_) PassRoundEnd(*manager);
      break;
  }
}

void Autoplay::BeginRound(GameManager_0& manager) {
  SelectRequestedMap();
  manager.StartGame();
  roundRunning_ = true;
  reported_ = false;
  reviveAnswered_ = false;
  secondsBeforeRevive_ = 0;
  knivesScattered_ = LooseKnives();
  roundStartFrame_ = world().time().frameCount;
  waited_ = 0;
}

void Autoplay::PassRoundEnd(GameManager_0& manager) {
  if (ReviveOfferShown(manager)) {
    AnswerReviveOffer(manager);
    return;
  }
  reviveAnswered_ = false;
  if (!reported_) {
    if (!RoundFinished(manager)) return;
    ReportRound(manager);
    waited_ = 0;
  }
  if (requests_->finished() || waited_ < ResultWait) return;
  // The result screen's buttons lead back to the menu.
  roundRunning_ = false;
  waited_ = 0;
  manager.ToMenu();
}

// Taken or let go at random, so a seed replays the same choices. A declined
// offer runs out its countdown, and the round settles.
void Autoplay::AnswerReviveOffer(GameManager_0& manager) {
  if (reviveAnswered_) return;
  reviveAnswered_ = true;
  if (world().random().Range(0, 2) == 0) return;
  secondsBeforeRevive_ += manager.GamingTime;
  manager.AdsReLife();
}

bool Autoplay::RoundFinished(const GameManager_0& manager) const {
  const auto* brawl = dynamic_cast<const DefaultMode*>(manager.Map.MapGameMode);
  return !brawl || brawl->RoundSettled();
}

// The player's fighter thinks as an enemy would, without joining Enemies.
void Autoplay::PlayRound(GameManager_0& manager) {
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
  pilot_->SetRates(GameManager_0::FreshActionRates());
  manager.UnitAiLogic(*pilot_);
}

void Autoplay::ReportRound(const GameManager_0& manager) {
  reported_ = true;
  ++roundsPlayed_;
  if (manager.playerController) totalKills_ += manager.playerController->unitDataPack.KillCount;
  const engine::Json::Value line = RoundLine(manager);
  requests_->Report(engine::Json::Dump(line));
  AddToTotals(line);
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
  if (const auto* brawl = dynamic_cast<const DefaultMode*>(manager.Map.MapGameMode))
    brawl->WriteRoundResult(line);
  return line;
}

void Autoplay::AddToTotals(const engine::Json::Value& line) {
  engine::Json::Value& t = totals_;
  auto add = [&](const char* key, auto zero) {
    t[key] = t.value(key, zero) + line.value(key, zero);
  };
  for (const char* key : {"kills", "coins_gained", "experience_gained", "frames"})
    add(key, int64_t{0});
  add("game_seconds", 0.0);
  t["revives"] = t.value("revives", int64_t{0}) + (line.value("revived", false) ? 1 : 0);
  const int64_t place = line.value("place", int64_t{0});
  if (place > 0 && (!t.contains("best_place") || place < t["best_place"].get<int64_t>()))
    t["best_place"] = place;
  if (!t.contains("ends")) t["ends"] = engine::Json::Value::object();
  engine::Json::Value& ends = t["ends"];
  const std::string end = line.value("end", std::string("unknown"));
  ends[end] = ends.value(end, int64_t{0}) + 1;
  requests_->SetTotals(engine::Json::Dump(t));
}
