#pragma once
// A headless world with the render system, a camera helper and a renderer
// that keeps what it was asked to draw.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

class RecordingRenderer final : public engine::IRenderer {
 public:
  void BeginFrame(const engine::Color& clear) override { clears.push_back(clear); }
  void Draw(const engine::DrawList& list) override {
    ++draws;
    triangles = list.triangleCount();
  }
  void Present() override { ++presents; }
  bool Capture(const std::string&, std::string* = nullptr) override { return false; }
  void* TextureFor(const engine::Texture*) override { return nullptr; }

  std::vector<engine::Color> clears;
  int draws = 0;
  int presents = 0;
  size_t triangles = 0;
};

class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() {
    world.MakeCurrent();
    world.device().SetScreen(200, 100);
    render = world.OwnService(std::make_unique<engine::RenderSystem>());
    world.CreateScene("render");
  }

  // A world camera at (x, y, -10) showing half-height units above and below.
  engine::Camera* MakeCamera(const std::string& name, engine::Vec2 at, float halfHeight) {
    engine::SceneObject* o = world.scene().CreateObject(name);
    o->transform()->SetPosition({at.x, at.y, -10});
    auto* camera = o->AddComponent<engine::Camera>();
    camera->orthographicSize = halfHeight;
    return camera;
  }

  template <class T>
  T* MakeRenderer(const std::string& name, engine::Vec3 at = {0, 0, 0}) {
    engine::SceneObject* o = world.scene().CreateObject(name);
    o->transform()->SetPosition(at);
    return o->AddComponent<T>();
  }

  const engine::DrawList& Build() {
    render->BuildDrawList(world, list);
    return list;
  }

  engine::World world;
  engine::RenderSystem* render = nullptr;
  engine::DrawList list;
  // A 100x50 texture with a 50x50 sprite on its right half: one unit wide
  // at 50 pixels per unit.
  engine::Texture texture{"tex", "/nonexistent.png", 100, 50};
  engine::Sprite sprite{"right", &texture, 50, 0, 50, 50, {0.5f, 0.5f}, 50};
};
