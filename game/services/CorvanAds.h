#pragma once
#include "engine/scene/Component.h"

namespace com::corvan {

// The host application's bridge for this service family; its commands come
// with the host services.
class CorvanAds : public engine::Component {
  RB_ABSTRACT_COMPONENT(CorvanAds)
};

}  // namespace com::corvan
