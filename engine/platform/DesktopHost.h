#pragma once
#include "engine/platform/HostBridge.h"

namespace engine {

// A desktop development run has no host services: every answer is empty and
// no callback ever arrives.
class DesktopHost : public HostBridge {
 protected:
  std::string Answer(const std::string& family, int type, const std::string& message) override;
};

}  // namespace engine
