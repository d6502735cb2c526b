/*
 * Holds the text of an entry field and keeps the components that display it in step. Typing and
 * erasing build a new string and pass it to SetText, which applies the limit, updates the display
 * and then notifies. SetTextWithoutNotify takes the same path without the comparison and the
 * event.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroups.h"
#include "engine/ui/Utf8.h"

namespace engine {

std::string InputField::Limited(const std::string& value) const {
  if (characterLimit <= 0) return value;
  return std::string(utf8::Prefix(value, size_t(characterLimit)));
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  text_ = Limited(value);
  Show();
}

void InputField::SetText(const std::string& value) {
  std::string next = Limited(value);
  // At the limit a further typed character is cut off again, so the text is equal and no event is
  // raised.
  if (next == text_) return;
  text_ = std::move(next);
  Show();
  onValueChanged.Invoke(text_);
}

bool InputField::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

void InputField::Type(const std::vector<uint32_t>& codepoints) {
  if (codepoints.empty()) return;
  std::string next = text_;
  for (uint32_t cp : codepoints)
    if (cp >= 0x20 && cp != 0x7F) utf8::Append(next, cp);
  SetText(next);
}

void InputField::Backspace() {
  SetText(std::string(utf8::DropLast(text_)));
}

void InputField::Show() {
  if (textComponent) textComponent->text = text_;
  if (placeholder && placeholder->gameObject()) placeholder->gameObject()->SetActive(text_.empty());
}

// Reflect fills text_ directly, without Show, so loaded text first reaches the display here.
void InputField::Start() {
  Show();
}

void InputField::Reflect(FieldVisitor& v) {
  Field(v, "text", text_);
  Field(v, "textComponent", textComponent);
  Field(v, "placeholder", placeholder);
  Field(v, "characterLimit", characterLimit);
  Field(v, "interactable", interactable);
  Field(v, "onValueChanged", onValueChanged.persistentCalls);
}

}  // namespace engine
