/*
 * Makes the interface components known to the registry and checks that listeners stored in a scene
 * can reach the operations bound here. Scene validation goes through objects and their components,
 * hands each component to CheckUiBindings and stops at the first faulty one. The per-call rules
 * live in CheckPersistentCalls; this code chooses which events to check and turns the result into
 * a readable path.
 */
#include "engine/ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Parents are put in front while climbing, so the root comes first, as in "Canvas/Panel/Play". The
// object must not be null.
std::string PathOf(const SceneObject* object) {
  std::string path = object->name();
  for (const SceneObject* o = object->parent(); o; o = o->parent()) path = o->name() + "/" + path;
  return path;
}

}  // namespace

// The bound strings are what a listener's method field is matched against, so changing one breaks
// the scenes that use it.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<Canvas>();
  registry.Register<CanvasGroup>();
  registry.Register<Graphic>();
  registry.Register<Image>().Bind("SetNativeSize", &Image::SetNativeSize);
  registry.Register<Text>();
  registry.Register<Button>().Bind("Press", &Button::Press);
  registry.Register<InputField>().Bind("SetText", &InputField::SetText);
  registry.Register<GridLayoutGroup>().Bind("LayoutChildren", &GridLayoutGroup::LayoutChildren);
  registry.Register<Animator>();
  registry.Register<RectMask2D>();
  registry.Register<ScrollRect>();
  registry.Register<EventSystem>();
}

bool CheckUiBindings(const Component& component, const ComponentRegistry& registry,
                     const BindingErrorSink& report) {
  // A fault in onClick ends the check, and onLockedClick is then not examined. These events hand
  // over no string, hence false.
  if (auto* button = dynamic_cast<const Button*>(&component))
    return CheckPersistentCalls(registry, button->onClick.persistentCalls, false, "onClick",
                                report) &&
           CheckPersistentCalls(registry, button->onLockedClick.persistentCalls, false,
                                "onLockedClick", report);
  // True because this event can supply its string: a SetText listener without an argument of its
  // own is accepted.
  if (auto* field = dynamic_cast<const InputField*>(&component))
    return CheckPersistentCalls(registry, field->onValueChanged.persistentCalls, true,
                                "onValueChanged", report);
  return true;
}

bool ValidateUiBindings(const Scene& scene, const ComponentRegistry& registry, std::string* error) {
  for (const auto& object : scene.objects()) {
    for (const auto& component : object->components()) {
      std::string first;
      // One component may report several faults; the first message is kept and later ones are
      // dropped.
      auto report = [&](const std::string& field, const std::string& message) {
        if (first.empty())
          first =
              PathOf(object.get()) + ": " + component->TypeName() + "." + field + ": " + message;
      };
      if (CheckUiBindings(*component, registry, report)) continue;
      if (error) *error = first;
      return false;
    }
  }
  return true;
}

}  // namespace engine
