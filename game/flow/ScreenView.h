#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"

class GameManager_0;

// What a player sees of a running round in one frame, in screen pixels
// (origin bottom-left): the fighters and loose knives inside the camera's
// picture, each fighter's ring as wide as it is drawn, and the stick. It is
// all a newcomer-like pilot gets, so that pilot cannot act on anything the
// screen does not show.
struct ScreenView {
  struct Fighter {
    engine::Vec2 body{0, 0};
    engine::Vec2 ball{0, 0};
    // The reach of its knife ring from the ball's centre; 0 with no knife.
    float ring = 0;
    // Knives on the ring, as many as are drawn on the screen.
    int knives = 0;
  };

  // A stretch of the arena's fence, as the box it covers on the screen.
  struct Fence {
    engine::Vec2 min{0, 0};
    engine::Vec2 max{0, 0};
    // The point of the fence nearest to p.
    engine::Vec2 Nearest(engine::Vec2 p) const;
  };

  // Seconds of round time the picture was taken at.
  float seconds = 0;
  engine::Vec2 screen{0, 0};
  // The player's own fighter, while it stands on the screen.
  std::optional<Fighter> self;
  // The other fighters standing inside the picture.
  std::vector<Fighter> others;
  // Knives lying loose inside the picture.
  std::vector<engine::Vec2> knives;
  // The fences reaching into the picture.
  std::vector<Fence> fences;
  // The stick's base, while it is drawn where the thumb came down.
  std::optional<engine::Vec2> stickBase;
  // The centre of the stick pictured in the interface, while it shows.
  std::optional<engine::Vec2> stickPicture;

  // Takes the picture of the manager's round as its game camera shows it.
  static ScreenView Of(const GameManager_0& manager, float seconds);
};
