#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class GameManager_0;
namespace engine {
class Button;
class SceneObject;
}  // namespace engine

// Presses a control of the current interface set the way a finger does: a
// touch goes down at the centre of the control's on-screen rectangle in one
// frame and comes up in the next, through the input system, and the event
// system decides what it reaches. Autoplay passes every menu, offer and
// dialog this way, so a control that no player could press fails the run.
//
// A control is named by a path: names separated by '/', each found
// depth-first (hidden objects included) under the one before, starting at
// the canvas of the manager's current interface set. One name is enough
// when it is unique ("TapToStart_Text"); "DaySignInCase/Close_Button" picks
// one of several close buttons.
//
// A feature that wants autoplay to pass its dialog asks, once per frame:
//
//   switch (tap.Press(manager, "MyDialog/Close_Button")) {
//     case InterfaceTap::Step::Waiting: return;  // not reachable yet
//     case InterfaceTap::Step::Failed: Fail(tap.problem()); return;
//     case InterfaceTap::Step::Sent: break;  // lands in two frames
//   }
//
// and, while travelling() is true, taps nothing else; TakeOutcome() then says
// whether the tap clicked the control.
class InterfaceTap {
 public:
  enum class Step { Waiting, Sent, Failed };
  // The finger autoplay taps with; steering fingers use other ids.
  static constexpr int kFinger = 41;
  // Seconds a control may stay out of reach (still sliding in, still hidden)
  // before a press of it fails.
  static constexpr float kPatience = 12.0f;

  // The control at path in the current interface set, or null.
  static engine::SceneObject* Find(const GameManager_0& manager, std::string_view path);
  // "" when a tap can press the control now, else a sentence naming it and
  // saying why not ("tap on ReLife_Button: it is covered by Dim").
  static std::string Problem(const GameManager_0& manager, std::string_view path);
  // True when the control exists and a tap can press it now.
  static bool Reachable(const GameManager_0& manager, std::string_view path) {
    return Problem(manager, path).empty();
  }

  // Sends a tap at once; false, with problem() set, when it cannot reach.
  bool Tap(const GameManager_0& manager, std::string_view path);
  // Asked once a frame: sends the tap as soon as the control can take it,
  // and fails when it stays out of reach for `patience` seconds.
  Step Press(const GameManager_0& manager, std::string_view path, float patience = kPatience);

  // A sent tap has not been released yet.
  bool travelling() const;
  // Once a sent tap has been released: "" when it clicked its control, else
  // what went wrong. None while no tap has landed since the last call.
  std::optional<std::string> TakeOutcome();
  const std::string& problem() const { return problem_; }

 private:
  struct Sent {
    std::string path;
    engine::Button* button = nullptr;
    uint32_t clicksBefore = 0;
    int64_t frame = 0;
  };
  std::optional<Sent> sent_;
  std::string problem_;
  // The control Press is waiting for, and for how long.
  std::string waitingFor_;
  float waited_ = 0;
};
