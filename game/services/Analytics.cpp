/*
 * Builds the parameters of game events and hands them to the recorder. A parameter list is flat,
 * keys and values in turn, so lists are joined by appending; Send puts the level in front and
 * turns the whole into one text.
 */
#include "game/services/Analytics.h"

#include <charconv>

#include "engine/core/Device.h"
#include "engine/scene/Facades.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/CorvanAds.h"
#include "game/services/CorvanDouyinInstance.h"

namespace Analytics {

int32_t VideoSlotId() {
  return RB_REWARDED_VIDEO_SLOT;
}

void Send(const std::string& event, const Params& params) {
  Params all{"lev", PlayerData_0::Instance().data.Level};
  all.insert(all.end(), params.begin(), params.end());
  auto* recorder = com::corvan::CorvanDouyinInstance::Kept();
  if (!recorder) return;
  // An event whose parameters give no text is dropped.
  if (std::optional<std::string> body = SimpleJsonToString::Hash(all))
    recorder->UploadEvent(event, "{}", *body);
}

Params VideoOffer(const std::string& positionType, const std::string& position) {
  return {"ad_type",     "激励视频", "ad_position_type", positionType,
          "ad_position", position,   "code_id",          VideoSlotId()};
}

Params Share(const std::string& shareType, const std::string& position) {
  return {"share_type", shareType, "share_media", "抖音", "share_position", position};
}

Params ShareViewClick(const std::string& shareType, int32_t result) {
  Params params = Share(shareType, "弹窗");
  params.insert(params.end(), {"result", result});
  return params;
}

Params RoundOf(const std::string& mode, int32_t mapId) {
  return {"ectype_type", mode, "ectype_id", mapId};
}

bool VideoReady() {
  using com::corvan::CorvanAds;
  // The host answers in text, so an empty answer counts as no video, and the network is then not
  // asked.
  return CorvanAds::invokeAds(CorvanAds::CA_IS_AV_CACHE, "") == "true" &&
         engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

int32_t MapId(const std::string& mapName) {
  int32_t id = 0;
  const char* end = mapName.data() + mapName.size();
  auto [stop, error] = std::from_chars(mapName.data(), end, id);
  // The whole name must be a number: "12" gives 12, while "12a", an empty name or a number past
  // the int32 range gives 0.
  return error == std::errc() && stop == end ? id : 0;
}

}  // namespace Analytics
