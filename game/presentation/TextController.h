#pragma once
#include <string>

#include "engine/scene/Component.h"

// A label that takes its text from the text manager by group and key.
class TextController final : public engine::Component {
  RB_COMPONENT(TextController)
 public:
  std::string Class;  // group; empty searches every group
  std::string Key;

  void Start() override { Refresh(); }
  void OnEnable() override { Refresh(); }
  void Reflect(engine::FieldVisitor& v) override {
    engine::Field(v, "Class", Class);
    engine::Field(v, "Key", Key);
  }

  // An empty result keeps the label's authored text.
  void Refresh();
};
