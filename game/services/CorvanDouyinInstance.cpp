/*
 * Passes recording, promotion and analytics commands to the host through invokeDouyin, and hands
 * its answers to the subscribers of mCallBack. A recording must begin with StartRecord, because
 * pause, resume and stop send nothing until isStartedRecording is set. Awake and OnDestroy enter
 * and remove the object in CorvanBridge, which is where Kept looks it up.
 */
#include "game/services/CorvanDouyinInstance.h"

#include "game/presentation/FlagBitController.h"
#include "game/services/CorvanBridge.h"
#include "game/services/HostMessages.h"

namespace com::corvan {

void CorvanDouyinInstance::Awake() {
  CorvanBridge::KeepFirst(*this);
}

void CorvanDouyinInstance::OnDestroy() {
  CorvanBridge::Forget(*this);
}

CorvanDouyinInstance* CorvanDouyinInstance::Kept() {
  return CorvanBridge::Kept<CorvanDouyinInstance>();
}

void CorvanDouyinInstance::DouyinCallback(int type, const std::string& msg) {
  if (!mCallBack.empty()) mCallBack.Invoke(type, msg);
}

void CorvanDouyinInstance::UploadEvent(const std::string& eventStr,
                                       const std::string& /*headerJson*/,
                                       const std::string& eventJson) {
  if (!FlagBitController::Instance || !FlagBitController::Instance->DouyinReady()) return;
  invokeDouyin(CD_UPLOAD_EVENT, HostMessages::Event(eventStr, eventJson));
}

void CorvanDouyinInstance::StartRecord() {
  // Any answer but the exact text "true" ends here with the flag unchanged, and no start command
  // goes out.
  if (invokeDouyin(CD_RECORD_READY, "") != "true") return;
  isStartedRecording = true;
  invokeDouyin(CD_RECORD_START, "");
}

void CorvanDouyinInstance::PauseRecord() {
  if (isStartedRecording) invokeDouyin(CD_RECORD_PAUSE, "");
}

void CorvanDouyinInstance::ResumeRecord() {
  if (isStartedRecording) invokeDouyin(CD_RECORD_RESUME, "");
}

void CorvanDouyinInstance::StopRecord() {
  if (!isStartedRecording) return;
  // Cleared before the command goes out, so a second stop sends nothing.
  isStartedRecording = false;
  invokeDouyin(CD_RECORD_STOP, "");
}

void CorvanDouyinInstance::ShowPromotion(float x, float y) {
  invokeDouyin(CD_PROMOTION_SHOW, HostMessages::Promotion(x, y));
}

void CorvanDouyinInstance::HidePromotion() {
  invokeDouyin(CD_PROMOTION_HIDE, "");
}

}  // namespace com::corvan
