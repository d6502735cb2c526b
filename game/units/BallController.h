#pragma once
#include "engine/scene/Component.h"

class UnitController;

// The ball at the end of a fighter's chain; its case holds the knife ring.
class BallController final : public engine::Component {
  RB_COMPONENT(BallController)
 public:
  UnitController* Keeper = nullptr;
  engine::SceneObject* Case = nullptr;

  void Reflect(engine::FieldVisitor& v) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  // Run at the end of the keeper's Life: the ball flies free only while its
  // keeper has lost control.
  void Life();

 private:
  void BounceOffWall(engine::Collider2D* wall);
};
