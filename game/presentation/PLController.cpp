/*
 * Keeps one interface set showing and swaps it when the device turns between upright and sideways.
 * Start asks for landscape left first and then for the device's own shape, and Update asks again
 * whenever that shape changes. ChangeScreenOrientation works in a fixed order: hide the coins and
 * all sets, find the new set by its orientation name, carry the menu state across, hand the set to
 * GameManager_0, then show and dress it. The static screenOrientation holds the number last asked
 * for, and asking for it again does nothing.
 */
#include "game/presentation/PLController.h"

#include "engine/scene/Facades.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/ObjectsPack.h"
#include "game/foundation/PublicController.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/UiController.h"

namespace {

constexpr int32_t kPortrait = 1;
constexpr int32_t kLandscapeLeft = 3;

// Upside-down portrait uses the portrait set, landscape right the landscape one.
int32_t DeviceOrientation() {
  switch (engine::Screen::Orientation()) {
    case engine::ScreenOrientation::Portrait:
    case engine::ScreenOrientation::PortraitUpsideDown:
      return kPortrait;
    case engine::ScreenOrientation::LandscapeLeft:
    case engine::ScreenOrientation::LandscapeRight:
      break;
  }
  return kLandscapeLeft;
}

engine::SceneObject* UiItem(Vice_GameManager* set, std::string_view name) {
  return set && set->uiController ? set->uiController->UiPacks.GetItem(name) : nullptr;
}

// The manager dresses the set shown at its start; a set shown later takes
// over what the player saw: the logo, the name and the chosen map's frame.
void CarryMenuOver(Vice_GameManager* from, Vice_GameManager* to) {
  // With no earlier set, or when it is the same one, there is nothing to carry.
  if (!from || !to || from == to) return;
  auto* oldLogo = PublicController::GetChild<engine::Image>("Logo_Pic", UiItem(from, "MenuPanel"));
  auto* newLogo = PublicController::GetChild<engine::Image>("Logo_Pic", UiItem(to, "MenuPanel"));
  if (oldLogo && newLogo) {
    newLogo->sprite = oldLogo->sprite;
    newLogo->SetNativeSize();
  }
  auto* oldName = from->Items.GetItem<engine::InputField>("UserNameInputeField");
  if (auto* newName = to->Items.GetItem<engine::InputField>("UserNameInputeField");
      oldName && newName)
    newName->SetTextWithoutNotify(oldName->text());
  ObjectsPack* buttons = to->objectsPacksGroup.GetPack("MapButtons");
  if (!buttons) return;
  engine::SceneObject* oldFrame = UiItem(from, "MapSeletFrame");
  // The frame's parent is the chosen map button, so the choice travels as an index: a frame under
  // button 2 of the old set moves under button 2 of the new one. Both MapButtons packs therefore
  // need the same order.
  engine::SceneObject* chosen = oldFrame ? oldFrame->parent() : nullptr;
  for (size_t i = 0; i < buttons->objectPack.size(); ++i) {
    auto* button = buttons->GetObjectByIndex<engine::Button>(i);
    if (!button) continue;
    engine::SceneObject* frame = UiItem(to, "MapSeletFrame");
    if (frame && chosen &&
        chosen == from->objectsPacksGroup.GetObjectByIndex("MapButtons", static_cast<int32_t>(i))) {
      frame->SetParent(button->gameObject(), false);
      // The cast is unchecked, so the frame has to be an interface object with a RectTransform.
      auto* rect = static_cast<engine::RectTransform*>(frame->transform());
      rect->SetOffsetMin({0, 0});
      rect->SetOffsetMax({0, 0});
    }
  }
}

}  // namespace

PLController::~PLController() {
  // A newer controller may already have taken Instance, so only the own entry is cleared.
  if (Instance == this) Instance = nullptr;
}

void PLController::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "VGameManegers", VGameManegers);
  engine::Field(v, "MapSelectedName", MapSelectedName);
}

void PLController::Awake() {
  Instance = this;
  // A freshly loaded scene shows no set yet, whatever the last scene showed.
  screenOrientation = kPortrait;
}

// Landscape left is the game's own shape; a device held upright gets the
// portrait set before the manager dresses the interface at its start.
void PLController::Start() {
  ChangeScreenOrientation(kLandscapeLeft);
  followedDeviceOrientation_ = DeviceOrientation();
  ChangeScreenOrientation(followedDeviceOrientation_);
}

void PLController::Update() {
  // The comparison is with the last device orientation, not with screenOrientation, so a set
  // chosen by a direct call stays until the device turns.
  int32_t device = DeviceOrientation();
  if (device == followedDeviceOrientation_) return;
  followedDeviceOrientation_ = device;
  ChangeScreenOrientation(device);
}

std::string PLController::OrientationName(int32_t orientation) {
  switch (orientation) {
    case 1:
      return "Portrait";
    case 2:
      return "PortraitUpsideDown";
    case 3:
      return "LandscapeLeft";
    case 4:
      return "LandscapeRight";
    default:
      return "Unknown";
  }
}

void PLController::ChangeScreenOrientation(int32_t Orientantion) {
  if (Orientantion == screenOrientation) return;
  screenOrientation = Orientantion;
  GameManager_0* manager = GameManager_0::Instance;
  if (manager && manager->publicController)
    if (const auto* coins = manager->publicController->GetPool("Coin"))
      for (engine::SceneObject* coin : *coins)
        if (coin) coin->SetActive(false);
  for (Vice_GameManager* set : VGameManegers)
    if (set) set->Off();
  Vice_GameManager* shown = GetVGameManager(OrientationName(Orientantion));
  if (!shown) return;
  if (manager) {
    // This has to come before the reassignment below, because it reads the menu state from the set
    // being left.
    CarryMenuOver(manager->vice_GameManager, shown);
    manager->vice_GameManager = shown;
  }
  shown->On();
  if (manager) manager->DressShownSet();
  if (UiController* ui = shown->uiController) {
    ui->ReSetPlayerDataUi();
    // Alpha 1 at time 0 to alpha 0 at time 1: the overlay covers the switch, then clears.
    ui->Black(1, 0, 0, 1);
  }
}

Vice_GameManager* PLController::GetVGameManager(std::string_view Name) const {
  for (Vice_GameManager* set : VGameManegers)
    if (set && set->Name == Name) return set;
  return nullptr;
}
