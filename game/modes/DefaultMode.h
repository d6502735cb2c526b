#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Json.h"
#include "game/flow/ModeBase.h"

class UnitController;

// The brawl mode: enemies on a circle, knives scattered, last survivor
// within the clock; its settlement pays by place, kills and map.
class DefaultMode final : public ModeBase {
  RB_COMPONENT(DefaultMode)
 public:
  float GameCountDown = 0;

  // --- round numbers ---
  static int32_t EnemyCount(int32_t rankingNumber);
  static int32_t KnivesScattered(int32_t knifeCount, int32_t fighters);
  struct Gains {
    int32_t money = 0;
    int32_t experience = 0;
  };
  // Coins and experience of a round before any level bonus.
  static Gains RoundGains(const std::string& mapName, int32_t count, int32_t rank, int32_t kills);
  struct CardSlot {
    int32_t card = 0;
    engine::Vec2 position{0, 0};
  };
  // The result card of the fighter at index k, or none when the cards run out.
  static std::optional<CardSlot> CardFor(int32_t k, int32_t playerPlace);

  void Reflect(engine::FieldVisitor& v) override;
  void GameStartNewRound() override;
  void GameStartCommon() override;
  void GameStartContinue() override;
  void GameLife() override;
  void GameEnd() override {}
  void RealEnd() override;
  void Event(const std::string& EventName, UnitController* Unit_0, UnitController* Unit_1);

  // The fighter spawn procedure, shared with the endless mode.
  UnitController* SpawnEnemy(int32_t spawnCount, int32_t spawnIndex);

  // The round's settlement for the run report, complete once the player's
  // coins are credited: rank and level before and after, coins and
  // experience gained (level bonus included), whether the player revived.
  bool RoundSettled() const { return roundStart_.settled; }
  void WriteRoundResult(engine::Json::Value& line) const;

  // --- settlement results ---
  int32_t GainMoney = 0;
  int32_t GainExperience = 0;
  bool isAdsReady = false;
  bool isWin = false;
  int32_t PlayerRankingNumber = 0;
  std::vector<engine::SceneObject*> RoundRankCase;

 private:
  // The mode's name in the analytics events.
  static constexpr const char* kModeName = "乱斗模式";
  struct RoundStart {
    int32_t rankBefore = 0;
    int32_t levelBefore = 0;
    int32_t knivesScattered = 0;
    bool revived = false;
    bool settled = false;
  };
  void ShowKills();
  void ScatterKnives(int32_t count);
  void OpenResultScreen();
  void FillCards();
  engine::Task PopIn(engine::SceneObject* target, float delay, bool playerCard, bool lastCard);
  void PopInButtons();
  void ShowRankBar();
  void PromotionEffect();

  int subscription_ = 0;
  bool subscribed_ = false;
  size_t playerCardOrder_ = 0;
  std::vector<size_t> handedColors_;
  RoundStart roundStart_;
};
