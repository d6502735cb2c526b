#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

class Vice_GameManager;

// Switches between the interface sets of the screen orientations.
class PLController final : public engine::Component {
  RB_COMPONENT(PLController)
 public:
  static inline PLController* Instance = nullptr;
  // The orientation whose interface set is shown (1 portrait, 3 landscape left).
  static inline int32_t screenOrientation = 1;
  static int32_t _screenOrientation() { return screenOrientation; }

  std::vector<Vice_GameManager*> VGameManegers;
  std::string MapSelectedName;

  ~PLController() override;

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  // A device turned (or a window resized) since the last frame brings the
  // set of its new orientation.
  void Update() override;

  void ChangeScreenOrientation(int32_t Orientantion);
  Vice_GameManager* GetVGameManager(std::string_view Name) const;
  // The name an interface set carries for an orientation number.
  static std::string OrientationName(int32_t orientation);

 private:
  int32_t followedDeviceOrientation_ = 0;
};
