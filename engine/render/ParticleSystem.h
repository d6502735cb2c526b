#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Gradient.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Sprite;

// A small emitter of sprites that fly off in the plane and fade. While it
// plays it emits a burst at the start of every cycle, particles over time
// and particles per unit of distance its object travels. Particles stay in
// the world where they were emitted. It moves on in the render step with
// the world's scaled time; its draws come from its own generator, seeded
// from randomSeed (0: the object's instance id), so that drawing never
// changes the game's shared random sequence.
class ParticleSystem final : public Renderer {
  RB_COMPONENT(ParticleSystem)
 public:
  bool playOnAwake = true;  // plays (afresh) whenever the object becomes active
  bool looping = true;
  float duration = 5;  // seconds of one cycle
  float startLifetime = 1;
  float startSpeedMin = 1;  // world units per second
  float startSpeedMax = 1;
  float startSize = 0.1f;  // world units
  Color startColor = Color::White();
  Gradient colorOverLifetime;  // multiplies the start colour
  Curve sizeOverLifetime;      // multiplies the start size; no keys: 1
  float rateOverTime = 10;     // particles per second
  float rateOverDistance = 0;  // particles per world unit travelled
  int32_t burstCount = 0;      // particles at the start of each cycle
  float shapeRadius = 0;       // particles start up to this far out
  int32_t maxParticles = 1000;
  const Sprite* sprite = nullptr;  // none: plain squares
  int32_t randomSeed = 0;

  void Play();
  void Stop();           // no more emission; live particles run out
  void Clear();          // removes every live particle
  void Emit(int count);  // at once, at the object's position
  bool isPlaying() const { return playing_; }
  int particleCount() const { return int(particles_.size()); }

  void Advance(float deltaTime) override;
  void AppendGeometry(DrawList& list, const RenderView& view, SortKey key) override;
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age;
    float lifetime;
  };
  void Spawn(int count, Vec2 from, Vec2 to);
  void Emission(float deltaTime);

  std::vector<Particle> particles_;
  RandomGenerator random_;
  bool seeded_ = false;  // on the first particle, so a seed set after creation counts
  bool playing_ = false;
  bool burstDue_ = false;
  bool hasLastPosition_ = false;
  Vec2 lastPosition_{0, 0};
  float cycleTime_ = 0;
  float timeCredit_ = 0;      // particles owed by the rate over time
  float distanceCredit_ = 0;  // and by the distance travelled
};

}  // namespace engine
