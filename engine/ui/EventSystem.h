#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class InputState;
class ScrollRect;
class UiSystem;

// Sends pointer presses to the interface: a press goes to the topmost
// raycast target under it, and the nearest button or input field on that
// target or above it becomes the selected object (none when the press hits
// nothing or something that cannot be used). Releasing over the same button
// clicks it; a button that clicks on press is clicked as the press lands. The selected input field
// receives typed text. A press inside a scroll view that moves farther than a small threshold
// becomes a drag of that view and clicks nothing; the wheel scrolls the view under the mouse.
class EventSystem final : public Component {
  RB_COMPONENT(EventSystem)
 public:
  static constexpr int kMousePointer = -1;     // touches use their finger ids
  static constexpr float kDragThreshold = 12;  // pixels

  // The event system of the current world, or null.
  static EventSystem* Current();
  SceneObject* currentSelectedGameObject() const { return selected_; }
  void SetSelectedGameObject(SceneObject* object) { selected_ = object; }

  // One frame of input: the left mouse button, every touch, typed text.
  void Process(UiSystem& ui, const InputState& input);
  void PointerDown(UiSystem& ui, int pointer, Vec2 screen);
  void PointerMove(int pointer, Vec2 screen);
  void PointerUp(UiSystem& ui, int pointer, Vec2 screen);
  void PointerCancel(int pointer);
  // The button or input field a press at a screen point goes to, or null.
  SceneObject* HandlerAt(UiSystem& ui, Vec2 screen) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Press {
    int pointer;
    SceneObject* handler;
    ScrollRect* scroll;  // the scroll view the press began in, if any
    Vec2 start, last;
    bool dragging;
  };
  static ScrollRect* ScrollAt(UiSystem& ui, Vec2 screen);
  Press* Find(int pointer);
  void TypeIntoSelected(const InputState& input);

  std::vector<Press> presses_;
  SceneObject* selected_ = nullptr;
};

}  // namespace engine
