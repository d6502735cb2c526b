/*
 * Plays authored tweens chosen by integer parameters and writes their values to the object's
 * transform or alpha. SetInteger stores a changed value and Play looks up its state; Update then
 * moves each unfinished state forward through Advance, which evaluates and applies its tweens.
 * Playing entries refer to states by index, so the states list must not be reordered or shortened
 * while any are playing.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

// During the delay the result is already from, not the property's current value. For PingPong with
// delay 0.5 and duration 2, t = 3.5 gives local = 3, p = 3 and f = 2 - 1.5 = 0.5, halfway back.
Vec3 AnimatorTween::Evaluate(float t) const {
  float local = t - delay;
  if (local <= 0) return from;
  // Jumps to the end value and keeps the divisions below away from a zero duration.
  if (duration <= 0) return to;
  float f = 1;
  switch (wrap) {
    case TweenWrap::Once:
      f = std::min(local / duration, 1.0f);
      break;
    case TweenWrap::Loop:
      // At local == duration the remainder is 0, so a loop is back at from.
      f = std::fmod(local, duration) / duration;
      break;
    case TweenWrap::PingPong: {
      float p = std::fmod(local, 2 * duration);
      f = p <= duration ? p / duration : 2 - p / duration;
      break;
    }
  }
  return from + (to - from) * f;
}

void AnimatorTween::Reflect(FieldVisitor& v) {
  Field(v, "property", property);
  Field(v, "from", from);
  Field(v, "to", to);
  Field(v, "duration", duration);
  Field(v, "delay", delay);
  Field(v, "wrap", wrap);
}

void AnimatorState::Reflect(FieldVisitor& v) {
  Field(v, "parameter", parameter);
  Field(v, "value", value);
  Field(v, "tweens", tweens);
}

void AnimatorParameter::Reflect(FieldVisitor& v) {
  Field(v, "name", name);
  Field(v, "value", value);
}

const AnimatorParameter* Animator::FindParameter(const std::string& name) const {
  for (const AnimatorParameter& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

void Animator::SetInteger(const std::string& name, int32_t value) {
  auto it = std::find_if(parameters.begin(), parameters.end(),
                         [&](const AnimatorParameter& p) { return p.name == name; });
  // Setting the value already held does not restart its state. An unknown name passes this test
  // even with value 0, and is added.
  if (it != parameters.end() && it->value == value) return;
  if (it != parameters.end())
    it->value = value;
  else
    parameters.push_back({name, value});
  Play(name, value);
}

int32_t Animator::GetInteger(const std::string& name) const {
  const AnimatorParameter* p = FindParameter(name);
  return p ? p->value : 0;
}

// Finished states stay in playing_, so they are still found; null means no state was authored for
// the current value.
const AnimatorState* Animator::PlayingState(const std::string& parameter) const {
  for (const Playing& p : playing_)
    if (states[p.state].parameter == parameter) return &states[p.state];
  return nullptr;
}

void Animator::Play(const std::string& parameter, int32_t value) {
  // At most one state plays per parameter. If none matches the new value, the properties keep what
  // the old state last wrote.
  std::erase_if(playing_, [&](const Playing& p) { return states[p.state].parameter == parameter; });
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].parameter != parameter || states[i].value != value) continue;
    playing_.push_back({i, 0, false});
    // A step of zero length writes the starting values now instead of at the next Update.
    Advance(playing_.back(), 0);
    return;
  }
}

void Animator::Advance(Playing& p, float dt) {
  p.time += dt;
  // Stays true only if every tween has finished, so one Loop or PingPong tween keeps the state
  // running. When tweens share a property the later one wins, even during its delay.
  p.done = true;
  for (const AnimatorTween& tween : states[p.state].tweens) {
    Apply(tween, tween.Evaluate(p.time));
    p.done = p.done && tween.Finished(p.time);
  }
}

void Animator::Apply(const AnimatorTween& tween, Vec3 value) {
  Transform* t = transform();
  switch (tween.property) {
    case TweenProperty::Position:
      // A rectangle takes only x and y; z is dropped.
      if (auto* rect = dynamic_cast<RectTransform*>(t))
        rect->anchoredPosition = Vec2(value);
      else
        t->SetLocalPosition(value);
      return;
    case TweenProperty::Scale:
      t->SetLocalScale(value);
      return;
    case TweenProperty::Rotation:
      t->SetLocalEulerAngles(value);
      return;
    case TweenProperty::Alpha:
      if (auto* group = GetComponent<CanvasGroup>())
        group->alpha = value.x;
      else if (auto* graphic = GetComponent<Graphic>())
        graphic->color.a = value.x;
      return;
  }
}

void Animator::OnEnable() {
  // Progress from before the animator was disabled is discarded, and every parameter starts its
  // state at time 0.
  playing_.clear();
  for (const AnimatorParameter& p : parameters) Play(p.name, p.value);
}

void Animator::Update() {
  const TimeState& time = world().time();
  float dt = unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
  for (Playing& p : playing_)
    if (!p.done) Advance(p, dt);
}

// playing_ is left out because OnEnable rebuilds it from the parameters.
void Animator::Reflect(FieldVisitor& v) {
  Field(v, "parameters", parameters);
  Field(v, "states", states);
  Field(v, "unscaledTime", unscaledTime);
}

}  // namespace engine
