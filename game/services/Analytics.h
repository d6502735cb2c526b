#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/foundation/SimpleJsonToString.h"

// The round's analytics events and the rewarded-video questions they ask.
namespace Analytics {

using Params = std::vector<SimpleJsonToString::Value>;

// The rewarded-video slot the ad events name; a deployment setting.
int32_t VideoSlotId();

// Sends the event with "lev" (the profile's level now) ahead of the given
// key/value pairs; nothing leaves a host without the analytics service.
void Send(const std::string& event, const Params& params);

// The parameters of a rewarded-video offer after "lev".
Params VideoOffer(const std::string& positionType, const std::string& position);

// The parameters of a recording or share event after "lev"; the
// medium is always the Douyin service.
Params Share(const std::string& shareType, const std::string& position);
// A share dialog accepted (1) or closed (0).
Params ShareViewClick(const std::string& shareType, int32_t result);

// Parameters of a round's start (mode name and map number) after "lev".
Params RoundOf(const std::string& mode, int32_t mapId);

// A rewarded video is cached by the host and the device is online.
bool VideoReady();

// A map's name as the events number it; 0 for a name that is not a number.
int32_t MapId(const std::string& mapName);

}  // namespace Analytics
