#pragma once
// Static access to the current world's time, randomness, clock, identifiers
// and scene loading, in the vocabulary the game is written in.
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Device.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"

namespace engine {

struct Time {
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static double SinceStart();
  static int64_t FrameCount();
};

struct Random {
  static float Value();
  static float Range(float min, float max);
  static int32_t Range(int32_t min, int32_t max);
  static void InitState(int32_t seed);
};

struct Clock {
  static DateTime Now();  // local
  static DateTime UtcNow();
  static Guid NewGuid();
};

struct Debug {
  static void Log(std::string_view line) { ::engine::Log::Write(line); }
  static void LogWarning(std::string_view line) { ::engine::Log::Warning(line); }
  static void LogError(std::string_view line) { ::engine::Log::Error(line); }
};

struct Application {
  static RuntimePlatform Platform();
  static bool IsEditor();
  static int SystemLanguage();
  static NetworkReachability InternetReachability();
  static std::string PersistentDataPath();
  static void SetTargetFrameRate(int fps);  // -1: the platform default (60)
  static int TargetFrameRate();
};

struct Screen {
  static int Width();
  static int Height();
  static ScreenOrientation Orientation();
};

struct SceneManager {
  static void LoadScene(const std::string& name);  // at the end of the frame
  static std::string ActiveSceneName();
};

}  // namespace engine
