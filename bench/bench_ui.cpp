// The interface's per-frame work: layout and the draw list over a menu of
// about 500 elements (ten panels of 24-cell grids, each cell a picture with
// a label), and the hit test behind a press.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// A canvas of panels that overlap one another, built whole in the constructor. The world owns the
// UiSystem, so ui is a borrowed pointer.
class Menu {
 public:
  Menu() {
    world.MakeCurrent();
    ui = world.OwnService(std::make_unique<UiSystem>());
    SceneObject* root = world.scene().CreateObject("Canvas", nullptr, true);
    root->AddComponent<Canvas>()->referenceResolution = {1280, 720};
    for (int p = 0; p < kPanels; ++p) AddPanel(root, p);
  }

  static constexpr int kPanels = 10, kCells = 24;
  // Each panel counts itself plus a picture and a label per cell: 10 * (1 + 2 * 24) = 490. The
  // canvas root is left out.
  static constexpr int kElements = kPanels * (1 + 2 * kCells);
  World world;
  UiSystem* ui = nullptr;

 private:
  void AddPanel(SceneObject* root, int index) {
    SceneObject* panel = world.scene().CreateObject("Panel" + std::to_string(index), root, true);
    auto* rect = static_cast<RectTransform*>(panel->transform());
    rect->sizeDelta = {600, 300};
    // Two columns 600 apart and five rows 120 apart: index 3 lands at (300, -180). With panels 300
    // high, neighbouring rows overlap.
    rect->anchoredPosition = {float(index % 2) * 600 - 300, float(index / 2) * 120 - 300};
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->cellSize = {90, 60};
    grid->spacing = {8, 8};
    for (int c = 0; c < kCells; ++c) {
      SceneObject* cell = world.scene().CreateObject("Cell", panel, true);
      cell->AddComponent<Image>();
      SceneObject* label = world.scene().CreateObject("Label", cell, true);
      auto* text = label->AddComponent<Text>();
      // Odd cells carry colour markup and non-Latin glyphs, even ones plain text, so both kinds
      // are in the measured work; c = 3 gives a coloured 300.
      text->text = c % 2 ? "<color=#FFE540>" + std::to_string(c * 100) + "</color> 金币" : "Skin";
      text->alignment = TextAnchor::MiddleCenter;
    }
  }
};

void BM_UiLayoutPass500(benchmark::State& state) {
  Menu menu;
  for (auto _ : state) menu.ui->UpdateLayout();
  state.SetItemsProcessed(state.iterations() * Menu::kElements);
}
BENCHMARK(BM_UiLayoutPass500);

void BM_UiLayoutAndDrawList500(benchmark::State& state) {
  Menu menu;
  UiDrawList items;
  for (auto _ : state) {
    // Emptied every pass, so drawItems below is the size of one pass's list.
    items.clear();
    menu.ui->BuildDrawList(items);
    benchmark::DoNotOptimize(items.data());
  }
  state.SetItemsProcessed(state.iterations() * Menu::kElements);
  state.counters["drawItems"] = double(items.size());
}
BENCHMARK(BM_UiLayoutAndDrawList500);

void BM_UiRaycast500(benchmark::State& state) {
  Menu menu;
  // Laid out once before the timing, so the loop pays for the hit test alone.
  menu.ui->UpdateLayout();
  for (auto _ : state) benchmark::DoNotOptimize(menu.ui->Raycast({640, 360}));
}
BENCHMARK(BM_UiRaycast500);

}  // namespace
