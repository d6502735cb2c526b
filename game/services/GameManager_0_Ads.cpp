// The game manager's menu offers of the ad service: rewarded-video offers
// and the temporary boost button.
#include "engine/scene/Facades.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/SceneSteps.h"
#include "game/presentation/TextManager.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/Analytics.h"
#include "game/services/CorvanAdsInstance.h"

using com::corvan::CorvanAds;

namespace {

struct BuffLook {
  const char* button;
  const char* picture;
  const char* text;
  const char* pay;
};
// The row number is the AdsBuff value, so the order must match AdsBuffButton: 0 adds 20 knives, 1
// raises StrongBuff.
constexpr BuffLook kBuffLooks[] = {{"AddKnife_Button", "AddKnife_Pic", "Weapon", "+20"},
                                   {"AddLength_Button", "AddLength_Pic", "Length", "x2"}};

}  // namespace

void GameManager_0::VideoMenuOffers() {
  if (!publicController || !Analytics::VideoReady()) return;
  publicController->AddSteper("AvAdsReady", true);
  // Without an ads service the limits come from a default AdData.
  const AdData policy = CAinstance ? CAinstance->adData : AdData{};
  // A player who cannot pay for the shop skin on sale may have it for a video.
  const SkinButtonData* forSale = skinButtonsData.NextLockSkin;
  // OnAdsCallback adds to AvAdsCount after a watched video, so the skin offer ends once
  // SkinAdCount is reached. A player with exactly the price gets no offer.
  if (forSale && PlayerData_0::Instance().data.Money < forSale->Money &&
      publicController->GetSteper("AvAdsCount") < policy.SkinAdCount) {
    Analytics::Send("gt_ad_button_show", Analytics::VideoOffer("解锁物品", "奖励皮肤"));
    publicController->AddSteper("AdUnlockSkin", true);
  }
  // Only the attribute offer depends on this round check; the skin offer above has already been
  // made when it returns.
  if (publicController->AddSteper("Round", false) < policy.AttributeAdByRound) return;
  Analytics::Send("gt_ad_button_show", Analytics::VideoOffer("升级物品", "升级属性"));
  // Set before the buttons are refreshed, so the refresh can already see the offer.
  publicController->AddSteper("AttributeUpperByAds", true);
  AttributeButtonStateChangeByMoney(PlayerData_0::Instance().data.Money);
  publicController->AddSteper("Round", true);
}

void GameManager_0::BuffMenuOffer() {
  if (!publicController) return;
  // The remainder turns the draw into a row of kBuffLooks: 37 gives 1, the length row. Keeping it
  // in AdsBuff lets AdsBuffButton grant the buff that was shown. The draw happens even when the
  // button then stays hidden.
  const int32_t buff = publicController->SetSteper("AdsBuff", engine::Random::Range(0, 99) % 2);
  engine::SceneObject* button = PublicController::GetChild("Ads_Buff_Button", UiItem("MenuPanel"));
  // VideoMenuOffers sets AvAdsReady when a video is ready, so it has to run first for the button
  // to appear in the same menu pass.
  const bool offered = publicController->FindSteper("AvAdsReady");
  scene_steps::SetActive(button, offered);
  if (!offered || !button) return;
  Analytics::Send("gt_ad_button_show", Analytics::VideoOffer("解锁物品", "临时Buff"));
  const BuffLook& look = kBuffLooks[buff];
  if (auto* image = button->GetComponent<engine::Image>())
    image->sprite = Items.GetSprite(look.button);
  if (auto* picture = PublicController::GetChild<engine::Image>("Type_Pic", button))
    picture->sprite = Items.GetSprite(look.picture);
  if (auto* type = PublicController::GetChild<engine::Text>("Type", button))
    if (TextManager::Instance) type->text = TextManager::Instance->GetText("MenuPanel", look.text);
  if (auto* pay = PublicController::GetChild<engine::Text>("Pay_Text", button))
    pay->text = look.pay;
}
