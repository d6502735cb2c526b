/*
 * Gives the game one component through which code sends events by name, keeps named timers and
 * counters, runs named tasks, reuses scene objects and plays sounds. A mode such as BugMode adds a
 * handler to one of the handler lists, then chains its delayed work through the task builders,
 * which take a name and a singleton flag. Timers, counters, tasks and pools are found by string,
 * so two callers that pick the same name work on the same entry.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/foundation/ComponentOf.h"
#include "game/foundation/HandlerList.h"
#include "game/foundation/TaskTable.h"
#include "game/foundation/TimerTable.h"
#include "game/foundation/VoicePack.h"

// Pointers are all this header needs of these classes, so forward declarations do and their
// headers stay out of it.
class UnitController;
class CollectionController;

namespace engine {
class Text;
}

// The scene's utility hub: the event hub, named timers, counters and flags,
// named tasks and task builders, the object pool and the sound channels.
class PublicController final : public engine::Component {
  RB_COMPONENT(PublicController)
 public:
  using unitsEvent = void(const std::string& EventName, UnitController* Unit_0,
                          UnitController* Unit_1);
  using unitCollectionEvent = void(const std::string& EventName, UnitController* Unit,
                                   CollectionController* Colelction);
  using objectEvevt = std::function<engine::SceneObject*(engine::SceneObject* _Object)>;
  using stringEvent = engine::SceneObject*(const std::string& Name);
  using VoidFunction = std::function<void()>;
  using BoolFunction = std::function<bool()>;
  using FloatFunction = std::function<void(float time)>;
  using ObjectFunction = std::function<void(engine::SceneObject* Object)>;

  // Null until something assigns it, so code that can run early has to test it first.
  static inline PublicController* Instance = nullptr;

  // Add returns a subscription and Remove takes it back, so a subscriber has to store that value
  // for as long as it listens.
  HandlerList<unitsEvent> UnitsEvent;
  HandlerList<unitCollectionEvent> UnitCollectionEvent;
  HandlerList<stringEvent> StringEvent;
  // Holds plain pointers: erasing an entry or a whole list destroys no scene object.
  std::unordered_map<std::string, std::vector<engine::SceneObject*>> Pool;
  // The copy constructor names this list to carry it over; a member it does not name starts at its
  // default in a copy.
  std::vector<engine::AudioSource*> audioSources;
  TaskTable IEs;
  // Named timers; reading one leaves it as it is.
  TimerTable Timer;
  std::unordered_map<std::string, int32_t> Steper;

  PublicController() = default;
  // A copy is a fresh hub with the same sound channels.
  PublicController(const PublicController& o) : Component(o), audioSources(o.audioSources) {}
  ~PublicController() override;

  void Awake() override;
  void Reflect(engine::FieldVisitor& v) override;

  // --- events ---
  void Event(const std::string& EventName, UnitController* Unit_0, UnitController* Unit_1) const;
  // Chosen by the type of the third argument. A bare nullptr there fits both overloads and does
  // not compile, so pass a typed pointer.
  void Event(const std::string& EventName, UnitController* Unit,
             CollectionController* Collection) const;
  engine::SceneObject* GetItem(const std::string& _Name) const;

  // --- named timers ---
  float AddTimer(const std::string& Name, bool isReset);
  float GetTimer(const std::string& Name) const;
  void RemoveTimer(const std::string& Name);

  // --- named counters and flags ---
  int32_t AddSteper(const std::string& Name, bool reSet);
  int32_t GetSteper(const std::string& Name) const;
  int32_t SetSteper(const std::string& Name, int32_t Number);
  // Lets a counter serve as a flag: BugMode tests "DouyinRecording" here and clears it with
  // RemoveSteper, without looking at its number.
  bool FindSteper(const std::string& Name) const;
  void RemoveSteper(const std::string& Name);

  // --- named tasks ---
  void StartIE(const std::string& IEName, engine::Task IE);
  // Takes the name the task was started under: BugMode halts its break with the same
  // "ReLifeCountdown" it gave to KeepTimeEvent.
  void StopIE(const std::string& IEName);

  // --- task builders ---
  void WaitTimeEvent(float time, bool isSingleton, const std::string& EventName,
                     VoidFunction function);
  void KeepTimeEvent(bool isSingleton, const std::string& EventName, BoolFunction function);
  void KeepTimeEvent(float time, bool isSingleton, const std::string& EventName,
                     FloatFunction function, VoidFunction function_1);
  void SetActiveWaitTime(engine::SceneObject* _Object, bool State, float _Time);

  // --- object pool ---
  engine::SceneObject* CreatObject(const std::string& Name, engine::SceneObject* _Object,
                                   engine::Vec3 Pos, engine::SceneObject* Parent,
                                   const objectEvevt& evevt, bool isGetInPool);
  engine::SceneObject* CreatObject(const std::string& Name, engine::SceneObject* _Object,
                                   engine::Vec3 Pos, const objectEvevt& evevt);
  // None when the name was never used.
  const std::vector<engine::SceneObject*>* GetPool(const std::string& Name) const;
  // Views the pool through one component type. Nothing is filtered out, so entry i here belongs to
  // object i of the pool; a name never used gives an empty vector.
  template <class T>
  std::vector<T*> GetPool(const std::string& Name) const {
    std::vector<T*> result;
    // T cannot be deduced from this call, so it picks the overload that returns a pointer and does
    // not call itself.
    if (const auto* pool = GetPool(Name))
      for (engine::SceneObject* object : *pool) result.push_back(ComponentOf<T>(object));
    return result;
  }

  // --- sound ---
  void PlayVoice(const VoicePack& voicePack);
  // A missing sound is a content error: logged, and nothing plays.
  void PlayVoice(const std::optional<VoicePack>& voicePack);

  // --- stateless utilities ---
  static engine::SceneObject* GetChild(std::string_view Name, engine::SceneObject* ObjectTransform);
  template <class T>
  static T* GetChild(std::string_view Name, engine::SceneObject* ObjectTransform) {
    return ComponentOf<T>(GetChild(Name, ObjectTransform));
  }
  static engine::Vec3 GetUnitCorvan(engine::Vec3 Corvan);
  static int CalculateLengthOfText(const std::string& message, const engine::Text* tex);

 private:
  void Run(bool isSingleton, const std::string& EventName, engine::Task task);
};
