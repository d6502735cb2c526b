/*
 * Turns input events into state that can be queried for one frame. InputState::BeginFrame clears
 * the one-frame flags, gathers the source's events and then the injected ones, and applies them in
 * that order; the getters read the result until the next frame begins. The static Input calls
 * forward to the current world's InputState and give false, zero or a default Touch when there is
 * none.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

// Doubles as the bounds check for the key arrays, which have Key::Count entries.
bool ValidKey(Key k) {
  return k > Key::None && k < Key::Count;
}
bool ValidButton(int b) {
  return b >= 0 && b < 3;
}
bool Finished(TouchPhase p) {
  return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

InputState* CurrentInput() {
  World* world = World::Current();
  return world ? world->Service<InputState>() : nullptr;
}

// clang-format off
constexpr std::string_view kKeyNames[] = {
  "",
  "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
  "T", "U", "V", "W", "X", "Y", "Z",
  "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8",
  "Alpha9",
  "Escape", "Space", "Return", "Backspace", "Tab", "LeftArrow", "RightArrow", "UpArrow",
  "DownArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
  "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on
static_assert(std::size(kKeyNames) == size_t(Key::Count), "every key has a name");

}  // namespace

std::string_view KeyName(Key k) {
  return ValidKey(k) ? kKeyNames[int(k)] : std::string_view();
}

Key KeyNamed(std::string_view name) {
  // Starts at 1 to skip the empty name of Key::None. The match is exact, so "a" finds nothing.
  for (int k = 1; k < int(Key::Count); ++k)
    if (kKeyNames[k] == name) return Key(k);
  return Key::None;
}

// Searches only from next_ on, so delivered events stay where they are. upper_bound puts the new
// event after those of the same frame: with 3, 3, 5 pending, another 3 lands just before the 5.
void ScriptedInputSource::Add(int64_t frame, InputEvent e) {
  auto at = std::upper_bound(events_.begin() + long(next_), events_.end(), frame,
                             [](int64_t f, const Timed& t) { return f < t.frame; });
  events_.insert(at, {frame, e});
}

void ScriptedInputSource::Poll(int64_t frame, std::vector<InputEvent>& out) {
  // The <= also delivers events whose frame has already passed, and advancing next_ hands each
  // event out once.
  while (next_ < events_.size() && events_[next_].frame <= frame)
    out.push_back(events_[next_++].event);
}

void InputState::BeginFrame(World& world) {
  // Must run before any event is applied, or it would wipe the flags this frame's events set.
  StartFrame();
  events_.clear();
  if (source_) source_->Poll(world.time().frameCount, events_);
  events_.insert(events_.end(), injected_.begin(), injected_.end());
  injected_.clear();
  for (const InputEvent& e : events_) Apply(e);
}

void InputState::StartFrame() {
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
  std::fill(std::begin(mouseUp_), std::end(mouseUp_), false);
  text_.clear();
  wheel_ = {0, 0};
  // Finished touches go before the deferred ends are written below; the other way round, a
  // deferred end would be erased before anyone saw it.
  std::erase_if(touches_, [](const Touch& t) { return Finished(t.phase); });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  for (const Touch& end : deferredEnds_)
    if (Touch* t = FindTouch(end.fingerId)) *t = end;
  deferredEnds_.clear();
}

Touch* InputState::FindTouch(int finger) {
  // The pointer leads into touches_, so adding or erasing touches can invalidate it.
  for (Touch& t : touches_)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

void InputState::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::KeyDown:
      if (!ValidKey(e.key)) return;
      // Only a change from up to down raises the flag, so repeated KeyDown events for a held key
      // don't count as new presses. A press and release within one frame leaves both flags set and
      // held_ false.
      if (!held_[int(e.key)]) down_[int(e.key)] = true;
      held_[int(e.key)] = true;
      return;
    case InputEvent::Type::KeyUp:
      if (!ValidKey(e.key)) return;
      if (held_[int(e.key)]) up_[int(e.key)] = true;
      held_[int(e.key)] = false;
      return;
    case InputEvent::Type::MouseDown:
      // Taken before the button check, so a button outside 0 to 2 still moves the pointer.
      mouse_ = e.position;
      if (!ValidButton(e.button)) return;
      if (!mouseHeld_[e.button]) mouseDown_[e.button] = true;
      mouseHeld_[e.button] = true;
      return;
    case InputEvent::Type::MouseUp:
      mouse_ = e.position;
      if (!ValidButton(e.button)) return;
      if (mouseHeld_[e.button]) mouseUp_[e.button] = true;
      mouseHeld_[e.button] = false;
      return;
    case InputEvent::Type::MouseMove:
      mouse_ = e.position;
      return;
    case InputEvent::Type::Text:
      text_.push_back(e.codepoint);
      return;
    case InputEvent::Type::Wheel:
      // Adds up within a frame: two events of one notch read as two.
      wheel_ += e.wheel;
      return;
    case InputEvent::Type::TouchDown:
    case InputEvent::Type::TouchMove:
    case InputEvent::Type::TouchUp:
    case InputEvent::Type::TouchCancel:
      ApplyTouch(e);
      return;
  }
}

void InputState::ApplyTouch(const InputEvent& e) {
  Touch* touch = FindTouch(e.finger);
  if (e.type == InputEvent::Type::TouchDown) {
    // A finger that comes down again starts a new touch.
    if (touch)
      *touch = {e.finger, e.position, TouchPhase::Began};
    else
      touches_.push_back({e.finger, e.position, TouchPhase::Began});
    return;
  }
  // Moves and ends for an unknown or already finished finger are ignored.
  if (!touch || Finished(touch->phase)) return;
  if (e.type == InputEvent::Type::TouchMove) {
    // A touch that began this frame keeps Began while its position follows the finger, and a move
    // to the same position leaves the phase alone.
    if (touch->phase != TouchPhase::Began && touch->position != e.position)
      touch->phase = TouchPhase::Moved;
    touch->position = e.position;
    return;
  }
  TouchPhase end = e.type == InputEvent::Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
  // The end waits in deferredEnds_ for the next StartFrame. A tap that goes down and up in frame
  // 10 shows Began in 10, Ended at its release position in 11, and is gone in 12.
  if (touch->phase == TouchPhase::Began) {
    deferredEnds_.push_back({e.finger, e.position, end});
    return;
  }
  touch->position = e.position;
  touch->phase = end;
}

bool InputState::GetKey(Key k) const {
  return ValidKey(k) && held_[int(k)];
}
bool InputState::GetKeyDown(Key k) const {
  return ValidKey(k) && down_[int(k)];
}
bool InputState::GetKeyUp(Key k) const {
  return ValidKey(k) && up_[int(k)];
}
bool InputState::anyKeyDown() const {
  return std::any_of(std::begin(down_), std::end(down_), [](bool d) { return d; }) ||
         std::any_of(std::begin(mouseDown_), std::end(mouseDown_), [](bool d) { return d; });
}
bool InputState::GetMouseButton(int b) const {
  return ValidButton(b) && mouseHeld_[b];
}
bool InputState::GetMouseButtonDown(int b) const {
  return ValidButton(b) && mouseDown_[b];
}
bool InputState::GetMouseButtonUp(int b) const {
  return ValidButton(b) && mouseUp_[b];
}

bool Input::GetKey(Key k) {
  InputState* s = CurrentInput();
  return s && s->GetKey(k);
}
bool Input::GetKeyDown(Key k) {
  InputState* s = CurrentInput();
  return s && s->GetKeyDown(k);
}
bool Input::GetKeyUp(Key k) {
  InputState* s = CurrentInput();
  return s && s->GetKeyUp(k);
}
bool Input::GetMouseButton(int b) {
  InputState* s = CurrentInput();
  return s && s->GetMouseButton(b);
}
bool Input::GetMouseButtonDown(int b) {
  InputState* s = CurrentInput();
  return s && s->GetMouseButtonDown(b);
}
bool Input::GetMouseButtonUp(int b) {
  InputState* s = CurrentInput();
  return s && s->GetMouseButtonUp(b);
}
Vec2 Input::MousePosition() {
  InputState* s = CurrentInput();
  return s ? s->mousePosition() : Vec2{0, 0};
}
int Input::TouchCount() {
  InputState* s = CurrentInput();
  return s ? s->touchCount() : 0;
}
Touch Input::GetTouch(int i) {
  InputState* s = CurrentInput();
  // InputState::GetTouch indexes without a check, so the range is tested here. The default Touch
  // has finger 0 and phase Began, so callers should go by TouchCount rather than the returned
  // value.
  if (!s || i < 0 || i >= s->touchCount()) return {};
  return s->GetTouch(i);
}

}  // namespace engine
