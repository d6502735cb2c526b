#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/Json.h"
#include "engine/scene/Component.h"

struct AiUnit;
class GameManager_0;
namespace engine {
class LaunchRequests;
}

// The unattended run the command line asks for: the player's fighter is
// steered by the enemies' own decision logic (with a record of its own,
// never one of the round's enemies), the menus are passed as a tap would
// pass them, a revive offer is taken or let go by the world's generator,
// and every finished round is reported as one JSON line once its
// settlement is done.
class Autoplay final : public engine::Component {
  RB_COMPONENT(Autoplay)
 public:
  // Seconds the menu and the results stay before the next tap.
  static constexpr float MenuWait = 0.5f;
  static constexpr float ResultWait = 2.0f;

  Autoplay() = default;
  // A copy starts its own run.
  Autoplay(const Autoplay& o) : Component(o) {}

  void Awake() override;
  void Start() override;
  void Update() override;

  int32_t roundsPlayed() const { return roundsPlayed_; }

 private:
  // The manager this run drives: the one on the same object.
  GameManager_0* Manager() const;
  void SelectRequestedMap();
  void BeginRound(GameManager_0& manager);
  void PlayRound(GameManager_0& manager);
  // The round end: the revive offer, then the report once settled, then
  // the result screen left to the menu.
  void PassRoundEnd(GameManager_0& manager);
  void AnswerReviveOffer(GameManager_0& manager);
  bool RoundFinished(const GameManager_0& manager) const;
  void ReportRound(const GameManager_0& manager);
  engine::Json::Value RoundLine(const GameManager_0& manager) const;
  // Adds a reported round to the run's totals and hands them on.
  void AddToTotals(const engine::Json::Value& line);

  engine::LaunchRequests* requests_ = nullptr;
  std::shared_ptr<AiUnit> pilot_;
  float waited_ = 0;
  bool roundRunning_ = false;
  bool reported_ = false;
  bool reviveAnswered_ = false;
  // Play time before a revive: entering the round again restarts the clock.
  float secondsBeforeRevive_ = 0;
  int32_t roundsPlayed_ = 0;
  int32_t knivesScattered_ = 0;
  int64_t roundStartFrame_ = 0;
  int32_t totalKills_ = 0;
  engine::Json::Value totals_ = engine::Json::Value::object();
};
