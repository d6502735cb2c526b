/*
 * Sends device-service commands under their family name and passes well-formed host callbacks to
 * NativeCallback of the concrete bridge.
 */
#include "game/services/CorvanNative.h"

#include "engine/scene/Facades.h"
#include "game/services/CorvanBridge.h"

namespace com::corvan {
namespace {

// Only callback codes belong here, not commands. The parser receives the list with every text, so
// a new callback type has to be added.
constexpr int kTypes[] = {CorvanNative::IG_GAMECENTER, CorvanNative::IG_GRANTEDNOTIFICATION,
                          CorvanNative::IG_PHONECALL};

}  // namespace

std::string CorvanNative::invokeNative(int type, const std::string& msg) {
  std::string answer = CorvanBridge::Send(kFamily, type, msg);
  engine::Debug::Log("invokeNative done! ret : " + answer);
  return answer;
}

void CorvanNative::OnHostMessage(const std::string& method, const std::string& message) {
  // Messages for other method names are ignored without a log line.
  if (method == kCallbackMethod) invokeNativeCallback(message);
}

void CorvanNative::invokeNativeCallback(const std::string& msg) {
  CorvanBridge::Receive("Device", msg, kTypes,
                        [this](int type, const std::string& rest) { NativeCallback(type, rest); });
}

}  // namespace com::corvan
