/*
 * Turns the JSON text of a host profile into a PhoneProfile, checking it key by key. Parse starts
 * from a profile holding the defaults and fills it through Readers, one for each object, which all
 * share one error string. A read that meets a wrong value leaves its field alone and records the
 * problem, and the first problem is the one kept. The result is moved to the caller only if that
 * string is still empty, so a failed parse leaves the caller's profile untouched. Load adds the
 * file reading and puts the path before the message.
 */
#include "game/services/PhoneProfile.h"

#include <fstream>
#include <initializer_list>
#include <sstream>

#include "engine/platform/Json.h"

namespace {

using Value = engine::Json::Value;

// Reads the keys of one object, refusing any it does not know; the first
// problem is kept in error.
class Reader {
 public:
  // Keeps references to the object and the error string, so both must outlive the Reader. The path
  // is a prefix such as "video." and serves only for messages.
  Reader(const Value& object, std::string path, std::string& error)
      : object_(object), path_(std::move(path)), error_(error) {}

  // Call this before reading any key; on false the callers skip the reads of that object. A
  // misspelt "redy" inside video is reported as "video.redy".
  bool Known(std::initializer_list<const char*> keys) {
    if (!object_.is_object()) {
      // The path ends with the dot that would lead into the object.
      const std::string name = path_.empty() ? "the profile" : path_.substr(0, path_.size() - 1);
      if (error_.empty()) error_ = "\"" + name + "\" must be an object";
      return false;
    }
    for (auto it = object_.begin(); it != object_.end(); ++it) {
      bool known = false;
      for (const char* key : keys) known = known || it.key() == key;
      if (!known) {
        if (error_.empty()) error_ = "unknown key \"" + path_ + it.key() + "\"";
        return false;
      }
    }
    return true;
  }
  void Bool(const char* key, bool& out) {
    const Value* v = Find(key);
    if (v && v->is_boolean())
      out = v->get<bool>();
    else if (v)
      Fail(key, "true or false");
  }
  void Seconds(const char* key, double& out) {
    const Value* v = Find(key);
    if (!v) return;
    // The type is tested first, so get<double> runs only on a number. Both ends, 0 and 3600, are
    // accepted.
    if (!v->is_number() || v->get<double>() < 0 || v->get<double>() > 3600)
      Fail(key, "seconds from 0 to 3600");
    else
      out = v->get<double>();
  }
  void Text(const char* key, std::string& out) {
    const Value* v = Find(key);
    if (v && v->is_string())
      out = v->get<std::string>();
    else if (v)
      Fail(key, "a string");
  }
  void Whole(const char* key, int& out, int min, int max) {
    const Value* v = Find(key);
    if (!v) return;
    // The range is checked in 64 bits before the narrowing below, so 5000000000 is refused and not
    // wrapped into an int.
    if (!v->is_number_integer() || v->get<int64_t>() < min || v->get<int64_t>() > max)
      Fail(key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    else
      out = int(v->get<int64_t>());
  }
  // A non-empty list of the allowed words.
  void Words(const char* key, std::vector<std::string>& out,
             std::initializer_list<const char*> allowed) {
    const Value* v = Find(key);
    if (!v) return;
    std::string kinds;
    // Joins the words for the message, as in "watched|abandoned|failed".
    for (const char* word : allowed) kinds += std::string(kinds.empty() ? "" : "|") + word;
    const std::string expected = "a non-empty list of " + kinds;
    // An empty list must not pass: PhoneServices::Next takes its turn modulo the list's size.
    if (!v->is_array() || v->empty()) {
      Fail(key, expected);
      return;
    }
    // Gathered aside, so a bad word halfway through leaves the default list whole.
    std::vector<std::string> words;
    for (const Value& item : *v) {
      bool ok = false;
      for (const char* word : allowed) ok = ok || (item.is_string() && item == word);
      if (!ok) {
        Fail(key, expected);
        return;
      }
      words.push_back(item.get<std::string>());
    }
    out = std::move(words);
  }
  const Value* Find(const char* key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }
  bool Fail(const std::string& key, const std::string& expected) {
    if (error_.empty()) error_ = "\"" + path_ + key + "\" must be " + expected;
    return false;
  }
  Reader Child(const char* key) {
    const Value* v = Find(key);
    // A missing section is read as an empty object: Known passes and every field keeps its
    // default. It is static because the returned Reader keeps a reference to it.
    static const Value kEmpty = Value::object();
    return Reader(v ? *v : kEmpty, path_ + key + ".", error_);
  }

 private:
  const Value& object_;
  std::string path_;
  std::string& error_;
};

void ReadInjected(const Value& list, PhoneProfile& p, std::string& error) {
  if (!list.is_array()) {
    error = "\"inject\" must be a list";
    return;
  }
  // Each text is built whole before it is posted: the sizes are bounded
  // before anything is built.
  uint64_t total = 0;
  // Stops at the first entry that records a problem, before a later one can add to the list.
  for (size_t i = 0; i < list.size() && error.empty(); ++i) {
    Reader r(list[i], "inject[" + std::to_string(i) + "].", error);
    if (!r.Known({"atSeconds", "family", "text", "repeat"})) return;
    PhoneProfile::Injected injected;
    r.Seconds("atSeconds", injected.atSeconds);
    r.Text("family", injected.family);
    r.Text("text", injected.text);
    r.Whole("repeat", injected.repeat, 1, 1 << 20);
    // The family has no usable default: an entry without one still holds an empty string and is
    // refused here.
    if (error.empty() && injected.family != "ads" && injected.family != "douyin" &&
        injected.family != "native")
      r.Fail("family", "ads, douyin or native");
    // Summed over all entries in 64 bits. A text of 100 bytes repeated 1048576 times comes to
    // 104857600 bytes, over the limit of 67108864, and two entries of 40 MiB each are refused
    // together although either would pass alone.
    total += uint64_t(injected.text.size()) * uint64_t(injected.repeat);
    if (error.empty() && total > PhoneProfile::kMaxInjectedBytes)
      r.Fail("repeat", "small enough that the injected texts (text times repeat) come to at most " +
                           std::to_string(PhoneProfile::kMaxInjectedBytes) + " bytes in all");
    p.inject.push_back(std::move(injected));
  }
}

}  // namespace

bool PhoneProfile::Parse(std::string_view text, PhoneProfile& out, std::string* error) {
  Value json;
  std::string problem;
  if (!engine::Json::Parse(text, json, problem)) {
    if (error) *error = "not JSON: " + problem;
    return false;
  }
  PhoneProfile p;
  Reader top(json, "", problem);
  // Later sections are still read after a problem in an earlier one, but their messages are
  // dropped because the first is kept.
  if (top.Known({"video", "interstitial", "policy", "recording", "share", "notifications",
                 "gameService", "inject"})) {
    Reader video = top.Child("video");
    if (video.Known({"ready", "loadSeconds", "playSeconds", "results"})) {
      video.Bool("ready", p.videoReady);
      video.Seconds("loadSeconds", p.videoLoadSeconds);
      video.Seconds("playSeconds", p.videoPlaySeconds);
      video.Words("results", p.videoResults, {"watched", "abandoned", "failed"});
    }
    Reader interstitial = top.Child("interstitial");
    if (interstitial.Known({"showSeconds"}))
      interstitial.Seconds("showSeconds", p.interstitialSeconds);
    // A string is taken as it stands; any other value, such as an object, is turned back into JSON
    // text, since the policy answer is sent as text.
    if (const Value* policy = top.Find("policy"))
      p.policy = policy->is_string() ? policy->get<std::string>() : engine::Json::Dump(*policy);
    Reader recording = top.Child("recording");
    if (recording.Known({"available", "clipSeconds"})) {
      recording.Bool("available", p.recordingAvailable);
      recording.Seconds("clipSeconds", p.clipSeconds);
    }
    Reader share = top.Child("share");
    if (share.Known({"seconds", "results", "link"})) {
      share.Seconds("seconds", p.shareSeconds);
      share.Words("results", p.shareResults, {"success", "cancel"});
      share.Text("link", p.shareLink);
    }
    Reader notifications = top.Child("notifications");
    if (notifications.Known({"granted"})) notifications.Bool("granted", p.notificationsGranted);
    Reader gameService = top.Child("gameService");
    if (gameService.Known({"login"})) gameService.Bool("login", p.gameServiceLogin);
    // Skipped once a problem is known, because ReadInjected may assign the error directly and
    // would replace the first one.
    if (const Value* inject = top.Find("inject"); inject && problem.empty())
      ReadInjected(*inject, p, problem);
  }
  if (!problem.empty()) {
    if (error) *error = problem;
    return false;
  }
  out = std::move(p);
  return true;
}

bool PhoneProfile::Load(const std::string& path, PhoneProfile& out, std::string* error) {
  // Binary mode hands the bytes to Parse without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read the host profile " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string problem;
  if (Parse(text.str(), out, &problem)) return true;
  if (error) *error = "host profile " + path + ": " + problem;
  return false;
}
