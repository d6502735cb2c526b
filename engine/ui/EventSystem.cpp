/*
 * Turns one frame of mouse, touch and typed input into clicks, selection and scrolling. Process
 * feeds each pointer through down, move and up, all of which work on one Press record per pointer
 * id, and then hands typed text to the selected object. A press starts with a possible click
 * target and a possible scroll view; passing the drag threshold gives up the click. OnEnable
 * registers the component with the UiSystem, which is where Current finds it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Enabled is enough here: a button that is not interactable still catches the press, so the press
// does not fall through to a handler further up.
bool IsHandler(const SceneObject* o) {
  auto* button = o->GetComponent<Button>();
  auto* field = o->GetComponent<InputField>();
  return (button && button->isActiveAndEnabled()) || (field && field->isActiveAndEnabled());
}

// Stricter than IsHandler, and used only to decide whether the pressed object becomes selected.
bool Usable(const SceneObject* o) {
  auto* button = o->GetComponent<Button>();
  auto* field = o->GetComponent<InputField>();
  return (button && button->IsInteractable()) || (field && field->IsInteractable());
}

}  // namespace

EventSystem* EventSystem::Current() {
  World* world = World::Current();
  UiSystem* ui = world ? world->Service<UiSystem>() : nullptr;
  return ui ? ui->eventSystem() : nullptr;
}

SceneObject* EventSystem::HandlerAt(UiSystem& ui, Vec2 screen) const {
  Graphic* hit = ui.Raycast(screen);
  for (SceneObject* o = hit ? hit->gameObject() : nullptr; o; o = o->parent())
    if (IsHandler(o)) return o;
  return nullptr;
}

// Climbs from the raycast hit, so the innermost enabled view wins and a point that hits no graphic
// scrolls nothing.
ScrollRect* EventSystem::ScrollAt(UiSystem& ui, Vec2 screen) {
  Graphic* hit = ui.Raycast(screen);
  for (SceneObject* o = hit ? hit->gameObject() : nullptr; o; o = o->parent())
    if (auto* scroll = o->GetComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled())
      return scroll;
  return nullptr;
}

// The result points into presses_, so it is valid only until a record is added or erased.
EventSystem::Press* EventSystem::Find(int pointer) {
  auto it = std::find_if(presses_.begin(), presses_.end(),
                         [&](const Press& p) { return p.pointer == pointer; });
  return it == presses_.end() ? nullptr : &*it;
}

void EventSystem::PointerDown(UiSystem& ui, int pointer, Vec2 screen) {
  SceneObject* handler = HandlerAt(ui, screen);
  // Drops a record left under the same id, ending its drag, so each pointer has at most one press.
  PointerCancel(pointer);
  selected_ = handler && Usable(handler) ? handler : nullptr;
  auto* button = handler ? handler->GetComponent<Button>() : nullptr;
  // With both handler and scroll null, later moves and the release of this pointer do nothing.
  if (button && button->clickOnPress) {
    // Clicked now; its release clicks nothing more.
    presses_.push_back({pointer, nullptr, nullptr, screen, screen, false});
    button->Press();
    return;
  }
  presses_.push_back({pointer, handler, ScrollAt(ui, screen), screen, screen, false});
}

void EventSystem::PointerMove(int pointer, Vec2 screen) {
  Press* press = Find(pointer);
  if (!press || !press->scroll) return;
  if (!press->dragging) {
    if (glm::length(screen - press->start) < kDragThreshold) return;
    // From here on the press moves the view and clicks nothing.
    press->dragging = true;
    press->handler = nullptr;
    // The first drag step then covers the whole way from the press: down at x 100, ignored at 107,
    // it moves the view by 15 at 115.
    press->last = press->start;
    press->scroll->BeginDrag();
  }
  press->scroll->Drag(screen - press->last);
  press->last = screen;
}

void EventSystem::PointerUp(UiSystem& ui, int pointer, Vec2 screen) {
  Press* press = Find(pointer);
  if (!press) return;
  // Copied first because PointerCancel erases the record that press points at.
  SceneObject* pressed = press->handler;
  PointerCancel(pointer);
  // Only the two ends are compared, so without a drag, sliding off a button and back still clicks
  // it.
  if (!pressed || HandlerAt(ui, screen) != pressed) return;
  if (auto* button = pressed->GetComponent<Button>()) button->Press();
}

void EventSystem::PointerCancel(int pointer) {
  if (Press* press = Find(pointer); press && press->dragging) press->scroll->EndDrag();
  std::erase_if(presses_, [&](const Press& p) { return p.pointer == pointer; });
}

void EventSystem::Process(UiSystem& ui, const InputState& input) {
  // Phones repeat every touch as mouse events: while fingers are down, only
  // the touches count.
  if (input.touchCount() == 0) {
    const Vec2 at = input.mousePosition();
    if (input.GetMouseButtonDown(0)) PointerDown(ui, kMousePointer, at);
    // The release frame also moves, so a last jump past the threshold becomes a drag before
    // PointerUp could click; ended touches do the same.
    if (input.GetMouseButton(0) || input.GetMouseButtonUp(0)) PointerMove(kMousePointer, at);
    if (input.GetMouseButtonUp(0)) PointerUp(ui, kMousePointer, at);
    if (Vec2 wheel = input.mouseScrollDelta(); wheel != Vec2(0))
      if (ScrollRect* scroll = ScrollAt(ui, at)) scroll->Scroll(wheel);
  }
  for (const Touch& t : input.touches()) {
    switch (t.phase) {
      case TouchPhase::Began:
        PointerDown(ui, t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
        PointerMove(t.fingerId, t.position);
        break;
      case TouchPhase::Ended:
        PointerMove(t.fingerId, t.position);
        PointerUp(ui, t.fingerId, t.position);
        break;
      case TouchPhase::Canceled:
        PointerCancel(t.fingerId);
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
  TypeIntoSelected(input);
}

void EventSystem::TypeIntoSelected(const InputState& input) {
  auto* field = selected_ ? selected_->GetComponent<InputField>() : nullptr;
  // Checked every frame, since the field may stop being interactable after it was selected.
  if (!field || !field->IsInteractable()) return;
  field->Type(input.textThisFrame());
  if (input.GetKeyDown(Key::Backspace)) field->Backspace();
}

void EventSystem::OnEnable() {
  if (UiSystem* ui = world().Service<UiSystem>()) ui->SetEventSystem(this);
}

void EventSystem::OnDisable() {
  presses_.clear();
  if (UiSystem* ui = world().Service<UiSystem>()) ui->ClearEventSystem(this);
}

}  // namespace engine
