#include "game/modes/RecordGamemanager_0.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Facades.h"
#include "game/ai/AiUnit.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/RoundUi.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/modes/DefaultMode.h"
#include "game/modes/EndlessMode.h"
#include "game/presentation/FlagBitController.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/BallController.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"

using namespace RoundUi;

namespace {

using State = GameManager_0::GameState;

constexpr int32_t kPlayerKnives = 14;
constexpr int32_t kCrowd = 30;
constexpr int32_t kCrowdKnives = 6;
constexpr int32_t kFirstLook = 43;
constexpr int32_t kLastLook = 57;
constexpr float kFighterSize = 0.8f;
// The three per-kill steps work together on map "2": five kills add 0.25 to the player's scale, 3
// to the camera size and 2.5 to Length.
constexpr float kGrowthPerKill = 0.05f;
constexpr float kCameraPerKill = 0.6f;
constexpr float kLengthPerKill = 0.5f;
constexpr float kRingFightCamera = 12;
constexpr float kCrowdCamera = 20;
constexpr float kHitKnockback = 10;
constexpr float kKnifeKnockback = 3;
constexpr float kThrowForce = 60;
constexpr float kClashThrowForce = 10;
// A showcase fighter's ball touches nobody: only its knives fight.
void DisableBall(UnitController* unit) {
  if (auto* collider =
          unit->BagTransform ? unit->BagTransform->GetComponent<engine::Collider2D>() : nullptr)
    collider->SetEnabled(false);
}

// The player is kept from one showcase to the next and may still be ranked, so a second entry is
// refused. Null is ignored.
void AddToRank(GameManager_0& manager, UnitController* unit) {
  if (unit &&
      std::find(manager.UnitRank.begin(), manager.UnitRank.end(), unit) == manager.UnitRank.end())
    manager.UnitRank.push_back(unit);
}

constexpr const char* kRingMap = "2";
constexpr const char* kCrowdMap = "3";

bool ShowcaseMap(const std::string& name) {
  return name == kRingMap || name == kCrowdMap;
}

// The crowd comes spread over the arena around its point, each fighter on
// a golden-angle spiral clear of the middle: three to a spot, as the ring's
// ten directions would put them, their knives would meet at once and most
// of the crowd, and the player, would fall the moment it came.
constexpr float kGoldenAngle = 137.508f;
constexpr float kCrowdReach = 1.75f;
constexpr int32_t kCrowdClearing = 10;

float CrowdAngle(int32_t k) {
  return kGoldenAngle * static_cast<float>(k);
}

// As a share of the ring's distance.
float CrowdReach(int32_t k) {
  return kCrowdReach * std::sqrt((static_cast<float>(k + kCrowdClearing) + 0.5f) /
                                 static_cast<float>(kCrowd + kCrowdClearing));
}

std::string RingWaitName(int32_t i) {
  return "_ReCord_CreatEnemy_" + std::to_string(i);
}

}  // namespace

// Clears the shared pointer only while it is still this object's, so destroying an old instance
// leaves a newer one in place.
RecordGamemanager_0::~RecordGamemanager_0() {
  if (Instance == this) Instance = nullptr;
}

void RecordGamemanager_0::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "publicController", publicController);
  engine::Field(v, "gameManager", gameManager);
  engine::Field(v, "cameraController", cameraController);
  engine::Field(v, "vice_GameManager", vice_GameManager);
  engine::Field(v, "playerController", playerController);
  engine::Field(v, "CreatPoint", CreatPoint);
  engine::Field(v, "EnemyCout", EnemyCout);
  engine::Field(v, "PlayerScale", PlayerScale);
  engine::Field(v, "CreatDistance", CreatDistance);
  engine::Field(v, "CountDownTime", CountDownTime);
  engine::Field(v, "isInvincible", isInvincible);
}

void RecordGamemanager_0::Awake() {
  Instance = this;
}

bool RecordGamemanager_0::Recording() const {
  return FlagBitController::Instance && FlagBitController::Instance->isRecord;
}

void RecordGamemanager_0::Start() {
  Instance = this;
  if (!Recording()) return;
  started_ = true;
  sceneScale_ = PlayerScale;
  PlayerData_0::Instance().data.GetSpecualSkinCount = 4;
  if (gameManager) Enemy = gameManager->Items.GetItem("Enemy");
  Subscribe();
  // The player stays where the menu placed it: in the middle of the arena it
  // would stand in map "2"'s whirlpool and die before any round.
  if (playerController) playerController->UnitInitalize(1, 1, true);
  // A recording build is there for the showcases: its menu opens on one.
  if (gameManager && !ShowcaseMap(gameManager->Map.Name))
    gameManager->SelectMapButton(gameManager->GetIndexByMapName(kCrowdMap));
}

void RecordGamemanager_0::OnEnable() {
  if (started_) Subscribe();
}

void RecordGamemanager_0::OnDisable() {
  Unsubscribe();
}

// One flag covers both subscriptions, so they are added and removed as a pair. Both callbacks
// capture this and must not outlive it.
void RecordGamemanager_0::Subscribe() {
  if (subscribed_ || !publicController) return;
  unitsSubscription_ = publicController->UnitsEvent.Add(
      [this](const std::string& name, UnitController* a, UnitController* b) { Event(name, a, b); });
  collectionSubscription_ = publicController->UnitCollectionEvent.Add(
      [this](const std::string& name, UnitController* unit, CollectionController* collection) {
        Event(name, unit, collection);
      });
  subscribed_ = true;
}

void RecordGamemanager_0::Unsubscribe() {
  if (!subscribed_ || !publicController) return;
  publicController->UnitsEvent.Remove(unitsSubscription_);
  publicController->UnitCollectionEvent.Remove(collectionSubscription_);
  subscribed_ = false;
}

bool RecordGamemanager_0::GameStart() {
  if (!Recording() || !gameManager || !publicController) return false;
  const std::string& map = gameManager->Map.Name;
  if (!ShowcaseMap(map)) return false;
  // The interface set follows the screen's orientation.
  if (gameManager->vice_GameManager) vice_GameManager = gameManager->vice_GameManager;
  RetireFighters();
  // The brawl's settlement still closes the round: it reports this one.
  if (auto* brawl = dynamic_cast<DefaultMode*>(gameManager->Map.MapGameMode))
    brawl->OpenRoundReport();
  isInvincible = true;
  const float AngelDiffer = engine::Random::Range(0.0f, 360.0f);
  if (map == kRingMap)
    GrowingPlayerScript(AngelDiffer);
  else
    CrowdScript(AngelDiffer);
  return true;
}

// Every showcase starts afresh: the fighters of the last one (a round ended,
// or one revived) would otherwise stay in the arena and the pool would grow
// by a ring or a crowd each time.
void RecordGamemanager_0::RetireFighters() {
  // Ring fighters still to come would join the next showcase, whatever its map.
  if (publicController)
    for (int32_t i = 0; i < EnemyCout; ++i) publicController->StopIE(RingWaitName(i));
  for (const std::shared_ptr<AiUnit>& record : Enemies) {
    UnitController* unit = record ? record->Unit : nullptr;
    if (!unit) continue;
    unit->Hp = 0;
    if (gameManager) std::erase(gameManager->UnitRank, unit);
    engine::SceneObject* body = unit->gameObject();
    SetActive(body->parent() ? body->parent() : body, false);
  }
  Enemies.clear();
}

void RecordGamemanager_0::GrowingPlayerScript(float AngelDiffer) {
  GameManager_0& manager = *gameManager;
  PlayerScale = sceneScale_;
  if (playerController) {
    playerController->transform()->SetPosition(-PositionOf(CreatPoint));
    playerController->UnitInitalize(1, 1, true);
    manager.Addknife(playerController, kPlayerKnives);
    playerController->Length = PlayerScale;
  }
  // The ring fills one by one; a new showcase replaces the waits of the last.
  for (int32_t i = 0; i < EnemyCout; ++i) {
    const float r = engine::Random::Range(0.1f, 0.5f);
    publicController->WaitTimeEvent(static_cast<float>(i) * r, true, RingWaitName(i),
                                    [this, i, AngelDiffer] { RingFighter(i, AngelDiffer); });
  }
  AddToRank(manager, playerController);
  engine::SceneObject* menu = UiItem(manager, "MenuPanel");
  SetActive(menu, true);
  SetAnimatorState(menu, -1);
  if (playerController) playerController->canControll = false;
  if (cameraController) {
    cameraController->InitialSize =
        vice_GameManager ? vice_GameManager->Items.GetfloatNumber("_4_StartCamera") : 1;
    cameraController->isFollowTarget = false;
    cameraController->transform()->SetPosition({0, 0, -10});
  }
  publicController->WaitTimeEvent(CountDownTime * 0.5f, true, "_ReCord_GameStart_0",
                                  [this] { isInvincible = false; });
  publicController->WaitTimeEvent(CountDownTime, true, "_ReCord_GameStart_1", [this] {
    // A round that ended during the count-in keeps its result screen.
    if (gameManager->gameState != State::Gaming) return;
    EndlessMode::OpenFight(*gameManager);
    if (cameraController) cameraController->InitialSize = kRingFightCamera;
  });
  if (playerController) {
    playerController->SpeedBuff = 1;
    playerController->StrongBuff = 1;
  }
  ShowCountIn();
}

void RecordGamemanager_0::RingFighter(int32_t i, float AngelDiffer) {
  // The wait can run out after the round has ended, so the state is checked again before a fighter
  // is added.
  if (gameManager->gameState != State::Gaming) return;
  UnitController* unit = CreatEnemy(EnemyCout, i, CreatPoint, AngelDiffer);
  if (!unit) return;
  DisableBall(unit);
  unit->Team = "1";
  unit->isActive = true;
  gameManager->Addknife(unit, 1);
}

void RecordGamemanager_0::CrowdScript(float AngelDiffer) {
  GameManager_0& manager = *gameManager;
  if (playerController) {
    playerController->transform()->SetPosition({0, 0, 0});
    playerController->UnitInitalize(1, 1, true);
  }
  SetAnimatorState(UiItem(manager, "MenuPanel"), -1);
  // The opponents are created only after the count-in, so the round is barred from ending while
  // the player stands alone; CrowdFightStart lifts this.
  manager.canEnd = false;
  if (cameraController) {
    cameraController->InitialSize = kCrowdCamera;
    cameraController->transform()->SetPosition(
        PositionOf(playerController ? playerController->gameObject() : nullptr) +
        engine::Vec3{0, 0, -10});
  }
  AddToRank(manager, playerController);
  publicController->WaitTimeEvent(CountDownTime, true, "_ReCord_GameStart_1",
                                  [this, AngelDiffer] { CrowdFightStart(AngelDiffer); });
  ShowCountIn();
}

void RecordGamemanager_0::CrowdFightStart(float AngelDiffer) {
  GameManager_0& manager = *gameManager;
  if (manager.gameState != State::Gaming) return;
  for (int32_t k = 0; k < kCrowd; ++k) {
    UnitController* unit =
        SpawnFighter(gameObject(), CrowdAngle(k) + AngelDiffer, CreatDistance * CrowdReach(k));
    if (!unit) continue;
    DisableBall(unit);
    unit->isActive = true;
    manager.Addknife(unit, kCrowdKnives);
    Enemies.back()->SetRates(DefaultMode::RandomRates());
  }
  SetActive(UiItem(manager, "MenuPanel"), true);
  manager.canEnd = true;
  if (cameraController) {
    cameraController->isMove = true;
    cameraController->isFollowTarget = true;
  }
  if (playerController) playerController->canControll = true;
}

void RecordGamemanager_0::ShowCountIn() {
  // Takes the same length as the scripts' start wait, so the number and the wait run out together.
  EndlessMode::ShowCountDown(*gameManager, CountDownTime);
}

UnitController* RecordGamemanager_0::CreatEnemy(int32_t Count, int32_t Index,
                                                engine::SceneObject* CreatPoint,
                                                float AngelDiffer) {
  if (Count <= 0) return nullptr;
  return SpawnFighter(CreatPoint, static_cast<float>(360 / Count * Index) + AngelDiffer,
                      CreatDistance);
}

UnitController* RecordGamemanager_0::SpawnFighter(engine::SceneObject* centre, float angle,
                                                  float distance) {
  if (!gameManager) return nullptr;
  GameManager_0& manager = *gameManager;
  const engine::Vec3 at = PositionOf(centre) + engine::math::RotateZ({0, 1, 0}, angle) * distance;
  UnitController* unit = DefaultMode::CreateFighter(manager, at, "Enmey", Enemy, nullptr);
  if (!unit) return nullptr;
  const int32_t look = engine::Random::Range(kFirstLook, kLastLook + 1);
  if (look < static_cast<int32_t>(manager.UnitDataPacks.size()))
    unit->unitDataPack.SetUnitData(manager.UnitDataPacks, look,
                                   manager.UnitDataPacks[static_cast<size_t>(look)].Name);
  unit->UnitInitalize(1, kFighterSize, true);
  // A fighter killed earlier in this showcase comes back from the pool: it
  // keeps one record, so it thinks once a frame.
  std::erase_if(Enemies, [unit](const std::shared_ptr<AiUnit>& record) {
    return record && record->Unit == unit;
  });
  Enemies.push_back(std::make_shared<AiUnit>(unit));
  Enemies.back()->SetRates({NumberPack("Idle", engine::Random::Range(10, 20), 0),
                            NumberPack("Walk", engine::Random::Range(15, 35), 0)});
  FaceOutward(unit);
  return unit;
}

// The fighter comes facing the way it first walks, straight out. Facing its
// record's random way (or the way it last walked), that first step would
// count as a sharp turn and whip its ball, knives and all, into whoever
// stands behind it.
void RecordGamemanager_0::FaceOutward(UnitController* unit) {
  const engine::Vec3 out = unit->position();
  if (engine::math::IsZero(out)) return;
  unit->Diraction = unit->LateDiraction = PublicController::GetUnitCorvan(out);
}

void RecordGamemanager_0::Update() {
  if (!gameManager) return;
  // Back in the menu the showcase is over.
  if (gameManager->gameState == State::Menu) {
    if (!Enemies.empty()) RetireFighters();
    return;
  }
  for (size_t i = 0; i < Enemies.size(); ++i) {
    AiUnit& record = *Enemies[i];
    UnitController* unit = record.Unit;
    // Records of killed fighters stay in the list and are passed over until the unit is reused or
    // retired. For a living one the position doubles as the outward direction: at (3, 4) it heads
    // along (3, 4).
    if (!unit || unit->Hp <= 0) continue;
    // Straight away from the origin until the fight is on.
    if (isInvincible)
      unit->Move(unit->position());
    else
      gameManager->UnitAiLogic(record, {});
  }
}

// The instance id keeps the waits of fighters with the same name apart.
std::string RecordGamemanager_0::KnockbackTaskName(const std::string& name,
                                                   const UnitController* unit) {
  return name + "UniteBeKnockback#" + std::to_string(unit->gameObject()->GetInstanceID());
}

// Switches isSubtractBagVelocity back on after the wait. The unit is captured as a bare pointer,
// so it has to exist until then.
void RecordGamemanager_0::RestoreBallSlowdown(UnitController* unit, const std::string& taskName,
                                              float time) {
  publicController->WaitTimeEvent(time, true, taskName,
                                  [unit] { unit->isSubtractBagVelocity = true; });
}

void RecordGamemanager_0::Event(const std::string& EventName, UnitController* Unit_0,
                                UnitController* Unit_1) {
  if (!gameManager || !Unit_0 || !Unit_1) return;
  GameManager_0& manager = *gameManager;
  const std::string& map = manager.Map.Name;
  if (EventName == "AfterBeKilled") {
    if (map != kRingMap || !playerController || Unit_1 != playerController) return;
    PlayerScale += kGrowthPerKill;
    playerController->UnitInitalize(1, PlayerScale, false);
    if (cameraController) cameraController->InitialSize += kCameraPerKill;
    playerController->Length += kLengthPerKill;
  } else if (EventName == "AfterBeAttacked") {
    if (map != kCrowdMap) return;
    manager.UniteBeKnockback(Unit_0, Unit_1->position(), kHitKnockback);
    RestoreBallSlowdown(Unit_0, KnockbackTaskName(Unit_0->unitDataPack.Name, Unit_0),
                        kHitKnockback);
    Unit_0->SetBagVelocity(Unit_0->position() - Unit_1->position(), kThrowForce);
  } else if (EventName == "BeAttacked") {
    Unit_0->SetBagVelocity(Unit_1->position(), kClashThrowForce);
  }
}

void RecordGamemanager_0::Event(const std::string& EventName, UnitController* Unit,
                                CollectionController* Collection) {
  if (EventName != "AttackUnit" || !gameManager || gameManager->Map.Name != kCrowdMap || !Unit ||
      !Collection || !Collection->Keeper)
    return;
  UnitController* keeper = Collection->Keeper;
  Unit->isSubtractBagVelocity = false;
  const engine::Vec3 ball =
      keeper->BagTransform ? keeper->BagTransform->transform()->position() : keeper->position();
  gameManager->UniteBeKnockback(Unit, ball, kKnifeKnockback);
  RestoreBallSlowdown(Unit, KnockbackTaskName(Unit->gameObject()->name(), Unit), kKnifeKnockback);
  Unit->SetBagVelocity(Unit->position() - keeper->position(), kThrowForce);
}
