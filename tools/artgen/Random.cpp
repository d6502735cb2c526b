/*
 * Hashes an item name into the seed to start a generator, then advances that state with its draws,
 * so the order of calls decides each value.
 */
#include "Random.h"

namespace artgen {

Random Random::For(uint64_t seed, std::string_view item) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a over the item name
  for (char c : item) {
    h ^= uint8_t(c);
    h *= 1099511628211ull;
  }
  return Random(seed ^ (h * 0x9E3779B97F4A7C15ull));
}

uint64_t Random::Next() {  // splitmix64
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float Random::Unit() {
  // A float holds 24 bits exactly, so nothing rounds up to 1.
  return float(Next() >> 40) / float(1ull << 24);
}

float Random::Range(float lo, float hi) {
  return lo + (hi - lo) * Unit();
}

int Random::Int(int lo, int hiExclusive) {
  // An empty range draws nothing and leaves the state unchanged.
  if (hiExclusive <= lo) return lo;
  return lo + int(Next() % uint64_t(hiExclusive - lo));
}

}  // namespace artgen
