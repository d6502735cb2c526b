#pragma once
// Per-frame input state fed by an input source (SDL events, or a script for
// tests, autoplay and replays). "Down" and "up" flags hold for one frame.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/World.h"

namespace engine {

// clang-format off
enum class Key : int {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Escape, Space, Return, Backspace, Tab, LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
// clang-format on

// A key's name as files keep it (replays): "A", "Alpha1", "Escape"; an
// empty name for Key::None and out-of-range values.
std::string_view KeyName(Key k);
// The key of that name; Key::None when there is none.
Key KeyNamed(std::string_view name);

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};  // pixels, origin bottom-left
  TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
  enum class Type {
    KeyDown,
    KeyUp,
    MouseDown,
    MouseUp,
    MouseMove,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    Text,
    Wheel
  };
  Type type = Type::KeyDown;
  Key key = Key::None;
  int button = 0;       // 0 left, 1 right, 2 middle
  Vec2 position{0, 0};  // pixels, origin bottom-left
  int finger = 0;
  uint32_t codepoint = 0;  // Text events
  Vec2 wheel{0, 0};        // Wheel events: notches, y up = away from the user
};

class IInputSource {
 public:
  virtual ~IInputSource() = default;
  // Appends the events that arrived since the last call (frame = the world's frame count).
  virtual void Poll(int64_t frame, std::vector<InputEvent>& out) = 0;
};

// A timed list of events, delivered at the start of their frame.
class ScriptedInputSource final : public IInputSource {
 public:
  struct Timed {
    int64_t frame;
    InputEvent event;
  };
  // Keeps the list in frame order; events of one frame keep their order.
  void Add(int64_t frame, InputEvent e);
  void Poll(int64_t frame, std::vector<InputEvent>& out) override;
  bool Finished() const { return next_ >= events_.size(); }

 private:
  std::vector<Timed> events_;  // in frame order
  size_t next_ = 0;
};

class InputState final : public WorldSystem {
 public:
  FrameOrder order() const override { return FrameOrder::Input; }
  void BeginFrame(World& world) override;

  void SetSource(IInputSource* source) { source_ = source; }
  // Events for the coming frame, in addition to the source's.
  void Inject(const InputEvent& e) { injected_.push_back(e); }

  bool GetKey(Key k) const;
  bool GetKeyDown(Key k) const;
  bool GetKeyUp(Key k) const;
  bool anyKeyDown() const;
  bool GetMouseButton(int b) const;
  bool GetMouseButtonDown(int b) const;
  bool GetMouseButtonUp(int b) const;
  Vec2 mousePosition() const { return mouse_; }
  // The wheel's turn this frame, in notches.
  Vec2 mouseScrollDelta() const { return wheel_; }
  int touchCount() const { return int(touches_.size()); }
  const Touch& GetTouch(int i) const { return touches_[size_t(i)]; }
  const std::vector<Touch>& touches() const { return touches_; }
  const std::vector<uint32_t>& textThisFrame() const { return text_; }

 private:
  void StartFrame();
  void Apply(const InputEvent& e);
  void ApplyTouch(const InputEvent& e);
  Touch* FindTouch(int finger);
  IInputSource* source_ = nullptr;
  std::vector<InputEvent> injected_, events_;
  bool held_[int(Key::Count)] = {};
  bool down_[int(Key::Count)] = {};
  bool up_[int(Key::Count)] = {};
  bool mouseHeld_[3] = {}, mouseDown_[3] = {}, mouseUp_[3] = {};
  Vec2 mouse_{0, 0};
  Vec2 wheel_{0, 0};
  std::vector<Touch> touches_;
  // A touch that ends in the frame it began shows Began first and ends in the
  // next frame, so no tap goes unseen.
  std::vector<Touch> deferredEnds_;
  std::vector<uint32_t> text_;
};

// Static access to the current world's input, as the game reads it.
struct Input {
  static bool GetKey(Key k);
  static bool GetKeyDown(Key k);
  static bool GetKeyUp(Key k);
  static bool GetMouseButton(int b);
  static bool GetMouseButtonDown(int b);
  static bool GetMouseButtonUp(int b);
  static Vec2 MousePosition();
  static int TouchCount();
  static Touch GetTouch(int i);
};

}  // namespace engine
