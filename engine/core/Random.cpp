/*
 * Produces repeatable random numbers from a 128-bit state; floats and ranges derive from NextU32.
 */
#include "engine/core/Random.h"

namespace engine {

RandomGenerator::RandomGenerator(int32_t seed) {
  InitState(seed);
}

void RandomGenerator::InitState(int32_t seed) {
  // xorshift128 seeded by a linear recurrence, so every seed (0 included)
  // gives a non-zero state.
  s_[0] = uint32_t(seed);
  // Wraps modulo 2^32: seed 0 gives 0, 1, 1812433254 and so on.
  for (int i = 1; i < 4; ++i) s_[i] = s_[i - 1] * 1812433253u + 1u;
}

uint32_t RandomGenerator::NextU32() {
  // The override leaves the seeded state untouched.
  if (override_) return override_();
  uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
  return s_[3];
}

float RandomGenerator::Value() {
  constexpr uint32_t kMask = 0x7FFFFF;
  // Dividing 23 bits by their maximum makes exactly 1 reachable.
  return float(NextU32() & kMask) / float(kMask);
}

float RandomGenerator::Range(float min, float max) {
  return min + (max - min) * Value();
}

int32_t RandomGenerator::Range(int32_t min, int32_t max) {
  // An empty range consumes no draw.
  if (max <= min) return min;
  // Widened because the span can exceed int32.
  uint64_t span = uint64_t(int64_t(max) - int64_t(min));
  return int32_t(int64_t(min) + int64_t(NextU32() % span));
}

}  // namespace engine
