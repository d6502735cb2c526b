#pragma once
#include <deque>
#include <optional>

#include "engine/core/Math.h"
#include "game/flow/ScreenView.h"

// Plays the player's fighter the way someone new to the game would, from
// the pictures alone: each frame it is shown the screen (ScreenView) and
// answers with what its hands do, a thumb on the stick and taps on the
// attack control. It reacts to what it saw a quarter of a second ago,
// attacks at most twice a second, and follows a plain plan: keep away from
// fighters with bigger rings, go for a smaller one that comes close, and
// otherwise gather the loose knives in sight.
class NovicePilot {
 public:
  // It acts on the picture of this many seconds ago.
  static constexpr float kReaction = 0.25f;
  // Seconds between two attacks, at the least.
  static constexpr float kAttackGap = 0.5f;

  struct Hands {
    // Where the steering thumb rests on the screen; none while it is lifted.
    std::optional<engine::Vec2> thumb;
    // Tap the attack control this frame.
    bool attack = false;
  };

  // This frame's picture in, this frame's hands out.
  Hands Look(const ScreenView& now);

 private:
  // Where it wants to go, in screen directions; none to stand still.
  struct Plan {
    std::optional<engine::Vec2> heading;
    bool strike = false;
  };
  Plan Decide(const ScreenView& seen);
  engine::Vec2 Roam(const ScreenView& seen);
  static bool LooksBigger(const ScreenView::Fighter& other, const ScreenView::Fighter& me);
  // The thumb's place for a heading, planted afresh when the stick has run
  // off; none when the thumb has just been lifted to plant again.
  std::optional<engine::Vec2> Thumb(const ScreenView& seen, engine::Vec2 heading);
  // One thumb on the screen's shorter side, about a fighter's width.
  static float Ruler(const ScreenView& view);
  static engine::Vec2 Home(const ScreenView& view);
  static bool Portrait(const ScreenView& view) { return view.screen.y > view.screen.x; }
  // The thumb may rest here: on the screen, and in landscape left of the
  // attack side.
  static bool MayRest(const ScreenView& view, engine::Vec2 at);

  std::deque<ScreenView> seen_;
  std::optional<engine::Vec2> thumb_;
  // Where and when the thumb last came down (the stick's base appears there).
  engine::Vec2 planted_{0, 0};
  float plantedAt_ = 0;
  float lastAttack_ = -1e9f;
  // Where it heads while nothing on the screen asks for anything.
  engine::Vec2 roam_{1, 0};
  float roamSince_ = 0;
};
