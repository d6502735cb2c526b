#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// The game's shared, seedable generator. Real ranges include both ends;
// integer ranges exclude their upper end and give the lower end when empty.
class RandomGenerator {
 public:
  explicit RandomGenerator(int32_t seed = 0);

  void InitState(int32_t seed);
  uint32_t NextU32();
  float Value();                            // [0, 1]
  float Range(float min, float max);        // [min, max]
  int32_t Range(int32_t min, int32_t max);  // [min, max)

  // Tests replace the raw source to drive draws exactly; integer ranges map
  // a raw value r to min + r mod (max - min).
  void SetSourceForTesting(std::function<uint32_t()> source) { override_ = std::move(source); }

 private:
  uint32_t s_[4];
  std::function<uint32_t()> override_;
};

}  // namespace engine
