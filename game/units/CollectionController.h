#pragma once
#include "engine/scene/Component.h"

// A knife lying in the arena or carried by a fighter; its rules come with the knives.
class CollectionController final : public engine::Component {
  RB_COMPONENT(CollectionController)
};
