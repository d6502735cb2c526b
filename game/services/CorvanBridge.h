#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/services/HostCallbackText.h"

namespace com::corvan {

// What the three host bridges share: sending a command, reading the host's
// callback texts, and keeping only the first copy of each bridge object.
class CorvanBridge {
 public:
  // The host's answer to one command of the family's method ("_invokeAds"
  // ...); a desktop development run sends nothing and gets "".
  static std::string Send(const char* method, int type, const std::string& msg);
  // Hands a well-formed callback text to deliver; a malformed one is logged
  // (only its start) and dropped.
  static void Receive(const char* family, std::string_view text, std::span<const int> types,
                      const std::function<void(int, const std::string&)>& deliver);

  // The first bridge of a kind is kept; a later copy (after a scene reload,
  // say) destroys its own object at once. True for the one kept.
  template <class Bridge>
  static bool KeepFirst(Bridge& self) {
    if (Bridge::alreadyCreate && kept<Bridge> != &self) {
      DestroyObjectOf(self);
      return false;
    }
    Bridge::alreadyCreate = true;
    kept<Bridge> = &self;
    return true;
  }
  // The kept bridge is gone (its world ended): the next one is kept.
  template <class Bridge>
  static void Forget(Bridge& self) {
    if (kept<Bridge> != &self) return;
    kept<Bridge> = nullptr;
    Bridge::alreadyCreate = false;
  }
  template <class Bridge>
  static Bridge* Kept() {
    return kept<Bridge>;
  }

 private:
  static void DestroyObjectOf(engine::Component& copy);
  template <class Bridge>
  static inline Bridge* kept = nullptr;
};

}  // namespace com::corvan
