#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace com::corvan {

// The device and platform services of the host application.
class CorvanNative : public engine::Component {
  RB_ABSTRACT_COMPONENT(CorvanNative)
 public:
  static constexpr int CN_INIT = 100;
  static constexpr int CN_UPLOADSCORE = 102;
  static constexpr int CN_VIBRATE = 116;
  static constexpr int CN_ADD_LOCALNOTICE = 123;

  // Sends a command to the host; the answer text ("" on a desktop run).
  static std::string invokeNative(int type, const std::string& msg);
};

}  // namespace com::corvan
