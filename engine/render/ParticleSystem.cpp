/*
 * Simulates sprite particles in world x and y and draws them as quads. Advance ages, moves and
 * removes particles, then, while playing, lets Emission turn elapsed time and travelled distance
 * into counts for Spawn. Spawn alone adds particles, so the cap and the seeding are handled there.
 * AppendGeometry only reads them, so several views can draw the same state.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Sprite.h"
#include "engine/render/TextureRegion.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

Vec2 Planar(Vec3 v) {
  return {v.x, v.y};
}

// Takes the whole particles out of a running credit.
int TakeWhole(float& credit) {
  float whole = std::floor(credit);
  credit -= whole;
  return int(whole);
}

}  // namespace

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  Clear();
  if (playOnAwake) Play();
}

// Restarts the emission state but leaves live particles alone. Forgetting the last position keeps
// travel made while stopped from being paid out as particles.
void ParticleSystem::Play() {
  playing_ = true;
  burstDue_ = true;
  hasLastPosition_ = false;
  cycleTime_ = 0;
  timeCredit_ = 0;
  distanceCredit_ = 0;
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

// Works whether or not the system is playing, and still obeys maxParticles.
void ParticleSystem::Emit(int count) {
  Vec2 here = Planar(transform()->position());
  Spawn(count, here, here);
}

void ParticleSystem::Spawn(int count, Vec2 from, Vec2 to) {
  // maxParticles may have been lowered below the live count, hence the floor of zero. Particles
  // that find no room are dropped, not owed.
  int room = std::max(maxParticles - particleCount(), 0);
  count = std::min(count, room);
  if (count > 0 && !seeded_) {
    random_.InitState(randomSeed != 0 ? randomSeed : int32_t(gameObject()->GetInstanceID()));
    seeded_ = true;
  }
  for (int i = 0; i < count; ++i) {
    // Spreads a batch over the path walked: four particles land at 0.25, 0.5, 0.75 and 1 of the
    // way, a single one at its end.
    float along = count > 1 ? float(i + 1) / float(count) : 1.0f;
    // The order of these draws, angle, speed, then offset, decides what a given seed produces;
    // changing it changes the effect.
    float angle = random_.Range(0.0f, 360.0f) * math::kDeg2Rad;
    Vec2 direction{std::cos(angle), std::sin(angle)};
    float speed = random_.Range(startSpeedMin, startSpeedMax);
    float out = shapeRadius > 0 ? random_.Range(0.0f, shapeRadius) : 0.0f;
    // The offset uses the flight direction, so particles move straight away from the emission
    // point.
    Vec2 start = from + (to - from) * along + direction * out;
    particles_.push_back({start, direction * speed, 0, startLifetime});
  }
}

void ParticleSystem::Emission(float deltaTime) {
  Vec2 here = Planar(transform()->position());
  if (burstDue_) {
    burstDue_ = false;
    Spawn(burstCount, here, here);
  }
  // The fraction is carried over: at 10 per second and 0.016 s frames the credit grows by 0.16, so
  // the seventh frame reaches 1.12, emits one and keeps 0.12.
  timeCredit_ += rateOverTime * deltaTime;
  Spawn(TakeWhole(timeCredit_), here, here);
  if (hasLastPosition_) {
    distanceCredit_ += glm::distance(lastPosition_, here) * rateOverDistance;
    Spawn(TakeWhole(distanceCredit_), lastPosition_, here);
  }
  lastPosition_ = here;
  hasLastPosition_ = true;

  cycleTime_ += deltaTime;
  if (cycleTime_ < duration) return;
  if (looping && duration > 0) {
    // Keeps the overshoot so cycles don't drift: 5.02 s into a 5 s cycle goes on at 0.02. The
    // burst comes with the next Emission call, and a frame spanning several cycles still yields
    // one.
    cycleTime_ = std::fmod(cycleTime_, duration);
    burstDue_ = true;
  } else {
    playing_ = false;
  }
}

void ParticleSystem::Advance(float deltaTime) {
  for (Particle& p : particles_) {
    p.age += deltaTime;
    p.position += p.velocity * deltaTime;
  }
  // Removal comes before Emission so that the dead make room under the cap, and new particles are
  // first drawn at age 0 where they started.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (playing_) Emission(deltaTime);
}

void ParticleSystem::AppendGeometry(DrawList& list, const RenderView& view, SortKey key) {
  if (particles_.empty()) return;
  TextureRegion region = sprite ? TextureRegion::Of(*sprite) : TextureRegion{};
  float aspect = sprite && sprite->width > 0 ? float(sprite->height) / float(sprite->width) : 1.0f;
  list.BeginMesh(sprite ? sprite->texture : nullptr, key);
  for (const Particle& p : particles_) {
    // A zero lifetime would divide by zero; such a particle counts as at its end.
    float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    Color c = colorOverLifetime.Evaluate(t);
    c = {c.r * startColor.r, c.g * startColor.g, c.b * startColor.b, c.a * startColor.a};
    float size = startSize * (sizeOverLifetime.length() > 0 ? sizeOverLifetime.Evaluate(t) : 1.0f);
    Vec2 half = Vec2(size, size * aspect) * 0.5f;
    Vec2 pixels[4] = {view.ToPixels({p.position.x - half.x, p.position.y - half.y, 0}),
                      view.ToPixels({p.position.x + half.x, p.position.y - half.y, 0}),
                      view.ToPixels({p.position.x + half.x, p.position.y + half.y, 0}),
                      view.ToPixels({p.position.x - half.x, p.position.y + half.y, 0})};
    if (c.a <= 0 || !view.Sees(pixels, 4)) continue;
    DrawColor dc = DrawColor::From(c);
    list.AddQuad({{pixels[0], dc, region.BottomLeft()},
                  {pixels[1], dc, region.BottomRight()},
                  {pixels[2], dc, region.TopRight()},
                  {pixels[3], dc, region.TopLeft()}});
  }
}

// Passes on the settings alone; live particles, credits and the playing state are left out.
void ParticleSystem::Reflect(FieldVisitor& v) {
  Renderer::Reflect(v);
  Field(v, "playOnAwake", playOnAwake);
  Field(v, "looping", looping);
  Field(v, "duration", duration);
  Field(v, "startLifetime", startLifetime);
  Field(v, "startSpeedMin", startSpeedMin);
  Field(v, "startSpeedMax", startSpeedMax);
  Field(v, "startSize", startSize);
  Field(v, "startColor", startColor);
  Field(v, "colorOverLifetime", colorOverLifetime);
  Field(v, "sizeOverLifetime", sizeOverLifetime);
  Field(v, "rateOverTime", rateOverTime);
  Field(v, "rateOverDistance", rateOverDistance);
  Field(v, "burstCount", burstCount);
  Field(v, "shapeRadius", shapeRadius);
  Field(v, "maxParticles", maxParticles);
  Field(v, "sprite", sprite);
  Field(v, "randomSeed", randomSeed);
}

}  // namespace engine
