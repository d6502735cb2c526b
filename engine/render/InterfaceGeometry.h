#pragma once
#include "engine/render/DrawList.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

// Appends the interface's items (screen pixels, origin bottom-left, back to
// front) on top of everything else: pictures as quads, cut to their fill,
// and text runs.
void AppendInterface(const UiDrawList& items, DrawList& list);

}  // namespace engine
