#pragma once
#include <string>

namespace engine {

enum class RuntimePlatform { PC = 0, Android = 1, IOS = 2 };

// Orientation numbers as the game uses them.
enum class ScreenOrientation {
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4
};

// Language numbers as the game uses them (6, 40, 41 are Chinese).
namespace language {
constexpr int kChinese = 6;
constexpr int kEnglish = 10;
constexpr int kJapanese = 22;
constexpr int kChineseSimplified = 40;
constexpr int kChineseTraditional = 41;
constexpr int kUnknown = 42;
}  // namespace language

enum class NetworkReachability { NotReachable = 0, ViaCarrier = 1, ViaLocalArea = 2 };

// What the game may ask of the device; set by the runner from the window and
// flags, and freely by tests.
struct DeviceInfo {
  int screenWidth = 1280;
  int screenHeight = 720;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  RuntimePlatform platform = RuntimePlatform::PC;
  bool isEditor = true;  // a desktop development run
  int systemLanguage = language::kEnglish;
  NetworkReachability reachability = NetworkReachability::ViaLocalArea;
  float dpi = 96;
  // The folder the app may write its files to; empty when there is none.
  std::string persistentDataPath;
  std::string platformName() const;

  void SetScreen(int width, int height) {
    screenWidth = width;
    screenHeight = height;
  }
};

}  // namespace engine
