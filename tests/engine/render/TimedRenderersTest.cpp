// Trails and particles, which move on in the render step with game time.
#include <gtest/gtest.h>

#include "DrawHelpers.h"
#include "RenderFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

// Runs trails and particles through the world's render step and checks what they keep or emit as
// game time passes. The fixture supplies a camera and a recording renderer, since with no renderer
// set neither effect advances. Each test sets fields on a component, moves it or steps frames,
// then reads either the component's counts or the vertices of the last draw list. The expected
// counts rest on a frame of 1/60 second. The seed test builds its own worlds instead, so that runs
// with equal or different seeds start from the same state.
class TimedRenderers : public RenderFixture {
 protected:
  TimedRenderers() {
    // Two units of view height over 100 pixels give 50 pixels per unit, with the world origin at
    // pixel (100, 50).
    MakeCamera("Game", {0, 0}, 1);
    render->SetRenderer(&backend);
  }
  // A particle system that only does what the test turns on.
  ParticleSystem* MakeQuietSystem(const std::string& name) {
    auto* p = MakeRenderer<ParticleSystem>(name);
    p->rateOverTime = 0;
    p->looping = false;
    // Outlasts the steps taken here, so a test that keeps this value can read the particle count
    // as the number emitted.
    p->startLifetime = 10;
    return p;
  }
  RecordingRenderer backend;
};

TEST_F(TimedRenderers, ATrailKeepsAPointPerMinimumDistanceAndForgetsOldOnes) {
  auto* trail = MakeRenderer<TrailRenderer>("Ball");
  trail->time = 0.5f;
  trail->minVertexDistance = 0.5f;
  // The object moves 0.25 a frame, half the minimum distance, so every second frame lays a point.
  // The last stop at 2.0 is only 0.25 past the point at 1.75 and is not kept yet.
  for (int i = 1; i <= 8; ++i) {
    trail->transform()->SetPosition({0.25f * float(i), 0, 0});
    world.StepFrames(1);
  }
  ASSERT_EQ(4, trail->positionCount());
  const float kept[] = {0.25f, 0.75f, 1.25f, 1.75f};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(kept[i], trail->GetPosition(i).x);
  EXPECT_GT(backend.triangles, 0u);

  world.StepSeconds(0.6f);  // standing still: every old point runs out
  // The 0.6 seconds exceed the trail's time of 0.5, so the four moving points are gone. What
  // remains is the object's resting place at 2.0, which had been too close to the last point to be
  // kept before.
  ASSERT_EQ(1, trail->positionCount());
  EXPECT_FLOAT_EQ(2.0f, trail->GetPosition(0).x);
}

TEST_F(TimedRenderers, ATrailFadesFromTheObjectToItsOldestPoint) {
  auto* trail = MakeRenderer<TrailRenderer>("Ball");
  trail->time = 1;
  // Below the 0.02 step, so no frame's movement is dropped for being too short.
  trail->minVertexDistance = 0.01f;
  trail->startWidth = 0.4f;
  trail->endWidth = 0;
  trail->colorGradient = Gradient({{Color::White(), 0}}, {{1, 0}, {0, 1}});
  for (int i = 0; i < 30; ++i) {
    trail->transform()->SetPosition({0.02f * float(i), 0, 0});
    world.StepFrames(1);
  }
  std::vector<DrawVertex> v = DrawnVertices(render->drawList());
  ASSERT_FALSE(v.empty());
  // The head is opaque and full width, the tail more transparent.
  EXPECT_EQ(255, v[0].color.a);
  // The start width of 0.4 units is 20 pixels; vertices 0 and 5 are the two sides of the first
  // quad's starting edge.
  EXPECT_NEAR(20, glm::distance(v[0].position, v[5].position), 1e-2f);
  EXPECT_LT(v[v.size() - 2].color.a, 255 * 0.6f);
}

TEST_F(TimedRenderers, ATrailThatStopsEmittingAddsNothingAndClearEmptiesIt) {
  auto* trail = MakeRenderer<TrailRenderer>("Ball");
  trail->minVertexDistance = 0.1f;
  world.StepFrames(1);
  trail->emitting = false;
  // Ten times the minimum distance, so an emitting trail would have added a second point here.
  trail->transform()->SetPosition({1, 0, 0});
  world.StepFrames(1);
  EXPECT_EQ(1, trail->positionCount());
  trail->Clear();
  EXPECT_EQ(0, trail->positionCount());
}

TEST_F(TimedRenderers, ReEnablingATrailStartsItAfresh) {
  auto* trail = MakeRenderer<TrailRenderer>("Ball");
  trail->minVertexDistance = 0.1f;
  for (int i = 0; i < 5; ++i) {
    trail->transform()->SetPosition({0.5f * float(i), 0, 0});
    world.StepFrames(1);
  }
  EXPECT_EQ(5, trail->positionCount());
  trail->SetEnabled(false);
  // Disabling and enabling back to back, with no frame between, must already drop the points;
  // otherwise a reused object would draw a streak from its old place.
  trail->SetEnabled(true);
  EXPECT_EQ(0, trail->positionCount());
}

TEST_F(TimedRenderers, ABurstComesAtTheStartAndItsParticlesLiveTheirLifetime) {
  auto* p = MakeQuietSystem("Death");
  p->burstCount = 20;
  p->startLifetime = 1;
  world.StepFrames(1);
  EXPECT_EQ(20, p->particleCount());
  // Half the lifetime has passed, so the whole burst still lives. The next 31 frames bring the age
  // to 61 frames, just over one second.
  world.StepFrames(30);
  EXPECT_EQ(20, p->particleCount());
  world.StepFrames(31);
  EXPECT_EQ(0, p->particleCount());
}

TEST_F(TimedRenderers, ALoopingSystemBurstsEveryCycle) {
  auto* p = MakeQuietSystem("Fountain");
  p->looping = true;
  p->duration = 0.5f;
  p->burstCount = 3;
  // The extra hundredth of a second lets the cycle that starts at 1 s fire its burst: three bursts
  // of 3 make 9.
  world.StepSeconds(1.01f);
  EXPECT_EQ(9, p->particleCount());  // at 0, 0.5 and 1 s
}

TEST_F(TimedRenderers, EmissionOverTimeFollowsTheRate) {
  auto* p = MakeQuietSystem("Smoke");
  p->rateOverTime = 30;
  world.StepSeconds(1);
  EXPECT_EQ(30, p->particleCount());
}

TEST_F(TimedRenderers, EmissionPerDistanceFollowsTheTravel) {
  auto* p = MakeQuietSystem("Sand");
  p->rateOverDistance = 1.5f;
  world.StepFrames(5);  // standing still
  EXPECT_EQ(0, p->particleCount());
  // Each move of 0.4 units earns 0.6 of a particle, so the fraction has to carry over between
  // frames. Rounding per frame would give 0 or 10 instead of 6.
  for (int i = 1; i <= 10; ++i) {
    p->transform()->SetPosition({0.4f * float(i), 0, 0});
    world.StepFrames(1);
  }
  EXPECT_EQ(6, p->particleCount());  // 4 units at 1.5 a unit
  p->rateOverDistance = 0;
  // Six more units of travel, which emit nothing at a rate of zero.
  p->transform()->SetPosition({10, 0, 0});
  world.StepFrames(1);
  EXPECT_EQ(6, p->particleCount());
}

TEST_F(TimedRenderers, StopEndsEmissionClearEndsParticlesEmitIsImmediate) {
  auto* p = MakeQuietSystem("Sparks");
  p->rateOverTime = 60;
  world.StepFrames(10);
  EXPECT_EQ(10, p->particleCount());
  p->Stop();
  world.StepFrames(10);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(10, p->particleCount());
  p->Clear();
  EXPECT_EQ(0, p->particleCount());
  // Works on a stopped system and needs no frame step.
  p->Emit(7);
  EXPECT_EQ(7, p->particleCount());
  // The second call asks for 14 particles in total, but the limit cuts it to 9.
  p->maxParticles = 9;
  p->Emit(7);
  EXPECT_EQ(9, p->particleCount());
}

TEST_F(TimedRenderers, ReactivatingAPooledEffectPlaysItAgainFromScratch) {
  auto* p = MakeQuietSystem("Dead");
  p->burstCount = 5;
  world.StepFrames(1);
  p->gameObject()->SetActive(false);
  p->gameObject()->SetActive(true);
  // The old particles vanish on reactivation, before any frame; the next frame replays the burst,
  // giving 5 and not 10.
  EXPECT_EQ(0, p->particleCount());
  world.StepFrames(1);
  EXPECT_EQ(5, p->particleCount());
}

TEST_F(TimedRenderers, ParticlesTakeTheColourOfTheirAge) {
  auto* p = MakeQuietSystem("Dead");
  p->startSpeedMin = p->startSpeedMax = 0;
  p->startLifetime = 1;
  p->burstCount = 1;
  p->colorOverLifetime = Gradient({{Color::Red(), 0}, {Color(0, 0, 1), 1}}, {{1, 0}, {0, 1}});
  world.StepFrames(1);
  // Brings the particle to about half its lifetime, where red, blue and alpha are each near 127.5.
  // The tolerance of 2 absorbs a frame's difference in age.
  world.StepSeconds(0.5f);
  std::vector<DrawVertex> v = DrawnVertices(render->drawList());
  ASSERT_EQ(6u, v.size());
  EXPECT_NEAR(128, v[0].color.r, 2);
  EXPECT_NEAR(128, v[0].color.b, 2);
  EXPECT_NEAR(128, v[0].color.a, 2);
  // A square of the start size (0.1 units = 5 pixels) on the emitter.
  EXPECT_NEAR(5, v[1].position.x - v[0].position.x, 1e-3f);
  EXPECT_NEAR(100, (v[0].position.x + v[1].position.x) / 2, 1e-3f);
}

// The pixels drawn by a burst of a fresh world with the given seed.
std::vector<Vec2> BurstPixels(int32_t seed, uint32_t* nextShared) {
  World w;
  w.MakeCurrent();
  w.device().SetScreen(200, 100);
  // A known state for the shared generator, so that the number drawn from it at the end shows
  // whether the particles used it.
  w.random().InitState(99);
  RecordingRenderer backend;
  auto* render = w.OwnService(std::make_unique<RenderSystem>());
  render->SetRenderer(&backend);
  w.CreateScene("burst");
  SceneObject* cameraObject = w.scene().CreateObject("Game");
  cameraObject->transform()->SetPosition({0, 0, -10});
  cameraObject->AddComponent<Camera>()->orthographicSize = 1;
  auto* p = w.scene().CreateObject("Dead")->AddComponent<ParticleSystem>();
  p->randomSeed = seed;
  p->rateOverTime = 0;
  p->burstCount = 8;
  p->startSpeedMin = 1;
  p->startSpeedMax = 3;
  w.StepFrames(10);
  std::vector<Vec2> pixels;
  for (const DrawVertex& v : DrawnVertices(render->drawList())) pixels.push_back(v.position);
  *nextShared = w.random().NextU32();
  return pixels;
}

TEST(ParticleDeterminism, ASeedGivesTheSameParticlesAndLeavesTheSharedGeneratorAlone) {
  uint32_t sharedA = 0, sharedB = 0, sharedC = 0;
  std::vector<Vec2> a = BurstPixels(7, &sharedA);
  std::vector<Vec2> b = BurstPixels(7, &sharedB);
  std::vector<Vec2> c = BurstPixels(8, &sharedC);
  // Eight particles of six vertices each, so none has died after ten frames.
  ASSERT_EQ(48u, a.size());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // The first number of a generator seeded with 99. A single draw by the particles from the shared
  // one would have moved it on to a later number.
  RandomGenerator untouched(99);
  uint32_t expected = untouched.NextU32();
  EXPECT_EQ(expected, sharedA);
  EXPECT_EQ(expected, sharedC);
}

TEST_F(RenderFixture, HeadlessTrailsAndParticlesStandStill) {
  MakeCamera("Game", {0, 0}, 1);
  auto* p = MakeRenderer<ParticleSystem>("Sparks");
  p->burstCount = 5;
  auto* trail = MakeRenderer<TrailRenderer>("Ball");
  // With a renderer, the first frame would lay a trail point and fire the burst; without one, ten
  // frames leave both empty.
  world.StepFrames(10);
  EXPECT_EQ(0, p->particleCount());
  EXPECT_EQ(0, trail->positionCount());
}

}  // namespace
