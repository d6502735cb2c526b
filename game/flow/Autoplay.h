#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/scene/Component.h"
#include "game/flow/InterfaceTap.h"
#include "game/flow/NovicePilot.h"
#include "game/foundation/NumberPack.h"

struct AiUnit;
class GameManager_0;
namespace engine {
class LaunchRequests;
}

// The unattended run the command line asks for: the player's fighter is
// steered by its pilot, the enemies' own decision logic by default (with a
// record of its own, never one of the round's enemies), a newcomer who sees
// only the screen and plays through the stick and the attack control
// (NovicePilot), or nobody at all; and every control on the way (the
// start, dialogs, the revive offer, the rating panel, the way back to the
// menu) is pressed by a tap at its place on the screen (InterfaceTap). A
// control no tap can reach fails the run with its name. On a phone, where a
// video pays for them, the revive and the doubled coins are taken as a
// player would, and the run waits for the video's result; on a desktop a
// revive offer is taken or let go by the world's generator. Every finished
// round is reported as one JSON line once its settlement (and its doubled
// coins) is done. Where the phone offers recording, the record button is
// pressed in the menu and a recorded round's clip is shared before the
// round is reported.
class Autoplay final : public engine::Component {
  RB_COMPONENT(Autoplay)
 public:
  // Seconds the menu and the results stay before the next tap.
  static constexpr float MenuWait = 0.5f;
  static constexpr float ResultWait = 2.0f;
  // The finger the newcomer steers with.
  static constexpr int kThumb = 42;
  // The attack control the newcomer taps.
  static constexpr std::string_view kAttackControl = "Virtual_Button_Attack";

  Autoplay() = default;
  // A copy starts its own run.
  Autoplay(const Autoplay& o) : Component(o) {}

  void Awake() override;
  void Update() override;
  // Counts the frames in which a fighter's ball or carried knife lay
  // outside the walls (the summary's "escapes"; there should be none).
  void LateUpdate() override;

  int32_t roundsPlayed() const { return roundsPlayed_; }

 private:
  // The manager this run drives: the one on the same object.
  GameManager_0* Manager() const;
  // Every round of the run is played on the map --map names, whatever the
  // menu's offers chose meanwhile.
  void SelectRequestedMap();
  // Presses a control; false while the tap is not sent (waiting or failed).
  bool Press(const GameManager_0& manager, std::string_view path);
  void Fail(const std::string& reason);
  // The menu: an open dialog is answered first (the daily gifts and the
  // random-map offer are taken, others closed), then the round started.
  void PassMenu(const GameManager_0& manager);
  // The record button of the option strip, unfolding the strip first;
  // false when there is nothing to press.
  bool RecordFromMenu(const GameManager_0& manager);
  void BeginRound(GameManager_0& manager);
  // Seconds of the player's control: from the first frame it can steer to
  // the round's end or its fall.
  void CountControl(const GameManager_0& manager);
  void PlayRound(GameManager_0& manager);
  void SteerAsTheEnemies(GameManager_0& manager);
  // The newcomer's hands: its thumb on the stick, its taps on the attack control.
  void SteerAsANewcomer(GameManager_0& manager);
  void MoveThumb(std::optional<engine::Vec2> to);
  // The round end: the revive offer, then the report once settled (and the
  // doubled coins taken), then the result screen left to the menu.
  void PassRoundEnd(GameManager_0& manager);
  void AnswerReviveOffer(GameManager_0& manager);
  // Listens for the result of the rewarded video a tap has just asked for.
  void WatchVideo(const GameManager_0& manager);
  // True once that video's result is in (and used); the run fails when
  // none comes.
  bool VideoOver();
  // A recorded round's share dialog is accepted and the phone's answer
  // awaited; true once there is nothing more to wait for.
  bool ShareSettled(const GameManager_0& manager);
  // The rating panel over the result screen: a star, or its close button.
  void AnswerRatePanel(const GameManager_0& manager);
  bool RoundFinished(const GameManager_0& manager) const;
  // The settled round's line; reported at once unless doubled coins are
  // offered, which are taken first.
  void Settle(const GameManager_0& manager);
  void ReportRound();
  engine::Json::Value RoundLine(const GameManager_0& manager) const;
  // Adds a reported round to the run's totals and hands them on.
  void AddToTotals(const engine::Json::Value& line);

  engine::LaunchRequests* requests_ = nullptr;
  InterfaceTap tap_;
  std::shared_ptr<AiUnit> pilot_;
  std::vector<NumberPack> pilotRates_;  // drawn afresh each frame, in place
  std::string pilotName_ = "ai";
  std::optional<NovicePilot> novice_;
  InterfaceTap attackTap_;
  std::optional<engine::Vec2> thumb_;  // where the newcomer's thumb is down
  float controlSeconds_ = 0;
  bool fallen_ = false;
  float waited_ = 0;
  bool roundRunning_ = false;
  bool reported_ = false;
  // The revive offer's answer, drawn once per offer: revive or decline.
  std::optional<bool> revive_;
  // The settled round's line until it is reported, and the doubled-coins
  // control it waits for.
  std::optional<engine::Json::Value> settledLine_;
  std::string doubling_;
  int32_t coinsBeforeDoubling_ = 0;
  // The result of the video asked for, once the host has sent it.
  std::shared_ptr<std::optional<bool>> videoResult_;
  float videoWaited_ = 0;
  int32_t videosWatched_ = 0;
  // The rating panel's answer: star 0 to 4, or 5 for its close button.
  std::optional<int32_t> rateAnswer_;
  // Play time before a revive: entering the round again restarts the clock.
  float secondsBeforeRevive_ = 0;
  // Recording: pressed this menu visit; this round recorded; its share.
  bool recordPressed_ = false;
  bool recorded_ = false;
  bool sharing_ = false;
  std::optional<bool> shared_;
  float shareWaited_ = 0;
  int32_t roundsPlayed_ = 0;
  int32_t knivesScattered_ = 0;
  int64_t roundStartFrame_ = 0;
  int32_t totalKills_ = 0;
  int64_t escapes_ = 0;
  engine::Json::Value totals_ = engine::Json::Value::object();
};
