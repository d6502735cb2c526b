/*
 * Runs a frame in a fixed order: advance all renderers once, collect geometry from every world
 * camera, add the interface, sort, then submit. Time moves only in Render, so BuildDrawList can be
 * called separately without changing the simulation.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"
#include "engine/render/InterfaceGeometry.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {

int RenderSystem::SortingLayerIndex(const std::string& name) const {
  auto it = std::find(sortingLayers.begin(), sortingLayers.end(), name);
  return it == sortingLayers.end() ? 0 : int(it - sortingLayers.begin());
}

void RenderSystem::BeginFrame(World& world) {
  UiSystem* ui = world.Service<UiSystem>();
  // Hooks up each interface system once; a different one, as with another World, is connected
  // anew.
  if (!ui || ui == connectedUi_) return;
  ui->SetCameraResolver(&Camera::ViewOf);
  connectedUi_ = ui;
}

void RenderSystem::Render(World& world) {
  if (!renderer_) return;
  const std::vector<Renderer*>& renderers = RenderRegistry::Of(world).renderers();
  float dt = world.time().deltaTime;
  // Indexing and rereading the size keep the loop valid if an Advance adds a renderer and the
  // vector reallocates.
  for (size_t i = 0; i < renderers.size(); ++i) renderers[i]->Advance(dt);
  BuildDrawList(world, list_);
  renderer_->BeginFrame(list_.clearColor);
  renderer_->Draw(list_);
  renderer_->Present();
}

void RenderSystem::BuildDrawList(World& world, DrawList& out) {
  const DeviceInfo& device = world.device();
  out.Reset(device.screenWidth, device.screenHeight);
  RenderRegistry& registry = RenderRegistry::Of(world);

  // Sorted as a copy, so the registry keeps its own order, which the stable sort then uses for
  // cameras of equal depth.
  cameras_ = registry.cameras();
  std::stable_sort(cameras_.begin(), cameras_.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // The lowest camera that clears decides the background, overlay cameras included.
  for (const Camera* camera : cameras_) {
    if (!camera->clearColor) continue;
    out.clearColor = camera->backgroundColor;
    break;
  }

  for (const Camera* camera : cameras_) {
    if (camera->overlay) continue;
    RenderView view = RenderView::Of(*camera);
    for (Renderer* r : registry.renderers())
      r->AppendGeometry(out, view,
                        view.Key(SortingLayerIndex(r->sortingLayerName), r->sortingOrder));
  }

  if (UiSystem* ui = world.Service<UiSystem>()) {
    interface_.clear();
    ui->BuildDrawList(interface_);
    AppendInterface(interface_, out);
  }
  // Has to come last, since geometry arrives camera by camera and not in layer order.
  out.Sort();
}

}  // namespace engine
