#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

// A one-line text entry. While it is the selected object, typed characters
// are appended and Backspace removes the last one. Every change of the text
// raises onValueChanged with the new text; scene listeners whose operation
// takes a string and that set no argument receive it.
class InputField final : public Component {
  RB_COMPONENT(InputField)
 public:
  Text* textComponent = nullptr;  // shows the text
  Text* placeholder = nullptr;    // shown while the text is empty
  int32_t characterLimit = 0;     // in code points; 0 means none
  bool interactable = true;
  UiEvent<std::string> onValueChanged;

  const std::string& text() const { return text_; }
  // Cuts the value to the character limit; notifies when the text changes.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  bool IsInteractable() const;
  // Typing: code points from the keyboard, and the erase key.
  void Type(const std::vector<uint32_t>& codepoints);
  void Backspace();

  void Start() override;
  void Reflect(FieldVisitor& v) override;

 private:
  std::string Limited(const std::string& value) const;
  void Show();
  std::string text_;
};

}  // namespace engine
