/*
 * Lets game code reach the current world's services through static calls, without holding a World
 * pointer. Each call looks the world up again through W(), so a change of current world takes
 * effect at the next call. With no current world, getters return a fixed default or ask the system
 * directly, and setters do nothing.
 */
#include "engine/scene/Facades.h"

#include "engine/scene/World.h"

namespace engine {

namespace {
// Null when no world is current, which is why callers test it before each use.
World* W() {
  return World::Current();
}
}  // namespace

float Time::DeltaTime() {
  return W() ? W()->time().deltaTime : 0;
}
float Time::UnscaledDeltaTime() {
  return W() ? W()->time().unscaledDeltaTime : 0;
}
float Time::FixedDeltaTime() {
  return W() ? W()->time().fixedDeltaTime : 0.02f;
}
float Time::TimeScale() {
  return W() ? W()->time().timeScale : 1;
}
void Time::SetTimeScale(float scale) {
  // Negative scales become 0, so -1 stops scaled time instead of running it backwards.
  if (W()) W()->time().timeScale = scale < 0 ? 0 : scale;
}
double Time::SinceStart() {
  return W() ? W()->time().time : 0;
}
int64_t Time::FrameCount() {
  return W() ? W()->time().frameCount : 0;
}

float Random::Value() {
  return W() ? W()->random().Value() : 0;
}
float Random::Range(float min, float max) {
  return W() ? W()->random().Range(min, max) : min;
}
int32_t Random::Range(int32_t min, int32_t max) {
  // Without a world the lower bound comes back, which keeps the result at the start of the asked
  // range.
  return W() ? W()->random().Range(min, max) : min;
}
void Random::InitState(int32_t seed) {
  if (W()) W()->random().InitState(seed);
}

DateTime Clock::Now() {
  // The world's clock may follow a set date; only without a world is the system's time read.
  return W() ? W()->clock().LocalNow() : SystemClock().LocalNow();
}
DateTime Clock::UtcNow() {
  return W() ? W()->clock().UtcNow() : SystemClock().UtcNow();
}
Guid Clock::NewGuid() {
  // With no world to hold a shared source, a new one is built for this call alone.
  return W() ? W()->guids().NewGuid() : RandomGuidSource().NewGuid();
}

RuntimePlatform Application::Platform() {
  return W() ? W()->device().platform : RuntimePlatform::PC;
}
bool Application::IsEditor() {
  // Code running outside a world is told it is in the editor.
  return W() ? W()->device().isEditor : true;
}
int Application::SystemLanguage() {
  return W() ? W()->device().systemLanguage : language::kEnglish;
}
NetworkReachability Application::InternetReachability() {
  return W() ? W()->device().reachability : NetworkReachability::NotReachable;
}
std::string Application::PersistentDataPath() {
  return W() ? W()->device().persistentDataPath : std::string();
}
void Application::SetTargetFrameRate(int fps) {
  // Zero and negative rates all select 60, so the stored rate stays above 0 when set here.
  if (W()) W()->targetFrameRate = fps <= 0 ? 60 : fps;
}
int Application::TargetFrameRate() {
  return W() ? W()->targetFrameRate : 60;
}

int Screen::Width() {
  return W() ? W()->device().screenWidth : 0;
}
int Screen::Height() {
  return W() ? W()->device().screenHeight : 0;
}
ScreenOrientation Screen::Orientation() {
  return W() ? W()->device().orientation : ScreenOrientation::LandscapeLeft;
}

void SceneManager::LoadScene(const std::string& name) {
  if (W()) W()->LoadScene(name);
}
std::string SceneManager::ActiveSceneName() {
  return W() ? W()->scene().name() : std::string();
}

}  // namespace engine
