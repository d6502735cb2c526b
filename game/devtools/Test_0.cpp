/*
 * Polls the keyboard once a frame and turns key presses into developer actions on the running
 * game. Update is the single entry: it checks the developer-run gate, advances the frame counter,
 * then dispatches to the knife, logging and map actions. Those actions work through the manager
 * and its hub, and the knife actions walk the shared list of units. The two log lines are built by
 * const methods that only read counts.
 */
#include "game/devtools/Test_0.h"

#include <algorithm>
#include <map>

#include "engine/input/Input.h"
#include "engine/scene/Facades.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager_0.h"
#include "game/foundation/PublicController.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"
#include "game/units/UnitController.h"

void Test_0::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "CollectionCase", CollectionCase);
  engine::Field(v, "Manager", Manager);
  engine::Field(v, "Width", Width);
  engine::Field(v, "Height", Height);
  engine::Field(v, "Fps", Fps);
  engine::Field(v, "FpsText", FpsText);
  engine::Field(v, "_Time", _Time);
  engine::Field(v, "font", font);
  engine::Field(v, "Object", Object);
  engine::Field(v, "MapButtons", MapButtons);
}

void Test_0::Update() {
  // MapKeys dereferences Manager unchecked, so it relies on this test.
  if (!Manager || !Manager->DeveloperRun()) return;
  using engine::Input;
  using engine::Key;
  CountFrame();
  // Away from the steering keys (WASD, arrows): knives on K and L, the
  // counts on T, the next shrink on F.
  if (Input::GetKeyDown(Key::K)) AllAddCollection();
  if (Input::GetKeyDown(Key::L)) AllDropCollection();
  if (Input::GetKeyDown(Key::T)) engine::Debug::Log(CountsLine());
  if (Input::GetKeyDown(Key::E)) engine::Debug::Log(PoolsLine());
  MapKeys();
}

void Test_0::CountFrame() {
  Fps += 1;
  // The test comes before this frame's time is added, so a window closes on the frame after it
  // fills. With steps of 0.25 s the first window shows 5 and later ones 4, because the closing
  // frame's step already belongs to the next window.
  if (_Time >= 1) {
    if (FpsText) FpsText->text = std::to_string(static_cast<int>(Fps));
    Fps = 0;
    _Time = 0;
  }
  _Time += engine::Time::DeltaTime();
}

void Test_0::MapKeys() {
  using engine::Input;
  using engine::Key;
  const Key maps[] = {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4};
  for (int i = 0; i < 4; ++i)
    if (Input::GetKeyDown(maps[i])) ChangeMap(i);
  if (Input::GetKeyDown(Key::F)) {
    // The comparison is strict, so a repeated press moves on instead of finding the current stage
    // again. With stages 90, 60, 30 and the clock at 75, the first press gives 60 and the second
    // 30.
    auto next = std::find_if(Manager->ShrikTimes.begin(), Manager->ShrikTimes.end(),
                             [this](float t) { return t < Manager->CountDownTime; });
    if (next != Manager->ShrikTimes.end()) Manager->CountDownTime = *next;
  }
}

void Test_0::AllAddCollection() {
  PublicController* hub = Manager ? Manager->publicController : nullptr;
  if (!hub) return;
  engine::SceneObject* knife = Manager->Items.GetItem("Knife");
  // Iterates over a copy, so a change to AllUnit during the loop cannot invalidate the iteration.
  for (UnitController* unit : std::vector<UnitController*>(UnitController::AllUnit)) {
    if (!unit || unit->Hp <= 0 || !unit->gameObject()->activeInHierarchy() || !unit->canCollect)
      continue;
    for (int i = 0; i < 10; ++i)
      hub->CreatObject("Knife", knife, unit->position(), [unit](engine::SceneObject* made) {
        // The index is the last held knife's, raised to 0 for a unit that holds none.
        if (auto* c = made->GetComponent<CollectionController>())
          c->GetCollection(unit, std::max(0, unit->KnifeCount() - 1), false);
        return made;
      });
  }
}

void Test_0::AllDropCollection() {
  PublicController* hub = PublicController::Instance;
  if (!hub) return;
  for (UnitController* unit : std::vector<UnitController*>(UnitController::AllUnit)) {
    if (!unit) continue;
    // Runs from the last index down, as a drop may shrink the list: three knives give 2, 1, 0, and
    // an empty list gives no pass. The size is tested again in case one drop removed several.
    for (size_t i = unit->Collections.size(); i-- > 0;)
      if (i < unit->Collections.size()) hub->Event("Drop", unit, unit->Collections[i]);
  }
}

void Test_0::ChangeMap(int32_t Index) {
  if (!Manager || Index < 0 || static_cast<size_t>(Index) >= Manager->CandidateMaps.size()) return;
  Manager->Map = Manager->CandidateMaps[static_cast<size_t>(Index)];
}

// A missing manager, hub, pool or player counts as 0, so the line keeps its shape at any moment.
std::string Test_0::CountsLine() const {
  const PublicController* hub = Manager ? Manager->publicController : nullptr;
  const auto* knives = hub ? hub->GetPool("Knife") : nullptr;
  const PlayerController* player = Manager ? Manager->playerController : nullptr;
  auto n = [](size_t count) { return std::to_string(count); };
  return "Unit:[" + n(UnitController::AllUnit.size()) + "],Collections:[" +
         n(knives ? knives->size() : 0) + "],UnitRank:[" +
         n(Manager ? Manager->UnitRank.size() : 0) + "],Enemys:[" +
         n(Manager ? Manager->Enemies.size() : 0) + "],ManagerIEs:[" +
         n(hub ? hub->IEs.size() : 0) + "],UnitIEs:[" + n(player ? player->_IEs().size() : 0) +
         "],UnitAttack:[" + n(player ? player->AttackTarget.size() : 0) + "]";
}

std::string Test_0::PoolsLine() const {
  const PublicController* hub = Manager ? Manager->publicController : nullptr;
  if (!hub) return "";
  // Sorted by name, so the line reads the same every run.
  std::map<std::string, size_t> sizes;
  for (const auto& [name, objects] : hub->Pool) sizes[name] = objects.size();
  std::string line;
  // Pools Knife with 12 objects and Coin with 3 give "[Coin]3[Knife]12".
  for (const auto& [name, size] : sizes) line += "[" + name + "]" + std::to_string(size);
  return line;
}
