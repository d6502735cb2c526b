#include "game/services/CorvanDouyin.h"

#include "engine/platform/HostBridge.h"
#include "engine/scene/Facades.h"
#include "engine/scene/World.h"
#include "game/presentation/FlagBitController.h"

namespace com::corvan {

std::string CorvanDouyin::invokeDouyin(int type, const std::string& msg) {
  engine::World* world = engine::World::Current();
  auto* host = world ? world->Service<engine::HostBridge>() : nullptr;
  std::string answer = host ? host->Invoke("_invokeDouyin", type, msg) : std::string();
  engine::Debug::Log("invokeDouyin done! ret : " + answer);
  return answer;
}

void CorvanDouyin::UploadEvent(const std::string& eventStr, const std::string& eventJson) {
  if (!FlagBitController::Instance || !FlagBitController::Instance->DouyinReady()) return;
  invokeDouyin(CD_UPLOAD_EVENT,
               "{\"event\":\"" + eventStr + "\",\"header\":{},\"params\":" + eventJson + "}");
}

void CorvanDouyin::StartRecord() {
  if (invokeDouyin(CD_RECORD_READY, "") != "true") return;
  isStartedRecording = true;
  invokeDouyin(CD_RECORD_START, "");
}

void CorvanDouyin::PauseRecord() {
  if (isStartedRecording) invokeDouyin(CD_RECORD_PAUSE, "");
}

void CorvanDouyin::ResumeRecord() {
  if (isStartedRecording) invokeDouyin(CD_RECORD_RESUME, "");
}

void CorvanDouyin::StopRecord() {
  if (!isStartedRecording) return;
  isStartedRecording = false;
  invokeDouyin(CD_RECORD_STOP, "");
}

}  // namespace com::corvan
