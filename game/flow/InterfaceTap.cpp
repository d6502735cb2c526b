/*
 * Sends simulated finger taps to controls of the current interface and reports whether they
 * clicked. Press() is polled once a frame and calls Tap(), which asks Problem() whether the
 * control can be reached and then injects a touch down and up at its aim point. The tap is kept in
 * sent_, which holds back further Press() calls while it travels and lets TakeOutcome() compare
 * the button's click count before and after. Until a tap goes out, waitingFor_ and waited_ measure
 * how long the control has stayed out of reach.
 */
#include "game/flow/InterfaceTap.h"

#include "engine/input/Input.h"
#include "engine/scene/Facades.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/TapAim.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/UiController.h"

namespace {

// A tap goes down in the frame after it is sent and comes up in the next.
constexpr int64_t kFramesToLand = 2;

engine::SceneObject* InterfaceRoot(const GameManager_0& manager) {
  const Vice_GameManager* set = manager.vice_GameManager;
  return set && set->uiController ? set->uiController->gameObject() : nullptr;
}

std::string SetName(const GameManager_0& manager) {
  return manager.vice_GameManager ? manager.vice_GameManager->Name : std::string("no");
}

engine::InputEvent TouchEvent(engine::InputEvent::Type type, engine::Vec2 at) {
  engine::InputEvent e;
  e.type = type;
  e.finger = InterfaceTap::kFinger;
  e.position = at;
  return e;
}

}  // namespace

// Takes one name per pass: "A/B" looks up A under the root, then B under A. A missing name ends
// the walk with null, and an empty path gives the root itself.
engine::SceneObject* InterfaceTap::Find(const GameManager_0& manager, std::string_view path) {
  engine::SceneObject* at = InterfaceRoot(manager);
  while (at && !path.empty()) {
    const size_t slash = path.find('/');
    at = at->Find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

std::string InterfaceTap::Problem(const GameManager_0& manager, std::string_view path) {
  const std::string tap = "tap on " + std::string(path) + ": ";
  engine::SceneObject* control = Find(manager, path);
  if (!control) return tap + "no such control in the " + SetName(manager) + " interface";
  engine::World& world = manager.world();
  engine::UiSystem* ui = world.Service<engine::UiSystem>();
  if (!ui) return tap + "the world has no interface";
  const engine::Vec2 screen(world.device().screenWidth, world.device().screenHeight);
  const engine::TapAim aim = engine::TapAim::At(*ui, *control, screen);
  return aim.reachable() ? std::string() : tap + "it " + aim.problem;
}

bool InterfaceTap::Tap(const GameManager_0& manager, std::string_view path) {
  problem_ = Problem(manager, path);
  if (!problem_.empty()) return false;
  engine::World& world = manager.world();
  // An empty Problem() means that both the control and the UiSystem were found, so they are used
  // below without another null check.
  engine::SceneObject* control = Find(manager, path);
  const engine::Vec2 screen(world.device().screenWidth, world.device().screenHeight);
  const engine::Vec2 at =
      engine::TapAim::At(*world.Service<engine::UiSystem>(), *control, screen).point;
  engine::InputState* input = world.Service<engine::InputState>();
  if (!input) {
    problem_ = "tap on " + std::string(path) + ": the world takes no input";
    return false;
  }
  // Down and up in one go: the input system holds the release for a frame.
  input->Inject(TouchEvent(engine::InputEvent::Type::TouchDown, at));
  input->Inject(TouchEvent(engine::InputEvent::Type::TouchUp, at));
  // The click count and frame number taken here are the baseline for TakeOutcome() and
  // travelling(). A control without a Button is still tapped, with a count of 0.
  auto* button = control->GetComponent<engine::Button>();
  sent_ =
      Sent{std::string(path), button, button ? button->clickCount() : 0, world.time().frameCount};
  waitingFor_.clear();
  waited_ = 0;
  return true;
}

InterfaceTap::Step InterfaceTap::Press(const GameManager_0& manager, std::string_view path,
                                       float patience) {
  // One finger carries one tap at a time, so a press of any path waits here, and this time does
  // not count against its patience.
  if (travelling()) return Step::Waiting;
  if (waitingFor_ != path) {
    waitingFor_ = std::string(path);
    waited_ = 0;
  }
  if (Tap(manager, path)) return Step::Sent;
  waited_ += engine::Time::DeltaTime();
  // waited_ is kept after a failure, so asking again for the same path fails again unless the tap
  // now gets through.
  return waited_ > patience ? Step::Failed : Step::Waiting;
}

bool InterfaceTap::travelling() const {
  engine::World* world = engine::World::Current();
  // A tap sent in frame 100 travels during frames 100 and 101 and has landed from frame 102 on.
  // Without a current world nothing counts as travelling.
  return sent_ && world && world->time().frameCount < sent_->frame + kFramesToLand;
}

std::optional<std::string> InterfaceTap::TakeOutcome() {
  if (!sent_ || travelling()) return std::nullopt;
  // Copied first because reset() destroys the stored value; clearing it makes each outcome
  // available only once.
  const Sent sent = *sent_;
  sent_.reset();
  // Input fields take the tap as a focus, not a click.
  if (!sent.button || sent.button->clickCount() > sent.clicksBefore) return std::string();
  return "tap on " + sent.path + ": it did not click (the press went elsewhere)";
}
