/*
 * Works out where to tap a control and why such a tap would fail. At runs its checks from the
 * cheapest to the most involved and returns at the first failure, so one problem is reported.
 * Hidden objects, non-controls and objects without a rectangle leave before the layout is
 * refreshed, with the point still at zero; later failures keep the computed point.
 */
#include "engine/ui/TapAim.h"

#include <glm/common.hpp>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Below a pixel a finger cannot aim at it.
constexpr float kSmallestSide = 1.0f;

// A control carrying both components passes if either one accepts input.
bool Pressable(const SceneObject& control) {
  auto* button = control.GetComponent<Button>();
  auto* field = control.GetComponent<InputField>();
  return (button && button->IsInteractable()) || (field && field->IsInteractable());
}

}  // namespace

TapAim TapAim::At(UiSystem& ui, const SceneObject& control, Vec2 screenSize) {
  TapAim aim;
  if (!control.activeInHierarchy()) {
    aim.problem = "is hidden";
    return aim;
  }
  if (!control.GetComponent<Button>() && !control.GetComponent<InputField>()) {
    aim.problem = "is not a control";
    return aim;
  }
  auto* rect = dynamic_cast<const RectTransform*>(control.transform());
  if (!rect) {
    aim.problem = "is not on the interface";
    return aim;
  }
  // The layout of this moment, as the event system will see it.
  ui.UpdateLayout();
  Vec2 corners[4];
  RectTransformUtility::GetScreenCorners(*rect, corners);
  // Seeding both bounds with a real corner lets the loop grow a box that also holds for a rotated
  // control. Corners spanning 100 to 300 and 40 to 80 give the point (200, 60).
  Vec2 low = corners[0], high = corners[0];
  for (const Vec2& c : corners) {
    low = glm::min(low, c);
    high = glm::max(high, c);
  }
  aim.point = (low + high) * 0.5f;
  if (high.x - low.x < kSmallestSide || high.y - low.y < kSmallestSide) {
    aim.problem = "has zero size";
    return aim;
  }
  // The far edges are exclusive: on a screen 800 wide, x = 800 is already outside.
  if (aim.point.x < 0 || aim.point.y < 0 || aim.point.x >= screenSize.x ||
      aim.point.y >= screenSize.y) {
    aim.problem = "is off-screen";
    return aim;
  }
  if (!Pressable(control)) {
    aim.problem = "cannot be pressed";
    return aim;
  }
  EventSystem* events = ui.eventSystem();
  if (!events) {
    aim.problem = "has no event system to take the tap";
    return aim;
  }
  if (events->HandlerAt(ui, aim.point) == &control) return aim;
  // The raycast serves just to name the obstacle; the handler comparison above has already decided
  // the outcome.
  Graphic* hit = ui.Raycast(aim.point);
  aim.problem = hit ? "is covered by " + hit->gameObject()->name() : "does not catch taps";
  return aim;
}

}  // namespace engine
