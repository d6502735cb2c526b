#pragma once
#include <array>
#include <cstdint>
#include <string>

struct PackGroup;
namespace engine {
struct Sprite;
}

// The ranking ladder: RankingNumber 1 to 55 in tiers of five steps. Tier
// names are texts of the "EndPanel" table, icons sprites of the registry.
struct RankTier {
  static constexpr int32_t kTopRank = 55;
  static constexpr int32_t kTopTier = 10;
  // Rank bar fill by RankingNumber mod 5 (index 0 is a tier's fifth step).
  static constexpr std::array<float, 5> StripAmout = {1.0f, 0.196f, 0.351f, 0.508f, 0.662f};

  static int32_t Tier(int32_t rankingNumber) { return (rankingNumber - 1) / 5; }
  static int32_t Step(int32_t rankingNumber);
  static float StripFill(int32_t rankingNumber) {
    return StripAmout[((rankingNumber % 5) + 5) % 5];
  }
  // The rank after a round finished in that 0-based place: the top three
  // climb without skipping a tier's first step, the rest fall one step but
  // never out of their tier.
  static int32_t AfterRound(int32_t rankingNumber, int32_t place);
  static bool GainsRank(int32_t place) { return place >= 0 && place <= 2; }

  static std::string Name(int32_t tier);
  static const engine::Sprite* Icon(const PackGroup& items, int32_t tier);
  // Tier name, "-" and step, the tier capped at the top one.
  static std::string FullName(int32_t rankingNumber);
};
