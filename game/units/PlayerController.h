#pragma once
#include "engine/input/Input.h"
#include "game/units/UnitController.h"

namespace engine {
class Camera;
}

// The player's fighter, steered by a virtual stick (touch or mouse drag).
class PlayerController final : public UnitController {
  RB_COMPONENT(PlayerController)
 public:
  static inline PlayerController* Instance = nullptr;

  // While this is false, Life parks the stick and reads no input.
  bool canControll = true;
  engine::SceneObject* HandleBase = nullptr;
  engine::SceneObject* Handle = nullptr;
  bool isMoveTouch = false;
  // The touch as it began; later touches are matched to it by fingerId.
  engine::Touch MoveYouch;

  ~PlayerController() override {
    // A newer player may have registered already, and its entry must survive the old one's end.
    if (Instance == this) Instance = nullptr;
  }
  void Awake() override { Instance = this; }
  void Start() override;
  void Reflect(engine::FieldVisitor& v) override;

  void Life() override;
  // The stick and the keys alone, as the fighter's step does them: a
  // fighter held still before a fight still feels the finger put down.
  void ReadControls();
  void UnitInitalize(int32_t Hp, float MultipleSize, bool isResetPosition) override;
  // Copies the profile's attribute levels and rank into the data pack.
  void TakeProfileLevels();
  void BeKilled(UnitController* Source) override;

 private:
  void ReadMouse();
  void SteerByKeys();
  void ReadTouches();
  bool MayBeginAt(engine::Vec2 screenPoint) const;
  void BeginSteering(engine::Vec3 P);
  void SteerTowards(engine::Vec3 P);
  void EndSteering();
  void HideStick();
  void ShowStickPictures(bool shown);
  engine::Camera* GameCamera() const;
  engine::Vec3 ToWorld(engine::Vec2 screenPoint) const;
};
