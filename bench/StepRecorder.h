#pragma once
#include <box2d/box2d.h>

#include <cstddef>
#include <vector>

#include "engine/scene/World.h"

// Where every Box2D body stood after each physics step, frame by frame, so
// Box2D alone can be made to move them the same way again: the floor of a
// moving crowd, with no game or engine code. Added to a world it records
// after each of its physics steps while `recording`; `Record` takes a step
// by hand.
class StepRecorder : public engine::WorldSystem {
 public:
  explicit StepRecorder(b2World& box2d) : box2d_(box2d), bodies_(box2d.GetBodyCount()) {}
  // Added after the physics world, so it runs just after each step.
  engine::FrameOrder order() const override { return engine::FrameOrder::Physics; }
  void FixedStep(engine::World&, float) override {
    if (recording) Record();
  }

  void NewFrame() { frames_.emplace_back(); }
  void Record() {
    std::vector<Pose>& step = frames_.back().emplace_back();
    for (b2Body* b = box2d_.GetBodyList(); b; b = b->GetNext())
      step.push_back({b, b->GetPosition(), b->GetAngle()});
  }
  // False when a body was made or destroyed since the recorder was: the
  // record would point at nothing.
  bool SameBodies() const { return box2d_.GetBodyCount() == bodies_; }
  size_t frames() const { return frames_.size(); }

  // One recorded frame again (counted round): each body put where the
  // round's step left it, then Box2D's step, for each step of the frame.
  void Replay(size_t frame, float step, int velocityIterations, int positionIterations) {
    for (const std::vector<Pose>& poses : frames_[frame % frames_.size()]) {
      for (const Pose& p : poses)
        if (p.body->GetPosition() != p.position || p.body->GetAngle() != p.angle)
          p.body->SetTransform(p.position, p.angle);
      box2d_.Step(step, velocityIterations, positionIterations);
    }
  }

  bool recording = false;

 private:
  struct Pose {
    b2Body* body;
    b2Vec2 position;
    float angle;
  };
  b2World& box2d_;
  int bodies_;
  std::vector<std::vector<std::vector<Pose>>> frames_;  // frame, step, body
};
