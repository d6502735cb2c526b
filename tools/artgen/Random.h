#pragma once
// A small seedable generator with the same sequence on every platform, so a
// seed always gives the same pictures and sounds (the standard distributions
// are not portable).
#include <cstdint>
#include <string_view>

namespace artgen {

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  // A generator for one named item: adding items never shifts the others.
  static Random For(uint64_t seed, std::string_view item);

  uint64_t Next();
  float Unit();                      // [0, 1)
  float Range(float lo, float hi);   // [lo, hi)
  int Int(int lo, int hiExclusive);  // lo when the range is empty
  bool Chance(float p) { return Unit() < p; }

 private:
  uint64_t state_;
};

}  // namespace artgen
