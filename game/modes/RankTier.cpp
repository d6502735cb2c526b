/*
 * Turns a ranking number into its step, name and icon, and works out the number that follows a
 * finished round.
 */
#include "game/modes/RankTier.h"

#include <algorithm>

#include "game/foundation/PackGroup.h"
#include "game/presentation/TextManager.h"

int32_t RankTier::Step(int32_t rankingNumber) {
  int32_t step = rankingNumber % 5;
  return step == 0 ? 5 : step;
}

// Place 0 takes 7 to 10, while 8 stops at 10 instead of 11. The fifth-step test must come before
// the last line, or 10 would jump to 13. Losing takes 10 to 9 but leaves 6.
int32_t RankTier::AfterRound(int32_t R, int32_t place) {
  if (!GainsRank(place)) return R % 5 != 1 ? R - 1 : R;
  if (R - place + 3 > kTopRank - 1) return kTopRank;
  if (R % 5 == 0) return R + 1;
  if (R % 5 > place + 2) return R - R % 5 + 5;
  return R + 3 - place;
}

std::string RankTier::Name(int32_t tier) {
  return TextManager::Instance
             ? TextManager::Instance->GetText("EndPanel", std::to_string(tier) + "_RankName")
             : "";
}

const engine::Sprite* RankTier::Icon(const PackGroup& items, int32_t tier) {
  return items.GetSprite(std::to_string(tier) + "_RankPic");
}

std::string RankTier::FullName(int32_t rankingNumber) {
  return Name(std::min(Tier(rankingNumber), kTopTier)) + "-" + std::to_string(Step(rankingNumber));
}
