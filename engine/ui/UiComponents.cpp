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
#include "engine/ui/Text.h"

namespace engine {

namespace {

std::string PathOf(const SceneObject* object) {
  std::string path = object->name();
  for (const SceneObject* o = object->parent(); o; o = o->parent()) path = o->name() + "/" + path;
  return path;
}

bool Check(const char* event, const std::vector<PersistentCall>& calls, bool passesString,
           const ComponentRegistry& registry, std::string* error) {
  std::string detail;
  if (ValidatePersistentCalls(registry, calls, passesString, &detail)) return true;
  if (error) *error = std::string(event) + ": " + detail;
  return false;
}

}  // namespace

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
  registry.Register<EventSystem>();
}

bool ValidateUiBindings(const Component& component, const ComponentRegistry& registry,
                        std::string* error) {
  if (auto* button = dynamic_cast<const Button*>(&component))
    return Check("Button.onClick", button->onClick.persistentCalls, false, registry, error);
  if (auto* field = dynamic_cast<const InputField*>(&component))
    return Check("InputField.onValueChanged", field->onValueChanged.persistentCalls, true, registry,
                 error);
  return true;
}

bool ValidateUiBindings(const Scene& scene, const ComponentRegistry& registry, std::string* error) {
  for (const auto& object : scene.objects()) {
    for (const auto& component : object->components()) {
      std::string detail;
      if (ValidateUiBindings(*component, registry, &detail)) continue;
      if (error) *error = PathOf(object.get()) + ": " + detail;
      return false;
    }
  }
  return true;
}

}  // namespace engine
