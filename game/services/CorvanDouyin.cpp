/*
 * Sends recording and sharing commands under their family name and passes well-formed host
 * callbacks to DouyinCallback of the concrete bridge.
 */
#include "game/services/CorvanDouyin.h"

#include "engine/scene/Facades.h"
#include "game/services/CorvanBridge.h"

namespace com::corvan {
namespace {

// The parser receives this list with every text, so a new callback type has to be entered here as
// well.
constexpr int kTypes[] = {CorvanDouyin::CD_IG_RECORD, CorvanDouyin::CD_IG_SHARE};

}  // namespace

std::string CorvanDouyin::invokeDouyin(int type, const std::string& msg) {
  std::string answer = CorvanBridge::Send(kFamily, type, msg);
  engine::Debug::Log("invokeDouyin done! ret : " + answer);
  return answer;
}

void CorvanDouyin::OnHostMessage(const std::string& method, const std::string& message) {
  // Messages for other method names are ignored without a log line.
  if (method == kCallbackMethod) invokeDouyinCallback(message);
}

void CorvanDouyin::invokeDouyinCallback(const std::string& msg) {
  CorvanBridge::Receive("Recording", msg, kTypes,
                        [this](int type, const std::string& rest) { DouyinCallback(type, rest); });
}

}  // namespace com::corvan
