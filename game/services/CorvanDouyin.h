#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace com::corvan {

// The host application's bridge for this service family; its commands come
// with the host services.
class CorvanDouyin : public engine::Component {
  RB_ABSTRACT_COMPONENT(CorvanDouyin)
 public:
  // --- commands used by the menu and round entries ---
  static constexpr int CD_RECORD_READY = 101;
  static constexpr int CD_RECORD_START = 102;
  static constexpr int CD_RECORD_PAUSE = 103;
  static constexpr int CD_RECORD_RESUME = 104;
  static constexpr int CD_RECORD_STOP = 105;
  static constexpr int CD_UPLOAD_EVENT = 110;

  // Sends a command to the host and logs its answer ("" on a desktop run).
  static std::string invokeDouyin(int type, const std::string& msg);
  // An analytics event; sent only where the recording service is offered.
  static void UploadEvent(const std::string& eventStr, const std::string& eventJson);

  // The host records only between a start it accepted and the stop.
  bool isStartedRecording = false;
  void StartRecord();
  void PauseRecord();
  void ResumeRecord();
  void StopRecord();
  // --- end of commands used by the menu and round entries ---
};

}  // namespace com::corvan
