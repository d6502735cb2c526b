#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class GameManager_0;
namespace engine {
class SceneObject;
class Text;
}  // namespace engine

// Developer shortcuts on the developer panel: a frame counter, keys that hand
// out or drop knives and print object counts, and keys that switch the map
// or jump to the next arena-shrink stage. Acts only in a developer run.
class Test_0 final : public engine::Component {
  RB_COMPONENT(Test_0)
 public:
  engine::SceneObject* CollectionCase = nullptr;  // reserved
  GameManager_0* Manager = nullptr;
  float Width = 0;   // reserved
  float Height = 0;  // reserved
  float Fps = 0;     // frames counted in the current second
  engine::Text* FpsText = nullptr;
  float _Time = 0;                        // seconds counted in the current second
  std::string font;                       // reserved
  engine::SceneObject* Object = nullptr;  // reserved
  std::vector<std::string> MapButtons;    // reserved

  void Reflect(engine::FieldVisitor& v) override;
  void Update() override;

  void AllAddCollection();
  void AllDropCollection();
  // The manager's map becomes a copy of candidate map Index; out of range does nothing.
  void ChangeMap(int32_t Index);
  // The counts the S key writes to the log.
  std::string CountsLine() const;
  // The pools' sizes the E key writes to the log.
  std::string PoolsLine() const;

 private:
  void CountFrame();
  void MapKeys();
};
