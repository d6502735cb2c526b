#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/tasks/Task.h"
#include "game/foundation/ItemsPack.h"
#include "game/modes/ModeBase.h"

class UnitController;
struct AiUnit;
namespace engine {
class SceneObject;
}

// The swarm run: three waves of small fighters per round pour in from two
// entry points and chase the player; every won round is followed by a
// larger one, and the run's kills are its score, with the best one kept.
class BugMode final : public ModeBase {
  RB_COMPONENT(BugMode)
 public:
  float roundTime = 0;
  float TargetTime = 0;
  float oneRoundTime = 0;
  float MaxWaveTime = 18;
  float MixWaveTime = 8;
  int32_t waveTimes = 0;
  bool canEnd = false;
  int32_t roundTimes = 0;
  int32_t KillCount = 0;
  ItemsPack Ui;
  std::vector<engine::SceneObject*> Points;
  std::vector<std::vector<std::string>> RatesList;
  std::vector<std::string> Level;
  float LengthBuff = 0;

  // --- round numbers, r being the round's roundTimes ---
  static int32_t EnemiesPerWave(int32_t r);
  static float WaveCycle(int32_t r, float maxWaveTime, float mixWaveTime);
  static int32_t KnivesScattered(int32_t knifeCount, int32_t enemiesPerWave);
  // Coins of a run that ended with k kills.
  static int32_t RunReward(int32_t kills);
  // The player's strength after one strength reward.
  static float RaisedStrength(float strongBuff);

  void Reflect(engine::FieldVisitor& v) override;
  void GameStartNewRound() override;
  void GameStartCommon() override;
  void GameStartContinue() override;
  void GameLife() override;
  void GameEnd() override;
  void RealEnd() override;
  float RunSpeedBuff() const override;
  void Event(const std::string& EventName, UnitController* Unit_0, UnitController* Unit_1);
  void RoundEnd();
  // The next round, from the round-win case or when its break is over.
  void StartGame();
  // The round-win case's strength offer: the reward waits for the video.
  void AdsBuffGet();

  int32_t GainMoney = 0;

  // The run report: a round won or the run ended, complete once settled.
  bool RoundSettled() const { return report_.settled; }
  int32_t EnemiesSpawned() const { return report_.spawned; }
  bool RunEnded() const { return report_.runEnded; }
  void WriteRoundResult(engine::Json::Value& line) const;

 private:
  static constexpr const char* kModeName = "群虫模式";
  struct Report {
    // The round of the run, counting from 1.
    int32_t runRound = 0;
    int32_t knivesScattered = 0;
    // The player's kills in this round, revives and all.
    int32_t kills = 0;
    // Who stood in the ranking when the round was won or the run lost.
    int32_t fighters = 0;
    int32_t place = 0;
    int32_t waves = 0;
    int32_t spawned = 0;
    // Wave fighters still on their way.
    int32_t pending = 0;
    int32_t score = 0;
    bool runEnded = false;
    bool revived = false;
    bool settled = false;
  };
  void SpawnWaveEnemy(int32_t i);
  // The round's last look at the ranking, before the arena is reset.
  void CloseReport(const GameManager_0& manager);
  engine::Task EnemyControll(AiUnit* record);
  void StrengthReward();
  void ShowKills(GameManager_0& manager) const;
  void Subscribe(GameManager_0& manager);
  void Unsubscribe(GameManager_0& manager);
  engine::SceneObject* WaveStrip(const GameManager_0& manager) const;

  int subscription_ = 0;
  bool subscribed_ = false;
  std::vector<size_t> handedColors_;
  Report report_;
  // Counts round set-ups: a wave fighter due after its round was left stays away.
  int32_t roundSerial_ = 0;
  // The strength the run's rewards have raised; a round set-up keeps it.
  float carriedStrength_ = 0;
};
