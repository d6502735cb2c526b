#pragma once
#include "engine/core/Device.h"
#include "engine/scene/Component.h"
#include "game/presentation/Platform.h"

// The scene's platform flags: which platform this is and whether the
// screen-recording service is offered on it.
class FlagBitController final : public engine::Component {
  RB_COMPONENT(FlagBitController)
 public:
  static inline FlagBitController* Instance = nullptr;
  static inline Platform platform = Platform::PC;

  bool AndroidDouyin = false;
  bool IOSDouyin = false;
  bool isRecord = false;

  ~FlagBitController() override;

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;

  // Recording is offered in a Chinese interface on a phone whose switch is set.
  bool DouyinReady() const;
  // The engine's platform as the game names it.
  static Platform PlatformOf(engine::RuntimePlatform enginePlatform);
};
