#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

glm::mat4 LocalMatrix(const Transform& t) {
  glm::mat4 m =
      glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation());
  return glm::scale(m, t.localScale());
}

}  // namespace

// What an object inherits from the canvas and the groups above it.
struct UiSystem::Visit {
  glm::mat4 toScreen{1.0f};
  float alpha = 1;
  bool blocksRaycasts = true;
};

void UiSystem::BeginFrame(World& world) {
  UpdateLayout();
  InputState* input = world.Service<InputState>();
  if (eventSystem_ && input) eventSystem_->Process(*this, *input);
}

void UiSystem::SceneUnloading(World&, Scene& scene) {
  std::erase_if(canvases_, [&](Canvas* c) { return c->gameObject()->scene() == &scene; });
  if (eventSystem_ && eventSystem_->gameObject()->scene() == &scene) eventSystem_ = nullptr;
}

bool UiSystem::ResolveCamera(const SceneObject* cameraObject, CanvasCameraView* view) const {
  return resolver_ && cameraObject && resolver_(cameraObject, view);
}

void UiSystem::AddCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
    canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  std::erase(canvases_, canvas);
}

void UiSystem::ClearEventSystem(EventSystem* eventSystem) {
  if (eventSystem_ == eventSystem) eventSystem_ = nullptr;
}

const std::vector<Canvas*>& UiSystem::OrderedCanvases() {
  ordered_.clear();
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) ordered_.push_back(c);
  std::stable_sort(ordered_.begin(), ordered_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->gameObject()->GetInstanceID() < b->gameObject()->GetInstanceID();
  });
  return ordered_;
}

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
    here.alpha *= group->alpha;
    here.blocksRaycasts = here.blocksRaycasts && group->blocksRaycasts;
  }
  fn(object, here);
  for (SceneObject* child : object->children()) {
    if (!child->activeSelf()) continue;
    Visit next = here;
    next.toScreen = here.toScreen * LocalMatrix(*child->transform());
    WalkObject(child, next, fn);
  }
}

void UiSystem::UpdateLayout() {
  for (Canvas* canvas : canvases_) canvas->UpdatePlacement();
  for (Canvas* canvas : OrderedCanvases()) LayoutGrids(canvas->gameObject());
}

void UiSystem::LayoutGrids(SceneObject* object) {
  if (auto* grid = object->GetComponent<GridLayoutGroup>(); grid && grid->enabled())
    grid->LayoutChildren();
  for (SceneObject* child : object->children())
    if (child->activeSelf()) LayoutGrids(child);
}

void UiSystem::BuildDrawList(UiDrawList& out) {
  UpdateLayout();
  Walk([&](SceneObject* object, const Visit& v) {
    UiPaint paint{v.toScreen, v.alpha};
    for (const auto& c : object->components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
        g->AppendDrawItems(paint, out);
  });
}

Graphic* UiSystem::Raycast(Vec2 screen) {
  Graphic* top = nullptr;
  Walk([&](SceneObject* object, const Visit& v) {
    if (!v.blocksRaycasts) return;
    Graphic* target = nullptr;
    for (const auto& c : object->components())
      if (auto* g = dynamic_cast<Graphic*>(c.get());
          g && g->raycastTarget && g->isActiveAndEnabled())
        target = g;
    if (!target || !object->isRect()) return;
    auto* rect = static_cast<RectTransform*>(object->transform());
    Vec2 local = Vec2(glm::inverse(v.toScreen) * glm::vec4(screen, 0, 1));
    if (RectTransformUtility::ContainsLocalPoint(*rect, local)) top = target;
  });
  return top;
}

}  // namespace engine
