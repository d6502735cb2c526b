/*
 * Maps the platform to its name, with PC for values other than Android and IOS.
 */
#include "engine/core/Device.h"

namespace engine {

std::string DeviceInfo::platformName() const {
  switch (platform) {
    case RuntimePlatform::Android:
      return "Android";
    case RuntimePlatform::IOS:
      return "IOS";
    default:
      return "PC";
  }
}

}  // namespace engine
