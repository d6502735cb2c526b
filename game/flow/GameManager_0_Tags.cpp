// What floats over the field kept readable and out of the player's way: no
// name tag cut by the screen's edge, over another, over the controls, under
// the live ranking or over the round's readings, and no off-screen marker
// over the controls.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Facades.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/ComponentOf.h"
#include "game/units/PlayerController.h"

namespace {

// A tag fades in or out over this many seconds rather than blinking.
constexpr float kTagFadeSeconds = 0.15f;
// Pixels between a marker moved aside and the control it cleared.
constexpr float kMarkGap = 2;

struct ScreenRect {
  engine::Vec2 min{0, 0}, max{0, 0};
  bool Overlaps(const ScreenRect& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  void Add(const ScreenRect& o) {
    min = glm::min(min, o.min);
    max = glm::max(max, o.max);
  }
};

// The screen rectangle of a part of a rect, given in the rect's own units,
// through the rect's matrix to the screen.
ScreenRect OnScreen(const glm::mat4& toScreen, engine::Vec2 lo, engine::Vec2 hi) {
  const engine::Vec2 a(toScreen * glm::vec4(lo, 0, 1)), b(toScreen * glm::vec4(hi, 0, 1));
  return {glm::min(a, b), glm::max(a, b)};
}

// A rect's size is worked out through its parents at every ask: ask once.
ScreenRect OnScreen(const engine::RectTransform& rect, const glm::mat4& toScreen) {
  const engine::Vec2 min = rect.rectMin();
  return OnScreen(toScreen, min, min + rect.rectSize());
}

ScreenRect OnScreen(const engine::RectTransform& rect) {
  return OnScreen(rect, engine::RectTransformUtility::LocalToScreen(rect));
}

// The screen bounds of a rect that may be turned.
ScreenRect Bounds(const engine::RectTransform& rect) {
  engine::Vec2 corners[4];
  engine::RectTransformUtility::GetScreenCorners(rect, corners);
  ScreenRect bounds{corners[0], corners[0]};
  for (const engine::Vec2& c : corners) bounds.Add({c, c});
  return bounds;
}

// The stick and the attack button, as they show on the screen.
template <class Use>
void ForEachControl(engine::SceneObject* handle, Use&& use) {
  for (const char* control : {"Virtual_Handle_Base", "Virtual_Button_Attack"}) {
    engine::SceneObject* o = PublicController::GetChild(control, handle);
    auto* rect = ComponentOf<engine::RectTransform>(o);
    if (rect && o->activeInHierarchy()) use(OnScreen(*rect));
  }
}

// The revive offer, the results and the dialogs stand above every tag: the
// boxes of the cases shown on their panels. The shade behind them, which
// covers the whole screen, only darkens the tags.
template <class Use>
void ForEachShownCase(engine::SceneObject* panel, Use&& use) {
  if (!panel || !panel->activeInHierarchy()) return;
  const ScreenRect screen{
      {0, 0},
      {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())}};
  for (engine::SceneObject* shown : panel->children()) {
    auto* rect = ComponentOf<engine::RectTransform>(shown);
    if (!rect || !shown->activeSelf()) continue;
    const ScreenRect box = OnScreen(*rect);
    if (!(glm::all(glm::lessThanEqual(box.min, screen.min)) &&
          glm::all(glm::greaterThanEqual(box.max, screen.max))))
      use(box);
  }
}

// What a part of the interface shows: a text's letters (not its wide box),
// an image whole; nothing for an empty text or a bare holder. The matrix to
// the screen is worked out only for a part that shows, from its parent's
// when that is given.
bool ShownOnScreen(engine::SceneObject* part, const glm::mat4* parentToScreen, ScreenRect& out) {
  auto* rect = ComponentOf<engine::RectTransform>(part);
  if (!rect) return false;
  auto* text = part->GetComponent<engine::Text>();
  if (text ? text->text.empty() : !part->GetComponent<engine::Image>()) return false;
  const glm::mat4 toScreen = parentToScreen ? *parentToScreen * rect->LocalMatrix()
                                            : engine::RectTransformUtility::LocalToScreen(*rect);
  if (!text) {
    out = OnScreen(*rect, toScreen);
    return true;
  }
  const engine::Vec2 min = rect->rectMin(), size = rect->rectSize();
  const float half = std::min(text->preferredWidth(), size.x) / 2;
  const engine::Vec2 centre = min + size * 0.5f;
  out = OnScreen(toScreen, {centre.x - half, min.y}, {centre.x + half, min.y + size.y});
  return true;
}

// What a tag shows: the name, its tier icon and its health bar. They hang
// right under the tag's box, whose way up to the screen is walked once.
bool TagOnScreen(engine::SceneObject* box, ScreenRect& out) {
  auto* boxRect = ComponentOf<engine::RectTransform>(box);
  if (!boxRect) return false;
  const glm::mat4 boxToScreen = engine::RectTransformUtility::LocalToScreen(*boxRect);
  bool any = false;
  for (engine::SceneObject* part : box->children()) {
    ScreenRect shown;
    if (!part->activeSelf() || !ShownOnScreen(part, &boxToScreen, shown)) continue;
    if (any)
      out.Add(shown);
    else
      out = shown;
    any = true;
  }
  return any;
}

// How far a tag must move to lie wholly on the screen.
engine::Vec2 PushOnScreen(const ScreenRect& tag) {
  const engine::Vec2 screen{static_cast<float>(engine::Screen::Width()),
                            static_cast<float>(engine::Screen::Height())};
  const engine::Vec2 push = glm::max(-tag.min, engine::Vec2{0, 0});
  const engine::Vec2 pull = glm::min(screen - tag.max, engine::Vec2{0, 0});
  return push + pull;
}

// Moves an object of the overlay by whole screen pixels.
void MoveOnScreen(engine::SceneObject* box, engine::Vec2 by) {
  engine::Camera* overlay = engine::Camera::Main();
  if (!overlay) return;
  const engine::Vec3 at = overlay->WorldToScreenPoint(box->transform()->position());
  box->transform()->SetPosition(overlay->ScreenToWorldPoint(at + engine::Vec3{by, 0}));
}

// Kept from frame to frame so that spacing the tags allocates nothing; the
// frame loop runs on one thread.
std::vector<ScreenRect> takenScratch;
std::vector<UnitController*> orderScratch;

// The controls and the kill count as the markers of one frame see them:
// every marker asks, and nothing moves them while the enemies are stepped.
struct ControlsOfFrame {
  int64_t frame = -1;
  const engine::SceneObject* handle = nullptr;
  std::vector<ScreenRect> rects;
};
ControlsOfFrame markControls;

const std::vector<ScreenRect>& ControlsFor(engine::SceneObject* handle,
                                           engine::SceneObject* kills) {
  const int64_t frame = engine::Time::FrameCount();
  if (markControls.frame != frame || markControls.handle != handle) {
    markControls.frame = frame;
    markControls.handle = handle;
    markControls.rects.clear();
    ForEachControl(handle, [](const ScreenRect& r) { markControls.rects.push_back(r); });
    if (auto* rect = ComponentOf<engine::RectTransform>(kills); rect && kills->activeInHierarchy())
      markControls.rects.push_back(OnScreen(*rect));
  }
  return markControls.rects;
}

// How far a box moved by the given offset would stand from the screen's
// nearest edge.
float EdgeDistance(const ScreenRect& box, engine::Vec2 by) {
  const engine::Vec2 centre = (box.min + box.max) * 0.5f + by;
  return std::min({centre.x, static_cast<float>(engine::Screen::Width()) - centre.x, centre.y,
                   static_cast<float>(engine::Screen::Height()) - centre.y});
}

}  // namespace

// The round's own readings a tag must not cover: the clock, the kill count,
// the arena's name, the mode's lines under the clock and the guides over the
// controls.
const std::vector<engine::SceneObject*>& GameManager_0::RoundReadings() {
  engine::SceneObject* panel = UiItem("GamingPanel");
  if (panel == readingsPanel_) return readings_;
  readingsPanel_ = panel;
  readings_.clear();
  for (const char* reading : {"TextTime", "_4_RemainingPeople", "BattlefieldText",
                              "Invincible_Text", "TextKillCout", "Kill_Icon", "_6_WaveStrip"})
    if (engine::SceneObject* o = PublicController::GetChild(reading, panel)) readings_.push_back(o);
  // The guides stand over the controls, and rise with them.
  for (const char* guide : {"Move_Guide", "Attack_Guide"})
    if (engine::SceneObject* o = UiItem(guide)) readings_.push_back(o);
  return readings_;
}

void GameManager_0::SpaceNameTags() {
  std::vector<ScreenRect>& taken = takenScratch;
  taken.clear();
  ForEachControl(UiItem("VirtualHandle"), [&](const ScreenRect& r) { taken.push_back(r); });
  engine::SceneObject* ranking = UiItem("RankGrop");
  if (auto* rect = ComponentOf<engine::RectTransform>(ranking);
      rect && ranking->activeInHierarchy())
    taken.push_back(OnScreen(*rect));
  for (const char* panel : {"EndPanel", "DialogBoxPanel"})
    ForEachShownCase(UiItem(panel), [&](const ScreenRect& r) { taken.push_back(r); });
  for (engine::SceneObject* reading : RoundReadings()) {
    ScreenRect shown;
    if (reading->activeInHierarchy() && ShownOnScreen(reading, nullptr, shown))
      taken.push_back(shown);
  }
  // The player's own tag first, or the marked killer's once the player
  // fell, then the ranking's order.
  std::vector<UnitController*>& order = orderScratch;
  order.clear();
  UnitController* first = MarkedKiller() ? MarkedKiller() : playerController;
  if (first) order.push_back(first);
  for (UnitController* fighter : UnitRank)
    if (fighter != first) order.push_back(fighter);
  const float step = engine::Time::DeltaTime() / kTagFadeSeconds;
  for (UnitController* fighter : order) {
    engine::SceneObject* box = fighter->unitDataPack.InformationCase;
    if (fighter->Hp <= 0 || !box || !box->activeInHierarchy()) continue;
    auto* group = box->GetComponent<engine::CanvasGroup>();
    ScreenRect tag;
    if (!group || !TagOnScreen(box, tag)) continue;
    // A fighter out of sight hands over to its marker at once; one by the
    // edge keeps its whole tag in view.
    if (!InSight(*fighter)) {
      group->alpha = 0;
      continue;
    }
    const engine::Vec2 push = PushOnScreen(tag);
    MoveOnScreen(box, push);
    tag.min += push;
    tag.max += push;
    const bool clear = std::none_of(taken.begin(), taken.end(),
                                    [&](const ScreenRect& r) { return r.Overlaps(tag); });
    group->alpha = std::clamp(group->alpha + (clear ? step : -step), 0.0f, 1.0f);
    if (clear) taken.push_back(tag);
  }
}

// The marker slides along the screen's edge, towards the middle, until it
// clears the control or the kill count; its canvas counts in screen pixels.
void GameManager_0::KeepMarkOffControls(engine::SceneObject* mark) {
  auto* rect = ComponentOf<engine::RectTransform>(mark);
  if (!rect) return;
  const engine::Vec2 middle{static_cast<float>(engine::Screen::Width()) / 2,
                            static_cast<float>(engine::Screen::Height()) / 2};
  engine::SceneObject* kills = PublicController::GetChild("KillCase", UiItem("GamingPanel"));
  for (const ScreenRect& control : ControlsFor(UiItem("VirtualHandle"), kills)) {
    const ScreenRect box = Bounds(*rect);
    if (!box.Overlaps(control)) continue;
    const engine::Vec2 centre = (control.min + control.max) * 0.5f;
    const float dx = centre.x < middle.x ? control.max.x + kMarkGap - box.min.x
                                         : control.min.x - kMarkGap - box.max.x;
    const float dy = centre.y < middle.y ? control.max.y + kMarkGap - box.min.y
                                         : control.min.y - kMarkGap - box.max.y;
    // Of the two ways round, the one that keeps the marker by the screen's edge.
    const engine::Vec2 across{dx, 0}, along{0, dy};
    rect->anchoredPosition += EdgeDistance(box, across) < EdgeDistance(box, along) ? across : along;
  }
}

void GameManager_0::FadeMarksWithTheRound() {
  auto* marks = PublicController::GetChild<engine::CanvasGroup>("Marks", Items.GetItem("Vice_Ui"));
  if (!marks) return;
  engine::SceneObject* round = UiItem("GamingPanel");
  bool dialog = false;
  ForEachShownCase(UiItem("DialogBoxPanel"), [&](const ScreenRect&) { dialog = true; });
  const bool shown = round && round->activeInHierarchy() && !dialog;
  auto* fade = round ? round->GetComponent<engine::CanvasGroup>() : nullptr;
  marks->alpha = shown ? (fade ? fade->alpha : 1) : 0;
}
