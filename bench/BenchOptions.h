#pragma once
#include <cstdint>

#include "engine/runtime/RuntimeOptions.h"

// The run every scenario starts from: seeded, in-memory settings, the source
// tree's content and the generated assets.
inline engine::RuntimeOptions BenchOptions(engine::RunMode mode = engine::RunMode::Headless,
                                           uint32_t seed = 7) {
  engine::RuntimeOptions o;
  o.mode = mode;
  o.seed = seed;
  o.contentRoot = RB_CONTENT_DIR;
  o.generatedRoot = RB_GENERATED_DIR;
  o.settings = engine::SettingsBackend::Memory;
  return o;
}
