// The fighters' name tags kept readable: none drawn over another or over
// the stick and the attack button.
#include <algorithm>
#include <vector>

#include "engine/scene/Facades.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager_0.h"
#include "game/units/PlayerController.h"

namespace {

// A tag fades in or out over this many seconds rather than blinking.
constexpr float kTagFadeSeconds = 0.15f;

struct ScreenRect {
  engine::Vec2 min{0, 0}, max{0, 0};
  bool Overlaps(const ScreenRect& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  void Add(const ScreenRect& o) {
    min = glm::min(min, o.min);
    max = glm::max(max, o.max);
  }
};

// The screen rectangle of a part of a rect, given in the rect's own units.
ScreenRect OnScreen(const engine::RectTransform& rect, engine::Vec2 lo, engine::Vec2 hi) {
  const glm::mat4 m = engine::RectTransformUtility::LocalToScreen(rect);
  const engine::Vec2 a(m * glm::vec4(lo, 0, 1)), b(m * glm::vec4(hi, 0, 1));
  return {glm::min(a, b), glm::max(a, b)};
}

ScreenRect OnScreen(const engine::RectTransform& rect) {
  return OnScreen(rect, rect.rectMin(), rect.rectMin() + rect.rectSize());
}

// What a tag shows: the name's letters (not its wide box), its tier icon and
// its health bar.
bool TagOnScreen(engine::SceneObject* box, ScreenRect& out) {
  bool any = false;
  auto add = [&](const ScreenRect& r) {
    if (any)
      out.Add(r);
    else
      out = r;
    any = true;
  };
  for (engine::SceneObject* part : box->children()) {
    auto* rect = dynamic_cast<engine::RectTransform*>(part->transform());
    if (!rect || !part->activeSelf()) continue;
    if (auto* text = part->GetComponent<engine::Text>()) {
      if (text->text.empty()) continue;
      const float half = std::min(text->preferredWidth(), rect->rectSize().x) / 2;
      const engine::Vec2 centre = rect->rectMin() + rect->rectSize() * 0.5f;
      add(OnScreen(*rect, {centre.x - half, rect->rectMin().y},
                   {centre.x + half, rect->rectMin().y + rect->rectSize().y}));
    } else if (part->GetComponent<engine::Image>()) {
      add(OnScreen(*rect));
    }
  }
  return any;
}

// Kept from frame to frame so that spacing the tags allocates nothing; the
// frame loop runs on one thread.
std::vector<ScreenRect> takenScratch;
std::vector<UnitController*> orderScratch;

}  // namespace

void GameManager_0::SpaceNameTags() {
  std::vector<ScreenRect>& taken = takenScratch;
  taken.clear();
  for (const char* control : {"Virtual_Handle_Base", "Virtual_Button_Attack"}) {
    engine::SceneObject* o = PublicController::GetChild(control, UiItem("VirtualHandle"));
    auto* rect = o ? dynamic_cast<engine::RectTransform*>(o->transform()) : nullptr;
    if (rect && o->activeInHierarchy()) taken.push_back(OnScreen(*rect));
  }
  // The player's own tag first, then the ranking's order.
  std::vector<UnitController*>& order = orderScratch;
  order.clear();
  if (playerController) order.push_back(playerController);
  for (UnitController* fighter : UnitRank)
    if (fighter != playerController) order.push_back(fighter);
  const float step = engine::Time::DeltaTime() / kTagFadeSeconds;
  for (UnitController* fighter : order) {
    engine::SceneObject* box = fighter->unitDataPack.InformationCase;
    if (fighter->Hp <= 0 || !box || !box->activeInHierarchy()) continue;
    auto* group = box->GetComponent<engine::CanvasGroup>();
    ScreenRect tag;
    if (!group || !TagOnScreen(box, tag)) continue;
    const bool clear = std::none_of(taken.begin(), taken.end(),
                                    [&](const ScreenRect& r) { return r.Overlaps(tag); });
    group->alpha = std::clamp(group->alpha + (clear ? step : -step), 0.0f, 1.0f);
    if (clear) taken.push_back(tag);
  }
}
