#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How the simulated phone's services behave: read from a small JSON file
// (content/host/phone.json holds the defaults). Every key is optional; a
// missing key keeps the default below.
//
//   {"video": {"ready": true, "loadSeconds": 2, "playSeconds": 3,
//              "results": ["watched", "abandoned", "failed"]},
//    "interstitial": {"showSeconds": 2},
//    "policy": {"busyAd": true} or "any text",
//    "recording": {"available": true, "clipSeconds": 0.5},
//    "share": {"seconds": 1, "results": ["success", "cancel"], "link": "..."},
//    "notifications": {"granted": true},
//    "gameService": {"login": true},
//    "inject": [{"atSeconds": 1, "family": "ads|douyin|native", "text": "1,true",
//                "repeat": 1}]}
//
// Results are used in turn, starting again after the last. "inject" posts
// raw callback texts (repeated `repeat` times, to make huge ones), for
// trying the game's handling of answers a real phone should never send.
struct PhoneProfile {
  // The injected texts, repeats included, come to at most this many bytes.
  static constexpr uint64_t kMaxInjectedBytes = 64ull << 20;

  struct Injected {
    double atSeconds = 0;
    std::string family;  // "ads", "douyin" or "native"
    std::string text;
    int repeat = 1;
  };

  bool videoReady = true;  // false: no video is ever ready
  double videoLoadSeconds = 2;
  double videoPlaySeconds = 3;
  std::vector<std::string> videoResults = {"watched"};
  double interstitialSeconds = 2;
  std::string policy;  // the answer to the policy request
  bool recordingAvailable = true;
  double clipSeconds = 0.5;
  double shareSeconds = 1;
  std::vector<std::string> shareResults = {"success"};
  std::string shareLink = "https://example.invalid/ringblade";
  bool notificationsGranted = true;
  bool gameServiceLogin = true;
  std::vector<Injected> inject;

  // False, with a message naming the key, for text that is not such a
  // profile (not JSON, an unknown key, a value of the wrong kind).
  static bool Parse(std::string_view text, PhoneProfile& out, std::string* error);
  // Parse of a file's content; the error names the file.
  static bool Load(const std::string& path, PhoneProfile& out, std::string* error);
};
