#pragma once
// The interface pictures: buttons, panels, icons, badges, rank icons,
// kill-notice banners, logos, the virtual stick and the plain "White".
#include <string>
#include <vector>

#include "Atlas.h"

namespace artgen {

constexpr int kRankTiers = 11;    // "0_RankPic" .. "10_RankPic"
constexpr int kLevelBadges = 15;  // "1" .. "15"
constexpr int kKillHints = 5;     // "KillHint_0" .. "KillHint_4"

// Colour names of the plain buttons "UI_Button_<name>".
const std::vector<std::string>& ButtonColorNames();

std::vector<RecipeGroup> InterfaceArt();

}  // namespace artgen
