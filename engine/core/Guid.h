#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace engine {

struct Guid {
  std::array<uint8_t, 16> bytes{};
  // 32-bit hash mixing the fields the way the common runtime does.
  int32_t GetHashCode() const;
  std::string ToString() const;
};

class IGuidSource {
 public:
  virtual ~IGuidSource() = default;
  virtual Guid NewGuid() = 0;
};

// Random version-4 identifiers from the operating system's entropy.
class RandomGuidSource final : public IGuidSource {
 public:
  RandomGuidSource();
  Guid NewGuid() override;

 private:
  std::mt19937_64 rng_;
};

// Repeatable identifiers for fixed-seed runs and tests.
class SeededGuidSource final : public IGuidSource {
 public:
  explicit SeededGuidSource(uint64_t seed) : rng_(seed) {}
  Guid NewGuid() override;

 private:
  std::mt19937_64 rng_;
};

}  // namespace engine
