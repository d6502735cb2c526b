#pragma once
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/scene/World.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class Camera;
class IRenderer;
class UiSystem;

// The frame's drawing step. With a renderer set, it moves trails and
// particles on, builds the draw list (every world camera by depth, each
// drawing every active renderer; then the interface on top) and hands it to
// the renderer. With none (headless) it does nothing at all.
class RenderSystem final : public WorldSystem {
 public:
  FrameOrder order() const override { return FrameOrder::Rendering; }
  void SetRenderer(IRenderer* renderer) { renderer_ = renderer; }
  IRenderer* renderer() const { return renderer_; }

  // Sorting layers in drawing order; unknown names draw as the first.
  std::vector<std::string> sortingLayers{"Default"};
  int SortingLayerIndex(const std::string& name) const;

  // Lets interface canvases placed in front of a camera find what it shows.
  void BeginFrame(World& world) override;
  void Render(World& world) override;

  // The draw list of the scene as it stands, without moving time on.
  void BuildDrawList(World& world, DrawList& out);
  const DrawList& drawList() const { return list_; }

 private:
  IRenderer* renderer_ = nullptr;
  UiSystem* connectedUi_ = nullptr;
  DrawList list_;
  UiDrawList interface_;
  std::vector<Camera*> cameras_;
};

}  // namespace engine
