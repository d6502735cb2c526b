/*
 * Publishes which platform the game runs on and whether recording can be offered there. Waking
 * registers the instance and derives the static platform from the engine's; until then readers see
 * the PC default. The readiness check combines that platform with the interface language and the
 * two reflected phone switches.
 */
#include "game/presentation/FlagBitController.h"

#include <string>

#include "engine/scene/Facades.h"
#include "game/presentation/TextManager.h"

namespace {

const char* EnginePlatformName(engine::RuntimePlatform p) {
  switch (p) {
    case engine::RuntimePlatform::Android:
      return "Android";
    case engine::RuntimePlatform::IOS:
      return "IPhonePlayer";
    case engine::RuntimePlatform::PC:
      break;
  }
  return "WindowsEditor";
}

}  // namespace

FlagBitController::~FlagBitController() {
  // Clears the pointer only while it still refers to this object, so a controller that woke later
  // stays registered.
  if (Instance == this) Instance = nullptr;
}

void FlagBitController::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "AndroidDouyin", AndroidDouyin);
  engine::Field(v, "IOSDouyin", IOSDouyin);
  engine::Field(v, "isRecord", isRecord);
}

Platform FlagBitController::PlatformOf(engine::RuntimePlatform enginePlatform) {
  switch (enginePlatform) {
    case engine::RuntimePlatform::PC:
      return Platform::PC;
    case engine::RuntimePlatform::Android:
      return Platform::Android;
    case engine::RuntimePlatform::IOS:
      // IOS leaves the switch for the shared return, which also covers a value outside the
      // enumeration.
      break;
  }
  return Platform::IOS;
}

void FlagBitController::Awake() {
  Instance = this;
  engine::RuntimePlatform enginePlatform = engine::Application::Platform();
  platform = PlatformOf(enginePlatform);
  engine::Debug::Log(std::string("OS:") + EnginePlatformName(enginePlatform));
}

bool FlagBitController::DouyinReady() const {
  if (!TextManager::ChineseInterface()) return false;
  // Each switch counts on its own platform alone, so PC is refused whatever the switches say.
  return (platform == Platform::IOS && IOSDouyin) ||
         (platform == Platform::Android && AndroidDouyin);
}
