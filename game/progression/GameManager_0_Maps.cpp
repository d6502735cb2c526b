// The game manager's maps: the unlocks by level, the random map choice and
// the menu's rotation counter.
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Facades.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/TextManager.h"
#include "game/progression/PlayerData_0.h"

namespace {

// Null for a missing object and also for one whose transform is not a RectTransform, so callers
// test the result before they use it.
engine::RectTransform* RectOf(engine::SceneObject* object) {
  return object ? dynamic_cast<engine::RectTransform*>(object->transform()) : nullptr;
}

// The selection frame fills the button it moves under.
void MoveFrameUnder(engine::SceneObject* frame, engine::SceneObject* parent) {
  if (!frame || !parent) return;
  frame->SetParent(parent);
  if (engine::RectTransform* rect = RectOf(frame)) {
    // The offsets are measured against the parent, so they are zeroed after the reparenting;
    // values kept from the former parent would leave the frame off the button.
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
  }
}

std::string Localised(std::string_view group, std::string_view key) {
  return TextManager::Instance ? TextManager::Instance->GetText(group, key) : "";
}

// Fills in the first "{0}" of the text: "Level {0}" with 5 gives "Level 5". A text without the
// placeholder comes back unchanged.
std::string Formatted(std::string_view group, std::string_view key, int32_t value) {
  std::string text = Localised(group, key);
  if (size_t at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, std::to_string(value));
  return text;
}

}  // namespace

// A tap on a locked map says which level opens it.
void GameManager_0::ShowMapLock(int32_t i) {
  if (i < 0 || static_cast<size_t>(i) >= CandidateMaps.size()) return;
  OpenHintCase(Formatted("MenuPanel", "Map_Need_Level", CandidateMaps[i].MapNeedLevel));
}

// Matches button i of the "MapButtons" pack to map i of CandidateMaps, building the buttons that
// are missing, and refreshes each against Level. The pack's first button serves as template and
// its parent as container, so without it nothing is done. The result is true when at least one
// button went from locked to open during this call.
bool GameManager_0::JudgeMapUnlockByLevel(int32_t Level) {
  ObjectsPack* pack =
      vice_GameManager ? vice_GameManager->objectsPacksGroup.GetPack("MapButtons") : nullptr;
  engine::SceneObject* first = pack ? pack->GetObjectByIndex(0) : nullptr;
  if (!first) return false;
  engine::SceneObject* container = first->parent();
  bool opened = false;
  for (size_t i = 0; i < CandidateMaps.size(); ++i) {
    if (pack->objectPack.size() < i + 1) {
      engine::SceneObject* made = publicController
                                      ? publicController->CreatObject("MapButton", first, {0, 0, 0},
                                                                      container, nullptr, false)
                                      : nullptr;
      // Stopping here keeps pack index and map index equal; skipping just this map would put the
      // next one's button in its slot.
      if (!made) break;
      engine::RectTransform* rect0 = RectOf(first);
      engine::RectTransform* rect1 = RectOf(pack->GetObjectByIndex(1));
      // The gap between the first two buttons gives the step for a new one: with a gap of (0,
      // -200), map 2 lands at 2.65 times that, (0, -530).
      if (engine::RectTransform* rect = RectOf(made); rect && rect0 && rect1)
        rect->anchoredPosition =
            (static_cast<float>(i) + 0.65f) * (rect1->anchoredPosition - rect0->anchoredPosition);
      pack->objectPack.emplace_back(CandidateMaps[i].Name, made);
    }
    RefreshMapButton(pack->GetObjectByIndex(i), i, Level, opened);
  }
  engine::RectTransform* box = RectOf(container);
  auto* grid = container ? container->GetComponent<engine::GridLayoutGroup>() : nullptr;
  // The height allows one row for each direct child plus the top padding: cells of 100 with
  // spacing 10, six children and padding 20 give 680.
  if (box && grid)
    box->sizeDelta = {
        box->rectSize().x + static_cast<float>(grid->padding.left),
        (grid->cellSize.y + grid->spacing.y) * static_cast<float>(container->childCount()) +
            static_cast<float>(grid->padding.top)};
  return opened;
}

// Redraws one button as locked or open. The button's own interactable flag serves as the memory of
// its former state, so no separate record of announced maps is kept. The flag opened is set but
// not cleared here, so a later button cannot undo an earlier one's result.
void GameManager_0::RefreshMapButton(engine::SceneObject* button, size_t index, int32_t Level,
                                     bool& opened) {
  if (!button) return;
  const MapPack& map = CandidateMaps[index];
  auto* control = button->GetComponent<engine::Button>();
  auto* image = button->GetComponent<engine::Image>();
  if (image) image->sprite = map.MapPic;
  auto* lockPic = PublicController::GetChild<engine::Image>("Lock_Pic", button);
  auto* lockText = PublicController::GetChild<engine::Text>("Lock_Text", button);
  auto* nameText = PublicController::GetChild<engine::Text>("MapName_Text", button);
  if (nameText)
    nameText->text = Level < map.MapNeedLevel ? std::string()
                                              : Localised("MenuPanel", "Map_" + map.Name + "_Name");
  if (Level < map.MapNeedLevel) {
    if (control) control->interactable = false;
    if (image) image->color = engine::Color::Grey();
    if (lockPic) lockPic->color = engine::Color::White();
    if (lockText) lockText->text = Formatted("MenuPanel", "Map_Need_Level", map.MapNeedLevel);
  } else {
    // This test has to come before interactable is set to true below; after that, a newly opened
    // map looks the same as one opened long ago.
    if (control && !control->interactable) {
      // Opened by this level: announce it once.
      engine::SceneObject* dialog =
          PublicController::GetChild("UnlockMapCase", UiItem("DialogBoxPanel"));
      if (auto* explain = PublicController::GetChild<engine::Text>("ExplainText", dialog))
        explain->text = Formatted("DialogBoxPanel", "Level_Up_to_grade", Level);
      if (auto* picture = PublicController::GetChild<engine::Image>("Map_Pic", dialog))
        picture->sprite = map.MapPic;
      // Stores the index for later use, and ChooseUnlockedMap checks it again when the call runs.
      // If several maps open in one pass, the last one's text, picture and callback remain.
      getGainCall = [this, index] { ChooseUnlockedMap(index); };
      opened = true;
    }
    if (control) control->interactable = true;
    if (image) image->color = engine::Color::White();
    if (lockPic) lockPic->color = engine::Color::Clear();
    if (lockText) lockText->text.clear();
  }
  // Child images take the button's grey or white. Lock_Pic is left out because its colour runs the
  // other way: white while locked, clear once open.
  std::vector<engine::Image*> images;
  button->GetComponentsInChildren<engine::Image>(images, true);
  for (engine::Image* part : images)
    if (image && part != image && part->gameObject()->name() != "Lock_Pic")
      part->color = image->color;
}

void GameManager_0::FollowMenuCamera() {
  if (!cameraController) return;
  cameraController->isMove = false;
  cameraController->isFollowTarget = true;
  if (vice_GameManager)
    cameraController->InitialSize = vice_GameManager->Items.GetfloatNumber("MenuCamera");
}

// Map is set before ShowMapScene, which decides by Map.Name which scene object is active.
void GameManager_0::ChooseUnlockedMap(size_t index) {
  if (index >= CandidateMaps.size()) return;
  engine::SceneObject* button = vice_GameManager
                                    ? vice_GameManager->objectsPacksGroup.GetObjectByIndex(
                                          "MapButtons", static_cast<int32_t>(index))
                                    : nullptr;
  MoveFrameUnder(UiItem("MapSeletFrame"), button);
  Map = CandidateMaps[index];
  PlayerData_0::Instance().data.UsedMapID = Map.Name;  // as a chosen map button does
  ShowMapScene();
  FollowMenuCamera();
  MapCaseState();
}

void GameManager_0::MapCaseState() {
  engine::SceneObject* mapCase = UiItem("MapCase");
  engine::RectTransform* rect = RectOf(mapCase);
  auto* animator = mapCase ? mapCase->GetComponent<engine::Animator>() : nullptr;
  // The state comes from where the case stands now, not from a stored flag: x of -300 sends 1,
  // while 0 or more sends -1.
  if (rect && animator) animator->SetInteger("State", rect->anchoredPosition.x < 0 ? 1 : -1);
}

// The limit is inclusive: a map needing level 5 counts at level 5.
int32_t GameManager_0::JudgeMapUnlockedCount() const {
  const int32_t level = PlayerData_0::Instance().data.Level;
  int32_t count = 0;
  for (const MapPack& map : CandidateMaps)
    if (map.MapNeedLevel <= level) ++count;
  return count;
}

// Picks among the open maps other than the current one. If there is none, it returns before
// anything changes, including RandomMapMode. Only the first entries, as many as there are open
// maps, are looked at, which relies on CandidateMaps being ordered by required level.
void GameManager_0::RandomMapButton(bool isButton) {
  const int32_t level = PlayerData_0::Instance().data.Level;
  const size_t open = std::min(CandidateMaps.size(), static_cast<size_t>(JudgeMapUnlockedCount()));
  std::vector<const MapPack*> candidates;
  for (size_t i = 0; i < open; ++i)
    if (CandidateMaps[i].MapNeedLevel <= level && CandidateMaps[i].Name != Map.Name)
      candidates.push_back(&CandidateMaps[i]);
  if (candidates.empty()) return;
  const MapPack& picked =
      *candidates[engine::Random::Range(0, static_cast<int32_t>(candidates.size()))];
  // Only a real press has a selected object whose picture should change; the menu's own rotation
  // passes false and skips this.
  if (engine::EventSystem* events = isButton ? engine::EventSystem::Current() : nullptr)
    if (auto* image = ComponentOf<engine::Image>(events->currentSelectedGameObject()))
      image->sprite = picked.MapPic;
  Map = picked;
  // The pick is the map the menu comes back to, as a chosen map button's is.
  PlayerData_0::Instance().data.UsedMapID = Map.Name;
  ShowMapScene();
  engine::SceneObject* firstButton =
      vice_GameManager ? vice_GameManager->objectsPacksGroup.GetObjectByIndex("MapButtons", 0)
                       : nullptr;
  engine::SceneObject* container = firstButton ? firstButton->parent() : nullptr;
  engine::SceneObject* frame = UiItem("MapSeletFrame");
  if (frame && container && container->childCount() > 0) {
    MoveFrameUnder(frame, container->GetChild(0));
    frame->SetAsLastSibling();
  }
  FollowMenuCamera();
  OpenSkinPanel(true);
  // This mode is what lets MenuMapRotation make further random picks on later calls.
  RandomMapMode = true;
}

// Switches scene objects by comparing names with Map, so callers assign Map first.
void GameManager_0::ShowMapScene() {
  for (const MapPack& candidate : CandidateMaps)
    if (candidate.ScenceObject) candidate.ScenceObject->SetActive(candidate.Name == Map.Name);
  for (engine::SpriteRenderer* renderer : Map.MapRenderer)
    if (renderer) renderer->SetEnabled(true);
}

void GameManager_0::MenuMapRotation() {
  if (!publicController) return;
  // The counter call sits behind the mode test, so outside random mode this condition does not
  // touch the counter.
  if (RandomMapMode && publicController->AddSteper("RandomMapRound", false) > 2) {
    RandomMapButton(false);
    publicController->AddSteper("RandomMapRound", true);
  }
  if (Map.LastMapName == Map.Name) publicController->AddSteper("RandomMapRound", false);
  // The offer needs a second open map, since otherwise there is nothing to change to, and it waits
  // while a dialog is already open.
  if (publicController->GetSteper("RandomMapRound") > 5 && JudgeMapUnlockedCount() > 1 &&
      !publicController->FindSteper("DialogBoxPanelOpened")) {
    OpenDialogBoxPanel("ChangeRandomMapCase", true);
    publicController->AddSteper("RandomMapRound", true);
  }
}
