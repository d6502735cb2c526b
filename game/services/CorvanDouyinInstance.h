#pragma once
#include <string>

#include "game/foundation/HandlerList.h"
#include "game/services/CorvanDouyin.h"

namespace com::corvan {

// The scene's recording bridge object: the host's answers go to the
// subscribers of mCallBack; it starts, pauses, resumes and stops the
// host's recording and carries the analytics events.
class CorvanDouyinInstance final : public CorvanDouyin {
  RB_COMPONENT(CorvanDouyinInstance)
 public:
  static inline bool alreadyCreate = false;

  using InvokeDouyinCallback = HandlerList<void(int, const std::string&)>;
  InvokeDouyinCallback mCallBack;

  // The host records only between a start it accepted and the stop.
  bool isStartedRecording = false;

  CorvanDouyinInstance() = default;
  // A copy starts without subscribers.
  CorvanDouyinInstance(const CorvanDouyinInstance& o)
      : CorvanDouyin(o), isStartedRecording(o.isStartedRecording) {}

  void Awake() override;
  void OnDestroy() override;
  // Forwards to the subscribers; dropped when there are none.
  void DouyinCallback(int type, const std::string& msg) override;

  // The first bridge of the scene, which carries the analytics events; none
  // before one exists.
  static CorvanDouyinInstance* Kept();

  // An analytics event, sent only where the recording service is offered;
  // the header is not transmitted.
  void UploadEvent(const std::string& eventStr, const std::string& headerJson,
                   const std::string& eventJson);
  void StartRecord();
  void PauseRecord();
  void ResumeRecord();
  void StopRecord();
  void ShowPromotion(float x, float y);
  void HidePromotion();
};

}  // namespace com::corvan
