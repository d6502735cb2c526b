#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Clips everything below its rectangle: children draw only inside it and
// take presses only there. Nested masks clip to their common area.
class RectMask2D final : public Component {
  RB_COMPONENT(RectMask2D)
};

}  // namespace engine
