/*
 * Shared fixture for the fighter tests. SetUp builds the world in order: the scene file's content,
 * the hub with its listeners, the camera, and the object that drives the fighters each frame.
 * Fighter and knife events raised on the hub are recorded in the order they come, and a test
 * clears that list just before the action it wants to check. Enemies and knives are cloned from
 * templates found by name in the loaded scene.
 */
#pragma once
// The fighters' content scene with what the game scene would add around it:
// the hub, a game camera and a stand-in for the frame loop that runs Life,
// FixedLife and LateLife of every living fighter.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/content/LoadReport.h"
#include "engine/content/SceneLoader.h"
#include "engine/render/Camera.h"
#include "game/GameComponents.h"
#include "game/foundation/PublicController.h"
#include "game/units/BallController.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"
#include "game/units/UnitController.h"
#include "tests/support/TestWorld.h"

class FrameLoopStandIn final : public engine::Component {
  RB_COMPONENT(FrameLoopStandIn)
 public:
  // A dead or inactive fighter may stay in AllUnit; it is just not run.
  static bool Living(const UnitController* u) {
    return u->Hp > 0 && u->gameObject()->activeInHierarchy();
  }
  void FixedUpdate() override {
    // An index with size() read on each pass stays valid if a fighter's step changes the length of
    // AllUnit, where iterators might not.
    for (size_t i = 0; i < UnitController::AllUnit.size(); ++i)
      if (Living(UnitController::AllUnit[i])) UnitController::AllUnit[i]->FixedLife();
  }
  void Update() override {
    for (size_t i = 0; i < UnitController::AllUnit.size(); ++i)
      if (Living(UnitController::AllUnit[i])) UnitController::AllUnit[i]->Life();
  }
  void LateUpdate() override {
    for (size_t i = 0; i < UnitController::AllUnit.size(); ++i)
      if (Living(UnitController::AllUnit[i])) UnitController::AllUnit[i]->LateLife();
  }
};

// The two parties are kept as plain addresses, so one type covers both fighter-with-fighter and
// fighter-with-knife events. They serve for comparison only.
struct RaisedEvent {
  std::string name;
  const void* first;
  const void* second;
  bool operator==(const RaisedEvent&) const = default;
};

// Lets a failed comparison of event lists print names instead of raw bytes.
inline std::ostream& operator<<(std::ostream& os, const RaisedEvent& e) {
  return os << e.name;
}

class FighterArena : public ::testing::Test {
 protected:
  TestWorld tw{RegisterGameComponents};
  PublicController* hub = nullptr;
  engine::Camera* camera = nullptr;
  PlayerController* player = nullptr;
  std::vector<RaisedEvent> events;

  void SetUp() override {
    tw.world().CreateScene("FightersArena");
    engine::LoadReport report;
    ASSERT_TRUE(engine::SceneLoader::Load(
        tw.world(), tw.scene(), RB_SOURCE_DIR "/tests/game/units/FightersArena.json", report))
        << report.Text();
    engine::SceneObject* hubObject = tw.CreateObject("PublicController");
    hub = hubObject->AddComponent<PublicController>();
    hub->StringEvent.Add([this](const std::string& name) { return tw.FindObject(name); });
    hub->UnitsEvent.Add([this](const std::string& name, UnitController* a, UnitController* b) {
      events.push_back({name, a, b});
    });
    hub->UnitCollectionEvent.Add(
        [this](const std::string& name, UnitController* u, CollectionController* c) {
          events.push_back({name, u, c});
        });
    engine::SceneObject* cameraObject = tw.CreateObject("GameCamera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    // Half-height 10 at 1000 x 500 pixels shows an area 40 units wide and 20 high.
    camera->orthographicSize = 10;
    camera->SetPixelSize(1000, 500);
    tw.CreateObject("FrameLoop")->AddComponent<FrameLoopStandIn>();
    player = tw.FindObject("Player")->GetComponentInChildren<PlayerController>(true);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so tests may use player
    // unchecked.
    ASSERT_NE(player, nullptr);
  }

  // A copy of the "Enemy" template placed in the arena and initialised.
  UnitController* SpawnEnemy(engine::Vec3 at) {
    engine::SceneObject* copy = tw.scene().Instantiate(tw.FindObject("Enemy"));
    copy->SetActive(true);
    // The controller may sit on a child of the copy, so the position is set on the controller's
    // own transform.
    auto* unit = copy->GetComponentInChildren<UnitController>(true);
    unit->transform()->SetPosition(at);
    // Comes after placing, because UnitInitalize gathers the chain's joints at the position the
    // fighter has at that moment.
    unit->UnitInitalize(1, 1, true);
    return unit;
  }

  CollectionController* LooseKnife(engine::Vec3 at) {
    engine::SceneObject* copy = tw.scene().Instantiate(tw.FindObject("Knife"));
    copy->SetActive(true);
    copy->transform()->SetPosition(at);
    return copy->GetComponent<CollectionController>();
  }

  void GiveKnives(UnitController* unit, int count) {
    // The pick-up is not forced and is refused by a dead fighter, so the unit must be alive or the
    // knives stay loose.
    for (int i = 0; i < count; ++i) LooseKnife(unit->position())->GetCollection(unit, 0, false);
  }

  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const RaisedEvent& e : events) names.push_back(e.name);
    return names;
  }
  size_t Count(const std::string& name) const {
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const RaisedEvent& e : events) n += e.name == name;
    return n;
  }
};
