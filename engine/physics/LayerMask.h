#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Physics layers by name, from the current scene's layer settings.
struct LayerMask {
  static constexpr int32_t kEverything = -1;

  static int NameToLayer(std::string_view name);  // -1 when unknown
  static std::string LayerToName(int layer);      // "" when unknown
  // Bits of the named layers; unknown names add nothing.
  static int32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
