/*
 * Plays the phone's side of the game's commands, driven by a profile and a little state for video,
 * recording and sharing. Answer picks a handler by family; the handler returns its text at once
 * and, for a result that comes later, queues a callback through After. Advance moves the clock and
 * hands the callbacks that are due to the host, so no result is posted while a command is still
 * being answered. The profile's injected callbacks enter the same queue when the object is built.
 */
#include "engine/platform/PhoneServices.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// The host's command codes and callback types, as the game's bridges use them.
namespace ads {
constexpr int kShowBanner = 101, kHideBanner = 102, kShowInterstitial = 105, kVideoCached = 106,
              kShowVideo = 107, kRemoteParams = 113;
constexpr int kInterstitialClosed = 0, kVideoResult = 1;
}  // namespace ads
namespace douyin {
constexpr int kRecordReady = 101, kStart = 102, kPause = 103, kResume = 104, kStop = 105,
              kShareReady = 106, kShare = 107;
constexpr int kRecordStopped = 0, kShareResult = 1;
}  // namespace douyin
namespace native {
constexpr int kShareLink = 118, kUploadScore = 102, kLogin = 128, kRequestNotice = 130;
constexpr int kLoggedIn = 3, kNotificationPermission = 4;
}  // namespace native

constexpr const char* kPolicyKey = "pelk_data";

// Takes both the HostBridge family name and the short spelling used in a profile; a family that
// matches neither ads nor douyin gets the native address.
HostBridge::Callback AddressOf(const std::string& family, std::string text) {
  if (family == HostBridge::kAds || family == "ads")
    return {"CorvanAdsInstance", "invokeAdsCallback", std::move(text)};
  if (family == HostBridge::kDouyin || family == "douyin")
    return {"CorvanDouyinInstance", "invokeDouyinCallback", std::move(text)};
  return {"CorvanNativeInstance", "invokeNativeCallback", std::move(text)};
}

// Result(1, true) gives "1,true", the callback type followed by the flag.
std::string Result(int type, bool yes) {
  return std::to_string(type) + (yes ? ",true" : ",false");
}

}  // namespace

PhoneServices::PhoneServices(PhoneProfile profile) : profile_(std::move(profile)) {
  for (const PhoneProfile::Injected& injected : profile_.inject) {
    std::string text;
    text.reserve(injected.text.size() * size_t(injected.repeat));
    for (int i = 0; i < injected.repeat; ++i) text += injected.text;
    due_.push_back({injected.atSeconds, AddressOf(injected.family, std::move(text))});
  }
  // Orders the injected callbacks by time, with profile order kept for equal times. Later entries
  // are simply appended, so due_ as a whole is not sorted and Advance sorts again.
  std::stable_sort(due_.begin(), due_.end(),
                   [](const Due& a, const Due& b) { return a.at < b.at; });
}

// An unknown family answers "" and changes no state.
std::string PhoneServices::Answer(const std::string& family, int type, const std::string& message) {
  if (family == HostBridge::kAds) return Ads(type, message);
  if (family == HostBridge::kDouyin) return Douyin(type);
  if (family == HostBridge::kNative) return Native(type, message);
  return "";
}

void PhoneServices::Advance(double seconds, HostBridge& host) {
  now_ += seconds;
  // Loading turns into Ready only here, so even a load time of 0 answers "false" until the next
  // Advance.
  if (video_ == Video::Loading && now_ >= videoReadyAt_) video_ = Video::Ready;
  // Stable: callbacks due at one moment keep the order they were scheduled in.
  auto firstLater =
      std::stable_partition(due_.begin(), due_.end(), [&](const Due& d) { return d.at <= now_; });
  // The due callbacks leave due_ before the first one is posted, so the posting loop runs over a
  // local list that new entries in due_ cannot disturb.
  std::vector<Due> ready(std::make_move_iterator(due_.begin()),
                         std::make_move_iterator(firstLater));
  due_.erase(due_.begin(), firstLater);
  // The partition kept scheduling order, which need not be time order: a clip due at 0.5 but
  // queued after a share due at 1 must still be posted first when one step covers both.
  std::stable_sort(ready.begin(), ready.end(),
                   [](const Due& a, const Due& b) { return a.at < b.at; });
  for (Due& d : ready) host.Post(std::move(d.callback));
}

// Counts from now_, which stands still between Advance calls; a delay of 0 therefore means the
// next Advance, not the current command.
void PhoneServices::After(double seconds, const std::string& family, std::string text) {
  due_.push_back({now_ + seconds, AddressOf(family, std::move(text))});
}

// Turn only counts up and the remainder picks the entry: with three results, turns 0, 1, 2, 3 give
// entries 0, 1, 2, 0. The list must not be empty, as the remainder would divide by zero.
const std::string& PhoneServices::Next(const std::vector<std::string>& results, size_t& turn) {
  const std::string& result = results[turn % results.size()];
  ++turn;
  return result;
}

std::string PhoneServices::Ads(int type, const std::string& message) {
  switch (type) {
    case ads::kVideoCached:
      if (!profile_.videoReady) return "false";
      // Only the first question starts the load; asking again while it runs does not restart it.
      // With 2 load seconds, a question at 10 makes the video ready at the first Advance that
      // reaches 12.
      if (video_ == Video::Idle) {
        video_ = Video::Loading;
        videoReadyAt_ = now_ + profile_.videoLoadSeconds;
      }
      return video_ == Video::Ready ? "true" : "false";
    case ads::kShowVideo: {
      // Showing without a ready video reports "1,false" and uses up no entry of the result list.
      if (video_ != Video::Ready) {
        After(0, HostBridge::kAds, Result(ads::kVideoResult, false));
        return "";
      }
      const std::string& result = Next(profile_.videoResults, videoTurn_);
      // The next video starts loading when the player asks again.
      video_ = Video::Idle;
      // A failure is reported at the next Advance, without the play time. Other results wait for
      // the full play time, and only "watched" reports true.
      if (result == "failed")
        After(0, HostBridge::kAds, Result(ads::kVideoResult, false));
      else
        After(profile_.videoPlaySeconds, HostBridge::kAds,
              Result(ads::kVideoResult, result == "watched"));
      return "";
    }
    case ads::kShowInterstitial:
      After(profile_.interstitialSeconds, HostBridge::kAds,
            std::to_string(ads::kInterstitialClosed) + ",closed");
      return "";
    case ads::kShowBanner:
    case ads::kHideBanner:
      bannerShown_ = type == ads::kShowBanner;
      return "";
    // Only the policy key has an answer; other keys read as "".
    case ads::kRemoteParams:
      return message == kPolicyKey ? profile_.policy : "";
    default:
      return "";
  }
}

std::string PhoneServices::Douyin(int type) {
  switch (type) {
    case douyin::kRecordReady:
      return profile_.recordingAvailable ? "true" : "false";
    case douyin::kStart:
      // Starts from whatever state recording is in, including Paused, whereas resume works only
      // from Paused.
      if (profile_.recordingAvailable) recording_ = Recording::On;
      return "";
    case douyin::kPause:
      if (recording_ == Recording::On) recording_ = Recording::Paused;
      return "";
    case douyin::kResume:
      if (recording_ == Recording::Paused) recording_ = Recording::On;
      return "";
    case douyin::kStop: {
      // A paused recording still counts, so stopping it yields a clip. A stop while Off posts
      // nothing and leaves no clip to share.
      const bool wasRecording = recording_ != Recording::Off;
      recording_ = Recording::Off;
      // The clip can be shared from this moment, before the callback that announces it has been
      // posted.
      clip_ = wasRecording;
      if (wasRecording)
        After(profile_.clipSeconds, HostBridge::kDouyin, Result(douyin::kRecordStopped, true));
      return "";
    }
    case douyin::kShareReady:
      return clip_ ? "true" : "false";
    case douyin::kShare: {
      // Without a clip, && skips Next, so the share reports false and keeps its turn in the result
      // list. The callback comes after the share time in either case.
      const bool shared = clip_ && Next(profile_.shareResults, shareTurn_) == "success";
      After(profile_.shareSeconds, HostBridge::kDouyin, Result(douyin::kShareResult, shared));
      return "";
    }
    default:
      return "";
  }
}

std::string PhoneServices::Native(int type, const std::string& message) {
  switch (type) {
    case native::kShareLink:
      return profile_.shareLink;
    case native::kUploadScore:
      scores_.push_back(message);
      return "";
    case native::kLogin:
      // The login result travels only by callback, "3,true" or "3,false"; the direct answer is
      // empty.
      After(0, HostBridge::kNative, Result(native::kLoggedIn, profile_.gameServiceLogin));
      return "";
    case native::kRequestNotice:
      After(0, HostBridge::kNative,
            Result(native::kNotificationPermission, profile_.notificationsGranted));
      return "";
    default:
      return "";
  }
}

}  // namespace engine
