#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Json.h"
#include "engine/tasks/Task.h"
#include "game/foundation/NumberPack.h"
#include "game/modes/ModeBase.h"

class UnitController;
struct AiUnit;
struct UnitDataPack;
namespace engine {
class SceneObject;
}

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
  // A result card's kill count in the screen's language: "1 kill", "2 kills".
  static std::string KillCountText(int32_t kills);

  void Reflect(engine::FieldVisitor& v) override;
  void GameStartNewRound() override;
  void GameStartCommon() override;
  void GameStartContinue() override;
  void GameLife() override;
  void GameEnd() override {}
  void RealEnd() override;
  void Event(const std::string& EventName, UnitController* Unit_0, UnitController* Unit_1);

  // What the endless mode changes in the spawn procedure: the fighter joins
  // one team at the given place, with a fixed look named from "EnemyName",
  // fixed levels, knives and size, and the round's rate of powerful mode.
  struct TeamSpawn {
    engine::Vec3 position{0, 0, 0};
    int32_t look = 0;
    float speed = 0, strong = 0, health = 0;
    int32_t rankLevel = 0;
    int32_t knives = 0;
    float scale = 1;
    int32_t powerfulModeRate = 0;
  };
  // The fighter spawn procedure: the brawl's drawn look and levels, or the
  // team's when one is given. handedColors holds the mark colours handed
  // out this round.
  static UnitController* SpawnEnemy(GameManager_0& manager, std::vector<size_t>& handedColors,
                                    int32_t spawnCount, int32_t spawnIndex,
                                    const TeamSpawn* team = nullptr);
  // Pieces of the spawn procedure, shared with the swarm waves.
  // A pooled fighter at the place, in the ranking: from the pool "Enemy"
  // under "UnitCase", or a copy of the template from the named pool under
  // the given parent.
  static UnitController* CreateFighter(GameManager_0& manager, engine::Vec3 at);
  static UnitController* CreateFighter(GameManager_0& manager, engine::Vec3 at,
                                       const std::string& pool, engine::SceneObject* templateObject,
                                       engine::SceneObject* parent);
  // The nine action rates of a brawl enemy, each drawn from its own range.
  static std::vector<NumberPack> RandomRates();
  // The fighter's enemy record: the first one whose fighter is dead, or a new one.
  static AiUnit& RecordFor(GameManager_0& manager, UnitController* unit);
  // Speed, strong and health levels drawn around the player's; the player's rank.
  static void DrawLevels(UnitDataPack& pack);
  // Random action rates, then those of the rate table's row for the player's
  // rank; tablePowerful takes that row's powerful rate, else 0.
  static void GiveRates(AiUnit& record, int32_t powerfulModeRate, bool tablePowerful);
  // A level near the player's, a fresh start and the knives to carry.
  static void Arm(GameManager_0& manager, UnitController* unit, int32_t knives);
  static void AddMark(GameManager_0& manager, std::vector<size_t>& handedColors,
                      UnitController* unit, AiUnit& record);
  // Loose knives at random points of the map.
  static void ScatterKnives(GameManager_0& manager, int32_t count);
  static void ShowKills(const GameManager_0& manager);
  // A kill ends the round once at most one fighter is left.
  static void CountKill(GameManager_0& manager);
  // The common start of a fight, the player shielded for shieldSeconds; the
  // endless revive keeps "RankCase_1" as it is.
  static void StartFighting(GameManager_0& manager, bool showRankCase, float shieldSeconds = 4);
  // How long a fighter is shielded when a brawl round starts: the manager's
  // number of that name ("PlayerShieldTime", "EnemyShieldTime") in seconds,
  // or the usual 4 s when it is missing, not above 0 or longer than the clock.
  static float ShieldSeconds(const GameManager_0& manager, const std::string& name);
  static void FightingCamera(GameManager_0& manager);
  // The stick and attack guides, once per launch.
  static void ShowGuidesOnce(GameManager_0& manager);
  // Every child of parent grows from nothing to full size.
  static void PopInChildren(GameManager_0& manager, engine::SceneObject* parent);

  // The round's settlement for the run report, complete once the player's
  // coins are credited and every result card is in (a run that ends there
  // shows the whole result screen): rank and level before and after, coins
  // and experience gained (level bonus included), whether the player revived.
  bool RoundSettled() const { return roundStart_.settled; }
  void WriteRoundResult(engine::Json::Value& line) const;
  // A new round's report, also for a round whose start the showcase takes over.
  void OpenRoundReport();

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
    bool coinsCredited = false;
    bool cardsIn = false;
    bool settled = false;
  };
  void OpenResultScreen();
  void FillCards();
  engine::Task PopIn(engine::SceneObject* target, float delay, bool playerCard, bool lastCard);
  void ShowRankBar();
  void PromotionEffect();

  int subscription_ = 0;
  bool subscribed_ = false;
  size_t playerCardOrder_ = 0;
  std::vector<size_t> handedColors_;
  RoundStart roundStart_;
};
