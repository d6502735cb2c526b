// The manager's reactions to combat events: hits, clashes, knife drops,
// faces, sounds, knock-back, invincibility, the live ranking and the kill
// notices.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Facades.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ai/AiUnit.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/SceneSteps.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/presentation/TextManager.h"
#include "game/presentation/UiController.h"
#include "game/services/CorvanNative.h"
#include "game/units/BallController.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"

namespace {

// Without a TextManager the result is an empty string, so callers can join it or assign it with no
// check of their own.
std::string LocalText(std::string_view group, std::string_view key) {
  return TextManager::Instance ? TextManager::Instance->GetText(group, key) : std::string();
}

// Null when the fighter or its bag is absent; callers have to be ready for a fighter without a
// ball.
engine::SceneObject* BallOf(const UnitController* unit) {
  return unit && unit->BagTransform ? unit->BagTransform->gameObject() : nullptr;
}

// A fighter without a ball is measured from its own position. That fallback dereferences the unit,
// so the unit must not be null here, unlike in BallOf.
engine::Vec3 BallPositionOf(const UnitController* unit) {
  engine::SceneObject* ball = BallOf(unit);
  return ball ? ball->transform()->position() : unit->position();
}

// One decimal, half to even, in the shortest form ("3.5", "4").
std::string OneDecimal(float value) {
  // With the default rounding mode, 0.25 becomes 2.5 tenths, rounds to 2 and prints as "0.2",
  // while 0.75 becomes 7.5, rounds to 8 and prints as "0.8".
  const double tenths = std::nearbyint(static_cast<double>(value) * 10);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", tenths / 10);
  return buffer;
}

// Both members point at string literals, so the pair can be copied and reassigned freely with
// nothing to release. The caption is a key in the "GamingPanel" texts, the picture a sprite name
// in Items.
struct KillCaption {
  const char* caption;
  const char* picture;
};

// The pictures stop at KillHint_4 from the fifth kill on, and only the caption still changes. The
// default takes every count from seven up, and also zero or less.
KillCaption CaptionForStreak(int32_t killCount) {
  switch (killCount) {
    case 1:
      return {"slain", "KillHint_0"};
    case 2:
      return {"double_kill", "KillHint_1"};
    case 3:
      return {"triple_kill", "KillHint_2"};
    case 4:
      return {"quadra_kill", "KillHint_3"};
    case 5:
      return {"penta_kill", "KillHint_4"};
    case 6:
      return {"god_like", "KillHint_4"};
    default:
      return {"lengendary", "KillHint_4"};
  }
}

}  // namespace

// ---------------------------------------------------------------- handlers

void GameManager_0::Event(const std::string& EventName, UnitController* Unit_0,
                          UnitController* Unit_1) {
  // Unit_0 is required for every event. Unit_1 may be null, so each branch that needs it checks
  // for it or passes it to a handler that does.
  if (!Unit_0) return;
  // Flails resting within reach of each other before the fight do not clash.
  if (FightersHeld() && (EventName == "TouchKnife" || EventName == "BallTouch")) return;
  // A hit or a death can change Hp and knives, the two values the ranking is ordered by.
  if (EventName == "AfterBeKilled" || EventName == "AfterBeAttacked") {
    GamingRanking();
  } else if (EventName == "BeforBeKilled") {
    // Only a fighter that still has Hp is pushed away and shielded for a second. The single space
    // counts as a non-empty sentence, so PlayerInvincible shows a blank instead of the countdown.
    if (Unit_0->Hp > 0 && Unit_1) {
      UniteBeKnockback(Unit_0, Unit_1->position(), 0.5f);
      UnitInvisible(Unit_0, 1, " ");
    }
  } else if (EventName == "TouchSand" || EventName == "LeaveSand") {
    // Both directions write fixed values: leaving sets the speed factor to 1.2 rather than
    // bringing back the one held before, so whatever else set SpeedBuff is overwritten.
    const bool entering = EventName == "TouchSand";
    Unit_0->SpeedBuff = entering ? 0.7f : 1.2f;
    Unit_0->smoothness = entering ? 1.5f : 1;
    if (Unit_0 == playerController)
      if (auto* sand = Items.GetItem<engine::ParticleSystem>("SandParticleEffect"))
        sand->rateOverDistance = entering ? 1.5f : 0;
  } else if (EventName == "BeAttacked") {
    OnBeAttacked(Unit_0, Unit_1);
  } else if (EventName == "Attack") {
    if (Unit_0 != playerController) return;
    StartTask(PlayerAttackIncrementCameraSize());
    // The fighter's own voice comes first; the shared one for its class is looked up only when the
    // pack has none.
    std::optional<VoicePack> voice = Unit_0->unitDataPack.GetVoice("Attack");
    if (!voice) voice = Items.GetVoice("Attack" + Unit_0->unitDataPack.Class);
    if (publicController) publicController->PlayVoice(voice);
  } else if (EventName == "TouchKnife") {
    if (!Unit_1) return;
    // Both sides receive the larger of the two knife counts: 3 knives against 7 gives K = 7 for
    // each.
    const int32_t K = std::max(Unit_0->KnifeCount(), Unit_1->KnifeCount());
    // Both ball positions and K are read before either BeAttacked call, so the first call's
    // effects cannot alter what the second is given.
    const engine::Vec3 ball1 = BallPositionOf(Unit_1);
    const engine::Vec3 ball0 = BallPositionOf(Unit_0);
    Unit_0->BeAttacked(Unit_1, ball1, K);
    Unit_1->BeAttacked(Unit_0, ball0, K);
  } else if (EventName == "TouchBegin") {
    if (engine::Screen::Orientation() == engine::ScreenOrientation::Portrait) Unit_0->Attack_0();
  } else if (EventName == "BeKilled") {
    OnBeKilled(Unit_0, Unit_1);
  } else if (EventName == "BallTouch") {
    // Only a Unit_0 with knives touching an unarmed Unit_1 loses any. A fifth is rounded up, so 1
    // knife drops 1 and 6 knives (1.2) drop 2; a carrier never gets away with none.
    if (Unit_1 && Unit_1->KnifeCount() == 0 && Unit_0->KnifeCount() >= 1)
      UnitDropknife(Unit_0, static_cast<int32_t>(std::ceil(0.2 * Unit_0->KnifeCount())));
  } else if (EventName == "Touch_6_BattaleGround") {
    // The lookup finds only fighters driven by an entry in Enemies; for others it is null and
    // nothing happens.
    if (AiUnit* ai = GetAiUint(Unit_0)) ai->canAction = true;
  }
}

void GameManager_0::OnBeAttacked(UnitController* struck, UnitController* source) {
  // Read once, so the choice of face and the camera shake below rest on the same state.
  const bool steered = struck->isMove;
  struck->ChangeFace(steered ? UnitController::FaceState::Scare : UnitController::FaceState::Stun,
                     steered ? 1.0f : 0.5f);
  if (struck == playerController) {
    // For a player without a ball both positions are the same and the distance is 0, so only the
    // steered case shakes the camera.
    const bool ballAway = engine::math::Distance(BallPositionOf(struck), struck->position()) > 1;
    if (cameraController && (steered || ballAway)) cameraController->ShakeCamera();
    if (publicController) publicController->PlayVoice(Items.GetVoice("BeAttacked"));
  }
  // Each hit with a known source adds an entry, so a repeated attacker appears several times in
  // EnmityUnits.
  if (AiUnit* ai = GetAiUint(struck)) {
    if (source) ai->EnmityUnits.push_back(source);
    if (engine::Random::Range(0, 10) < 2) ai->State = "Idle";
  }
}

void GameManager_0::OnBeKilled(UnitController* victim, UnitController* killer) {
  if (killer) {
    // The trap's count is cleared before the raise below, so it always stands at 1 and never
    // builds a streak.
    if (killer->gameObject()->name() == "TrapBall")
      killer->unitDataPack.KillCount = 0;
    else
      killer->ChangeFace(UnitController::FaceState::Happy, 2);
    // Raised before the record is queued, so the notice counts this kill: a second kill is stored
    // as 2 and gives "double_kill".
    killer->unitDataPack.KillCount += 1;
    KillCaseDatas.push_back(
        {killer->unitDataPack, victim->unitDataPack, killer->unitDataPack.KillCount, false});
  }
  // JudgeEndState reads this to aim the camera once the player has fallen; it stays null when
  // nobody is credited with the kill.
  victim->unitDataPack.MurdererUnit = killer;
  scene_steps::SetActive(UiItem("KillHintCase"), true);
  if (victim == playerController) {
    engine::Debug::Log("玩家死亡");
    ChangeGameState(GameState::End, false);
    // The fall is felt as well as seen.
    if (cameraController) cameraController->FallShake();
    BeginFallMoment(killer);
    if (auto* text =
            PublicController::GetChild<engine::Text>("KillerName_Text", UiItem("EndPanel")))
      text->text =
          scene_steps::FillFirstArgument(LocalText("EndPanel", "Killed_By_Someone"),
                                         killer ? killer->unitDataPack.Name : std::string());
    // The victim's own "Dead" voice is preferred, with the shared "BeKilled" as the fallback. The
    // return below keeps the player's death out of the handling of other fighters' deaths.
    std::optional<VoicePack> dead = victim->unitDataPack.GetVoice("Dead");
    if (publicController) publicController->PlayVoice(dead ? dead : Items.GetVoice("BeKilled"));
    return;
  }
  if (publicController) {
    if (ServivecCount < 4)
      publicController->SetSteper("DecisiveBattale", engine::Random::Range(0, 2));
    else
      publicController->AddSteper("DecisiveBattale", true);
  }
  if (killer && killer == playerController && publicController) {
    std::optional<VoicePack> dead = victim->unitDataPack.GetVoice("Dead");
    // The name is both the key of the fallback voice and the text logged, so it is worked out even
    // when the victim has a voice of its own.
    const std::string name = dead ? dead->Name : "Kill" + victim->unitDataPack.Class;
    publicController->PlayVoice(dead ? dead : Items.GetVoice(name));
    engine::Debug::Log(name);
  }
}

void GameManager_0::Event(const std::string& EventName, UnitController* Unit,
                          CollectionController* Collection) {
  if (!Unit || !Collection) return;
  if (EventName == "AttackUnit") {
    // The knife's keeper is credited as the killer. A knife nobody keeps does no harm, and neither
    // does one's own.
    if (Collection->Keeper && Collection->Keeper != Unit) Unit->BeKilled(Collection->Keeper);
  } else if (EventName == "Drop" || EventName == "TrueDrop") {
    Collection->DropCollection(BallOf(Unit), EventName == "TrueDrop");
  } else if (EventName == "AfterCollection") {
    GamingRanking();
  } else if (EventName == "SnatchKeep") {
    if (Items.GetintNumber("ShakeState") != 0) return;
    if (gameState == GameState::Gaming && Unit == playerController)
      com::corvan::CorvanNative::invokeNative(com::corvan::CorvanNative::CN_VIBRATE, "10");
    Collection->isSnach = false;
  } else if (EventName == "Snatch") {
    if ((Map.Name != "5" && Map.Name != "6") || Unit->type != UnitController::Type::Unit ||
        !publicController)
      return;
    Collection->isSnach = true;
    // A second later the knife may have found a keeper or the fighter may have died, so both are
    // tested again before the pick-up. The callback holds raw pointers: fighter and knife must
    // outlive the delay.
    publicController->WaitTimeEvent(1, false, "SnatchKnife", [Unit, Collection] {
      if (!Collection->Keeper && Unit->Hp > 0)
        Collection->GetCollection(Unit, Unit->KnifeCount(), true);
    });
  } else if (EventName == "TouchCollection") {
    engine::SceneObject* ball = BallOf(Unit);
    // A non-null ball already proves that BagTransform is set, which makes the access to Case
    // valid.
    engine::SceneObject* ballCase =
        ball && Unit->BagTransform->Case ? Unit->BagTransform->Case : nullptr;
    if (Unit->gameObject()->name() == "洞01" && ballCase &&
        Collection->gameObject()->parent() != ballCase)
      Collection->gameObject()->SetParent(ballCase);
  }
}

// ---------------------------------------------------------------- effects

void GameManager_0::Addknife(UnitController* Unit, int32_t _KnifeCount) {
  if (!Unit || !publicController) return;
  // The pick-up runs in the creation callback, on each new knife in turn. A count of zero or less
  // creates nothing.
  for (int32_t i = 0; i < _KnifeCount; ++i)
    publicController->CreatObject(
        "Knife", Items.GetItem("Knife"), Unit->position(), [Unit](engine::SceneObject* knife) {
          if (auto* collection = knife->GetComponent<CollectionController>())
            collection->GetCollection(Unit, 0, false);
          return knife;
        });
}

void GameManager_0::UnitDropknife(UnitController* Unit, int32_t _KnifeCount) {
  if (!Unit) return;
  // Knives leave from the back of the list, and asking for more than are carried drops them all.
  // The loop relies on DropCollection taking the knife off Collections; otherwise back() would
  // name the same knife on every pass.
  for (int32_t i = 0; i < _KnifeCount && !Unit->Collections.empty(); ++i)
    Unit->Collections.back()->DropCollection(BallOf(Unit), false);
}

void GameManager_0::UniteBeKnockback(UnitController* Unit, engine::Vec3 SourceTranform,
                                     float time) {
  // isActive doubles as the lock: a fighter already being knocked back ignores further pushes
  // until UnitIsInKnockingBack sets it again.
  if (!Unit || !Unit->isActive || !publicController) return;
  Unit->isActive = false;
  // Position minus source points from the source to the fighter, so the push goes away from the
  // blow.
  Unit->SetBagVelocity(PublicController::GetUnitCorvan(Unit->position() - SourceTranform) * 20.0f);
  Unit->isMove = false;
  Unit->isAttack = false;
  // Keyed by the fighter itself: two fighters sharing a display name must
  // not cut each other's knock-back short.
  publicController->StartIE(Unit->unitDataPack.Name + "KnockingBack#" +
                                std::to_string(Unit->gameObject()->GetInstanceID()),
                            UnitIsInKnockingBack(Unit, time));
}

// Only isActive is given back at the end; isMove and isAttack stay false until something else sets
// them. If this task were stopped early, the fighter would remain inactive.
engine::Task GameManager_0::UnitIsInKnockingBack(UnitController* Unit, float time) {
  while (time > 0) {
    time -= engine::Time::DeltaTime();
    co_await engine::NextFrame{};
  }
  Unit->isActive = true;
}

// The fighter leaves InvincibleByDistanceUnits while the timed protection runs, and
// UnitIsInInvisible puts it back. For the player a second task runs alongside to write the
// caption.
void GameManager_0::UnitInvisible(UnitController* Unit, float time, const std::string& Sentance) {
  if (!Unit) return;
  std::erase(InvincibleByDistanceUnits, Unit);
  StartTask(UnitIsInInvisible(Unit, time));
  if (Unit == playerController) StartTask(PlayerInvincible(time, Sentance));
}

engine::Task GameManager_0::UnitIsInInvisible(UnitController* Unit, float time) {
  Unit->isInvincible = true;
  while (time > 0) {
    time -= engine::Time::DeltaTime();
    co_await engine::NextFrame{};
  }
  // The search keeps the list free of duplicates when two protections of one fighter overlap and
  // both reach this point.
  if (std::find(InvincibleByDistanceUnits.begin(), InvincibleByDistanceUnits.end(), Unit) ==
      InvincibleByDistanceUnits.end())
    InvincibleByDistanceUnits.push_back(Unit);
  Unit->isInvincible = false;
}

// The sentence is taken by value because the task runs on after the caller's string may be gone; a
// reference would dangle after the first wait.
engine::Task GameManager_0::PlayerInvincible(float time, std::string Sentance) {
  while (true) {
    auto* text = vice_GameManager ? vice_GameManager->Items.GetItem<engine::Text>("Invincible_Text")
                                  : nullptr;
    // Tested before anything is written, so the caption is cleared on the first frame with no time
    // left, and at once for a time of zero.
    if (time <= 0) {
      if (text) text->text.clear();
      co_return;
    }
    // An empty sentence selects the countdown: with 2.46 seconds left, the local caption is
    // followed by "2.5".
    if (text)
      text->text = !Sentance.empty()
                       ? Sentance
                       : LocalText("GamingPanel", "Invincible_Text") + OneDecimal(time);
    time -= engine::Time::DeltaTime();
    co_await engine::NextFrame{};
  }
}

// Knives alone would let a fallen fighter (who dropped them all) stay above a
// survivor with none: the survivors come first, by the knives they carry,
// then the fallen, the latest fall first.
void GameManager_0::GamingRanking() {
  // Each survivor is rotated up to the end of the standing block, which keeps both groups in their
  // order: with A and C fallen, A B C D becomes B D A C. A fighter who has just fallen comes from
  // the front block and so lands ahead of the earlier fallen, provided the ranking runs after each
  // fall. UnitRank must hold no null.
  size_t standing = 0;
  for (size_t i = 0; i < UnitRank.size(); ++i)
    if (UnitRank[i]->Hp > 0) {
      std::rotate(UnitRank.begin() + static_cast<std::ptrdiff_t>(standing),
                  UnitRank.begin() + static_cast<std::ptrdiff_t>(i),
                  UnitRank.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      ++standing;
    }
  // Sorts the survivors alone, most knives first: 2, 5, 3 becomes 5, 2, 3 and then 5, 3, 2. The
  // fallen behind them are not touched.
  for (size_t i = 0; i < standing; ++i)
    for (size_t j = i + 1; j < standing; ++j)
      if (UnitRank[i]->KnifeCount() < UnitRank[j]->KnifeCount())
        std::swap(UnitRank[i], UnitRank[j]);
}

// Null for the player or any fighter without an entry. The pointer is borrowed: Enemies keeps the
// ownership.
AiUnit* GameManager_0::GetAiUint(const UnitController* unit) const {
  for (const std::shared_ptr<AiUnit>& enemy : Enemies)
    if (enemy && enemy->Unit == unit) return enemy.get();
  return nullptr;
}

// ---------------------------------------------------------------- kill notices

// The player's own notices stand big where the eye is; the others' are
// small and to the side, so the fight stays in view.
void GameManager_0::PlaceKillNotice(engine::SceneObject* hintCase, bool own) const {
  engine::SceneObject* place = PublicController::GetChild(
      own ? "KillHintPlace_Own" : "KillHintPlace_Other", UiItem("GamingPanel"));
  // The cast gives null for a transform that is not a RectTransform, and the notice then stays
  // where it is.
  auto* from = place ? dynamic_cast<engine::RectTransform*>(place->transform()) : nullptr;
  auto* to = hintCase ? dynamic_cast<engine::RectTransform*>(hintCase->transform()) : nullptr;
  if (!from || !to) return;
  // Position and size are relative to the anchors and the pivot, so they have to be copied as a
  // set; a part of them would put the notice elsewhere.
  to->anchorMin = from->anchorMin;
  to->anchorMax = from->anchorMax;
  to->pivot = from->pivot;
  to->anchoredPosition = from->anchoredPosition;
  to->sizeDelta = from->sizeDelta;
  to->SetLocalScale(from->localScale());
}

// An endless task that shows one notice at a time, oldest first. Kills that OnBeKilled queues
// meanwhile wait for the current fade-out, and an empty queue is looked at again every frame.
engine::Task GameManager_0::KillHintCaseShowing() {
  while (true) {
    if (KillCaseDatas.empty()) {
      co_await engine::NextFrame{};
      continue;
    }
    KillCaseData record = KillCaseDatas.front();
    engine::SceneObject* hintCase = UiItem("KillHintCase");
    auto showFace = [&](const char* name, const UnitDataPack& pack) {
      auto* image = PublicController::GetChild<engine::Image>(name, hintCase);
      if (!image || pack.FacePices.empty() || !pack.FacePices[0]) return;
      const engine::Sprite* face = pack.FacePices[0];
      image->sprite = face;
      // Going back to the native size first keeps the enlargement below from piling up: a face 64
      // wide is 96 at every notice, not 96 and then 144.
      image->SetNativeSize();
      if (engine::RectTransform* rect = image->rectTransform()) {
        rect->sizeDelta *= 1.5f;
        // The face's pivot height over the face's own height: faces share atlas
        // pages, so the page's height would put the pivot far below the face.
        rect->pivot = {0.5f, face->pivot.y};
        rect->anchoredPosition = {0, 0};
      }
    };
    showFace("KillHintCaseSource", record.Source);
    showFace("KillHintCaseTarget", record.Target);
    KillCaption chosen = CaptionForStreak(record.KillCout);
    // Ending a streak of two or more outranks the killer's own streak, in caption and picture
    // alike.
    if (record.Target.KillCount >= 2) chosen = {"shut_down", "KillHint_4"};
    const auto isPlayer = [this](const UnitDataPack& pack) {
      // The record carries data packs, not the fighters themselves, so the player is recognised by
      // three matching fields.
      return playerController && pack.ID == playerController->unitDataPack.ID &&
             pack.Name == playerController->unitDataPack.Name &&
             pack.InformationCase == playerController->unitDataPack.InformationCase;
    };
    const bool byPlayer = isPlayer(record.Source);
    PlaceKillNotice(hintCase, byPlayer || isPlayer(record.Target));
    // Only the caption is replaced, the picture stays: another fighter's third kill reads "slain"
    // over KillHint_2.
    if (!byPlayer)
      chosen.caption = "slain";
    else if (publicController)
      publicController->PlayVoice(Items.GetVoice("KillHintCaseShow"));
    if (auto* bg = PublicController::GetChild<engine::Image>("KillHintCaseBG", hintCase))
      bg->sprite = Items.GetSprite(chosen.picture);
    if (auto* caption = PublicController::GetChild<engine::Text>("KillHintCaseText", hintCase))
      caption->text = LocalText("GamingPanel", chosen.caption);
    // Removed before the first wait of the fade, so the queue holds only notices still to be
    // shown.
    KillCaseDatas.erase(KillCaseDatas.begin());
    // The notice's clocks run on the physics step length, once per frame.
    const float step = engine::Time::FixedDeltaTime();
    // Time advances before the tint, so the last pass reaches a share of at least 1 and the notice
    // ends fully visible; the fade-out below ends fully clear in the same way.
    for (float t = 0; t < 0.4f;) {
      t += step;
      scene_steps::TintTree(hintCase,
                            engine::Lerp(engine::Color::Clear(), engine::Color::White(), t / 0.4f));
      co_await engine::NextFrame{};
    }
    // Since each frame counts as one fixed step, the real duration depends on the frame rate. With
    // a step of 0.02 this hold takes about 100 frames.
    for (float t = 0; t < 2; t += step) co_await engine::NextFrame{};
    for (float t = 0; t < 0.8f;) {
      t += step;
      scene_steps::TintTree(hintCase,
                            engine::Lerp(engine::Color::White(), engine::Color::Clear(), t / 0.8f));
      co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
  }
}

// ---------------------------------------------------------------- damage numbers

namespace {
// Goes from the world through the game camera to the screen, then back out through the main
// camera, so a label there covers the same spot on screen. If either camera is missing, the point
// is returned unchanged.
engine::Vec3 ScreenMapped(const CameraController* rig, engine::Vec3 way) {
  engine::Camera* game = rig ? rig->camera : nullptr;
  engine::Camera* overlay = engine::Camera::Main();
  if (!game || !overlay) return way;
  return overlay->ViewportToWorldPoint(game->WorldToViewportPoint(way));
}
}  // namespace

void GameManager_0::DamageShow(engine::Vec3 Way, int32_t DamageNumber) {
  if (!publicController) return;
  engine::SceneObject* label = publicController->CreatObject(
      "DamageText", Items.GetItem("DamageText"), ScreenMapped(cameraController, Way),
      Items.GetItem("DamageCase"), nullptr, true);
  if (!label) return;
  if (auto* text = label->GetComponent<engine::Text>()) text->text = std::to_string(DamageNumber);
  // The task gets the original world point, not the mapped one, because it maps it anew each frame
  // and so keeps the label over the spot while the camera moves.
  StartTask(DamageShowing(label, Way));
}

engine::Task GameManager_0::DamageShowing(engine::SceneObject* label, engine::Vec3 Way) {
  float remaining = 1.5f;
  while (remaining > 0) {
    // The height is a parabola over elapsed time: 1 at the start, a peak of 5 after 0.4 seconds
    // and 0 from about 0.85 seconds on, where the clamp stops it from sinking below the spot.
    const float a = (1.5f - remaining) * 5 - 2;
    const float rise = std::clamp(5 - a * a, 0.0f, 1000.0f);
    label->transform()->SetPosition(ScreenMapped(cameraController, Way) + engine::Vec3{0, rise, 0});
    // Opacity falls evenly with the time left: 0.75 seconds remaining gives 0.5.
    if (auto* text = label->GetComponent<engine::Text>()) text->color.a = remaining / 1.5f;
    remaining -= engine::Time::DeltaTime();
    co_await engine::NextFrame{};
  }
  // The label is switched off, not destroyed. Should it be shown again, the first pass of the loop
  // sets its opacity back to 1.
  label->SetActive(false);
}
