#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/Json.h"
#include "game/modes/DefaultMode.h"
#include "game/modes/ModeBase.h"

class UnitController;

// The endless run on its own arena: the player alone against one team that
// grows stronger round by round, a four-second count-in before each fight,
// coins for every won round and a fresh run after a lost one.
class EndlessMode final : public ModeBase {
  RB_COMPONENT(EndlessMode)
 public:
  // --- the round table ---
  // Enemy i of a round set up with r rounds already played; the position
  // is left for the caller. difficultyNumber is the manager's
  // GameDifficultyNumber.
  static DefaultMode::TeamSpawn RoundEnemy(int32_t r, int32_t i, int32_t difficultyNumber);
  // The two numbers of the next-round task text after the a-th round.
  static int32_t TaskThreat(int32_t a);
  static int32_t TaskReward(int32_t a);
  // Coins of a won a-th round.
  static int32_t RoundReward(int32_t a, int32_t multiple);

  // The four-second count-in before a fight, shared with the swarm mode:
  // everyone held, the whole arena in view, the seconds counted down, then
  // the fight start, and then atFight when given. The round's text is shown
  // when given.
  static void CountIn(GameManager_0& manager, const std::string* roundText,
                      std::function<void()> atFight = nullptr);
  // False when the round ended during the count-in and keeps its result.
  static bool FightStart(GameManager_0& manager);
  // The common fight start after a count-in: the strip's record control and
  // the coins put away, the fighting camera, the player in control and every
  // fighter of the ranking free to fight.
  static void OpenFight(GameManager_0& manager);
  // The big number counting the seconds of a count-in down to nothing.
  static void ShowCountDown(GameManager_0& manager, float seconds);
  // The count-in's seconds are still running.
  static bool CountingIn(GameManager_0& manager);

  void GameStartNewRound() override;
  void GameStartCommon() override {}
  void GameStartContinue() override;
  void GameLife() override {}
  void GameEnd() override;
  void RealEnd() override;
  float RunSpeedBuff() const override;
  void Event(const std::string& EventName, UnitController* Unit_0, UnitController* Unit_1);

  // The player's pace through an endless or a swarm run.
  static constexpr float kRunSpeedBuff = 1.2f;

  int32_t GainMoney = 0;

  // The round's settlement for the run report, complete once its coins are
  // credited: the run's round, won or lost, the enemies and the coins.
  bool RoundSettled() const { return round_.settled; }
  void WriteRoundResult(engine::Json::Value& line) const;

 private:
  // The mode's name in the analytics events.
  static constexpr const char* kModeName = "无尽模式";
  struct Round {
    int32_t number = 0;
    int32_t enemies = 0;
    int32_t knivesScattered = 0;
    // As the fight starts: every knife loose or carried, and the enemies' own.
    int32_t knivesInPlay = 0;
    int32_t enemyKnives = 0;
    int32_t levelBefore = 0;
    int32_t coins = 0;
    bool won = false;
    bool revived = false;
    bool settled = false;
  };
  void SpawnTeam(GameManager_0& manager, int32_t r, int32_t n);
  void CountKnivesAtFight(const GameManager_0& manager);
  void DoublingReward();
  void Subscribe(GameManager_0& manager);
  void Unsubscribe(GameManager_0& manager);

  int subscription_ = 0;
  bool subscribed_ = false;
  std::vector<size_t> handedColors_;
  Round round_;
};
