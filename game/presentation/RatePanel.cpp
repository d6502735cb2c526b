/*
 * Runs the rating question from a tapped star or the close button to the hidden panel. Both paths
 * store the answer at once and leave the closing animation, the fade and the deactivation to timed
 * events, so the panel stays active for a while after the answer. The animator's "AnimState" is 0
 * at rest, 2 after a star and 1 while closing.
 */
#include "game/presentation/RatePanel.h"

#include <algorithm>

#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "game/foundation/PublicController.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/services/CorvanAds.h"
#include "game/services/CorvanNative.h"

namespace {

// From the fifth star on the player is sent to the store's rating page.
constexpr int kStoreRating = 4;
// Shared by the fade and the deactivation delay, so the panel disappears just as the fade ends.
constexpr float kCloseFade = 0.6f;

void SetAnimState(engine::Animator* animator, int32_t state) {
  if (animator) animator->SetInteger("AnimState", state);
}

void DeactivateAfter(engine::SceneObject* panel, float seconds) {
  if (!PublicController::Instance) return;
  PublicController::Instance->WaitTimeEvent(seconds, true, "CloseRate_1",
                                            [panel] { panel->SetActive(false); });
}

}  // namespace

void RatePanel::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "yellowStar", yellowStar);
  engine::Field(v, "starList", starList);
  engine::Field(v, "uiController", uiController);
  engine::Field(v, "switchAnim", switchAnim);
}

// Every showing starts from the panel's resting state, not from the close
// of the last one.
void RatePanel::OnEnable() {
  SetAnimState(switchAnim, 0);
  com::corvan::CorvanAds::invokeAds(com::corvan::CorvanAds::CA_HIDE_NATIVE, "");
}

void RatePanel::OnStar(engine::Image* img) {
  const auto at = std::find(starList.begin(), starList.end(), img);
  // Zero-based position, or -1 for a picture not in the list. The fourth star gives 3: four stars
  // turn yellow and "star4" is reported, without the store page. The fifth gives 4 and opens it;
  // -1 colours none and reports "star0".
  const int n = at == starList.end() ? -1 : static_cast<int>(at - starList.begin());
  for (int i = 0; i <= n; ++i)
    if (starList[size_t(i)]) starList[size_t(i)]->sprite = yellowStar;
  com::corvan::CorvanAds::invokeAds(com::corvan::CorvanAds::CA_ADD_UM_EVENT,
                                    "star" + std::to_string(n + 1));
  if (n >= kStoreRating)
    com::corvan::CorvanNative::invokeNative(com::corvan::CorvanNative::CN_SHOWRATE, "");
  SetAnimState(switchAnim, 2);
  if (PublicController::Instance) {
    PublicController::Instance->WaitTimeEvent(2.0f, true, "CloseRate_0", [this] {
      SetAnimState(switchAnim, 1);
      if (uiController) uiController->Black(0, kCloseFade);
    });
  }
  // Counted from the tap: closing starts at 2.0 seconds and the panel goes off at 2.6.
  DeactivateAfter(gameObject(), 2.0f + kCloseFade);
  Answered();
}

void RatePanel::OnStar(const std::string& starName) {
  const auto named = std::find_if(starList.begin(), starList.end(), [&](engine::Image* star) {
    return star && star->gameObject()->name() == starName;
  });
  // An unknown name passes null, which still counts as an answer and closes the panel.
  OnStar(named == starList.end() ? nullptr : *named);
}

void RatePanel::OnClose() {
  SetAnimState(switchAnim, 1);
  DeactivateAfter(gameObject(), kCloseFade);
  if (PublicController::Instance) PublicController::Instance->AddSteper("Evaluate", true);
  if (uiController) uiController->Black(0, kCloseFade);
  Answered();
}

void RatePanel::Answered() {
  PlayerData_0& profile = PlayerData_0::Instance();
  profile.data.EvaluateState = 1;
  profile.Save();
}
