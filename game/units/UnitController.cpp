#include "game/units/UnitController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"
#include "game/foundation/PublicController.h"
#include "game/units/ArenaWalls.h"
#include "game/units/BallController.h"
#include "game/units/CollectionController.h"
#include "game/units/Serroundings.h"

using engine::Vec2;
using engine::Vec3;
namespace math = engine::math;

namespace {

// A team that spares its members: some text, and not the empty one.
bool HasTeam(const std::optional<std::string>& team) {
  return team && !team->empty();
}

constexpr float kImpulse = 40;
constexpr float kWallBounce = 20;
constexpr float kClashImpulse = 60;
// How far a chain joint stays in from a wall: half the chain line's width.
constexpr float kJointClearance = 0.3f;
// Task names, built once: the chain-angle task restarts at every sharp turn.
const std::string kChainAngleTask = "ChangChainEulerAngleDiffer";
const std::string kFaceTask = "ChangeFace";
const std::string kIdleFaceTask = "ChangeFaceWorking";

Vec2 Planar(Vec3 v) {
  return {v.x, v.y};
}

void Raise(const char* name, UnitController* a, UnitController* b) {
  if (PublicController::Instance) PublicController::Instance->Event(name, a, b);
}

void Raise(const char* name, UnitController* unit, CollectionController* knife) {
  if (PublicController::Instance) PublicController::Instance->Event(name, unit, knife);
}

void ZeroVelocity(engine::SceneObject* object) {
  if (!object) return;
  if (auto* body = object->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, 0});
}

// +20 or -20 along one axis: away from the wall's side.
float AwayFrom(float wallCoordinate, float ownCoordinate) {
  return wallCoordinate > ownCoordinate ? -kWallBounce : kWallBounce;
}

bool HitsCollider(const std::vector<engine::RaycastHit2D>& hits, const engine::Collider2D* wall) {
  for (const engine::RaycastHit2D& hit : hits)
    if (hit.collider == wall) return true;
  return false;
}

// Room made up front for what a fighter gathers in a crowded round, so that
// its lists do not grow, and allocate, in the middle of one.
constexpr size_t kRoomForKnives = 128;
constexpr size_t kRoomForRivals = 16;
constexpr size_t kRoomForContacts = 16;

}  // namespace

UnitController::~UnitController() {
  std::erase(AllUnit, this);
}

void UnitController::Awake() {
  if (std::find(AllUnit.begin(), AllUnit.end(), this) == AllUnit.end()) AllUnit.push_back(this);
}

void UnitController::Start() {
  FirstFrame();
}

// A missing joint, effect or knife in the scene data is left out, with a
// log line, instead of being stepped on every frame.
void UnitController::DropMissingReferences() {
  const size_t before = Joints.size() + LifeEffect.size() + Collections.size();
  std::erase(Joints, nullptr);
  std::erase(LifeEffect, nullptr);
  std::erase(Collections, nullptr);
  if (Joints.size() + LifeEffect.size() + Collections.size() != before)
    engine::Log::Warning("fighter " + gameObject()->name() +
                         ": empty entries in Joints, LifeEffect or Collections left out");
}

void UnitController::FirstFrame() {
  DropMissingReferences();
  if (std::find(AllUnit.begin(), AllUnit.end(), this) == AllUnit.end()) AllUnit.push_back(this);
  LateDiraction = Diraction;
  BagLatePos = BallPosition();
  lineRenderer = GetComponent<engine::LineRenderer>();
  rigibody = GetComponent<engine::Rigidbody2D>();
  Collections.reserve(kRoomForKnives);
  nearestKnives_.reserve(kRoomForKnives);
  AttackTarget.reserve(kRoomForRivals);
  TouchingWalls.reserve(kRoomForContacts);
  Hits.reserve(kRoomForContacts);
  if (BagTransform && BagTransform->Case) BagTransform->Case->ReserveChildren(kRoomForKnives);
  if (IsFighter() && !unitDataPack.FacePices.empty()) ShowFace(0);
}

void UnitController::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "isActive", isActive);
  engine::Field(v, "isShow", isShow);
  engine::Field(v, "type", type);
  engine::Field(v, "Team", Team);
  engine::Field(v, "Hp", Hp);
  engine::Field(v, "Atk", Atk);
  engine::Field(v, "RealAtk", RealAtk);
  engine::Field(v, "Speed", Speed);
  engine::Field(v, "SpeedAddtion", SpeedAddtion);
  engine::Field(v, "RealSpeed", RealSpeed);
  engine::Field(v, "SpeedBuff", SpeedBuff);
  engine::Field(v, "Diraction", Diraction);
  engine::Field(v, "LastDiraction", LastDiraction);
  engine::Field(v, "canMove", canMove);
  engine::Field(v, "canCollect", canCollect);
  engine::Field(v, "canAttack", canAttack);
  engine::Field(v, "isSubtractBagVelocity", isSubtractBagVelocity);
  engine::Field(v, "isInvincible", isInvincible);
  engine::Field(v, "Hardness", Hardness);
  engine::Field(v, "Length", Length);
  engine::Field(v, "StrongBuff", StrongBuff);
  engine::Field(v, "RotateSpeed", RotateSpeed);
  engine::Field(v, "CenterTransform", CenterTransform);
  engine::Field(v, "BagTransform", BagTransform);
  engine::Field(v, "ShadowPictrue", ShadowPictrue);
  engine::Field(v, "rigibody", rigibody);
  engine::Field(v, "lineRenderer", lineRenderer);
  engine::Field(v, "Joints", Joints);
  engine::Field(v, "Collections", Collections);
  engine::Field(v, "LifeEffect", LifeEffect);
  engine::Field(v, "CollectionDistance", CollectionDistance);
  engine::Field(v, "unitDataPack", unitDataPack);
  engine::Field(v, "smoothness", smoothness);
}

// ---------------------------------------------------------------- statistics

float UnitController::HealthShare() const {
  return std::clamp(static_cast<float>(Hp) / static_cast<float>(std::max(1, LifeHp)), 0.0f, 1.0f);
}

int32_t UnitController::FullHp() const {
  return engine::math::Saturate(static_cast<int64_t>(unitDataPack.HealthLevel * 20 + 60));
}

float UnitController::AttackLengh() const {
  const float joints = static_cast<float>(Joints.size());
  const float s = StrongBuff * (StrongAddtion * StrongAddtion + 3) +
                  static_cast<float>(KnifeCount() / 10) * 0.1f;
  const float d = std::floor(joints * 0.125f + 1);
  return std::fabs(s) / d * joints;
}

Vec3 UnitController::position() const {
  return transform()->position();
}

Vec3 UnitController::BallPosition() const {
  return BagTransform ? BagTransform->transform()->position() : position();
}

engine::Rigidbody2D* UnitController::LastJointBody() const {
  engine::SceneObject* last = LastJoint();
  return last ? last->GetComponent<engine::Rigidbody2D>() : nullptr;
}

// ---------------------------------------------------------------- timers

float* UnitController::TimerTable::Find(std::string_view name) {
  for (Entry& e : entries)
    if (e.live && e.name == name) return &e.value;
  return nullptr;
}

const float* UnitController::TimerTable::Find(std::string_view name) const {
  return const_cast<TimerTable*>(this)->Find(name);
}

float& UnitController::TimerTable::Add(std::string_view name, bool& added) {
  added = false;
  Entry* dead = nullptr;
  for (Entry& e : entries) {
    if (e.name != name) continue;
    if (e.live) return e.value;
    dead = &e;
  }
  if (!dead) dead = &entries.emplace_back(Entry{std::string(name)});
  added = true;
  dead->live = true;
  dead->value = 0;
  return dead->value;
}

void UnitController::TimerTable::Remove(std::string_view name) {
  for (Entry& e : entries)
    if (e.name == name) e.live = false;
}

void UnitController::TimerTable::Clear() {
  for (Entry& e : entries) e.live = false;
}

bool UnitController::TimerTable::empty() const {
  return std::none_of(entries.begin(), entries.end(), [](const Entry& e) { return e.live; });
}

float UnitController::AddTimer(std::string_view Name, bool isReset) {
  bool added = false;
  float& value = Timer.Add(Name, added);
  if (!added) value = isReset ? 0.0f : value + world().time().deltaTime;
  return value;
}

float UnitController::GetTimer(std::string_view Name) {
  float* value = Timer.Find(Name);
  if (!value) return 0;
  *value += world().time().deltaTime;
  return *value;
}

void UnitController::SetTimer(std::string_view Name, float time) {
  if (float* value = Timer.Find(Name)) *value = time;
}

bool UnitController::FindTimer(std::string_view Name) const {
  return Timer.contains(Name);
}

void UnitController::RemoveTimer(std::string_view Name) {
  Timer.Remove(Name);
}

void UnitController::StopAllTimer() {
  Timer.Clear();
}

// ---------------------------------------------------------------- tasks

void UnitController::StartIE(const std::string& IEName, engine::Task IE) {
  StopIE(IEName);
  engine::TaskHandle handle;
  if (gameObject()->activeInHierarchy()) handle = StartTask(std::move(IE));
  IEs.tasks[IEName] = handle;
}

void UnitController::StopIE(const std::string& IEName) {
  auto it = IEs.tasks.find(IEName);
  if (it != IEs.tasks.end() && it->second) StopTask(it->second);
}

void UnitController::StopAllIE() {
  StopAllTasks();
  IEs.tasks.clear();
}

// ---------------------------------------------------------------- set-up

void UnitController::UnitInitalize(int32_t hp, float MultipleSize, bool isReset) {
  if (MultipleSize != 0) {
    transform()->SetLocalScale(Vec3(MultipleSize * 1.5f));
    if (BagTransform) BagTransform->transform()->SetLocalScale(Vec3(MultipleSize));
  }
  if (hp < 1) return;
  DropMissingReferences();
  engine::SceneObject* root = gameObject()->parent() ? gameObject()->parent() : gameObject();
  root->SetActive(true);
  Hp = hp;
  LifeHp = hp;
  for (CollectionController* knife : Collections)
    if (auto* picture = knife->GetComponent<engine::SpriteRenderer>())
      picture->sprite = unitDataPack.KnifePic;

  if (isReset) {
    unitDataPack.SpeedLevel = 3;
    StopAllIE();
    StopAllTimer();
    Length = MultipleSize;
    Hardness = 0.3f;
    Diraction = Vec3(0);
    ResetChainOnBody();
    isMove = false;
    SpeedBuff = 1;
    canAttack = true;
    isShow = true;
    LockVertical = LockHorizontal = false;
    TouchWall = false;
    AttackTarget.clear();
    ChainEulerAngleDifferBreak = true;
    canMove = true;
    isAttack = false;
    isLoseControl = false;
    ChainEulerAngleDiffer = 0;
    Speed = 0.15f;
    smoothness = 1;
    const float strong = unitDataPack.StrongLevel;
    const float speed = unitDataPack.SpeedLevel;
    CollectionDistance = std::sqrt(strong) * 0.15f + 1.5f;
    SpeedAddtion = speed < 5 ? speed * 0.03f : std::sqrt(speed - 5) * 0.02f + 0.15f;
    StrongAddtion = std::sqrt(strong) * 0.2f;
    if (auto* picture = GetComponent<engine::SpriteRenderer>())
      picture->color = engine::Color::White();
    transform()->SetRotation(math::Identity());
    unitDataPack.KillCount = 0;
    LastCollectionsCount = 0;
    TouchingWalls.clear();
    KeepTouchWall = false;
    isUpDateCollectionWay = true;
    RealLenght = Length;
    RealSpeed =
        SpeedBuff * (SpeedAddtion + Speed + static_cast<float>(KnifeCount()) / 20.0f * 0.035f);
    Life();
    FixedLife();
    UpdateCollectionPosition();
    engine::RandomGenerator& random = world().random();
    const float a = random.Range(-1.0f, 1.0f);
    const float b = random.Range(-1.0f, 1.0f);
    LastDiraction = {a, b};
  }
  for (engine::SceneObject* effect : LifeEffect) effect->SetActive(true);
  if (IsFighter()) RestoreLooks();
  JointLinePoints.assign(Joints.size(), Vec3(0));
  if (lineRenderer) {
    lineRenderer->SetEnabled(true);
    lineRenderer->colorGradient = unitDataPack.LineColor;
    lineRenderer->material = unitDataPack.LineMaterial;
    if (unitDataPack.LineData.length() > 1) lineRenderer->widthCurve = unitDataPack.LineData;
    const int points = std::min(lineRenderer->positionCount(), static_cast<int>(Joints.size()));
    for (int i = 0; i < points; ++i)
      lineRenderer->SetPosition(i, Joints[size_t(i)]->transform()->position());
    const bool hasWidths = unitDataPack.LineWidthStart > 0;
    lineRenderer->startWidth = hasWidths ? unitDataPack.LineWidthStart * MultipleSize : 1;
    lineRenderer->endWidth = hasWidths ? unitDataPack.LineWidthEnd * MultipleSize : 1;
    lineRenderer->textureMode = unitDataPack.LineNotRepeat ? engine::LineTextureMode::Stretch
                                                           : engine::LineTextureMode::Tile;
  }
  if (BagTransform)
    if (auto* trail = BagTransform->GetComponent<engine::TrailRenderer>())
      trail->colorGradient = unitDataPack.BallTrail;
}

// The chain, the ball and their velocities back on the body.
void UnitController::ResetChainOnBody() {
  if (lineRenderer) lineRenderer->SetEnabled(true);
  const Vec3 here = position();
  if (BagTransform) {
    engine::SceneObject* ball = BagTransform->gameObject();
    ball->SetActive(true);
    ball->transform()->SetPosition(here);
    ball->transform()->SetRotation(math::Identity());
  }
  for (auto joint = Joints.rbegin(); joint != Joints.rend(); ++joint) {
    (*joint)->SetActive(true);
    ZeroVelocity(*joint);
    (*joint)->transform()->SetPosition(here);
  }
  SetBagVelocity(Vec3(0), 0);
  AddBagVelocity(Vec3(0), 0);
}

// Attack, face, shadow and ball picture of a living fighter.
void UnitController::RestoreLooks() {
  Atk = RealAtk = engine::math::Saturate(static_cast<int64_t>(unitDataPack.AttackLevel * 30 + 50));
  const auto& faces = unitDataPack.FacePices;
  if (!faces.empty()) {
    ShowFace(0);
    if (ShadowPictrue) {
      ShadowPictrue->sprite = faces[0];
      ShadowPictrue->gameObject()->SetActive(true);
      ShadowPictrue->transform()->SetLocalScale(transform()->localScale());
    }
    if (Hp > 0 && faces.size() > 1) StartIE(kIdleFaceTask, IdleExpressionTask());
  }
  if (BagTransform)
    if (engine::SceneObject* picture = BagTransform->gameObject()->GetChild(0))
      if (auto* sprite = picture->GetComponent<engine::SpriteRenderer>()) {
        const engine::Color mark = unitDataPack.MarkColor;
        sprite->sprite = unitDataPack.BallPic;
        sprite->color = {mark.r, mark.g, mark.b, 1};
      }
  PlaceShadow();
}

void UnitController::PlaceShadow() {
  if (!ShadowPictrue) return;
  const Vec3 scale = transform()->localScale();
  ShadowPictrue->transform()->SetPosition(position() + Vec3(scale.x * 0.2f, scale.y * -0.2f, 0));
  ShadowPictrue->transform()->SetUp(transform()->up());
}

void UnitController::ReSetJoinsPosition() {
  DropMissingReferences();
  Diraction = Vec3(0);
  ResetChainOnBody();
  for (engine::SceneObject* effect : LifeEffect) effect->SetActive(true);
  if (IsFighter()) RestoreLooks();
  JointLinePoints.assign(Joints.size(), Vec3(0));
  if (lineRenderer) lineRenderer->SetEnabled(true);
}

// ---------------------------------------------------------------- faces

void UnitController::ShowFace(size_t index) {
  if (index >= unitDataPack.FacePices.size()) return;
  if (auto* picture = GetComponent<engine::SpriteRenderer>())
    picture->sprite = unitDataPack.FacePices[index];
}

void UnitController::ChangeFace(FaceState faceState, float time) {
  ChangeFace(static_cast<int32_t>(faceState), time);
}

void UnitController::ChangeFace(int32_t faceIndex, float time) {
  if (faceIndex < 0 || static_cast<size_t>(faceIndex) >= unitDataPack.FacePices.size()) return;
  ShowFace(static_cast<size_t>(faceIndex));
  StartIE(kFaceTask, FaceRevertTask(time));
}

engine::Task UnitController::FaceRevertTask(float time) {
  while (time > 0) {
    time -= world().time().deltaTime;
    co_await engine::NextFrame{};
  }
  ShowFace(0);
}

engine::Task UnitController::IdleExpressionTask() {
  engine::RandomGenerator& random = world().random();
  float wait = static_cast<float>(random.Range(2, 12));
  for (;;) {
    wait -= world().time().deltaTime;
    if (wait <= 0) {
      const auto& faces = unitDataPack.FacePices;
      auto* picture = GetComponent<engine::SpriteRenderer>();
      if (picture && !faces.empty() && picture->sprite == faces[0])
        ChangeFace(random.Range(1, static_cast<int32_t>(faces.size())), 1);
      wait = static_cast<float>(random.Range(2, 12));
    }
    co_await engine::NextFrame{};
  }
}

// ---------------------------------------------------------------- movement

Vec3 UnitController::Move(Vec3 _Diraction) {
  if (!isActive) return _Diraction;
  if (Hp > 0 && canMove) {
    isMove = true;
    if (math::IsZero(_Diraction)) {
      Diraction = Vec3(LastDiraction, 0);
    } else {
      Diraction = PublicController::GetUnitCorvan(_Diraction);
      LastDiraction = Planar(Diraction);
    }
    if (!KeepTouchWall) RealDiraction = Diraction;
    if (!rigibody) {
      rigibody = GetComponent<engine::Rigidbody2D>();
    } else {
      const Vec3 here = position();
      transform()->SetPosition(math::MoveTowards(here, here + RealDiraction, RealSpeed));
      transform()->SetUp(-Diraction);
    }
  }
  return Diraction;
}

void UnitController::Life() {
  engine::SceneObject* lastJoint = LastJoint();
  if (lastJoint && BagTransform)
    BagTransform->transform()->SetPosition(lastJoint->transform()->position());
  WallCollideJudge();
  if (CenterTransform) CenterTransform->transform()->SetPosition(position());
  if (isLoseControl) {
    if (lastJoint && math::Distance(lastJoint->transform()->position(), BallPosition()) > 0.01f)
      lastJoint->transform()->SetPosition(BallPosition());
  } else if (CenterTransform) {
    CenterTransform->transform()->SetUp(
        math::RotateZ(isAttack ? -Diraction : Diraction, ChainEulerAngleDiffer));
  }
  if (Hp > 0) {
    auto* trail = BagTransform ? BagTransform->GetComponent<engine::TrailRenderer>() : nullptr;
    if (isMove) {
      JoinsFollowCenter();
      if (trail && IsFighter()) trail->emitting = true;
      RotateSpeed = isAttack ? -9.0f : 0.0f;
      if (!isLoseControl && lastJoint) {
        ZeroVelocity(lastJoint);
        if (BagTransform)
          BagTransform->transform()->SetRotation(lastJoint->transform()->rotation() *
                                                 math::RotationZ(180));
        SampleBallImpulse();
      }
    } else if (isAttack) {
      if (trail && IsFighter()) trail->emitting = true;
      JoinsFollowCenter();
    } else {
      if (trail && IsFighter()) trail->emitting = false;
      RestingStep();
    }
  }
  if (IsFighter())
    for (size_t i = 0; i < Collections.size(); ++i) Collections[i]->Life();
  if (IsFighter() && Hp > 0) KeepFlailInsideWalls();
  if (BagTransform) {
    if (BagTransform->Case) BagTransform->Case->transform()->RotateZ(RotateSpeed);
    BagTransform->Life();
  }
}

void UnitController::SampleBallImpulse() {
  if (AddTimer("Velocity", false) <= 0.01f) return;
  const Vec3 ball = BallPosition();
  if (!math::Approximately(ball, BagLatePos)) {
    const bool swinging = FindTimer("ChainsState") || ChainEulerAngleDiffer >= 20;
    SetBagVelocity(swinging ? ball - BagLatePos : Diraction, kImpulse);
    BagLatePos = ball;
    AddTimer("BagMoveVelocity", true);
  }
  RemoveTimer("Velocity");
}

// The resting fighter follows its ball, which carries the free velocity.
void UnitController::RestingStep() {
  RotateSpeed = -9;
  const Vec3 ball = BallPosition();
  if (Joints.size() < 2)
    transform()->SetPosition(ball);
  else
    transform()->SetPosition(math::MoveTowards(position(), ball, 2));
  engine::SceneObject* lastJoint = LastJoint();
  if (!lastJoint) return;
  const Vec3 end = lastJoint->transform()->position();
  if (math::Distance(Joints.front()->transform()->position(), end) > 0.01f)
    for (engine::SceneObject* joint : Joints) {
      joint->transform()->SetPosition(end);
      joint->transform()->SetUp(Diraction);
    }
  if (auto* body = LastJointBody()) body->SetVelocity(Planar(BagMoveVelocity));
}

void UnitController::KeepFlailInsideWalls() {
  engine::SceneObject* lastJoint = LastJoint();
  if (!BagTransform || !lastJoint || !BagTransform->gameObject()->activeInHierarchy()) return;
  const ArenaWalls& arena = ArenaWalls::Of(world());
  for (engine::SceneObject* joint : Joints) {
    if (joint == lastJoint) continue;
    // Almost always inside already: a pose left alone stays kept.
    engine::Transform* t = joint->transform();
    const Vec3 at = t->position();
    const Vec3 in = arena.Keep(at, kJointClearance);
    if (in != at) t->SetPosition(in);
  }
  const Vec3 ball = BallPosition();
  const Vec3 kept = arena.Keep(ball, FlailClearance());
  if (kept != ball) {
    BagTransform->transform()->SetPosition(kept);
    lastJoint->transform()->SetPosition(kept);
    BounceRingOffWall(kept - ball);
  }
  // A knife still on its way to its place on the ring can lie farther out.
  for (CollectionController* knife : Collections) {
    if (!knife->IsOnCase()) continue;
    engine::Transform* t = knife->transform();
    const Vec3 at = t->position();
    const Vec3 in = arena.Keep(at, KnifeHalfLength(*knife));
    if (in != at) t->SetPosition(in);
  }
}

// The ring meets a wall as the ball would: a free flight into it turns back.
void UnitController::BounceRingOffWall(Vec3 pushed) {
  Vec3 v = BagMoveVelocity;
  auto bounce = [](float push, float& velocity) {
    if (push * velocity < 0) velocity = push > 0 ? kWallBounce : -kWallBounce;
  };
  bounce(pushed.x, v.x);
  bounce(pushed.y, v.y);
  if (v == BagMoveVelocity) return;
  SetBagVelocity(v);
  if (!isMove && !isAttack)
    if (auto* body = LastJointBody()) body->SetVelocity(Planar(v));
  BagTransform->Life();
}

// How far in the ball must stay for its ring, laid out, to be inside too.
float UnitController::FlailClearance() const {
  const engine::Transform* ball = BagTransform->transform();
  float reach = 0;
  if (const auto* circle = BagTransform->GetComponent<engine::CircleCollider2D>())
    reach = circle->radius * ball->lossyScale().x;
  float ring = 0;
  const CollectionController* any = nullptr;
  for (const CollectionController* knife : Collections)
    if (knife->IsOnCase()) {
      ring = std::max(ring, math::Magnitude(knife->TargetWay));
      any = knife;
    }
  if (!any) return reach;
  const float scale = any->transform()->parent()->lossyScale().x;
  return std::max(reach, ring * scale + KnifeHalfLength(*any));
}

float UnitController::KnifeHalfLength(const CollectionController& knife) {
  const engine::BoxCollider2D* box = knife.collider();
  return box ? box->size.y * 0.5f * knife.transform()->lossyScale().y : 0;
}

void UnitController::WallCollideJudge() {
  if (TouchingWalls.empty()) {
    Hits.clear();
    KeepTouchWall = false;
    LockVertical = LockHorizontal = false;
    return;
  }
  const engine::Collider2D* ballCollider =
      BagTransform ? BagTransform->GetComponent<engine::Collider2D>() : nullptr;
  for (size_t w = 0; w < TouchingWalls.size(); ++w) {
    engine::Collider2D* wall = TouchingWalls[w];
    if (!TouchWall && !isMove && !isAttack && ballCollider &&
        engine::Physics2D::IsTouching(ballCollider, wall)) {
      for (engine::SceneObject* joint : Joints) joint->transform()->SetPosition(position());
      TouchWall = true;
    }
    if (wall->gameObject()->name() == "Wall_Circle") {
      SetBagVelocity(PublicController::GetUnitCorvan(-position()) * kWallBounce);
      KeepTouchWall = true;
      continue;
    }
    ProbeWall(wall);
  }
  RealDiraction = {LockHorizontal ? 0.0f : Diraction.x, LockVertical ? 0.0f : Diraction.y, 0};
}

void UnitController::ProbeWall(engine::Collider2D* wall) {
  const Vec3 here = position();
  const Vec3 wallPos = wall->transform()->position();
  const Vec2 origin = Planar(here);
  const Vec2 probes[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  // Only the last probe's hits are kept; the others just ask about the wall.
  auto hitsWall = [&](int p) {
    if (p < 3) return engine::Physics2D::RayHits(wall, origin, probes[p], 1);
    engine::Physics2D::RaycastAll(origin, probes[p], 1, engine::LayerMask::kEverything, Hits);
    return HitsCollider(Hits, wall);
  };
  for (int p = 0; p < 4; ++p) {
    if (!hitsWall(p)) continue;
    if (p < 2) {
      SetBagVelocity(Vec3(BagMoveVelocity.x, AwayFrom(wallPos.y, here.y), 0));
      LockVertical = p == 0 ? Diraction.y > 0 : Diraction.y < 0;
    } else {
      SetBagVelocity(Vec3(AwayFrom(wallPos.x, here.x), BagMoveVelocity.y, 0));
      LockHorizontal = p == 2 ? Diraction.x < 0 : Diraction.x > 0;
    }
  }
}

void UnitController::TouchWallExit(engine::Collider2D* wallCollider) {
  std::erase(TouchingWalls, wallCollider);
}

Vec3 UnitController::NamedWallBounce(const engine::SceneObject* wall, Vec3 from) const {
  const Vec3 wallPos = wall->transform()->position();
  const std::string& name = wall->name();
  return {name == "Wall_Horizontal" ? AwayFrom(wallPos.x, from.x) : BagMoveVelocity.x,
          name == "Wall_Vertical" ? AwayFrom(wallPos.y, from.y) : BagMoveVelocity.y, 0};
}

void UnitController::OnCollisionEnter2D(const engine::Collision2D& c) {
  if (!c.gameObject || !c.gameObject->CompareTag("Wall")) return;
  if (!isMove && !isAttack) SetBagVelocity(NamedWallBounce(c.gameObject, position()));
  if (std::find(TouchingWalls.begin(), TouchingWalls.end(), c.collider) == TouchingWalls.end())
    TouchingWalls.push_back(c.collider);
  KeepTouchWall = true;
}

void UnitController::OnCollisionExit2D(const engine::Collision2D& c) {
  if (c.gameObject && c.gameObject->CompareTag("Wall")) TouchWallExit(c.collider);
}

void UnitController::OnTriggerEnter2D(engine::Collider2D* other) {
  engine::SceneObject* object = other->gameObject();
  if (auto* knife = object->GetComponent<CollectionController>(); knife && canCollect)
    knife->GetCollection(this, KnifeCount(), false);
  if (auto* zone = object->GetComponent<Serroundings>()) Raise(zone->inType.c_str(), this, this);
}

void UnitController::OnTriggerExit2D(engine::Collider2D* other) {
  if (auto* zone = other->gameObject()->GetComponent<Serroundings>())
    Raise(zone->outType.c_str(), this, this);
}

void UnitController::LateLife() {
  // Tasks may have moved the ring since Life (a snatched knife relays it).
  if (IsFighter()) KeepFlailInsideWalls();
  WriteLine();
  PlaceShadow();
}

// ---------------------------------------------------------------- chain

void UnitController::JoinsFollowCenter() {
  if (Joints.size() < 2 || !CenterTransform) return;
  const engine::Transform* centre = CenterTransform->transform();
  engine::Transform* first = Joints[0]->transform();
  const Vec3 centreUp = centre->up();
  first->SetPosition(
      math::Lerp(first->position(), centre->position() - centreUp * RealLenght, 0.7f));
  first->SetUp(math::Lerp(first->up(), centreUp, Hardness));
  const Vec3 firstUp = first->up(), firstPosition = first->position();
  if (!isShow) {
    // Out of view the chain folds onto its first joint: one turn for all.
    const engine::Quat turn = math::UpRotation(firstUp);
    for (size_t i = 1; i < Joints.size(); ++i) {
      engine::Transform* joint = Joints[i]->transform();
      joint->SetRotation(turn);
      joint->SetPosition(firstPosition);
    }
    return;
  }
  const float divisor = std::floor(static_cast<float>(Joints.size()) * 0.125f + 1);
  const float spacing = (RealLenght + static_cast<float>(KnifeCount() / 10) * 0.1f) / divisor;
  // The joints are siblings, so placing one leaves the others' poses as
  // they are: each joint's pose is read once, just after it is placed, and
  // handed to the one behind it.
  Vec3 aheadUp = firstUp, aheadPosition = firstPosition;
  for (size_t i = 1; i < Joints.size(); ++i) {
    engine::Transform* joint = Joints[i]->transform();
    joint->SetUp(math::Lerp(joint->up(), aheadUp, Hardness));
    joint->SetPosition(math::Lerp(joint->position(), aheadPosition - aheadUp * spacing, 0.7f));
    aheadUp = joint->up();
    aheadPosition = joint->position();
  }
}

void UnitController::WriteLine() {
  if (!lineRenderer) return;
  const int count = static_cast<int>(Joints.size());
  if (lineRenderer->positionCount() != count) lineRenderer->SetPositionCount(count);
  if (JointLinePoints.empty()) return;
  for (size_t i = 0; i < JointLinePoints.size() && i < Joints.size(); ++i)
    JointLinePoints[i] = i == 0 && CenterTransform ? CenterTransform->transform()->position()
                                                   : Joints[i]->transform()->position();
  for (int i = 0; i < count && size_t(i) < JointLinePoints.size(); ++i)
    lineRenderer->SetPosition(i, JointLinePoints[size_t(i)]);
}

void UnitController::SetBagVelocity(Vec3 Corvan, float TheForce) {
  const Vec3 v = math::Magnitude(Corvan) > 0 ? Corvan : BagMoveVelocity;
  BagMoveInitalVelocity = BagMoveVelocity = PublicController::GetUnitCorvan(v) * TheForce;
}

void UnitController::SetBagVelocity(Vec3 Corvan) {
  BagMoveInitalVelocity = BagMoveVelocity = Corvan;
}

void UnitController::AddBagVelocity(Vec3 Corvan, float TheForce) {
  BagMoveVelocityDiffer = PublicController::GetUnitCorvan(Corvan) * TheForce;
}

void UnitController::ChangChainEulerAngleDiffer(float End, float time) {
  StopIE(kChainAngleTask);
  StartIE(kChainAngleTask, ChainAngleTask(End, time));
}

engine::Task UnitController::ChainAngleTask(float End, float time) {
  const float total = time;
  const float start = ChainEulerAngleDiffer;
  float remaining = time;
  for (;;) {
    if (remaining <= 0 || ChainEulerAngleDifferBreak) {
      ChainEulerAngleDifferBreak = false;
      ChainEulerAngleDiffer = 0;
      co_return;
    }
    remaining -= world().time().deltaTime;
    ChainEulerAngleDiffer = math::Lerp(start, End, (total - remaining) / total);
    co_await engine::NextFrame{};
  }
}

void UnitController::FixedLife() {
  RealLenght = Length;
  RealSpeed =
      SpeedBuff * (SpeedAddtion + Speed + static_cast<float>(KnifeCount()) / 20.0f * 0.035f);
  if (GetTimer("ChainsState") > 0.3f) {
    ChangChainEulerAngleDiffer(0, 0.4f);
    Hardness = 0.3f;
    Length = 1;
    RemoveTimer("ChainsState");
  }
  if (isSubtractBagVelocity) {
    if (math::Magnitude(BagMoveVelocity + BagMoveVelocityDiffer) > 0.01f) {
      const float t = AddTimer("BagMoveVelocity", false);
      BagMoveVelocity =
          math::Lerp(BagMoveInitalVelocity, BagMoveVelocityDiffer, t * 0.5f * smoothness);
    } else {
      RemoveTimer("BagMoveVelocity");
    }
  }
  if (GetTimer("canAttack") > 0.4f) {
    canAttack = true;
    RemoveTimer("canAttack");
  }
  if (FindTimer("Attack") && !FindTimer("AttacksSign")) AddTimer("AttacksSign", false);
  if (GetTimer("Attack") > 0.25f) {
    isAttack = false;
    canMove = true;
    Hardness = 0.3f;
    Length = 1;
    RemoveTimer("AttacksSign");
    RemoveTimer("Attack");
  }
  if (GetTimer("LoseControl") > 0.3f) {
    isLoseControl = false;
    Hardness = 0.3f;
    Length = 1;
    RemoveTimer("LoseControl");
  }
  if (GetTimer("BeAttack") > 0.8f) {
    RemoveTimer("EulerDiffer");
    RemoveTimer("BeAttack");
    isUpDateCollectionWay = true;
    UpdateCollectionPosition();
  }
  if (AddTimer("EulerDiffer", false) > 0.5f) {
    LateDiraction = Diraction;
    RemoveTimer("EulerDiffer");
    return;
  }
  const float angle = math::Angle(Vec3(Planar(LateDiraction), 0), Vec3(Planar(Diraction), 0));
  if (angle <= 110) return;
  if (angle < 140) {
    const float cross = LateDiraction.x * Diraction.y - LateDiraction.y * Diraction.x;
    ChangChainEulerAngleDiffer(cross < 0 ? -90.0f : 90.0f, 0.4f);
    Length = 1.8f + StrongAddtion;
  } else {
    ChainEulerAngleDifferBreak = true;
    ChainEulerAngleDiffer = 0;
    Length = 1.6f + StrongAddtion;
  }
  if (!FindTimer("ChainsState")) AddTimer("ChainsState", true);
  Hardness = 0.9f;
  LateDiraction = Diraction;
  RemoveTimer("EulerDiffer");
  AddTimer("BagMoveVelocity", true);
  const Vec3 ball = BallPosition();
  SetBagVelocity(PublicController::GetUnitCorvan(ball - BagLatePos), kImpulse);
  BagLatePos = ball;
}

void UnitController::UpdateCollectionPosition() {
  const int32_t N = KnifeCount();
  auto triangle = [](int32_t m) { return m * (m + 1) / 2; };
  int32_t m = 1;
  while (10 * triangle(m) <= N) ++m;
  RealAtk = Atk + N * (unitDataPack.RankLevel / 5 + 2);
  const engine::SceneObject* ringCase = BagTransform ? BagTransform->Case : nullptr;
  const float q = ringCase ? ringCase->transform()->rotation().z : 0.0f;
  size_t index = 0;
  for (int32_t j = 1; index < Collections.size(); ++j) {
    const int32_t n = 10 * j;
    const int32_t e = N - 10 * triangle(j - 1);
    const int32_t f = j == m ? (e % n == 0 ? 1 : e % n) : n;
    const bool collides = e < 5 * triangle(m) ? j >= m - 1 : j >= m;
    const float radius = 0.8f * static_cast<float>(j) + CollectionDistance;
    for (int32_t k = 0; k < n && index < Collections.size(); ++k, ++index) {
      CollectionController* knife = Collections[index];
      knife->transform()->SetRotation(
          math::RotationZ(q + 30 + 360.0f / static_cast<float>(f) * static_cast<float>(k)));
      const Vec3 target = knife->transform()->up() * radius;
      if (auto* box = knife->collider()) box->SetEnabled(collides);
      knife->Keeper = this;
      knife->CollectionToRightWay(target, 0.3f);
      knife->Life();
    }
  }
}

// ---------------------------------------------------------------- combat

void UnitController::Attack_0() {
  if (!isActive || !canAttack) return;
  TouchWall = false;
  canAttack = false;
  AddTimer("canAttack", true);
  canMove = false;
  isMove = false;
  RemoveTimer("ChainsState");
  RotateSpeed = -9;
  AddTimer("Attack", true);
  isAttack = true;
  Hardness = 1;
  Length = StrongBuff * (StrongAddtion * StrongAddtion + 3);
  SetBagVelocity(Vec3(0), 0);
  ChainEulerAngleDifferBreak = true;
  Raise("Attack", this, this);
}

void UnitController::BeKilled(UnitController* Source) {
  if (Hp <= 0 || isInvincible || !Source) return;
  const bool shielded = !isMove && KnifeCount() > 6 &&
                        math::Distance(BallPosition(), position()) < 0.3f &&
                        Source->type != Type::Trap;
  if (shielded) return;
  if (HasTeam(Source->Team) && Source->Team == Team) return;
  Hp -= Source->RealAtk;
  Raise("BeforBeKilled", this, Source);
  if (Hp > 0) return;
  StopAllIE();
  Raise("BeKilled", this, Source);
  for (size_t i = Collections.size(); i-- > 0;) {
    if (i >= Collections.size()) continue;
    CollectionController* knife = Collections[i];
    Raise("Snatch", Source, knife);
    Raise("Drop", this, knife);
  }
  SetBagVelocity(Vec3(0), 0);
  if (lineRenderer) lineRenderer->SetEnabled(false);
  SpawnDeathBurst();
  for (engine::SceneObject* effect : LifeEffect) effect->SetActive(false);
  if (BagTransform) BagTransform->gameObject()->SetActive(false);
  if (ShadowPictrue) ShadowPictrue->gameObject()->SetActive(false);
  if (auto* picture = GetComponent<engine::SpriteRenderer>()) picture->color.a = 0;
  ZeroVelocity(LastJoint());
  Raise("AfterBeKilled", this, Source);
  engine::SceneObject* root = gameObject()->parent() ? gameObject()->parent() : gameObject();
  root->SetActive(false);
}

void UnitController::SpawnDeathBurst() {
  PublicController* hub = PublicController::Instance;
  if (!hub) return;
  engine::SceneObject* burst = hub->GetItem("DeadParticle");
  if (!burst) return;
  const engine::Gradient colour = unitDataPack.DeathParticalColor;
  hub->CreatObject("Dead", burst, position(), [hub, colour](engine::SceneObject* object) {
    std::vector<engine::ParticleSystem*> systems;
    object->GetComponentsInChildren(systems, true);
    for (engine::ParticleSystem* system : systems) system->colorOverLifetime = colour;
    hub->SetActiveWaitTime(object, false, 2);
    return object;
  });
}

void UnitController::BeAttacked(UnitController* Source, Vec3 AttackCenterPos, int32_t KinfeCount) {
  if (Hp <= 0 || !Source) return;
  if (std::find(AttackTarget.begin(), AttackTarget.end(), Source) != AttackTarget.end()) return;
  SetTimer("Attack", 100);
  AttackTarget.push_back(Source);
  StartTask(ForgetAttackTargetTask(Source));
  isAttack = false;
  isUpDateCollectionWay = false;
  canMove = true;
  AddTimer("BeAttack", true);
  if (isMove) {
    AddTimer("LoseControl", false);
    isLoseControl = true;
    Hardness = 0.9f;
    Length = 0.5f;
  }
  SetBagVelocity(BallPosition() - Source->position(), kClashImpulse);
  if (!HasTeam(Source->Team) || Source->Team != Team) {
    Raise("BeAttacked", this, Source);
    if (!Collections.empty()) {
      const int32_t divisor = isMove || isAttack ? 4 : 6;
      DropNearestKnives(AttackCenterPos, std::min(KinfeCount / divisor, KnifeCount()));
    }
  }
  Raise("AfterBeAttacked", this, Source);
}

void UnitController::DropNearestKnives(Vec3 AttackCenterPos, int32_t count) {
  std::vector<CollectionController*>& nearest = nearestKnives_;
  nearest.clear();
  auto distance = [&](const CollectionController* knife) {
    return math::Distance(knife->transform()->position(), AttackCenterPos);
  };
  for (CollectionController* knife : Collections) {
    const float d = distance(knife);
    auto at = std::find_if(nearest.begin(), nearest.end(),
                           [&](const CollectionController* k) { return distance(k) > d; });
    nearest.insert(at, knife);
  }
  engine::SceneObject* ball = BagTransform ? BagTransform->gameObject() : gameObject();
  for (int32_t i = 0; i < count && size_t(i) < nearest.size(); ++i)
    nearest[size_t(i)]->DropCollection(ball, false);
}

engine::Task UnitController::ForgetAttackTargetTask(UnitController* Target) {
  float remaining = 0.5f;
  while (remaining > 0) {
    remaining -= world().time().deltaTime;
    co_await engine::NextFrame{};
  }
  RemoveAttackTarget(Target);
}

void UnitController::RemoveAttackTarget(UnitController* Target) {
  std::erase(AttackTarget, Target);
}
