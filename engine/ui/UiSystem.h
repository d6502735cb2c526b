#pragma once
#include <functional>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class EventSystem;
class Graphic;
class GridLayoutGroup;

// The interface's part of the frame. BeginFrame places the canvases, lays
// out the grids (only they, not the whole tree) and runs the event system on
// this frame's input; rendering asks
// BuildDrawList for the items of every active canvas, back to front
// (canvases by sorting order, then creation; inside one, parents before
// children and earlier siblings before later ones).
class UiSystem final : public WorldSystem {
 public:
  // Finds what the camera on an object shows (set by whoever owns cameras).
  using CameraResolver = std::function<bool(const SceneObject* cameraObject, CanvasCameraView*)>;

  FrameOrder order() const override { return FrameOrder::Interface; }
  void BeginFrame(World& world) override;
  void SceneUnloading(World& world, Scene& scene) override;

  void SetCameraResolver(CameraResolver resolver) { resolver_ = std::move(resolver); }
  bool ResolveCamera(const SceneObject* cameraObject, CanvasCameraView* view) const;

  // Canvases and the event system register themselves while enabled.
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  void SetEventSystem(EventSystem* eventSystem) { eventSystem_ = eventSystem; }
  void ClearEventSystem(EventSystem* eventSystem);
  // Grids register themselves while enabled and active.
  void AddGrid(GridLayoutGroup* grid);
  void RemoveGrid(GridLayoutGroup* grid);
  EventSystem* eventSystem() const { return eventSystem_; }

  // Places every canvas and lays out every active grid.
  void UpdateLayout();
  // Appends the frame's items after a layout pass.
  void BuildDrawList(UiDrawList& out);
  // The topmost active raycast target under a screen point, or null.
  Graphic* Raycast(Vec2 screen);

 private:
  struct Visit;
  template <class Fn>
  void Walk(Fn&& fn);
  template <class Fn>
  void WalkObject(SceneObject* object, const Visit& parent, Fn& fn);
  const std::vector<Canvas*>& OrderedCanvases();
  void LayoutGrids();

  std::vector<Canvas*> canvases_, ordered_;
  std::vector<GridLayoutGroup*> grids_;
  struct GridInLine {
    size_t depth;
    uint64_t id;
    GridLayoutGroup* grid;
  };
  std::vector<GridInLine> gridOrder_;  // reused by every pass
  EventSystem* eventSystem_ = nullptr;
  CameraResolver resolver_;
};

}  // namespace engine
