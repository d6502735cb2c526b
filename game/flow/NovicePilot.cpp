#include "game/flow/NovicePilot.h"

#include <algorithm>
#include <limits>

using engine::Vec2;
namespace math = engine::math;

namespace {

// Distances in rulers (about a fighter's width on the screen).
constexpr float kDanger = 11;    // a bigger ring this near is run from
constexpr float kChase = 12;     // a smaller ring this near is gone for
constexpr float kStrike = 8;     // and struck at from here
constexpr float kDrag = 4;       // how far the thumb pushes from the stick's base
constexpr float kFenceNear = 4;  // a fence this near is kept off
// Seconds it keeps a roaming direction when nothing on the screen calls.
constexpr float kRoamTurn = 3;

Vec2 Rotated(Vec2 v, float cos, float sin) {
  return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

// The nearest of some points to `from`, with its distance.
template <class Points, class Where>
std::pair<const typename Points::value_type*, float> Nearest(const Points& points, Vec2 from,
                                                             Where where) {
  const typename Points::value_type* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& p : points) {
    const float d = math::Distance(from, where(p));
    if (d < bestDistance) {
      best = &p;
      bestDistance = d;
    }
  }
  return {best, bestDistance};
}

}  // namespace

float NovicePilot::Ruler(const ScreenView& view) {
  return std::min(view.screen.x, view.screen.y) / 20;
}

// A newcomer's thumb goes onto the stick the interface pictures.
Vec2 NovicePilot::Home(const ScreenView& view) {
  if (view.stickPicture) return *view.stickPicture;
  return Portrait(view) ? Vec2(view.screen.x * 0.5f, view.screen.y * 0.3f)
                        : Vec2(view.screen.x * 0.2f, view.screen.y * 0.35f);
}

bool NovicePilot::MayRest(const ScreenView& view, Vec2 at) {
  const float margin = Ruler(view);
  const float right = Portrait(view) ? view.screen.x - margin : view.screen.x * 0.55f;
  return at.x > margin && at.x < right && at.y > margin && at.y < view.screen.y - margin;
}

NovicePilot::Hands NovicePilot::Look(const ScreenView& now) {
  seen_.push_back(now);
  // The newest picture that is at least a reaction old; older ones are done with.
  while (seen_.size() > 1 && seen_[1].seconds <= now.seconds - kReaction) seen_.pop_front();
  Hands hands;
  hands.thumb = thumb_;
  if (seen_.front().seconds > now.seconds - kReaction) return hands;
  const ScreenView& seen = seen_.front();
  const Plan plan = Decide(seen);
  const bool attackReady = now.seconds - lastAttack_ >= kAttackGap;
  if (plan.strike && attackReady) {
    hands.attack = true;
    lastAttack_ = now.seconds;
  }
  if (!plan.heading) {
    thumb_.reset();
  } else if (thumb_) {
    thumb_ = Thumb(seen, *plan.heading);
  } else if (!Portrait(now) || (attackReady && !hands.attack)) {
    // In portrait a thumb coming down strikes too, so it waits its turn.
    thumb_ = planted_ = Home(now);
    plantedAt_ = now.seconds;
    if (Portrait(now)) lastAttack_ = now.seconds;
  }
  hands.thumb = thumb_;
  return hands;
}

// A ring about as big as one's own already looks like a threat to a newcomer.
bool NovicePilot::LooksBigger(const ScreenView::Fighter& other, const ScreenView::Fighter& me) {
  return other.knives > 0 && other.knives * 5 >= me.knives * 4;
}

NovicePilot::Plan NovicePilot::Decide(const ScreenView& seen) {
  Plan plan;
  if (!seen.self) return plan;
  const ScreenView::Fighter& me = *seen.self;
  const float ruler = Ruler(seen);
  // Away from every bigger ring in reach, the nearest counting most, and
  // not into a fence.
  Vec2 away{0, 0};
  for (const ScreenView::Fighter& f : seen.others) {
    const float d = std::min(math::Distance(me.body, f.body), math::Distance(me.body, f.ball));
    if (!LooksBigger(f, me) || d > kDanger * ruler) continue;
    const Vec2 off = me.body - f.body;
    away += off / std::max(glm::dot(off, off), 1.0f);
  }
  if (!math::IsZero(away)) {
    for (const ScreenView::Fence& fence : seen.fences) {
      const Vec2 off = me.body - fence.Nearest(me.body);
      if (glm::length(off) < kFenceNear * ruler) away += off / std::max(glm::dot(off, off), 1.0f);
    }
    plan.heading = math::Normalized(away);
    return plan;
  }
  if (me.knives > 0) {
    auto [prey, d] =
        Nearest(seen.others, me.body, [](const ScreenView::Fighter& f) { return f.body; });
    if (prey && !LooksBigger(*prey, me) && d < kChase * ruler) {
      plan.heading = math::Normalized(prey->body - me.body);
      plan.strike = d < kStrike * ruler;
      return plan;
    }
  }
  auto [knife, d] = Nearest(seen.knives, me.body, [](Vec2 k) { return k; });
  if (knife && d > 0) {
    plan.heading = math::Normalized(*knife - me.body);
    return plan;
  }
  plan.heading = Roam(seen);
  return plan;
}

// Straight on while the way is clear; a quarter turn now and then, or at a fence.
Vec2 NovicePilot::Roam(const ScreenView& seen) {
  const Vec2 me = seen.self->body;
  const Vec2 ahead = me + roam_ * (kFenceNear * Ruler(seen));
  const bool blocked = std::any_of(seen.fences.begin(), seen.fences.end(), [&](const auto& f) {
    return math::Distance(f.Nearest(ahead), ahead) < 1;
  });
  if (blocked || seen.seconds - roamSince_ > kRoamTurn) {
    roam_ = Rotated(roam_, 0, 1);
    roamSince_ = seen.seconds;
  }
  return roam_;
}

std::optional<Vec2> NovicePilot::Thumb(const ScreenView& seen, Vec2 heading) {
  // The base it saw, once the picture is newer than the thumb's planting.
  const Vec2 base = seen.stickBase && seen.seconds > plantedAt_ ? *seen.stickBase : planted_;
  const Vec2 at = base + heading * (kDrag * Ruler(seen));
  if (!MayRest(seen, at)) return std::nullopt;  // lift, to plant again at home
  return at;
}
