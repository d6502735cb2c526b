#include "game/services/CorvanAdsInstance.h"

#include "game/foundation/utils.h"

namespace com::corvan {

void CorvanAdsInstance::Awake() {
  alreadyCreate = true;
  ngsTim = utils::CurrentSeconds();
}

void CorvanAdsInstance::AdsCallback(int type, const std::string& msg) {
  if (!mCallBack.empty()) mCallBack.Invoke(type, msg);
}

void CorvanAdsInstance::ShowAV() {
  invokeAds(CA_SHOW_AV, "");
  invokeAds(CA_ADD_UM_EVENT, "show_av");
}

bool CorvanAdsInstance::ShowNGS(bool isForce) {
  --ngsCount;
  const int64_t now = utils::CurrentSeconds();
  if (now - ngsTim < adData.minNgsTim) return false;
  if (!isForce && now - ngsTim < adData.ngsTim && ngsCount > 0) return false;
  ResetNgsCount();
  invokeAds(CA_SHOW_NGS, "");
  invokeAds(CA_ADD_UM_EVENT, "show_ngs");
  return true;
}

void CorvanAdsInstance::ResetNgsCount() {
  ngsTim = utils::CurrentSeconds();
  ngsCount = adData.ngsCount;
}

// The banner's backing image on Android comes with the interface of the
// ad services; here only the host is told.
void CorvanAdsInstance::SwitchBanner(bool isShow) {
  needBanner = isShow;
  if (!adData.banner) {
    if (!isShow) invokeAds(CA_HIDE_BANNER, "");
    return;
  }
  invokeAds(isShow ? CA_SHOW_BANNER : CA_HIDE_BANNER, "");
}

}  // namespace com::corvan
