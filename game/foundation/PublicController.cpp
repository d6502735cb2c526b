/*
 * Offers game code shared services through one Instance: event relays, named timers and step
 * counters, delayed or per-frame callbacks, object pools and sound channels. Delayed work is
 * written as coroutine tasks that count time down by the frame delta; Run either starts such a
 * task under a name, where StopIE can reach it, or starts it unnamed. CreatObject keeps its copies
 * in a pool per name and treats a deactivated copy as free, so handing an object back means
 * switching it off. Awake has to run before others can use Instance.
 */
#include "game/foundation/PublicController.h"

#include <cmath>

#include "engine/scene/Facades.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace {

engine::Task WaitThenCall(float time, PublicController::VoidFunction function) {
  while (time > 0) {
    time -= engine::Time::DeltaTime();
    co_await engine::NextFrame{};
  }
  function();
}

engine::Task RepeatWhileTrue(PublicController::BoolFunction function) {
  while (function()) co_await engine::NextFrame{};
}

engine::Task EveryFrameFor(float time, PublicController::FloatFunction function,
                           PublicController::VoidFunction function_1) {
  while (time > 0) {
    // The callback gets the time left before this frame is taken off: 0.05 seconds at 0.02 a frame
    // passes about 0.05, 0.03 and 0.01. A start of zero or less skips straight to function_1.
    function(time);
    time -= engine::Time::DeltaTime();
    co_await engine::NextFrame{};
  }
  function_1();
}

engine::Task SetActiveAfter(engine::SceneObject* object, bool state, float time) {
  while (time > 0) {
    time -= engine::Time::DeltaTime();
    co_await engine::NextFrame{};
  }
  // The pointer is used again only after the wait, so the object has to last until then.
  object->SetActive(state);
}

}  // namespace

PublicController::~PublicController() {
  // Instance is cleared only while it still points here; if another controller has woken since,
  // its registration must survive this one's destruction.
  if (Instance == this) Instance = nullptr;
}

void PublicController::Awake() {
  Instance = this;
}

void PublicController::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "audioSources", audioSources);
}

void PublicController::Event(const std::string& EventName, UnitController* Unit_0,
                             UnitController* Unit_1) const {
  UnitsEvent.Invoke(EventName, Unit_0, Unit_1);
}

void PublicController::Event(const std::string& EventName, UnitController* Unit,
                             CollectionController* Collection) const {
  UnitCollectionEvent.Invoke(EventName, Unit, Collection);
}

engine::SceneObject* PublicController::GetItem(const std::string& _Name) const {
  return StringEvent.Invoke(_Name);
}

float PublicController::AddTimer(const std::string& Name, bool isReset) {
  return Timer.Add(Name, isReset, engine::Time::DeltaTime());
}

float PublicController::GetTimer(const std::string& Name) const {
  const float* value = Timer.Find(Name);
  return value ? *value : 0.0f;
}

void PublicController::RemoveTimer(const std::string& Name) {
  Timer.Remove(Name);
}

int32_t PublicController::AddSteper(const std::string& Name, bool reSet) {
  auto [it, added] = Steper.try_emplace(Name, 0);
  // The call that creates a counter returns 0 rather than 1, so repeated calls give 0, 1, 2; reSet
  // puts an existing one back to 0.
  if (!added) it->second = reSet ? 0 : it->second + 1;
  return it->second;
}

int32_t PublicController::GetSteper(const std::string& Name) const {
  auto it = Steper.find(Name);
  // A missing counter reads the same as one standing at 0 and is not created; FindSteper tells the
  // two apart.
  return it == Steper.end() ? 0 : it->second;
}

int32_t PublicController::SetSteper(const std::string& Name, int32_t Number) {
  return Steper[Name] = Number;
}

bool PublicController::FindSteper(const std::string& Name) const {
  return Steper.contains(Name);
}

void PublicController::RemoveSteper(const std::string& Name) {
  Steper.erase(Name);
}

void PublicController::StartIE(const std::string& IEName, engine::Task IE) {
  IEs.Start(*this, IEName, std::move(IE), true);
}

void PublicController::StopIE(const std::string& IEName) {
  IEs.Stop(*this, IEName);
}

void PublicController::Run(bool isSingleton, const std::string& EventName, engine::Task task) {
  // Only the singleton path uses EventName; an unnamed task cannot be ended through StopIE.
  if (isSingleton)
    StartIE(EventName, std::move(task));
  else
    StartTask(std::move(task));
}

void PublicController::WaitTimeEvent(float time, bool isSingleton, const std::string& EventName,
                                     VoidFunction function) {
  Run(isSingleton, EventName, WaitThenCall(time, std::move(function)));
}

void PublicController::KeepTimeEvent(bool isSingleton, const std::string& EventName,
                                     BoolFunction function) {
  Run(isSingleton, EventName, RepeatWhileTrue(std::move(function)));
}

void PublicController::KeepTimeEvent(float time, bool isSingleton, const std::string& EventName,
                                     FloatFunction function, VoidFunction function_1) {
  Run(isSingleton, EventName, EveryFrameFor(time, std::move(function), std::move(function_1)));
}

void PublicController::SetActiveWaitTime(engine::SceneObject* _Object, bool State, float _Time) {
  if (_Object) StartTask(SetActiveAfter(_Object, State, _Time));
}

engine::SceneObject* PublicController::CreatObject(const std::string& Name,
                                                   engine::SceneObject* _Object, engine::Vec3 Pos,
                                                   engine::SceneObject* Parent,
                                                   const objectEvevt& evevt, bool isGetInPool) {
  // The name gets its pool even if nothing is made below. A pool created by this very call is
  // empty, so the search for a free copy is skipped.
  auto [it, created] = Pool.try_emplace(Name);
  std::vector<engine::SceneObject*>& pool = it->second;
  if (!created && isGetInPool) {
    for (engine::SceneObject* object : pool) {
      // The test is the object's own flag, not its parents': a copy that is switched on under a
      // hidden parent still counts as taken.
      if (object->activeSelf()) continue;
      object->SetParent(Parent);
      object->SetActive(true);
      // The position is set after the new parent, so that reparenting cannot shift the object from
      // Pos.
      object->transform()->SetPosition(Pos);
      // The caller receives whatever the callback returns, while the pool goes on holding the
      // object itself.
      return evevt ? evevt(object) : object;
    }
  }
  // With no template the call can only reuse: it gives null once no free copy is found.
  if (!_Object) return nullptr;
  engine::SceneObject* copy = gameObject()->scene()->Instantiate(_Object, Parent);
  pool.push_back(copy);
  copy->transform()->SetPosition(Pos);
  return evevt ? evevt(copy) : copy;
}

engine::SceneObject* PublicController::CreatObject(const std::string& Name,
                                                   engine::SceneObject* _Object, engine::Vec3 Pos,
                                                   const objectEvevt& evevt) {
  return CreatObject(Name, _Object, Pos, nullptr, evevt, true);
}

const std::vector<engine::SceneObject*>* PublicController::GetPool(const std::string& Name) const {
  auto it = Pool.find(Name);
  // Null means the name was never requested; a request that made nothing leaves an empty list
  // instead.
  return it == Pool.end() ? nullptr : &it->second;
}

void PublicController::PlayVoice(const VoicePack& voicePack) {
  if (!voicePack.Clip) return;
  for (engine::AudioSource* channel : audioSources) {
    // The first idle channel takes the sound. When all are busy the loop runs out and the sound is
    // dropped, so nothing already playing is cut off.
    if (!channel || channel->isPlaying()) continue;
    channel->clip = voicePack.Clip;
    channel->volume = voicePack.Volume;
    channel->Play();
    return;
  }
}

void PublicController::PlayVoice(const std::optional<VoicePack>& voicePack) {
  // A name missing from the registry is logged, whereas a pack that exists without a clip is
  // passed over silently.
  if (!voicePack) {
    engine::Debug::LogWarning("PlayVoice: missing sound");
    return;
  }
  PlayVoice(*voicePack);
}

engine::SceneObject* PublicController::GetChild(std::string_view Name,
                                                engine::SceneObject* ObjectTransform) {
  return ObjectTransform ? ObjectTransform->Find(Name) : nullptr;
}

engine::Vec3 PublicController::GetUnitCorvan(engine::Vec3 Corvan) {
  if (engine::math::IsZero(Corvan)) return {0, 0, 0};
  float planar = std::sqrt(Corvan.x * Corvan.x + Corvan.y * Corvan.y);
  // A purely vertical direction has no planar length to divide by.
  if (planar == 0) return {0, 0, 0};
  // The length is measured in x and y only, but z is divided by it too: (3, 4, 5) has planar
  // length 5 and gives (0.6, 0.8, 1).
  return Corvan / planar;
}

int PublicController::CalculateLengthOfText(const std::string& message, const engine::Text* tex) {
  // The cast drops the fraction, so a width of 41.9 is reported as 41.
  return tex ? static_cast<int>(tex->MeasureWidth(message)) : 0;
}
