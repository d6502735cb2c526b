// The game manager's skin features run by the menu: the shop's buttons and
// rules, buying and the try-on offer.
#include <cmath>
#include <memory>

#include "engine/scene/Facades.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/TextManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/Analytics.h"
#include "game/units/PlayerController.h"

namespace {

constexpr const char* kSkinButtons = "SkinButtons";
constexpr int32_t kFirstPrice = 1000;
constexpr int32_t kPriceStep = 200;
constexpr int32_t kSkinsPerPriceStep = 4;

std::string MenuText(std::string_view key) {
  return TextManager::Instance ? TextManager::Instance->GetText("MenuPanel", key) : std::string();
}

engine::Image* ImageIn(std::string_view name, engine::SceneObject* root) {
  return PublicController::GetChild<engine::Image>(name, root);
}

engine::Text* TextIn(std::string_view name, engine::SceneObject* root) {
  return PublicController::GetChild<engine::Text>(name, root);
}

void Tint(engine::Graphic* graphic, engine::Color color) {
  if (graphic) graphic->color = color;
}

void SetActive(engine::SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}

// Shows the sprite at its native size times scale, pivoted on the face's body.
void ShowFace(engine::Image* image, const engine::Sprite* sprite, float scale) {
  // With no image or no sprite the picture stays as it was.
  if (!image || !sprite) return;
  image->sprite = sprite;
  // The native size is restored before scaling. Without it, each further call would multiply a
  // size that was already scaled, and the face would shrink every time.
  image->SetNativeSize();
  if (engine::RectTransform* rect = image->rectTransform()) {
    rect->sizeDelta *= scale;
    rect->pivot = {0.5f, sprite->pivot.y};
  }
}

// White stands in for a colour missing from a short list, which leaves the tinted graphic in its
// own colours.
engine::Color ColorAt(const std::vector<engine::Color>& colors, size_t index) {
  return index < colors.size() ? colors[index] : engine::Color::White();
}

}  // namespace

// Buttons are found by the skin's Name, the key under which CreateSkinButton files them. Null
// means no button has been made yet or there is no vice_GameManager.
engine::SceneObject* GameManager_0::SkinButtonOf(const SkinButtonData& SkinData) {
  return vice_GameManager
             ? vice_GameManager->objectsPacksGroup.GetObjectByName(kSkinButtons, SkinData.Name)
             : nullptr;
}

// Null when the skin's index points outside UnitDataPacks, so callers must test it before reading
// faces.
const UnitDataPack* GameManager_0::SkinUnitData(const SkinButtonData& SkinData) const {
  const int32_t index = SkinData.UnitDataIndex;
  return index >= 0 && static_cast<size_t>(index) < UnitDataPacks.size() ? &UnitDataPacks[index]
                                                                         : nullptr;
}

// Builds one card under "SkinCase" and gives it the skin's first face. The "SkinButtons" pack must
// already exist, which UpdateJudgeSkinContent sees to before it calls this.
engine::SceneObject* GameManager_0::CreateSkinButton(const SkinButtonData& SkinData) {
  if (!vice_GameManager || !publicController) return nullptr;
  engine::SceneObject* button = publicController->CreatObject(
      kSkinButtons, vice_GameManager->Items.GetItem("SkinButton"), {0, 0, 0},
      vice_GameManager->Items.GetItem("SkinCase"), nullptr, false);
  if (!button) return nullptr;
  // Filing the button under the skin's name is what lets SkinButtonOf find it next time; otherwise
  // every refresh would build another card.
  vice_GameManager->objectsPacksGroup.GetPack(kSkinButtons)
      ->objectPack.emplace_back(SkinData.Name, button);
  const UnitDataPack* look = SkinUnitData(SkinData);
  if (engine::Image* head = ImageIn("Head_Image", button);
      head && look && !look->FacePices.empty()) {
    ShowFace(head, look->FacePices[0], 0.55f);
    head->rectTransform()->anchoredPosition = {0, 24};
  }
  return button;
}

// Recomputes the whole shop from the profile's counts: which cards show, which skins are unlocked,
// their prices, the next skin for sale and the layout. Common skins are always shown, while the
// other types appear only once they are earned. Pass false to keep a try-on that has just been
// granted, as TryOnSkinButton does.
void GameManager_0::UpdateJudgeSkinContent(bool ReSetTryOnSkin) {
  if (!vice_GameManager) return;
  ObjectsPacksGrop& packs = vice_GameManager->objectsPacksGroup;
  if (!packs.GetPack(kSkinButtons)) packs.AddPack(kSkinButtons);
  const Data& data = PlayerData_0::Instance().data;
  std::vector<SkinButtonData>& skins = skinButtonsData.ButtonDatas;
  int32_t shown = 0, specials = 0, rewards = 0, extras = 0;
  for (size_t i = 0; i < skins.size(); ++i) {
    SkinButtonData& skin = skins[i];
    engine::SceneObject* button = SkinButtonOf(skin);
    if (!button) button = CreateSkinButton(skin);
    if (skin.isTryOn && ReSetTryOnSkin) skin.isTryOn = false;
    // The position this skin takes if it is shown. Earned skins earlier in the list count too, so
    // the position can be compared with GetSkinCount, which BuySkinButton counts over unlocked
    // skins of every type.
    const int32_t p = shown + 1;
    bool asStatic = skin.type == SkinButtonData::Type::Static;
    if (skin.type == SkinButtonData::Type::Common) {
      SetActive(button, true);
      // Integer division raises the price once per four list entries: indices 0 to 3 cost 1000, 4
      // to 7 cost 1200, and index 9 costs 1400. The list index is used, so hidden skins also move
      // the price.
      const auto price = static_cast<int32_t>(i) / kSkinsPerPriceStep * kPriceStep + kFirstPrice;
      // The first flag reaches one position further than the second. With GetSkinCount 3,
      // positions 1 to 3 pass both, position 4 passes only the first and is the one for sale, and
      // position 5 passes neither.
      skin.SetSkinButtonData(data.GetSkinCount + 1 >= p, data.GetSkinCount >= p, price);
      shown = p;
    } else if (skin.type == SkinButtonData::Type::Signin) {
      // The counter advances for each sign-in skin, shown or not, so a count of 2 shows the first
      // two of this type and hides the third.
      asStatic = data.GetSpecualSkinCount >= ++specials;
    } else if (skin.type == SkinButtonData::Type::Reward) {
      asStatic = data.GetRewardSkinCount >= ++rewards;
    }
    if (skin.type != SkinButtonData::Type::Common) SetActive(button, asStatic);
    if (asStatic) {
      // Earned skins move to the front of the grid, which is why LayOutSkinContent can cover them
      // with a single left padding.
      if (button) button->SetAsFirstSibling();
      ++extras;
      shown = p;
    }
    SkinButtonWrite(skin);
  }
  // This needs a second pass because it compares neighbours, and their unlock flags are settled
  // only after the loop above. The first unlocked common skin followed by a locked entry decides
  // which skin is for sale next.
  for (size_t i = 0; i < skins.size(); ++i) {
    if (skins[i].type != SkinButtonData::Type::Common || !skins[i].isUnLock) continue;
    SkinButtonData* next = skinButtonsData.NextEntry(static_cast<int32_t>(i));
    if (next && !next->isUnLock) {
      skinButtonsData.NextLockSkin = next;
      break;
    }
  }
  LayOutSkinContent(shown, extras);
  // Every card was redrawn as not in use; the selected one still is.
  if (SkinButtonData* selected = skinButtonsData.LastSelectButton) MarkSelectedSkin(*selected);
}

// Sizes the scroll area for the shown cards and moves it to the equipped one. It uses
// vice_GameManager without a test, so the caller must have checked it, as UpdateJudgeSkinContent
// does.
void GameManager_0::LayOutSkinContent(int32_t shown, int32_t extras) {
  engine::SceneObject* gridObject = vice_GameManager->Items.GetItem("SkinCase");
  auto* grid = gridObject ? gridObject->GetComponent<engine::GridLayoutGroup>() : nullptr;
  engine::SceneObject* content = UiItem("SkinContent");
  auto* contentRect =
      content ? dynamic_cast<engine::RectTransform*>(content->transform()) : nullptr;
  if (!grid || !contentRect) return;
  const float cell = grid->cellSize.x + grid->spacing.x;
  auto* gridRect = dynamic_cast<engine::RectTransform*>(gridObject->transform());
  const float height = gridRect ? gridRect->rectSize().y : contentRect->rectSize().y;
  contentRect->sizeDelta = {cell * static_cast<float>(shown), height};
  engine::SceneObject* backObject = PublicController::GetChild("BackGround", content);
  if (auto* back = backObject ? backObject->GetComponent<engine::GridLayoutGroup>() : nullptr) {
    // Keeps the background grid clear of the earned cards in front: two extras with a cell step of
    // 160 give a padding of 320.
    back->padding.left = static_cast<int32_t>(cell * static_cast<float>(extras));
    if (engine::SceneObject* first = backObject->GetChild(0))
      if (auto* firstRect = dynamic_cast<engine::RectTransform*>(first->transform()))
        firstRect->sizeDelta = {0, 0};
  }
  // Scroll so the equipped skin is in view.
  int32_t before = 0;
  const std::vector<SkinButtonData>& skins = skinButtonsData.ButtonDatas;
  const int32_t used = PlayerData_0::Instance().data.UsedSkinIndex;
  engine::SceneObject* equipped =
      used >= 0 && static_cast<size_t>(used) < skins.size() ? SkinButtonOf(skins[used]) : nullptr;
  if (equipped && equipped->parent() == gridObject) {
    const int32_t s = equipped->GetSiblingIndex();
    // Hidden cards take no room in the row, so only active siblings ahead of the equipped card are
    // counted.
    for (int32_t k = 0; k < s; ++k)
      if (gridObject->GetChild(static_cast<size_t>(k))->activeSelf()) ++before;
    // Leaves four cards to the left of the equipped one. With all cards active, sibling index 6
    // gives 2, and index 3 stays at 0 because the card is already near the start.
    before = before > 3 && s - 4 < before ? s - 4 : 0;
  }
  // The content moves left by whole cells, so 2 cells of 160 become an x of -320.
  contentRect->anchoredPosition = {-cell * static_cast<float>(before), height};
}

// Repaints the card of the next skin for sale according to whether it can be had now, by coins or
// by video. It changes colours and visibility only; the purchase itself is made by BuySkinButton.
void GameManager_0::NextSkinButtonStateChangeByMoney(int32_t money) {
  SkinButtonData* next = skinButtonsData.NextLockSkin;
  if (!next) return;
  // A video unlock is offered only to a player who cannot pay.
  if (publicController && PlayerData_0::Instance().Money() >= next->Money)
    publicController->RemoveSteper("AdUnlockSkin");
  if (next->isUnLock || next->Name.empty()) return;
  engine::SceneObject* button = SkinButtonOf(*next);
  if (!button || !vice_GameManager) return;
  const bool adOffer = publicController && publicController->FindSteper("AdUnlockSkin");
  const bool ok = money >= next->Money || adOffer;
  const std::vector<engine::Color>& colors = vice_GameManager->Items.ColorGroup;
  // The colour group holds pairs: entries 0 and 1 are the frame when the skin can be had and when
  // it cannot, entries 2 and 3 the same for the price.
  Tint(ImageIn("Case", button), ColorAt(colors, ok ? 0 : 1));
  Tint(TextIn("Money", button), ColorAt(colors, ok ? 2 : 3));
  engine::SceneObject* adPack = PublicController::GetChild("AdPack", button);
  SetActive(adPack, adOffer);
  // The price and coin give way to the video label and return when the offer is gone, so the card
  // shows one way to pay at a time.
  SetActive(PublicController::GetChild("Money", button), !adOffer);
  SetActive(PublicController::GetChild("Coin_Image", button), !adOffer);
  if (engine::Text* label = TextIn("Text", adPack)) label->text = MenuText("Ads_Video");
}

// Makes a skin the one in use: the former card is put back, the new one is marked, the choice is
// stored and the player's unit takes the look. Pressing the skin already in use is harmless to its
// card, since it is reset first and then marked again.
void GameManager_0::SelectSkinButton(SkinButtonData& SkinData) {
  if (SkinButtonData* last = skinButtonsData.LastSelectButton) {
    if (engine::SceneObject* lastButton = SkinButtonOf(*last)) {
      const UnitDataPack* look = SkinUnitData(*last);
      if (engine::Image* head = ImageIn("Head_Image", lastButton);
          head && look && !look->FacePices.empty())
        head->sprite = look->FacePices.front();
      SetSkinButtonState(*last);
    }
  }
  skinButtonsData.LastSelectButton = &SkinData;
  MarkSelectedSkin(SkinData);
  // A try-on is worn but not recorded: UsedSkinIndex keeps the owned skin, so the profile does not
  // claim one the player lacks.
  if (!SkinData.isTryOn) {
    const int32_t index = skinButtonsData.GetButtonDataIndex(&SkinData);
    if (index >= 0) PlayerData_0::Instance().data.UsedSkinIndex = index;
    Save();
  }
  if (const UnitDataPack* look = SkinUnitData(SkinData)) WritePlayerUnitData(*look);
}

// Only paints, without saving or touching the player, so UpdateJudgeSkinContent can call it again
// after a redraw.
void GameManager_0::MarkSelectedSkin(SkinButtonData& SkinData) {
  engine::SceneObject* button = SkinButtonOf(SkinData);
  if (!button) return;
  if (auto* image = button->GetComponent<engine::Image>()) {
    image->sprite = skinButtonsData.SelecCase_Sprite;
    image->color = engine::Color::White();
  }
  if (engine::Text* hint = TextIn("Hint", button)) hint->text = MenuText("Skin_Button_Used");
  const UnitDataPack* look = SkinUnitData(SkinData);
  if (engine::Image* head = ImageIn("Head_Image", button); head && look && !look->FacePices.empty())
    head->sprite = look->FacePices.back();
  // The frame is cleared because the button's own image now carries the selected sprite.
  Tint(ImageIn("Case", button), engine::Color::Clear());
}

void GameManager_0::SkinButtonWrite(SkinButtonData& SkinData) {
  engine::SceneObject* button = SkinButtonOf(SkinData);
  auto* control = button ? button->GetComponent<engine::Button>() : nullptr;
  // Cards are rewritten on every refresh, so old listeners go first; otherwise one press would run
  // PressSkinButton several times.
  if (control) control->onClick.RemoveAllListeners();
  NextSkinButtonStateChangeByMoney(PlayerData_0::Instance().Money());
  const int32_t index = skinButtonsData.GetButtonDataIndex(&SkinData);
  // The listener keeps the index and looks the skin up at the press, so it reads the entry's
  // current state.
  if (control) control->onClick.AddListener([this, index] { PressSkinButton(index); });
  SetSkinButtonState(SkinData);
}

// The order of the cases matters: an inactive skin ignores the press, an unlocked one is selected,
// and only then do the video offer, the lack of coins and the purchase come into question.
void GameManager_0::PressSkinButton(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= skinButtonsData.ButtonDatas.size()) return;
  SkinButtonData& skin = skinButtonsData.ButtonDatas[index];
  if (!skin.isActive) return;
  const std::optional<VoicePack> click = Items.GetVoice("Button_Click");
  if (skin.isUnLock) {
    SelectSkinButton(skin);
    if (publicController) publicController->PlayVoice(click);
    if (const UnitDataPack* look = SkinUnitData(skin)) engine::Debug::Log(look->Name);
  } else if (publicController && publicController->FindSteper("AdUnlockSkin")) {
    // Runs later, when the gift is granted, so the skin is fetched again by index and not through
    // the reference held here. Passing true makes BuySkinButton skip the price.
    getAdsGainCall = [this, index, click] {
      Analytics::Send("gt_ad_button_click", Analytics::VideoOffer("解锁物品", "解锁皮肤"));
      BuySkinButton(&skinButtonsData.ButtonDatas[index], true);
      if (publicController) publicController->PlayVoice(click);
    };
    SetGift("解锁物品|解锁皮肤");
    // The offer is used up by this press; the next press on a locked skin goes by coins unless the
    // offer is set again.
    publicController->RemoveSteper("AdUnlockSkin");
  } else if (PlayerData_0::Instance().Money() < skin.Money) {
    // A skin the player cannot pay for says so instead of doing nothing.
    OpenHintCase(MenuText("Not_Enough_Money"));
  } else {
    BuySkinButton(&skin, false);
    if (publicController) publicController->PlayVoice(click);
    engine::Debug::Log("购买" + skin.Name);
  }
}

// Blanks the card and then draws one of three states: not yet reachable, owned or for sale. It
// does not know which skin is in use, so a caller that redraws that card must call
// MarkSelectedSkin afterwards.
void GameManager_0::SetSkinButtonState(SkinButtonData& SkinData) {
  engine::SceneObject* button = SkinButtonOf(SkinData);
  if (!button) return;
  if (engine::Text* hint = TextIn("Hint", button)) {
    hint->color = engine::Color::White();
    hint->text.clear();
  }
  Tint(button->GetComponent<engine::Image>(), engine::Color::Clear());
  if (engine::Text* money = TextIn("Money", button)) money->text.clear();
  Tint(ImageIn("Coin_Image", button), engine::Color::Clear());
  engine::Image* head = ImageIn("Head_Image", button);
  engine::Image* frame = ImageIn("Case", button);
  engine::Image* lock = ImageIn("Lock_Image", button);
  if (!SkinData.isActive) {
    SetActive(PublicController::GetChild("AdPack", button), false);
    Tint(head, skinButtonsData.UnActive_Case_Color);
    Tint(frame, skinButtonsData.UnActive_Case_Color);
    Tint(lock, engine::Color::White());
    return;
  }
  Tint(head, engine::Color::White());
  Tint(lock, engine::Color::Clear());
  if (SkinData.isUnLock) {
    SetActive(PublicController::GetChild("AdPack", button), false);
    Tint(frame, skinButtonsData.UnSelet_Button_Color);
    if (engine::Text* hint = TextIn("Hint", button)) hint->text = MenuText("Skin_Button_Select");
  } else {
    // The AdPack is hidden in the other two states but left alone here, because
    // NextSkinButtonStateChangeByMoney decides between price and video.
    Tint(frame, skinButtonsData.Pay_Button_Color);
    if (engine::Text* money = TextIn("Money", button)) money->text = std::to_string(SkinData.Money);
    Tint(ImageIn("Coin_Image", button), engine::Color::White());
  }
}

// Unlocks a skin, selects it and opens the next one for sale. With isReal true no coins are
// checked or taken, which is how the video unlock comes in; with false, too few coins end the call
// before anything changes.
void GameManager_0::BuySkinButton(SkinButtonData* SkinData, bool isReal) {
  PlayerData_0& profile = PlayerData_0::Instance();
  if (!SkinData || (!isReal && profile.Money() < SkinData->Money)) return;
  if (vice_GameManager && vice_GameManager->uiController)
    vice_GameManager->uiController->isMoneyTextRun = true;
  // Set before the redraws below, which read it to draw the card as owned.
  SkinData->isUnLock = true;
  SetSkinButtonState(*SkinData);
  SkinButtonWrite(*SkinData);
  SelectSkinButton(*SkinData);
  SkinButtonData* next = skinButtonsData.NextEntry(skinButtonsData.GetButtonDataIndex(SkinData));
  if (next) {
    next->isActive = true;
    SkinButtonWrite(*next);
  }
  // The total is counted afresh instead of being raised by one, so it follows the unlock flags:
  // five unlocked with one of them hidden give 4.
  int32_t owned = 0;
  for (const SkinButtonData& skin : skinButtonsData.ButtonDatas)
    if (skin.isUnLock && !skin.Hide) ++owned;
  profile.data.GetSkinCount = owned;
  skinButtonsData.NextLockSkin = next;
  if (isReal) {
    NextSkinButtonStateChangeByMoney(profile.Money());
  } else {
    // The coins are taken before the event is sent, so coin_left is the rest: 1500 coins and a
    // price of 1200 report 300.
    profile.SetMoney(profile.Money() - SkinData->Money);
    Analytics::Send("gt_cost_coins", {"coin_type", "金币", "method", "购买皮肤", "coin_num",
                                      SkinData->Money, "coin_left", profile.Money()});
    Analytics::Send("gt_get_item", {"item_type", "皮肤", "item_name", "皮肤", "method", "商店购买",
                                    "item_num", 1});
  }
  // SelectSkinButton may have saved already, but before the new count and the coins were set, so
  // this save is the one that stores them.
  Save();
}

void GameManager_0::WritePlayerUnitData(const UnitDataPack& unitDataPack) {
  if (!playerController) return;
  UnitDataPack& pack = playerController->unitDataPack;
  // The unit's own name is passed back in so that it survives taking over the skin's data.
  // UnitInitalize follows, once the new data is in place.
  pack.SetUnitData(unitDataPack, pack.Name);
  playerController->UnitInitalize(1, 1, true);
}

std::vector<int32_t> GameManager_0::TryOnPool() const {
  std::vector<int32_t> pool;
  const std::vector<SkinButtonData>& skins = skinButtonsData.ButtonDatas;
  // Starts one past the next skin in line: with GetSkinCount 3 the first candidate is index 4, so
  // index 3 is left for buying. The lower bound of 0 keeps a negative count from turning into a
  // huge index.
  for (size_t i = static_cast<size_t>(std::max(0, PlayerData_0::Instance().data.GetSkinCount + 1));
       i < skins.size(); ++i)
    if (!skins[i].isUnLock) pool.push_back(static_cast<int32_t>(i));
  return pool;
}

void GameManager_0::TryOnSkinCase() {
  const std::vector<int32_t> pool = TryOnPool();
  // At least two candidates are needed, so the offer is a real draw.
  if (pool.size() <= 1 || !publicController) return;
  OpenDialogBoxPanel("TrySkinOnCase", true, [this, pool](engine::SceneObject* dialog) {
    const int32_t pick = pool[engine::Random::Range(0, static_cast<int32_t>(pool.size()))];
    // Kept under this name so that TryOnSkinButton can later grant the very skin that was
    // previewed.
    publicController->SetSteper("TryOnSkinNumber", pick);
    PreviewTrySkin(dialog, skinButtonsData.ButtonDatas[pick]);
  });
}

void GameManager_0::PreviewTrySkin(engine::SceneObject* dialog, const SkinButtonData& skin) {
  // Shared ownership keeps the data alive for the timed callbacks below, which run after this
  // method has returned.
  auto pack = std::make_shared<UnitDataPack>();
  pack->SetUnitData(UnitDataPacks, skin.UnitDataIndex, std::string());
  engine::Image* skinPic = ImageIn("Skin_Pic", dialog);
  engine::Image* bagPic = ImageIn("Bag_Pic", dialog);
  if (!skinPic || !bagPic || !skinPic->rectTransform() || !bagPic->rectTransform()) return;
  if (!pack->FacePices.empty()) ShowFace(skinPic, pack->FacePices[0], 0.75f);
  if (pack->BallPic) {
    bagPic->sprite = pack->BallPic;
    bagPic->SetNativeSize();
    bagPic->rectTransform()->sizeDelta *= 0.75f;
  }
  SetActive(bagPic->gameObject(), pack->BallPic != Items.GetSprite("Defaultball"));
  engine::RectTransform* bagRect = bagPic->rectTransform();
  const engine::Vec2 start = skinPic->rectTransform()->anchoredPosition;
  // A face change left from an earlier preview would otherwise put that skin's face on this
  // picture.
  publicController->StopIE("TryOnSkinFaceChange");
  auto elapsed = std::make_shared<float>(0);
  publicController->KeepTimeEvent(true, "TryOnSkinAnime", [=, this]() {
    if (!dialog->activeInHierarchy()) return false;
    *elapsed += engine::Time::DeltaTime();
    // A skin with a single face moves its bag instead. The sine is clamped, so the bag rises by up
    // to 128, reaching the top at about 0.52 seconds, and rests at the start while the sine is
    // negative, from about 1.05 to 2.09 seconds.
    if (pack->FacePices.size() < 2) {
      const float factor = std::clamp(std::sin(3 * *elapsed), 0.0f, 1.0f);
      bagRect->anchoredPosition = engine::math::Lerp(start, start + engine::Vec2{0, 128}, factor);
    } else if (*elapsed > 2.5f) {
      const auto count = static_cast<int32_t>(pack->FacePices.size());
      // The range starts at 1 to leave out the resting face 0; this branch has at least two faces,
      // so there is one to draw. The face goes back after 0.7 seconds, well before the next change
      // at 2.5.
      skinPic->sprite = pack->FacePices[engine::Random::Range(1, count)];
      publicController->WaitTimeEvent(0.7f, true, "TryOnSkinFaceChange",
                                      [=] { skinPic->sprite = pack->FacePices[0]; });
      *elapsed = 0;
    }
    return true;
  });
}

// Only stores what the finished video will do; the pick is read when that call runs. Without a
// controller the pick is -1 and nothing is granted.
void GameManager_0::TryOnSkinButton() {
  getAdsGainCall = [this] {
    Analytics::Send("gt_ad_button_click", Analytics::VideoOffer("解锁物品", "试用皮肤"));
    const int32_t pick = publicController ? publicController->GetSteper("TryOnSkinNumber") : -1;
    std::vector<SkinButtonData>& skins = skinButtonsData.ButtonDatas;
    if (pick < 0 || static_cast<size_t>(pick) >= skins.size()) return;
    // Set before both calls below: the refresh passes false to keep the flag, and SelectSkinButton
    // reads it to avoid recording the skin as owned.
    skins[pick].isTryOn = true;
    UpdateJudgeSkinContent(false);
    SelectSkinButton(skins[pick]);
  };
}

// Glides the camera from StartPosition to a point fixed at the start, 1.2 below the player and 10
// back, so later movement of the player is not followed. Each frame covers at most 1 unit: a
// distance of 4.5 takes four full steps and one of 0.5.
engine::Task GameManager_0::SkinMoveCamera(engine::Vec3 StartPosition) {
  if (!cameraController || !playerController) co_return;
  engine::Transform* rig = cameraController->transform();
  const engine::Vec3 target = playerController->position() + engine::Vec3{0, -1.2f, -10};
  rig->SetPosition(StartPosition);
  while (engine::math::Distance(rig->position(), target) > 0.001f) {
    rig->SetPosition(engine::math::MoveTowards(rig->position(), target, 1));
    co_await engine::NextFrame{};
  }
}

void GameManager_0::TryOnMenuOffer() {
  // The counter call stands before the dialog test, so a visit with a dialog open still counts.
  // The offer needs a count above 2.
  if (!publicController || publicController->AddSteper("TryOnSkin", false) <= 2 ||
      publicController->FindSteper("DialogBoxPanelOpened"))
    return;
  if (publicController->FindSteper("AvAdsReady")) {
    Analytics::Send("gt_ad_button_show", Analytics::VideoOffer("解锁物品", "临时皮肤"));
    TryOnSkinCase();
  }
  // Both counter calls run even when no video was ready and so no offer was shown.
  publicController->AddSteper("TryOnSkin", true);
  publicController->AddSteper("isTryOnSkinCaseOn", true);
}
