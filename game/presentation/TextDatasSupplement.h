#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "game/presentation/TextDatasPack.h"

// Text groups authored in a file of their own. They join the scene's text
// store when they load, after the groups already there, so a later entry
// with the same group and key wins as usual.
class TextDatasSupplement final : public engine::Component {
  RB_COMPONENT(TextDatasSupplement)
 public:
  std::vector<TextDatasPack> textDataPacks;

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
};
