/*
 * Links the device bridge to the scene: registers it with CorvanBridge, passes host answers to
 * subscribers, and runs the screenshot share as a task spread over several frames.
 */
#include "game/services/CorvanNativeInstance.h"

#include <filesystem>

#include "engine/platform/ScreenCapture.h"
#include "engine/scene/Facades.h"
#include "engine/scene/World.h"
#include "game/foundation/utils.h"
#include "game/presentation/TextManager.h"
#include "game/services/CorvanBridge.h"
#include "game/services/HostMessages.h"

namespace com::corvan {
namespace {

bool CaptureTo(const std::string& path) {
  engine::World* world = engine::World::Current();
  auto* capture = world ? world->Service<engine::ScreenCapture>() : nullptr;
  return capture && capture->Capture(path);
}

}  // namespace

void CorvanNativeInstance::Awake() {
  CorvanBridge::KeepFirst(*this);
}

void CorvanNativeInstance::OnDestroy() {
  CorvanBridge::Forget(*this);
}

void CorvanNativeInstance::NativeCallback(int type, const std::string& msg) {
  if (!mCallBack.empty()) mCallBack.Invoke(type, msg);
}

engine::Task CorvanNativeInstance::ShareSnapshot() {
  // Counts frame time, so at least one frame passes before the capture.
  for (float waited = 0; waited < 0.1f; waited += engine::Time::DeltaTime())
    co_await engine::NextFrame{};
  const std::string folder = utils::GetWritablePath("");
  if (folder.empty()) {
    engine::Debug::LogWarning("Share: no folder to write the screenshot to");
    co_return;
  }
  const std::string path = folder + "/share.png";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Removes the previous picture, so a failed capture cannot share an old one. Errors land in ec
  // instead of being thrown, and the share goes on.
  std::filesystem::remove(path, ec);
  if (!CaptureTo(path)) engine::Debug::LogWarning("Share: the screen could not be captured");
  // Gives the capture time to reach the disk before the host is handed the path; a failed capture
  // is only logged and waits here too.
  for (float waited = 0; waited < 0.5f; waited += engine::Time::DeltaTime())
    co_await engine::NextFrame{};
  const std::string text =
      TextManager::Instance ? TextManager::Instance->GetText("txtShareContent") : "";
  invokeNative(CN_SHOWSHARE,
               HostMessages::Share(text + " " + invokeNative(CN_GETSHARELINK, ""), path));
}

}  // namespace com::corvan
