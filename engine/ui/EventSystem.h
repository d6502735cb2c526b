#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class InputState;
class UiSystem;

// Sends pointer presses to the interface: a press goes to the topmost
// raycast target under it, and the nearest button or input field on that
// target or above it becomes the selected object (none when the press hits
// nothing or something that cannot be used). Releasing over the same button
// clicks it. The selected input field receives typed text.
class EventSystem final : public Component {
  RB_COMPONENT(EventSystem)
 public:
  static constexpr int kMousePointer = -1;  // touches use their finger ids

  // The event system of the current world, or null.
  static EventSystem* Current();
  SceneObject* currentSelectedGameObject() const { return selected_; }
  void SetSelectedGameObject(SceneObject* object) { selected_ = object; }

  // One frame of input: the left mouse button, every touch, typed text.
  void Process(UiSystem& ui, const InputState& input);
  void PointerDown(UiSystem& ui, int pointer, Vec2 screen);
  void PointerUp(UiSystem& ui, int pointer, Vec2 screen);
  void PointerCancel(int pointer);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Press {
    int pointer;
    SceneObject* handler;
  };
  SceneObject* HandlerAt(UiSystem& ui, Vec2 screen) const;
  void TypeIntoSelected(const InputState& input);

  std::vector<Press> presses_;
  SceneObject* selected_ = nullptr;
};

}  // namespace engine
