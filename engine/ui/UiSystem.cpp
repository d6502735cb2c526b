/*
 * Keeps the registered canvases and grids laid out, feeds input to the event system, and produces
 * both the draw list and the answer to what lies under a screen point. Drawing and raycasting
 * share one walk over the object trees, which carries the transform, alpha, raycast blocking and
 * mask box downwards, so what is seen and what is hit follow the same order and clipping. The walk
 * uses placements as they stand, so layout has to be updated before it. Canvases and grids are
 * held as raw pointers and must be removed before they die.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Scale applies first, then rotation, then translation, all relative to the parent.
glm::mat4 LocalMatrix(const Transform& t) {
  glm::mat4 m =
      glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation());
  return glm::scale(m, t.localScale());
}

// How deep the object sits below its outermost canvas, if that canvas is
// enabled; -1 otherwise (as for an object outside every canvas).
int DepthInEnabledCanvas(const SceneObject* object) {
  // Each canvas met on the way up overwrites the result, so the outermost decides. A grid in a
  // panel directly under the root canvas gets 2.
  int depth = -1, below = 0;
  for (const SceneObject* o = object; o; o = o->parent(), ++below)
    if (auto* canvas = o->GetComponent<Canvas>()) depth = canvas->enabled() ? below : -1;
  return depth;
}

// The isRect test is what permits WalkObject to cast the transform to a RectTransform.
bool MasksChildren(const SceneObject* object) {
  auto* mask = object->GetComponent<RectMask2D>();
  return mask && mask->enabled() && object->isRect();
}

}  // namespace

// What an object inherits from the canvas and the groups above it.
struct UiSystem::Visit {
  glm::mat4 toScreen{1.0f};
  float alpha = 1;
  bool blocksRaycasts = true;
  // The screen box the masks above leave visible.
  bool clipped = false;
  // Meaningful only while clipped is true.
  Vec2 clipMin{0, 0}, clipMax{0, 0};

  bool Shows(Vec2 screen) const {
    return !clipped || (screen.x >= clipMin.x && screen.x <= clipMax.x && screen.y >= clipMin.y &&
                        screen.y <= clipMax.y);
  }
  // Narrows the visible box to a masking rectangle's screen bounds.
  void ClipTo(const RectTransform& rect) {
    Vec2 min = rect.rectMin(), size = rect.rectSize();
    // All four corners are projected because rotation can make any of them the extreme one. The
    // box stays parallel to the screen, so a rotated mask clips to its bounds rather than to its
    // slanted edges.
    const Vec2 local[4] = {min, {min.x + size.x, min.y}, min + size, {min.x, min.y + size.y}};
    Vec2 lo(0), hi(0);
    for (int i = 0; i < 4; ++i) {
      Vec2 p = Vec2(toScreen * glm::vec4(local[i], 0, 1));
      lo = i == 0 ? p : glm::min(lo, p);
      hi = i == 0 ? p : glm::max(hi, p);
    }
    if (clipped) {
      lo = glm::max(lo, clipMin);
      // Raising hi to lo keeps a mask that misses the outer box from turning it inside out: 150 to
      // 200 inside 0 to 100 gives lo = 150 and hi = 100, which becomes 150, a box of no width.
      hi = glm::max(glm::min(hi, clipMax), lo);
    }
    clipped = true;
    clipMin = lo;
    clipMax = hi;
  }
};

void UiSystem::BeginFrame(World& world) {
  // Layout comes first so that input is tested against this frame's rectangles.
  UpdateLayout();
  InputState* input = world.Service<InputState>();
  if (eventSystem_ && input) eventSystem_->Process(*this, *input);
}

// Drops the pointers into the scene that is going away, which would otherwise be followed by the
// next layout or input pass.
void UiSystem::SceneUnloading(World&, Scene& scene) {
  std::erase_if(canvases_, [&](Canvas* c) { return c->gameObject()->scene() == &scene; });
  std::erase_if(grids_, [&](GridLayoutGroup* g) { return g->gameObject()->scene() == &scene; });
  if (eventSystem_ && eventSystem_->gameObject()->scene() == &scene) eventSystem_ = nullptr;
}

bool UiSystem::ResolveCamera(const SceneObject* cameraObject, CanvasCameraView* view) const {
  return resolver_ && cameraObject && resolver_(cameraObject, view);
}

// Adding a canvas twice keeps one entry, so it is not drawn twice.
void UiSystem::AddCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
    canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  std::erase(canvases_, canvas);
}

void UiSystem::AddGrid(GridLayoutGroup* grid) {
  if (std::find(grids_.begin(), grids_.end(), grid) == grids_.end()) grids_.push_back(grid);
}

void UiSystem::RemoveGrid(GridLayoutGroup* grid) {
  std::erase(grids_, grid);
}

void UiSystem::ClearEventSystem(EventSystem* eventSystem) {
  // A component that is not the current event system leaves the current one in place.
  if (eventSystem_ == eventSystem) eventSystem_ = nullptr;
}

// Lower sorting orders come first and so end up behind. The returned list is a shared buffer,
// refilled by the next call.
const std::vector<Canvas*>& UiSystem::OrderedCanvases() {
  ordered_.clear();
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) ordered_.push_back(c);
  // Instance ids are unique, so this order is total: std::sort keeps it and,
  // unlike stable_sort, needs no buffer each frame.
  std::sort(ordered_.begin(), ordered_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->gameObject()->GetInstanceID() < b->gameObject()->GetInstanceID();
  });
  return ordered_;
}

// Visits back to front: canvas by canvas, a parent before its children. fn must not start another
// walk, since that would refill the list this loop is reading.
template <class Fn>
void UiSystem::Walk(Fn&& fn) {
  for (Canvas* canvas : OrderedCanvases()) {
    Visit root;
    root.toScreen = canvas->LocalToScreen();
    WalkObject(canvas->gameObject(), root, fn);
  }
}

template <class Fn>
void UiSystem::WalkObject(SceneObject* object, const Visit& inherited, Fn& fn) {
  Visit here = inherited;
  for (const auto& c : object->components()) {
    auto* group = dynamic_cast<CanvasGroup*>(c.get());
    if (!group || !group->enabled()) continue;
    // Groups are applied before fn runs, so they affect their own object too. Alphas multiply: 0.5
    // inside 0.5 gives 0.25.
    here.alpha *= group->alpha;
    here.blocksRaycasts = here.blocksRaycasts && group->blocksRaycasts;
  }
  fn(object, here);
  // The mask narrows the box after fn has seen the object, so it clips the children but not the
  // masking object's own graphics.
  if (MasksChildren(object)) here.ClipTo(*static_cast<RectTransform*>(object->transform()));
  for (SceneObject* child : object->children()) {
    // An inactive child takes its whole subtree out of drawing and raycasting.
    if (!child->activeSelf()) continue;
    // A fresh copy per child keeps one sibling's transform and groups from leaking into the next.
    Visit next = here;
    next.toScreen = here.toScreen * LocalMatrix(*child->transform());
    WalkObject(child, next, fn);
  }
}

void UiSystem::UpdateLayout() {
  // Canvases are placed before the grids inside them are laid out.
  for (Canvas* canvas : canvases_) canvas->UpdatePlacement();
  LayoutGrids();
}

// Registered grids are active and enabled; those inside an enabled canvas
// are laid out, outer ones first, since they size the cells inner ones fill.
void UiSystem::LayoutGrids() {
  gridOrder_.clear();
  for (GridLayoutGroup* grid : grids_)
    if (int depth = DepthInEnabledCanvas(grid->gameObject()); depth >= 0)
      gridOrder_.push_back({size_t(depth), grid->gameObject()->GetInstanceID(), grid});
  // The instance id settles equal depths, so the order does not depend on when grids were
  // registered.
  std::sort(gridOrder_.begin(), gridOrder_.end(), [](const GridInLine& a, const GridInLine& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.id < b.id;
  });
  for (const GridInLine& line : gridOrder_) line.grid->LayoutChildren();
}

void UiSystem::BuildDrawList(UiDrawList& out) {
  // Runs again although BeginFrame did it, so changes made since then show in this frame's
  // picture.
  UpdateLayout();
  Walk([&](SceneObject* object, const Visit& v) {
    UiPaint paint{v.toScreen, v.alpha};
    // Marks where this object's items begin; the clip box below must not touch items already in
    // the list.
    const size_t first = out.size();
    for (const auto& c : object->components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
        g->AppendDrawItems(paint, out);
    if (!v.clipped) return;
    for (size_t i = first; i < out.size(); ++i) {
      out[i].clipped = true;
      out[i].clipMin = v.clipMin;
      out[i].clipMax = v.clipMax;
    }
  });
}

Graphic* UiSystem::Raycast(Vec2 screen) {
  // The walk goes back to front, so each later hit replaces the earlier one and the topmost
  // remains.
  Graphic* top = nullptr;
  Walk([&](SceneObject* object, const Visit& v) {
    if (!v.blocksRaycasts || !v.Shows(screen)) return;
    Graphic* target = nullptr;
    for (const auto& c : object->components())
      if (auto* g = dynamic_cast<Graphic*>(c.get());
          g && g->raycastTarget && g->isActiveAndEnabled())
        target = g;
    // Returning ends the visit for this object alone; its children are still walked and can be
    // hit.
    if (!target || !object->isRect()) return;
    auto* rect = static_cast<RectTransform*>(object->transform());
    // Taking the point back into the object's own space lets a plain rectangle test work for
    // rotated and scaled elements.
    Vec2 local = Vec2(glm::inverse(v.toScreen) * glm::vec4(screen, 0, 1));
    if (RectTransformUtility::ContainsLocalPoint(*rect, local)) top = target;
  });
  return top;
}

}  // namespace engine
