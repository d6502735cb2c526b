#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/HostBridge.h"
#include "game/services/PhoneProfile.h"

// The services of a phone host as its profile describes them, with their
// state: a rewarded video loads after it is asked for, plays and reports
// its result; interstitials show and close; recording starts, pauses,
// resumes and stops with a clip; shares succeed or are cancelled; the
// notification permission and the game-service login answer; leaderboards
// keep the scores they get. Its clock is the frames' time, so a seeded run
// answers the same way every time.
class PhoneServices {
 public:
  explicit PhoneServices(PhoneProfile profile);

  // The answer to one command; callbacks it causes are scheduled.
  std::string Answer(const std::string& family, int type, const std::string& message);
  // Moves the clock and posts every callback that has come due, in order.
  void Advance(double seconds, engine::HostBridge& host);

  // The score messages the leaderboards got, oldest first.
  const std::vector<std::string>& scores() const { return scores_; }
  bool recording() const { return recording_ == Recording::On; }
  bool bannerShown() const { return bannerShown_; }

 private:
  enum class Video { Idle, Loading, Ready, Playing };
  enum class Recording { Off, On, Paused };
  struct Due {
    double at;
    engine::HostBridge::Callback callback;
  };

  std::string Ads(int type, const std::string& message);
  std::string Douyin(int type);
  std::string Native(int type, const std::string& message);
  void After(double seconds, const std::string& family, std::string text);
  // The next of a cycling list of results.
  static const std::string& Next(const std::vector<std::string>& results, size_t& turn);

  PhoneProfile profile_;
  double now_ = 0;
  std::vector<Due> due_;  // in the order scheduled; posted when their time comes
  Video video_ = Video::Idle;
  double videoReadyAt_ = 0;
  size_t videoTurn_ = 0;
  Recording recording_ = Recording::Off;
  bool clip_ = false;
  size_t shareTurn_ = 0;
  bool bannerShown_ = false;
  std::vector<std::string> scores_;
};
