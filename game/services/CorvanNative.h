#pragma once
#include <string>

#include "engine/platform/HostBridge.h"
#include "engine/scene/Component.h"

namespace com::corvan {

// The device and platform services of the host application.
class CorvanNative : public engine::Component {
  RB_ABSTRACT_COMPONENT(CorvanNative)
 public:
  // The family of its commands, and the object and method its callbacks reach.
  static constexpr const char* kFamily = engine::HostBridge::kNative;
  static constexpr const char* kCallbackObject = "CorvanNativeInstance";
  static constexpr const char* kCallbackMethod = "invokeNativeCallback";
  // Commands.
  static constexpr int CN_INIT = 100;
  static constexpr int CN_GETITEMKEY = 101;
  static constexpr int CN_UPLOADSCORE = 102;
  static constexpr int CN_UPLOADARCHIVE = 103;
  static constexpr int CN_MOREGAME = 104;
  static constexpr int CN_SHOWRANK = 105;
  static constexpr int CN_SHOWRATE = 106;
  static constexpr int CN_SHOWSHARE = 107;
  static constexpr int CN_TWITTERSHARE = 108;
  static constexpr int CN_FBLIKE = 109;
  static constexpr int CN_TWITTERFOLLOW = 110;
  static constexpr int CN_GETIEMIKEY = 111;
  static constexpr int CN_VIBRATE = 116;
  static constexpr int CN_CLIPBOARD = 117;
  static constexpr int CN_GETSHARELINK = 118;
  static constexpr int CN_GETLANGUAGE = 119;
  static constexpr int CN_GETLEADERSCORE = 120;
  static constexpr int CN_SHOWACHIEVEMENT = 121;
  static constexpr int CN_MAILUS = 122;
  static constexpr int CN_ADD_LOCALNOTICE = 123;
  static constexpr int CN_REMOVE_LOCALNOTICE = 124;
  static constexpr int CN_REGISTER_PHONECALL = 125;
  static constexpr int CN_UNREGISTER_PHONECALL = 126;
  static constexpr int CN_ISOTHERAUDIO = 127;
  static constexpr int CN_LOGIN_GAMECENTER = 128;
  static constexpr int CN_OTHER_GAME = 129;
  static constexpr int CN_REQUEST_LOCALNOTICE = 130;
  // Callback types.
  static constexpr int IG_GAMECENTER = 3;
  static constexpr int IG_GRANTEDNOTIFICATION = 4;
  static constexpr int IG_PHONECALL = 125;
  // Metadata keys of the host integration.
  static constexpr const char* CN_META_FBLIKE = "CN_FBLIKE";
  static constexpr const char* CN_META_TWFOLLOW = "CN_TWFOLLOW";
  static constexpr const char* CN_META_ShareLink = "CN_ShareLink";

  // Sends a command to the host and logs its answer ("" on a desktop run).
  static std::string invokeNative(int type, const std::string& msg);

  // The host's message, split into its type code and the rest.
  virtual void NativeCallback(int type, const std::string& msg) = 0;
  void OnHostMessage(const std::string& method, const std::string& message) override;

 private:
  // "type,message"; a malformed text is logged and dropped.
  void invokeNativeCallback(const std::string& msg);
};

}  // namespace com::corvan
