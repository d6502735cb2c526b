/*
 * Sets up and runs a brawl round until the clock or the kills end it. GameStartNewRound opens the
 * report, listens for unit events, spawns the enemies and scatters knives; StartFighting then
 * wakes the living fighters and shows the fighting screen. GameLife counts the clock down, and
 * "BeKilled" events lead to CountKill; both finish by moving the manager to the End state. The
 * manager's UnitRank ties the steps together: spawning adds to it, and the knife and survivor
 * counts read it. The spawn pieces are static and take the manager and the handed colours as
 * arguments, so they keep no round state themselves.
 */
#include "game/modes/DefaultMode.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Facades.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ai/AiUnit.h"
#include "game/ai/CSVReader.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/RoundUi.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/modes/RankTier.h"
#include "game/presentation/TextManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/Analytics.h"
#include "game/units/PlayerController.h"

using namespace RoundUi;

namespace {

constexpr int32_t kFewestKnives = 10;
constexpr int32_t kKnivesPerFighter = 6;
// Looks are drawn from 1 up to and including this number, so a brawl enemy does not get look 0.
constexpr int32_t kLooks = 39;
constexpr float kEnemyScale = 1.5f;
constexpr int32_t kCards = 8;
constexpr const char* kEnemyTeam = "Enemy_0";

// A reference into the live player record, so a rank or level that changes is seen at the next
// read.
const Data& Profile() {
  return PlayerData_0::Instance().data;
}

// Cell 0 of a row is the rank bound that GiveRates tests, so the nine rates sit in cells 1 to 9 in
// the order of these names. The row must have at least ten cells; the caller checks for eleven. A
// cell that does not start with a number gives rate 0.
std::vector<NumberPack> TableRates(const std::vector<std::string>& row) {
  static constexpr const char* names[] = {"Idle",      "Walk",       "Attack",
                                          "Follow",    "Collecting", "Escape",
                                          "WalkRound", "AttackWalk", "AttackContinuity"};
  std::vector<NumberPack> rates;
  for (size_t i = 0; i < std::size(names); ++i)
    rates.emplace_back(names[i], std::atoi(row[i + 1].c_str()), 0.0f);
  return rates;
}

}  // namespace

std::vector<NumberPack> DefaultMode::RandomRates() {
  struct Range {
    const char* name;
    int32_t low, high;
  };
  static constexpr Range ranges[] = {
      {"Idle", 10, 19},    {"Walk", 15, 34},       {"Attack", 5, 14},
      {"Follow", 3, 7},    {"Collecting", 15, 34}, {"Escape", 5, 14},
      {"WalkRound", 2, 4}, {"AttackWalk", 0, 4},   {"AttackContinuity", 0, 4}};
  std::vector<NumberPack> rates;
  // The integer Range leaves out its upper end, hence high + 1. The nine draws are independent and
  // their sum is not evened out: it can lie anywhere from 55 to 134.
  for (const Range& r : ranges)
    rates.emplace_back(r.name, engine::Random::Range(r.low, r.high + 1), 0.0f);
  return rates;
}

// One more enemy for every three ranks: rank 0 gives 4, rank 7 gives 6, rank 14 gives 8, and from
// 15 on it stays at 9.
int32_t DefaultMode::EnemyCount(int32_t rankingNumber) {
  return rankingNumber > 14 ? 9 : rankingNumber / 3 + 4;
}

// The six knives each fighter carries come out of the map's total, and the rest lie loose. With
// 100 knives and 10 fighters 40 are scattered; with 60 and 9 only 6 would be left, so the minimum
// of 10 applies.
int32_t DefaultMode::KnivesScattered(int32_t knifeCount, int32_t fighters) {
  int32_t knives = knifeCount - kKnivesPerFighter * fighters;
  return knives < kFewestKnives + 1 ? kFewestKnives : knives;
}

// The rank counts from 1, so the last of count fighters gets nothing for place beyond the fixed
// part. First of 8 with 3 kills on map "2" earns 210 + 30 + 60 + 60 = 360 coins and 70 + 40 + 90 =
// 200 experience.
DefaultMode::Gains DefaultMode::RoundGains(const std::string& mapName, int32_t count, int32_t rank,
                                           int32_t kills) {
  struct MapPay {
    const char* name;
    int32_t extraCoins, experiencePerKill;
  };
  static constexpr MapPay pays[] = {{"0", 0, 10}, {"1", 40, 20}, {"2", 60, 30}, {"3", 100, 40}};
  // A map name that is not in the table is paid like map "0".
  MapPay pay{"", 0, 10};
  for (const MapPay& p : pays)
    if (mapName == p.name) pay = p;
  Gains gains;
  gains.money = 30 * (count - rank) + 30 + pay.extraCoins + 20 * kills;
  gains.experience = 10 * (count - rank) + 30 + 10 + pay.experiencePerKill * kills;
  return gains;
}

// The player has card 0 whatever the place, and the others share cards 7 down to 1 in ranking
// order. With the player at index 2, indices 0 and 1 take cards 7 and 6, and index 3 takes 5: the
// added 1 closes the gap the player leaves.
std::optional<DefaultMode::CardSlot> DefaultMode::CardFor(int32_t k, int32_t playerPlace) {
  CardSlot slot;
  if (k == playerPlace) {
    slot.card = 0;
  } else {
    // A player below the eighth place still needs a card, so only the first seven of the others
    // are shown then.
    const int32_t limit = playerPlace < kCards ? kCards : kCards - 1;
    if (k >= limit) return std::nullopt;
    slot.card = kCards - 1 - k + (k > playerPlace ? 1 : 0);
  }
  // Two columns of four: indices 0 to 3 on the left, later ones on the right, each row 80 lower
  // than the one above, from 124 down to -116.
  slot.position.x = k <= 3 ? -660.0f : 140.0f;
  slot.position.y = 124.0f - 80.0f * static_cast<float>(k % 4);
  // A player past the eighth place takes the free bottom right spot. Index 9 would otherwise give
  // row 1 and cover the card of index 5.
  if (k == playerPlace && k > 7) slot.position.y = -116.0f;
  return slot;
}

void DefaultMode::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "GameCountDown", GameCountDown);
}

void DefaultMode::ShowKills(const GameManager_0& manager) {
  UiController* ui = Ui(manager);
  engine::Text* text = ui ? ui->TextKillCout : nullptr;
  if (text && manager.playerController)
    text->text = Text("GamingPanel", "Kill_Text") + ":" +
                 std::to_string(manager.playerController->unitDataPack.KillCount);
}

void DefaultMode::OpenRoundReport() {
  const Data& data = Profile();
  // The values follow the field order of RoundStart: rank, level, knives, revived, coins credited.
  // The two flags not listed fall back to false, so nothing of the last round's settlement stays
  // in the report.
  roundStart_ = {data.RankingNumber, data.Level, 0, false, false};
}

void DefaultMode::GameStartNewRound() {
  GameManager_0* manager = gameManager();
  if (!manager) return;
  const Data& data = Profile();
  OpenRoundReport();
  SetActive(PublicController::GetChild("_6_WaveStrip", UiItem(*manager, "GamingPanel")), false);
  if (manager->playerController) manager->playerController->isActive = true;
  ShowKills(*manager);
  // The handler stays until RealEnd removes it. Without the flag, a second start before that would
  // add another handler and each kill would be handled twice.
  if (manager->publicController && !subscribed_) {
    subscription_ =
        manager->publicController->UnitsEvent.Add([this](const std::string& name, UnitController* a,
                                                         UnitController* b) { Event(name, a, b); });
    subscribed_ = true;
  }
  Analytics::Send("gt_start_play",
                  Analytics::RoundOf(kModeName, Analytics::MapId(manager->Map.Name)));
  const int32_t enemies = EnemyCount(data.RankingNumber);
  // Colours are unique within a round, so the list has to be empty before the first mark is handed
  // out.
  handedColors_.clear();
  // The places are divided among one more than the enemies and numbered from 1, which leaves index
  // 0 free. When isNewRound is false no enemy is spawned, but knives are still scattered below.
  if (manager->isNewRound)
    for (int32_t i = 0; i < enemies; ++i) SpawnEnemy(*manager, handedColors_, enemies + 1, i + 1);
  // This has to come after the spawning, because CreateFighter adds to UnitRank and its size
  // decides how many knives are held back.
  roundStart_.knivesScattered =
      KnivesScattered(manager->KnifeCount, static_cast<int32_t>(manager->UnitRank.size()));
  ScatterKnives(*manager, roundStart_.knivesScattered);
}

void DefaultMode::ScatterKnives(GameManager_0& manager, int32_t count) {
  engine::SceneObject* knife = manager.Items.GetItem("Knife");
  if (!manager.publicController || !knife) return;
  // The loose knives look like those of the first unit pack; with no packs the picture is cleared.
  const engine::Sprite* knifePic =
      manager.UnitDataPacks.empty() ? nullptr : manager.UnitDataPacks[0].KnifePic;
  // The points are drawn to both sides of zero, so the map is taken to be centred on the origin.
  const float halfWidth = manager.Map.Width / 2, halfHeight = manager.Map.Height / 2;
  for (int32_t i = 0; i < count; ++i) {
    engine::Vec3 at{engine::Random::Range(-halfWidth, halfWidth),
                    engine::Random::Range(-halfHeight, halfHeight), 0};
    manager.publicController->CreatObject(
        "Knife", knife, at, manager.CollectionCase,
        [knifePic](engine::SceneObject* knife) {
          // Collider, picture, angle and size are all set for each knife handed out, so a reused
          // one starts out like a new one.
          if (auto* collider = knife->GetComponent<engine::Collider2D>())
            collider->SetEnabled(true);
          if (auto* picture = knife->GetComponentInChildren<engine::SpriteRenderer>(true))
            picture->sprite = knifePic;
          knife->transform()->SetLocalEulerAngles({0, 0, engine::Random::Range(0.0f, 360.0f)});
          knife->transform()->SetLocalScale({1, 1, 1});
          return knife;
        },
        true);
  }
}

UnitController* DefaultMode::CreateFighter(GameManager_0& manager, engine::Vec3 at) {
  return CreateFighter(manager, at, "Enemy", manager.Items.GetItem("Enemy"),
                       manager.Items.GetItem("UnitCase"));
}

// Returns null when there is no hub, no template or no UnitController in the created object, so
// callers must check before using the fighter.
UnitController* DefaultMode::CreateFighter(GameManager_0& manager, engine::Vec3 at,
                                           const std::string& pool,
                                           engine::SceneObject* templateObject,
                                           engine::SceneObject* parent) {
  PublicController* hub = manager.publicController;
  if (!hub || !templateObject) return nullptr;
  engine::SceneObject* created = hub->CreatObject(
      pool, templateObject, at, parent, [](auto* o) { return o; }, true);
  auto* unit = created ? created->GetComponentInChildren<UnitController>(true) : nullptr;
  if (!unit) return nullptr;
  // The controller may sit on a child of the created object. Its own offset is cleared so that the
  // fighter stands exactly at the requested place.
  if (unit->gameObject() != created) unit->gameObject()->transform()->SetLocalPosition({0, 0, 0});
  // A reused fighter can still be in the ranking. A second entry would count it twice among the
  // survivors, in the knife sum and in the settlement.
  if (std::find(manager.UnitRank.begin(), manager.UnitRank.end(), unit) == manager.UnitRank.end())
    manager.UnitRank.push_back(unit);
  return unit;
}

// The reference stays good when the list grows, since the records are held through shared pointers
// and only the pointers move. It must not be kept past the fighter's death, because the record is
// then given to the next one spawned.
AiUnit& DefaultMode::RecordFor(GameManager_0& manager, UnitController* unit) {
  for (const std::shared_ptr<AiUnit>& record : manager.Enemies) {
    if (record && record->Unit && record->Unit->Hp < 1) {
      record->ReSetUnit(unit);
      return *record;
    }
  }
  manager.Enemies.push_back(std::make_shared<AiUnit>(unit));
  return *manager.Enemies.back();
}

void DefaultMode::DrawLevels(UnitDataPack& pack) {
  const Data& data = Profile();
  const int32_t R = data.RankingNumber;
  // Speed and health share a budget that grows by 4 every five ranks. At rank 12 T is 11, so a
  // draw of 4 gives health 4 and speed 7; both are at least 1.
  const int32_t T = 4 * (R / 5) + 3;
  const int32_t u = engine::Random::Range(1, T);
  // Strength runs from 6 below the player's level to 2 above it, the upper end being left out.
  // Level 10 gives 4 to 12; level 3, where the lower end would be negative, gives 1 to 5. The
  // saturating sum keeps a huge level from overflowing.
  const int32_t s = data.StrongLevel - 6 >= 0 ? data.StrongLevel - 6 : 1;
  const int32_t v = engine::Random::Range(s, engine::math::SaturatingAdd(data.StrongLevel, 3));
  pack.SpeedLevel = static_cast<float>(T - u);
  pack.StrongLevel = static_cast<float>(v);
  pack.HealthLevel = static_cast<float>(u);
  pack.RankLevel = R;
}

// The random rates and the powerfulModeRate argument last only when no table row fits. A brawl
// enemy passes its rank plus the difficulty: 3 + 1 is not above 4, so a matching row gives
// powerful rate 0, while 3 + 2 takes the rate from that row.
void DefaultMode::GiveRates(AiUnit& record, int32_t powerfulModeRate, bool tablePowerful) {
  record.SetRates(RandomRates());
  record.PowerfulModeRate = powerfulModeRate;
  const int32_t R = Profile().RankingNumber;
  for (const std::vector<std::string>& row :
       CSVReader::ReadCSVData("gameData/EnemyActionRate", 1)) {
    // The first row whose bound is above the rank wins, so the table's bounds have to rise from
    // row to row. Rows too short to hold the powerful rate in cell 10 are passed over.
    if (row.size() < 11 || std::atoi(row[0].c_str()) <= R) continue;
    record.SetRates(TableRates(row));
    record.PowerfulModeRate = tablePowerful ? std::atoi(row[10].c_str()) : 0;
    break;
  }
}

void DefaultMode::Arm(GameManager_0& manager, UnitController* unit, int32_t knives) {
  // The offset runs from -5 to 4, and anything below 2 becomes level 1. A player at level 3 meets
  // enemies of levels 1 to 7.
  const int32_t level = engine::math::SaturatingAdd(Profile().Level, engine::Random::Range(-5, 5));
  unit->unitDataPack.Level = level < 2 ? 1 : level;
  unit->UnitInitalize(1, 1, true);
  manager.Addknife(unit, knives);
}

// The caller's colour list is held by reference and grows by one index per mark, so it has to
// outlive the set-up of the mark. With no colours defined, the fighter's present MarkColor is
// used.
void DefaultMode::AddMark(GameManager_0& manager, std::vector<size_t>& handedColors,
                          UnitController* unit, AiUnit& record) {
  PublicController* hub = manager.publicController;
  if (!hub) return;
  record.UnitMark = hub->CreatObject(
      "UnitMark", manager.Items.GetItem("UnitMark"), {0, 0, 0},
      PublicController::GetChild("Marks", manager.Items.GetItem("Vice_Ui")),
      [&handedColors, &manager, unit](engine::SceneObject* mark) {
        mark->transform()->SetLocalScale({1, 1, 1});
        const std::vector<engine::Color>& colors = manager.Items.ColorGroup;
        if (!colors.empty()) {
          size_t pick =
              static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(colors.size())));
          auto handed = [&handedColors](size_t i) {
            return std::find(handedColors.begin(), handedColors.end(), i) != handedColors.end();
          };
          // Draws again until the colour is unused, but only while one is left. With 3 colours and
          // 2 handed out it ends on the third; from the fourth mark on repeats are accepted, as
          // the loop could never end otherwise.
          while (handedColors.size() < colors.size() && handed(pick))
            pick =
                static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(colors.size())));
          unit->unitDataPack.MarkColor = colors[pick];
          handedColors.push_back(pick);
        }
        if (auto* image = mark->GetComponentInChildren<engine::Image>(true))
          image->color = unit->unitDataPack.MarkColor;
        return mark;
      },
      true);
}

// Returns null if no fighter could be made, before any record or mark exists. The order matters:
// the information case must be there before the name, strip and icon are written into it, and the
// record before rates and mark.
UnitController* DefaultMode::SpawnEnemy(GameManager_0& manager, std::vector<size_t>& handedColors,
                                        int32_t spawnCount, int32_t spawnIndex,
                                        const TeamSpawn* team) {
  UnitController* unit =
      CreateFighter(manager, manager.Map.UnitChangePoint(spawnCount, spawnIndex));
  if (!unit) return nullptr;
  PublicController* hub = manager.publicController;
  const Data& data = Profile();
  manager.UnitInvisible(unit, team ? 4 : ShieldSeconds(manager, "EnemyShieldTime"), "");
  AiUnit& record = RecordFor(manager, unit);
  // The record may have belonged to a dead fighter, so its class is cleared.
  record.Class = "";
  unit->unitDataPack.InformationCase = hub->CreatObject(
      "InformationCase", manager.Items.GetItem("InformationCase"), {0, 0, 0},
      PublicController::GetChild("Informations", manager.Items.GetItem("Vice_Ui")),
      [](auto* o) { return o; }, true);
  // The circle place given at creation serves the brawl; a team fighter is moved to its own
  // position.
  if (team) unit->gameObject()->transform()->SetPosition(team->position);

  int32_t look = 0;
  if (team) {
    look = team->look;
  } else {
    look = engine::Random::Range(1, kLooks + 1);
    std::vector<int32_t>& kept = manager.SkinKeepNumber;
    // A look already in use is drawn again. Once as many looks are kept as there are unit packs,
    // the first draw stands even if it repeats one.
    if (kept.size() < manager.UnitDataPacks.size())
      while (std::find(kept.begin(), kept.end(), look) != kept.end())
        look = engine::Random::Range(1, kLooks + 1);
    kept.push_back(look);
  }
  unit->Team = team ? kEnemyTeam : "";
  engine::SceneObject* information = unit->unitDataPack.InformationCase;
  if (auto* name = PublicController::GetChild<engine::Text>("Name_Text", information)) {
    const std::vector<engine::Color>& colors = manager.Items.ColorGroup;
    name->color = team && colors.size() > 1 ? colors[1] : engine::Color::White();
  }
  // Stays unset for brawl enemies and for a team look outside the packs; the index is checked
  // before the pack's name is read.
  std::optional<std::string> name;
  if (team && look >= 0 && static_cast<size_t>(look) < manager.UnitDataPacks.size())
    name = Text("EnemyName", manager.UnitDataPacks[static_cast<size_t>(look)].Name);
  const engine::Sprite* tierIcon =
      RankTier::Icon(manager.Items, RankTier::Tier(data.RankingNumber));
  record.SetUnitData(manager.UnitDataPacks, look, name, tierIcon);
  if (information) unit->unitDataPack.WriteInformation(tierIcon, !team);

  UnitDataPack& pack = unit->unitDataPack;
  if (team) {
    pack.SpeedLevel = team->speed;
    pack.StrongLevel = team->strong;
    pack.HealthLevel = team->health;
    pack.RankLevel = team->rankLevel;
  } else {
    DrawLevels(pack);
  }
  if (auto* strip = PublicController::GetChild<engine::Image>("Strip_Real", information))
    strip->color = engine::Color::Red();
  const float scale = team ? team->scale : kEnemyScale;
  unit->gameObject()->transform()->SetLocalScale({scale, scale, scale});
  // The team's powerful mode follows the difficulty alone.
  if (team)
    GiveRates(record, team->powerfulModeRate, manager.GameDifficulty >= 4);
  else
    GiveRates(record, data.RankingNumber + manager.GameDifficulty,
              data.RankingNumber + manager.GameDifficulty > 4);
  Arm(manager, unit, team ? team->knives : kKnivesPerFighter);
  // The initialisation gives every fighter one size; a team keeps its round's
  // size, the sign of its strength seen at a glance.
  if (team) unit->gameObject()->transform()->SetLocalScale({scale, scale, scale});
  AddMark(manager, handedColors, unit, record);
  return unit;
}

void DefaultMode::GameStartCommon() {
  if (GameManager_0* manager = gameManager())
    StartFighting(*manager, true, ShieldSeconds(*manager, "PlayerShieldTime"));
}

float DefaultMode::ShieldSeconds(const GameManager_0& manager, const std::string& name) {
  constexpr float kUsual = 4, kRoundClock = 150;
  const NumberPack* number = manager.Items.FindNumber(name);
  if (!number) return kUsual;
  const float seconds = number->floatNumber;
  // The finite test turns away NaN and infinity. 150 is still accepted, while 0 and 151 are logged
  // and replaced by 4.
  if (std::isfinite(seconds) && seconds > 0 && seconds <= kRoundClock) return seconds;
  engine::Debug::Log(name + " " + std::to_string(seconds) + " is no shield time; 4 s");
  return kUsual;
}

void DefaultMode::FightingCamera(GameManager_0& manager) {
  CameraController* camera = manager.cameraController;
  if (!camera) return;
  camera->isMove = true;
  // Without this manager the camera keeps the size it has.
  if (manager.vice_GameManager)
    camera->InitialSize = manager.vice_GameManager->Items.GetfloatNumber("GamingCamera");
  camera->isFollowTarget = true;
}

void DefaultMode::ShowGuidesOnce(GameManager_0& manager) {
  // The marker is stored as soon as the guides are shown, whether or not the player followed them.
  std::vector<std::string>& judged = manager.JudgeData;
  if (std::find(judged.begin(), judged.end(), "OneTimeTeach") != judged.end()) return;
  SetActive(UiItem(manager, "Attack_Guide"), true);
  SetActive(UiItem(manager, "Move_Guide"), true);
  judged.push_back("OneTimeTeach");
}

void DefaultMode::StartFighting(GameManager_0& manager, bool showRankCase, float shieldSeconds) {
  if (showRankCase) SetActive(UiItem(manager, "RankCase_1"), true);
  SetActive(manager.RecordButton(), false);
  engine::SceneObject* gamingPanel = UiItem(manager, "GamingPanel");
  SetText("_4_RemainingPeople", gamingPanel, "");
  FightingCamera(manager);
  // Fighters with no health left stay inactive, which matters when a fight is resumed with dead
  // ones still in the ranking.
  for (UnitController* unit : manager.UnitRank)
    if (unit && unit->Hp > 0) unit->isActive = true;
  SetActive(gamingPanel, true);
  SetActive(UiItem(manager, "VirtualHandle"), true);
  ShowGuidesOnce(manager);
  if (manager.playerController) manager.UnitInvisible(manager.playerController, shieldSeconds, "");
  SetAnimatorState(UiItem(manager, "MenuPanel"), -1);
  SetText("BattlefieldText", gamingPanel,
          RankTier::Name(RankTier::Tier(Profile().RankingNumber)) + " " +
              Text("GamingPanel", "Battlefield"));
}

void DefaultMode::GameLife() {
  GameManager_0* manager = gameManager();
  if (!manager) return;
  UiController* ui = Ui(*manager);
  if (engine::Text* text = ui ? ui->TextTime : nullptr) {
    // The fraction is cut off, so 59.9 s shows as 59, and the text has the time from before this
    // frame's step.
    const auto seconds = static_cast<int32_t>(manager->CountDownTime);
    text->text = std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
  }
  if (manager->CountDownTime > 0) manager->CountDownTime -= engine::Time::DeltaTime();
  // Tested after the step, so the round ends in the very frame the clock runs out. CountDownTime
  // is left at or below 0, which RealEnd later reads as a timeout.
  if (manager->CountDownTime <= 0) {
    engine::Debug::Log("时间归0");
    manager->ChangeGameState(GameManager_0::GameState::End, false);
  }
}

void DefaultMode::Event(const std::string& EventName, UnitController*, UnitController*) {
  GameManager_0* manager = gameManager();
  if (EventName == "BeKilled" && manager) CountKill(*manager);
}

// The survivors are counted again at each kill rather than counted down: a
// count carried over from the last round (the frame loop recounts only once
// a frame) or a fighter dying outside this round's ranking would otherwise
// end a round that still has fighters in it.
void DefaultMode::CountKill(GameManager_0& manager) {
  manager.ServivecCount =
      static_cast<int32_t>(std::count_if(manager.UnitRank.begin(), manager.UnitRank.end(),
                                         [](const UnitController* f) { return f && f->Hp >= 1; }));
  // At most one covers both a last survivor and the case where the last two die together and none
  // is left.
  if (manager.ServivecCount <= 1) {
    engine::Debug::Log("只有一个人存活或者无人生还" + std::to_string(manager.UnitRank.size()) +
                       "||");
    manager.ChangeGameState(GameManager_0::GameState::End, false);
  }
  // Runs after the state change too, so the kill that ends the round is still shown.
  ShowKills(manager);
}
