/*
 * Ignores the request's family, type and message and returns an empty string.
 */
#include "engine/platform/DesktopHost.h"

namespace engine {

std::string DesktopHost::Answer(const std::string& family, int type, const std::string& message) {
  (void)family;
  (void)type;
  (void)message;
  return "";
}

}  // namespace engine
