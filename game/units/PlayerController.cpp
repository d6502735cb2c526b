/*
 * Turns mouse, keys and touches into moves and attacks for the player's fighter. Life runs the
 * shared fighter step first and then reads the controls: the mouse and keys when no finger is
 * down, the touches otherwise. A drag begins, steers and ends, with isMoveTouch telling whether
 * one is under way. The stick's base is placed when the drag begins, and the pointer's offset from
 * it is the direction handed to Move.
 */
#include "game/units/PlayerController.h"

#include "engine/content/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/presentation/FlagBitController.h"
#include "game/progression/PlayerData_0.h"

using engine::Vec2;
using engine::Vec3;
namespace math = engine::math;

void PlayerController::Reflect(engine::FieldVisitor& v) {
  UnitController::Reflect(v);
  engine::Field(v, "canControll", canControll);
  engine::Field(v, "HandleBase", HandleBase);
  engine::Field(v, "Handle", Handle);
}

void PlayerController::Start() {
  // Stands in for the base Start, so the body and line renderer are looked up before the unit is
  // initialised.
  FirstFrame();
  UnitInitalize(1, 1, true);
}

void PlayerController::UnitInitalize(int32_t hp, float MultipleSize, bool isResetPosition) {
  UnitController::UnitInitalize(hp, MultipleSize, isResetPosition);
  // Set after the base call, so that the profile's name is the one that stays.
  unitDataPack.Name = PlayerData_0::Instance().PlayerName();
}

void PlayerController::TakeProfileLevels() {
  const Data& data = PlayerData_0::Instance().data;
  unitDataPack.SpeedLevel = static_cast<float>(data.SpeedLevel);
  unitDataPack.StrongLevel = static_cast<float>(data.StrongLevel);
  unitDataPack.HealthLevel = static_cast<float>(data.HealthLevel);
  unitDataPack.RankLevel = data.RankingNumber;
}

void PlayerController::BeKilled(UnitController* Source) {
  UnitController::BeKilled(Source);
  // With hit points left after the base call, the player keeps both control and any drag under
  // way.
  if (Hp > 0) return;
  isMoveTouch = false;
  HideStick();
  isMove = false;
  canControll = false;
}

void PlayerController::Life() {
  UnitController::Life();
  ReadControls();
}

void PlayerController::ReadControls() {
  // Cleared before any input is read, so that an earlier frame's value does not carry over.
  isMove = false;
  if (!canControll) {
    // A finger still down when control returns does not steer, since only a new press begins a
    // drag.
    isMoveTouch = false;
    HideStick();
    return;
  }
  if (engine::Input::TouchCount() == 0)
    ReadMouse();
  else
    ReadTouches();
}

void PlayerController::ReadMouse() {
  const Vec2 pointer = engine::Input::MousePosition();
  const Vec3 P = ToWorld(pointer);
  if (engine::Input::GetMouseButtonDown(1)) Attack_0();
  // Press, hold and release are tested in this order, so a press already steers in its own frame,
  // with the stick's base in place, and a release has the last word.
  if (engine::Input::GetMouseButtonDown(0) && MayBeginAt(pointer)) BeginSteering(P);
  if (engine::Input::GetMouseButton(0) && isMoveTouch) SteerTowards(P);
  if (engine::Input::GetMouseButtonUp(0)) EndSteering();
  // Space attacks: D is the right of WASD and only steers.
  if (engine::Input::GetKeyDown(engine::Key::Space)) Attack_0();
  // A drag under way shuts the keys out, so the two do not both call Move in one frame.
  if (!isMoveTouch) SteerByKeys();
}

// On a desktop the arrow keys and WASD steer like a stick pushed all the way.
void PlayerController::SteerByKeys() {
  if (FlagBitController::platform != Platform::PC) return;
  using engine::Key;
  const auto held = [](Key a, Key b) {
    return engine::Input::GetKey(a) || engine::Input::GetKey(b);
  };
  // Opposite keys cancel: A with D leaves x at 0, and without an up or down key no Move is made.
  // Up with right gives (1, 1), passed on at its length of about 1.41.
  Vec2 d{0, 0};
  if (held(Key::LeftArrow, Key::A)) d.x -= 1;
  if (held(Key::RightArrow, Key::D)) d.x += 1;
  if (held(Key::UpArrow, Key::W)) d.y += 1;
  if (held(Key::DownArrow, Key::S)) d.y -= 1;
  if (d != Vec2(0, 0)) Move(Vec3(d, 0));
}

void PlayerController::ReadTouches() {
  const int count = engine::Input::TouchCount();
  for (int i = 0; i < count; ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    const Vec3 P = ToWorld(touch.position);
    const bool steeringFinger = touch.fingerId == MoveYouch.fingerId;
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        // A second finger cannot take over a drag. Unlike a mouse press, a touch does not steer in
        // the frame it begins but from its next Moved or Stationary phase.
        if (!isMoveTouch && MayBeginAt(touch.position)) {
          MoveYouch = touch;
          BeginSteering(P);
        }
        break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        // A finger resting away from the base is still a push, so Stationary steers too. MoveYouch
        // keeps its finger id after the drag, hence the check of isMoveTouch as well.
        if (isMoveTouch && steeringFinger) SteerTowards(P);
        break;
      case engine::TouchPhase::Ended:
        if (steeringFinger) EndSteering();
        break;
      case engine::TouchPhase::Canceled:
        break;
    }
  }
}

// Portrait steers anywhere; landscape-left only on the left 60 % of the screen.
bool PlayerController::MayBeginAt(Vec2 screenPoint) const {
  const engine::ScreenOrientation orientation = world().device().orientation;
  if (orientation == engine::ScreenOrientation::Portrait) return true;
  // In the remaining orientations no drag can begin.
  if (orientation != engine::ScreenOrientation::LandscapeLeft) return false;
  const engine::Camera* camera = GameCamera();
  if (!camera) return false;
  return camera->ScreenToViewportPoint(Vec3(screenPoint, 0)).x < 0.6f;
}

void PlayerController::BeginSteering(Vec3 P) {
  if (PublicController::Instance) PublicController::Instance->Event("TouchBegin", this, this);
  isMoveTouch = true;
  const engine::Camera* camera = GameCamera();
  if (camera && HandleBase) {
    const Vec3 centre = camera->transform()->position();
    // The view's far corner in world units, less the camera's centre, gives half the view's width
    // and height.
    const Vec3 corner = camera->ScreenToWorldPoint(Vec3(
        static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()), 0));
    const float hw = corner.x - centre.x;
    const float hh = corner.y - centre.y;
    Vec2 picture{0, 0};
    if (auto* sprite = HandleBase->GetComponent<engine::SpriteRenderer>(); sprite && sprite->sprite)
      picture = sprite->sprite->pixelSize();
    const float a = camera->ScreenToWorldPoint(Vec3(picture, 0)).x * 0.25f;
    HandleBase->transform()->SetPosition({math::Clamp(P.x, centre.x - hw - a, centre.x + hw + a),
                                          math::Clamp(P.y, centre.y - hh - a, centre.y + hh + a),
                                          0});
  }
  if (Handle) Handle->transform()->SetPosition(P);
  ShowStickPictures(true);
}

void PlayerController::SteerTowards(Vec3 P) {
  // Without a base there is no point to measure the push from, so a drag steers nothing.
  if (!HandleBase) return;
  const Vec3 base = HandleBase->transform()->position();
  Vec3 d = P - base;
  // Move gets the whole offset, before d is changed for drawing the handle.
  Move(d);
  // A tiny offset skips GetUnitCorvan. Its d then goes unused, because within 2 units of the base
  // the handle is drawn at P itself.
  if (math::Magnitude(d) > 0.1f) d = PublicController::GetUnitCorvan(d);
  if (Handle) Handle->transform()->SetPosition(math::Distance(base, P) < 2 ? P : base + d * 2.0f);
}

void PlayerController::EndSteering() {
  isMoveTouch = false;
  isMove = false;
  HideStick();
}

// Hidden means parked at the world origin; the pictures go off as well, or
// the parked stick would stand in the middle of the arena.
void PlayerController::HideStick() {
  if (HandleBase) HandleBase->transform()->SetPosition(Vec3(0));
  if (Handle) Handle->transform()->SetPosition(Vec3(0));
  ShowStickPictures(false);
}

// Either part may be missing or lack a picture; the other is still switched.
void PlayerController::ShowStickPictures(bool shown) {
  for (engine::SceneObject* part : {HandleBase, Handle})
    if (auto* picture = part ? part->GetComponent<engine::SpriteRenderer>() : nullptr)
      picture->SetEnabled(shown);
}

// The manager's camera is used once the whole path to it exists, the main camera until then.
// Callers check the result for null.
engine::Camera* PlayerController::GameCamera() const {
  const GameManager_0* manager = GameManager_0::Instance;
  if (manager && manager->cameraController && manager->cameraController->camera)
    return manager->cameraController->camera;
  return engine::Camera::Main();
}

Vec3 PlayerController::ToWorld(Vec2 screenPoint) const {
  const engine::Camera* camera = GameCamera();
  if (!camera) return Vec3(screenPoint, 0);
  Vec3 world = camera->ScreenToWorldPoint(Vec3(screenPoint, 0));
  // The stick's base is placed at z 0, so a depth left in here would leak into the offset given to
  // Move.
  world.z = 0;
  return world;
}
