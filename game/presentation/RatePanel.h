#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class UiController;
namespace engine {
class Animator;
class Image;
struct Sprite;
}  // namespace engine

// The one-time rating question: a row of stars and a close button. A top
// rating opens the store's rating page through the host; any answer, or
// closing the panel, is stored so the question never comes back.
class RatePanel final : public engine::Component {
  RB_COMPONENT(RatePanel)
 public:
  using Function = std::function<void()>;

  const engine::Sprite* yellowStar = nullptr;
  std::vector<engine::Image*> starList;  // left to right
  UiController* uiController = nullptr;
  engine::Animator* switchAnim = nullptr;
  Function nextFunction;  // kept for the panel's callers; nothing runs it

  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override;

  void OnStar(engine::Image* img);
  // The star buttons' binding: the star picture named starName in starList.
  void OnStar(const std::string& starName);
  void OnClose();
  void AfterRate() {}

 private:
  void Answered();
};
