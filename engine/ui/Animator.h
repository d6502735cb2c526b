#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

enum class TweenProperty { Position = 0, Scale = 1, Alpha = 2, Rotation = 3 };
enum class TweenWrap { Once = 0, Loop = 1, PingPong = 2 };

// One property moving from one value to another. Position is the anchored
// position of a rectangle (the local position otherwise), rotation is Euler
// degrees, alpha uses x and acts on the object's CanvasGroup, else on its
// image or text colour.
struct AnimatorTween {
  TweenProperty property = TweenProperty::Position;
  Vec3 from{0, 0, 0};
  Vec3 to{0, 0, 0};
  float duration = 0.25f;
  float delay = 0;
  TweenWrap wrap = TweenWrap::Once;

  // The value after t seconds of the state.
  Vec3 Evaluate(float t) const;
  bool Finished(float t) const { return wrap == TweenWrap::Once && t >= delay + duration; }
  void Reflect(FieldVisitor& v);
};

// The tweens played while an integer parameter holds a value.
struct AnimatorState {
  std::string parameter;
  int32_t value = 0;
  std::vector<AnimatorTween> tweens;
  void Reflect(FieldVisitor& v);
};

struct AnimatorParameter {
  std::string name;
  int32_t value = 0;
  void Reflect(FieldVisitor& v);
};

// Integer parameters ("State", "AnimState") selecting authored tweens: when
// a parameter takes a new value, the state authored for it starts from its
// beginning. Enabling the animator restarts the states of the current values.
class Animator final : public Component {
  RB_COMPONENT(Animator)
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  bool unscaledTime = false;

  // Setting an unknown parameter adds it.
  void SetInteger(const std::string& name, int32_t value);
  int32_t GetInteger(const std::string& name) const;  // 0 when unknown
  // The state selected by a parameter's value (playing or finished), or null.
  const AnimatorState* PlayingState(const std::string& parameter) const;

  void OnEnable() override;
  void Update() override;
  void Reflect(FieldVisitor& v) override;

 private:
  struct Playing {
    size_t state;
    float time;
    bool done;
  };
  const AnimatorParameter* FindParameter(const std::string& name) const;
  void Play(const std::string& parameter, int32_t value);
  void Apply(const AnimatorTween& tween, Vec3 value);
  void Advance(Playing& p, float dt);
  std::vector<Playing> playing_;
};

}  // namespace engine
