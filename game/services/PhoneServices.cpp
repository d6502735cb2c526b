/*
 * Simulates a phone host without real services. Answer passes a command to the handler of its
 * family, which returns a text at once and, where a result comes later, schedules a callback
 * through After. Advance moves the clock and posts what is due, so even a callback with no delay
 * waits for the next Advance. The handlers share the clock and the list of due callbacks, and they
 * keep the video, recording, clip and banner states between commands.
 */
#include "game/services/PhoneServices.h"

#include <algorithm>
#include <utility>

#include "game/services/CorvanAds.h"
#include "game/services/CorvanDouyin.h"
#include "game/services/CorvanNative.h"

namespace {

using com::corvan::CorvanAds;
using com::corvan::CorvanDouyin;
using com::corvan::CorvanNative;
using engine::HostBridge;

// Accepts the short family names of the profile's inject list as well as the families' own
// constants. Anything else is addressed to the native object.
HostBridge::Callback AddressOf(const std::string& family, std::string text) {
  if (family == CorvanAds::kFamily || family == "ads")
    return {CorvanAds::kCallbackObject, CorvanAds::kCallbackMethod, std::move(text)};
  if (family == CorvanDouyin::kFamily || family == "douyin")
    return {CorvanDouyin::kCallbackObject, CorvanDouyin::kCallbackMethod, std::move(text)};
  return {CorvanNative::kCallbackObject, CorvanNative::kCallbackMethod, std::move(text)};
}

// Type 7 with yes gives "7,true", the code, comma and message form that HostCallbackText::Parse
// reads.
std::string Result(int type, bool yes) {
  return std::to_string(type) + (yes ? ",true" : ",false");
}

}  // namespace

PhoneServices::PhoneServices(PhoneProfile profile) : profile_(std::move(profile)) {
  for (const PhoneProfile::Injected& injected : profile_.inject) {
    std::string text;
    text.reserve(injected.text.size() * size_t(injected.repeat));
    for (int i = 0; i < injected.repeat; ++i) text += injected.text;
    // The clock starts at 0, so atSeconds serves directly as the due time.
    due_.push_back({injected.atSeconds, AddressOf(injected.family, std::move(text))});
  }
  std::stable_sort(due_.begin(), due_.end(),
                   [](const Due& a, const Due& b) { return a.at < b.at; });
}

std::string PhoneServices::Answer(const std::string& family, int type, const std::string& message) {
  if (family == CorvanAds::kFamily) return Ads(type, message);
  if (family == CorvanDouyin::kFamily) return Douyin(type);
  if (family == CorvanNative::kFamily) return Native(type, message);
  return "";
}

void PhoneServices::Advance(double seconds, HostBridge& host) {
  now_ += seconds;
  // A video becomes ready only here, so even a load time of 0 needs one Advance after the request.
  if (video_ == Video::Loading && now_ >= videoReadyAt_) video_ = Video::Ready;
  // Stable: callbacks due at one moment keep the order they were scheduled in.
  auto firstLater =
      std::stable_partition(due_.begin(), due_.end(), [&](const Due& d) { return d.at <= now_; });
  std::vector<Due> ready(std::make_move_iterator(due_.begin()),
                         std::make_move_iterator(firstLater));
  // The due callbacks leave the list before any is posted, so none can be posted twice.
  due_.erase(due_.begin(), firstLater);
  // One large step may cover several due times. A callback scheduled first but due at 3 is posted
  // after one scheduled later but due at 1.
  std::stable_sort(ready.begin(), ready.end(),
                   [](const Due& a, const Due& b) { return a.at < b.at; });
  for (Due& d : ready) host.Post(std::move(d.callback));
}

void PhoneServices::After(double seconds, const std::string& family, std::string text) {
  due_.push_back({now_ + seconds, AddressOf(family, std::move(text))});
}

const std::string& PhoneServices::Next(const std::vector<std::string>& results, size_t& turn) {
  // With three results, turns 0, 1, 2 and 3 give the first, second, third and first again. The
  // list must not be empty, which the profile's parser ensures.
  const std::string& result = results[turn % results.size()];
  ++turn;
  return result;
}

std::string PhoneServices::Ads(int type, const std::string& message) {
  switch (type) {
    case CorvanAds::CA_IS_AV_CACHE:
      if (!profile_.videoReady) return "false";
      // Asking is what starts the load. A first request at 10 seconds with a load time of 2
      // answers "false", and the answer turns "true" once an Advance reaches 12.
      if (video_ == Video::Idle) {
        video_ = Video::Loading;
        videoReadyAt_ = now_ + profile_.videoLoadSeconds;
      }
      return video_ == Video::Ready ? "true" : "false";
    case CorvanAds::CA_SHOW_AV: {
      // Showing too early still schedules a "false" result, so a game waiting for the video gets
      // its answer.
      if (video_ != Video::Ready) {
        After(0, CorvanAds::kFamily, Result(CorvanAds::CA_IG_RV, false));
        return "";
      }
      const std::string& result = Next(profile_.videoResults, videoTurn_);
      // The next video starts loading when the player asks again.
      video_ = Video::Idle;
      // A failed video reports without delay, an abandoned one after the full play time; the game
      // receives ",false" for both.
      if (result == "failed")
        After(0, CorvanAds::kFamily, Result(CorvanAds::CA_IG_RV, false));
      else
        After(profile_.videoPlaySeconds, CorvanAds::kFamily,
              Result(CorvanAds::CA_IG_RV, result == "watched"));
      return "";
    }
    case CorvanAds::CA_SHOW_NGS:
      After(profile_.interstitialSeconds, CorvanAds::kFamily,
            std::to_string(CorvanAds::CA_IG_NGS) + ",closed");
      return "";
    case CorvanAds::CA_SHOW_BANNER:
    case CorvanAds::CA_HIDE_BANNER:
      bannerShown_ = type == CorvanAds::CA_SHOW_BANNER;
      return "";
    case CorvanAds::CA_GET_UM_OLPARAMS:
      return message == CorvanAds::kPolicyKey ? profile_.policy : "";
    default:
      return "";
  }
}

std::string PhoneServices::Douyin(int type) {
  switch (type) {
    case CorvanDouyin::CD_RECORD_READY:
      return profile_.recordingAvailable ? "true" : "false";
    case CorvanDouyin::CD_RECORD_START:
      if (profile_.recordingAvailable) recording_ = Recording::On;
      return "";
    // Pause acts only on a running recording and resume only on a paused one; otherwise the state
    // stays as it is.
    case CorvanDouyin::CD_RECORD_PAUSE:
      if (recording_ == Recording::On) recording_ = Recording::Paused;
      return "";
    case CorvanDouyin::CD_RECORD_RESUME:
      if (recording_ == Recording::Paused) recording_ = Recording::On;
      return "";
    case CorvanDouyin::CD_RECORD_STOP: {
      // A paused recording counts too: stopping it yields a clip and its callback.
      const bool wasRecording = recording_ != Recording::Off;
      recording_ = Recording::Off;
      clip_ = wasRecording;
      if (wasRecording)
        After(profile_.clipSeconds, CorvanDouyin::kFamily,
              Result(CorvanDouyin::CD_IG_RECORD, true));
      return "";
    }
    case CorvanDouyin::CD_SHARE_READY:
      return clip_ ? "true" : "false";
    case CorvanDouyin::CD_SHARE: {
      // Without a clip the share fails before Next is called, so it uses up no result from the
      // list.
      const bool shared = clip_ && Next(profile_.shareResults, shareTurn_) == "success";
      After(profile_.shareSeconds, CorvanDouyin::kFamily,
            Result(CorvanDouyin::CD_IG_SHARE, shared));
      return "";
    }
    default:
      return "";
  }
}

std::string PhoneServices::Native(int type, const std::string& message) {
  switch (type) {
    case CorvanNative::CN_GETSHARELINK:
      return profile_.shareLink;
    case CorvanNative::CN_UPLOADSCORE:
      // The message is kept exactly as sent, as JSON text, for scores() to return.
      scores_.push_back(message);
      return "";
    case CorvanNative::CN_LOGIN_GAMECENTER:
      // The login answer comes as a callback on the next Advance, not as the return value.
      After(0, CorvanNative::kFamily,
            Result(CorvanNative::IG_GAMECENTER, profile_.gameServiceLogin));
      return "";
    case CorvanNative::CN_REQUEST_LOCALNOTICE:
      After(0, CorvanNative::kFamily,
            Result(CorvanNative::IG_GRANTEDNOTIFICATION, profile_.notificationsGranted));
      return "";
    default:
      return "";
  }
}
