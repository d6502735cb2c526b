/*
 * Sets up a current world with a scripted input source and an interface system, for a test to fill
 * with objects. The path runs from a canvas, through rectangles and buttons hung under it, to
 * queued mouse events. Press and Release only file an event in the script under a coming frame, so
 * the world has to be stepped before a button can react. The button listeners then append names to
 * one shared list, which the test reads.
 */
#pragma once
// A headless world with the interface and input systems and a helper to
// build small rectangle trees.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

// The defaults give a 100 by 100 box centred on its parent's centre.
struct RectLayout {
  engine::Vec2 anchorMin{0.5f, 0.5f};
  engine::Vec2 anchorMax{0.5f, 0.5f};
  engine::Vec2 pivot{0.5f, 0.5f};
  engine::Vec2 anchoredPosition{0, 0};
  engine::Vec2 sizeDelta{100, 100};
};

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    world.MakeCurrent();
    input = world.OwnService(std::make_unique<engine::InputState>());
    input->SetSource(&script);
    ui = world.OwnService(std::make_unique<engine::UiSystem>());
    engine::RegisterUiComponents(world.registry());
    world.CreateScene("ui");
  }

  engine::Canvas* MakeCanvas(engine::Vec2 reference = {1280, 720}, float match = 0.5f) {
    engine::SceneObject* o = world.scene().CreateObject("Canvas", nullptr, true);
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->referenceResolution = reference;
    canvas->matchWidthOrHeight = match;
    canvas->UpdatePlacement();
    return canvas;
  }

  engine::SceneObject* MakeRect(const std::string& name, engine::SceneObject* parent,
                                const RectLayout& layout) {
    engine::SceneObject* o = world.scene().CreateObject(name, parent, true);
    auto* rect = Rect(o);
    rect->anchorMin = layout.anchorMin;
    rect->anchorMax = layout.anchorMax;
    rect->pivot = layout.pivot;
    rect->anchoredPosition = layout.anchoredPosition;
    rect->sizeDelta = layout.sizeDelta;
    return o;
  }

  static engine::RectTransform* Rect(engine::SceneObject* o) {
    // The cast is unchecked, so the object must carry a RectTransform.
    return static_cast<engine::RectTransform*>(o->transform());
  }

  // A button with an image, placed from its parent's bottom-left corner;
  // its clicks are recorded under its name.
  engine::Button* MakeButton(const std::string& name, engine::SceneObject* parent,
                             engine::Vec2 position, engine::Vec2 size) {
    // Anchors and pivot are all zero, so position (10, 20) with size (100, 50) covers x from 10 to
    // 110 and y from 20 to 70 in the parent.
    engine::SceneObject* o = MakeRect(name, parent, {{0, 0}, {0, 0}, {0, 0}, position, size});
    o->AddComponent<engine::Image>();
    auto* button = o->AddComponent<engine::Button>();
    button->onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }

  void SetScreen(int width, int height) {
    world.device().SetScreen(width, height);
    ui->UpdateLayout();
  }

  void Press(engine::Vec2 at, int64_t frameOffset = 0) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::MouseDown;
    e.position = at;
    // Events are filed under an absolute frame: with frameCount at 7, offset 0 means frame 8 and
    // offset 1 means frame 9.
    script.Add(world.time().frameCount + 1 + frameOffset, e);
  }
  void Release(engine::Vec2 at, int64_t frameOffset = 0) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::MouseUp;
    e.position = at;
    script.Add(world.time().frameCount + 1 + frameOffset, e);
  }
  // A press and release at one point over two frames, then one more frame.
  void Click(engine::Vec2 at) {
    Press(at);
    Release(at, 1);
    world.StepFrames(2);
  }

  engine::World world;
  engine::ScriptedInputSource script;
  // Borrowed pointers: the world owns both services.
  engine::InputState* input = nullptr;
  engine::UiSystem* ui = nullptr;
  std::vector<std::string> clicks;
};
