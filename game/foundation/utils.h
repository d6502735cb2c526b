#pragma once
#include <cstdint>

class utils {
 public:
  // Whole seconds since 1970-01-01 00:00:00 UTC, from the engine's clock.
  static int64_t CurrentSeconds();
};
