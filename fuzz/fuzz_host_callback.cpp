// The host's callback texts come from outside the game: whatever bytes
// arrive, the three bridges must not crash, must hand on only texts of the
// contract ("type,message" with a type of their family), and must keep
// every log line short.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/services/CorvanAdsInstance.h"
#include "game/services/CorvanDouyinInstance.h"
#include "game/services/CorvanNativeInstance.h"

namespace {

std::string_view input;
size_t longestLogLine = 0;

// What a bridge handed on must be the input, split at its first comma, with
// a type its family knows.
void Check(int type, const std::string& msg, std::initializer_list<int> known) {
  if (std::to_string(type) + "," + msg != input) std::abort();
  bool isKnown = false;
  for (int k : known) isKnown = isKnown || k == type;
  if (!isKnown) std::abort();
}

struct Bridges {
  com::corvan::CorvanAdsInstance* ads = nullptr;
  com::corvan::CorvanDouyinInstance* douyin = nullptr;
  com::corvan::CorvanNativeInstance* native = nullptr;
};

Bridges MakeBridges(engine::World& world) {
  engine::Log::AddSink([](engine::LogLevel, std::string_view line) {
    longestLogLine = std::max(longestLogLine, line.size());
  });
  world.MakeCurrent();
  Bridges b;
  b.ads = world.scene().CreateObject("A")->AddComponent<com::corvan::CorvanAdsInstance>();
  b.douyin = world.scene().CreateObject("D")->AddComponent<com::corvan::CorvanDouyinInstance>();
  b.native = world.scene().CreateObject("N")->AddComponent<com::corvan::CorvanNativeInstance>();
  b.ads->mCallBack.Add([](int type, const std::string& msg) { Check(type, msg, {0, 1}); });
  b.douyin->mCallBack.Add([](int type, const std::string& msg) { Check(type, msg, {0, 1}); });
  b.native->mCallBack.Add([](int type, const std::string& msg) { Check(type, msg, {3, 4, 125}); });
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static engine::World world;
  static const Bridges bridges = MakeBridges(world);
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  input = text;
  longestLogLine = 0;
  bridges.ads->OnHostMessage("invokeAdsCallback", text);
  bridges.douyin->OnHostMessage("invokeDouyinCallback", text);
  bridges.native->OnHostMessage("invokeNativeCallback", text);
  if (longestLogLine > 400) std::abort();
  return 0;
}
