// The manager's frame: keys and the state step every frame, the chain and
// ball every physics step, and after all updates the late fighter work, the
// floating information boxes and the random reseeding.
#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Facades.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ai/AiUnit.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/SceneSteps.h"
#include "game/foundation/ComponentOf.h"
#include "game/foundation/Vice_GameManager.h"
#include "game/modes/ModeBase.h"
#include "game/presentation/FlagBitController.h"
#include "game/presentation/TextManager.h"
#include "game/presentation/UiController.h"
#include "game/progression/PlayerData_0.h"
#include "game/units/BallController.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"

using scene_steps::SetActive;

namespace {

// FixedUpdate uses this to pass over fighters that still hold hit points but whose object, or a
// parent of it, is switched off.
bool Living(const UnitController* u) {
  return u->Hp > 0 && u->gameObject()->activeInHierarchy();
}

// Dropping z keeps the camera's depth out of the distances that FighterPass compares with
// ViewDistance.
engine::Vec3 Flat(engine::Vec3 v) {
  return {v.x, v.y, 0};
}

// The reach of a fighter's body in world units: its widest circle.
float BodyRadius(const UnitController& fighter) {
  // Being static, this buffer is shared by all callers, so the function must stay on one thread
  // and must not be entered again while it runs.
  static std::vector<engine::CircleCollider2D*> circles;  // reused: asked every frame
  circles.clear();
  fighter.gameObject()->GetComponents(circles);
  // A fighter without a circle collider keeps radius 0, and OutOfSight then judges it by its
  // centre point alone.
  float radius = 0;
  for (const engine::CircleCollider2D* circle : circles) radius = std::max(radius, circle->radius);
  // A mirrored fighter can have a negative x scale, hence the absolute value. A circle of radius
  // 0.5 at scale -2 reaches 1 world unit.
  return radius * std::abs(fighter.transform()->lossyScale().x);
}

// Out of sight only when no part of the body shows: a fighter half past the
// screen's edge is still seen and needs no marker.
bool OutOfSight(const engine::Camera& camera, const UnitController& fighter) {
  const engine::Vec3 at = fighter.position();
  const float r = BodyRadius(fighter);
  const engine::Vec3 v = camera.WorldToViewportPoint(at);
  // Projecting a second point one radius away turns the reach into viewport units, separately for
  // x and y because the screen need not be square. With rx at 0.05 the fighter counts as gone
  // below -0.05 or above 1.05.
  const engine::Vec3 reach = camera.WorldToViewportPoint(at + engine::Vec3{r, r, 0}) - v;
  const float rx = std::abs(reach.x), ry = std::abs(reach.y);
  return v.x < -rx || v.x > 1 + rx || v.y < -ry || v.y > 1 + ry;
}

// A rank row's texts fill at most this share of its height: two rows
// closer than that would print over each other.
constexpr float kRankTextShare = 0.85f;
// Rows this close in what is left of their slides count as equally far.
constexpr float kRankRowTie = 0.01f;
// Rows at rest may overlap by this much, as a slide stops just short.
constexpr float kRankRowTouch = 0.5f;

// Where the row of the fighter at place r comes to rest.
engine::Vec2 RankSlot(const engine::RectTransform& row, size_t r) {
  // Places count from 0 at the top and y grows upwards, so rows go down in negative steps. For
  // rows 32 high, place 3 rests at -96.
  return {0, -row.rectSize().y * static_cast<float>(r)};
}

}  // namespace

std::vector<NumberPack> GameManager_0::FreshActionRates() {
  std::vector<NumberPack> rates;
  FillActionRates(rates);
  return rates;
}

void GameManager_0::FillActionRates(std::vector<NumberPack>& rates) {
  struct Band {
    const char* name;
    int32_t from, to;
  };
  static constexpr Band kBands[] = {
      {"Idle", 5, 15},     {"Walk", 5, 20},        {"Attack", 15, 30},
      {"Follow", 3, 8},    {"Collecting", 15, 35}, {"Escape", 5, 15},
      {"WalkRound", 2, 5}, {"AttackWalk", 0, 10},  {"AttackContinuity", 0, 10}};
  // After the first call the list already has this size, so the resize changes nothing and the
  // loop overwrites the old entries, names included.
  rates.resize(std::size(kBands));
  for (size_t i = 0; i < std::size(kBands); ++i) {
    rates[i].Name = kBands[i].name;
    rates[i].intNumber = engine::Random::Range(kBands[i].from, kBands[i].to);
    rates[i].floatNumber = 0;
  }
}

void GameManager_0::BeginFallMoment(UnitController* killer) {
  // The count is set before the killer is checked, so a fall without a known killer is slowed as
  // well.
  fallSlowFrames = kFallSlowFrames;
  if (!killer) return;
  if (cameraController) cameraController->FollowTarget = killer->gameObject();
  // The round's end hid the enemies' tags; the killer's comes back, in red.
  SetActive(killer->unitDataPack.InformationCase, true);
}

void GameManager_0::EndFallMoment() {
  fallSlowFrames = 0;
  // Update sets this flag ahead for the next frame's physics. Clearing the count alone would leave
  // the physics held until the next Update works the flag out again.
  world().time().holdFixedSteps = false;
}

// The fight (the fighters' steps and the physics) runs one frame in
// kFallSlowEvery while the fall is shown; the clock, the tasks and the
// interface keep their pace, so the offer comes when it always did.
bool GameManager_0::FallHeld(int32_t framesLeft) {
  // With kFallSlowEvery at 4, for example, 8 frames left runs, 7, 6 and 5 are held, and 4 runs
  // again. Zero and negative counts are not held, which lets Update pass in a count less one.
  return framesLeft > 0 && framesLeft % kFallSlowEvery != 0;
}

UnitController* GameManager_0::MarkedKiller() const {
  // A killer is named only in the End state and while the player is down. Once the player has hit
  // points again the answer is null and the red tag turns white.
  if (gameState != GameState::End || !playerController || playerController->Hp > 0) return nullptr;
  UnitController* killer = playerController->unitDataPack.MurdererUnit;
  return killer && killer->Hp > 0 ? killer : nullptr;
}

void GameManager_0::Update() {
  // The count drops first, so RoundStep in this frame tests the new value. The hold below is
  // worked out from one less, the value the next Update will reach: at 5 here, the coming physics
  // is judged by 4.
  if (fallSlowFrames > 0) --fallSlowFrames;
  // The physics of the next frame runs before its Update.
  world().time().holdFixedSteps = FallHeld(fallSlowFrames - 1);
  // Keys come before the switch, so a key that changes the state, such as R, has the new state
  // stepped in the same frame.
  ReadKeys();
  switch (gameState) {
    case GameState::Menu:
      MenuStep();
      break;
    case GameState::Gaming:
      GamingStep();
      break;
    case GameState::End:
      if (vice_GameManager && vice_GameManager->uiController)
        vice_GameManager->uiController->MenuUi();
      // FighterPass writes this flag only while Gaming, so a fighter left invincible by distance
      // would stay so after the round. It is cleared before RoundStep so that this frame's
      // fighting already sees it down.
      for (UnitController* fighter : UnitController::AllUnit) fighter->isInvincible = false;
      // The survivors go on fighting behind the result, and the ranking keeps sliding to its
      // places.
      RoundStep();
      break;
    default:
      break;
  }
}

void GameManager_0::FixedUpdate() {
  if (FightersHeld()) return;
  // The size is read again on each turn, so a fighter added to the list during FixedLife is still
  // reached and breaks no iterator.
  for (size_t i = 0; i < UnitController::AllUnit.size(); ++i)
    if (Living(UnitController::AllUnit[i])) UnitController::AllUnit[i]->FixedLife();
}

void GameManager_0::LateUpdate() {
  firstNgsTime -= engine::Time::DeltaTime();
  resetRandomTim += engine::Time::DeltaTime();
  if (resetRandomTim >= 1) {
    // The overshoot is dropped, not carried over: a sum of 1.02 goes back to 0, so reseedings lie
    // at least one second apart.
    resetRandomTim = 0;
    UpdateRandomState(-1);
  }
  // The late step comes before the boxes are placed, so the boxes use the positions the fighters
  // end the frame with.
  for (size_t i = 0; i < UnitRank.size(); ++i)
    if (UnitRank[i]->Hp > 0) UnitRank[i]->LateLife();
  PlaceInformationCases();
  FadeMarksWithTheRound();
}

void GameManager_0::PlaceInformationCases() {
  engine::Camera* game = cameraController ? cameraController->camera : nullptr;
  engine::Camera* overlay = engine::Camera::Main();
  if (!game || !overlay) return;
  // Asked once before the loop, as the answer is the same for each fighter in this frame.
  const UnitController* killer = MarkedKiller();
  for (UnitController* fighter : UnitRank) {
    engine::SceneObject* box = fighter->unitDataPack.InformationCase;
    // The box of a fallen fighter stays where it was, because FighterPass hides it.
    if (fighter->Hp <= 0 || !box) continue;
    // The fighters and the boxes are seen by different cameras, so the viewport serves as common
    // ground. A fighter in the middle of the game view gives (0.5, 0.5), and its box goes to the
    // middle of the overlay camera's view.
    engine::Vec3 viewport = game->WorldToViewportPoint(fighter->position());
    box->transform()->SetPosition(overlay->ViewportToWorldPoint(viewport));
    // Hp / FullHp read nearly empty for a fighter at full health (Hp 1 of
    // FullHp 60 or more): the bar shows the share of this life's hit points.
    if (auto* strip = PublicController::GetChild<engine::Image>("Strip_Real", box))
      strip->fillAmount = fighter->HealthShare();
    // The colour is written for white tags too, which is what takes the red off a former killer's
    // tag.
    if (auto* name = PublicController::GetChild<engine::Text>("Name_Text", box))
      name->color = fighter == killer ? engine::Color::Red() : engine::Color::White();
  }
  // This runs after the loop because the tags can be spaced out only once all of them have their
  // new positions.
  SpaceNameTags();
}

void GameManager_0::ReadKeys() {
  using engine::Input;
  using engine::Key;
  // The back key is the one a player reaches on a phone; every other key
  // is a developer's and acts only in a developer run. None of them is a
  // steering key (WASD, arrows) or the attack key (Space): the catalogue
  // look 43 is on N and the recording flag on Y.
  if (Input::GetKeyDown(Key::Escape))
    OpenHintCase(TextManager::ChineseInterface() ? "返回" : "Back");
  if (!playerController || !DeveloperRun()) return;
  PlayerData_0& profile = PlayerData_0::Instance();
  // An index past the end of UnitDataPacks leaves the fighter as it was. The pack is written
  // first, so the initialisation that follows works with the new data.
  auto dress = [this](UnitController* fighter, int32_t index) {
    if (!fighter || index >= static_cast<int32_t>(UnitDataPacks.size())) return;
    fighter->unitDataPack.SetUnitData(UnitDataPacks, index, std::nullopt);
    fighter->UnitInitalize(1, 1, true);
  };
  if (Input::GetKeyDown(Key::B)) {
    dress(playerController, 71);
    if (auto* ball = ItemPack::GetValue(Map.Items, "Ball_1"))
      if (auto* trap = ball->GetComponentInChildren<UnitController>(true))
        trap->UnitInitalize(1, 1, true);
  }
  if (Input::GetKeyDown(Key::N)) dress(playerController, 43);
  if (Input::GetKeyDown(Key::Z)) {
    for (const char* dialog :
         {"UnlockMapCase", "ChangeRandomMapCase", "DaySignInCase", "ShareRecordingHintCase"})
      OpenDialogBoxPanel(dialog, true);
    TryOnSkinCase();
  }
  if (Input::GetKeyDown(Key::M)) {
    profile.data.LastLoginDay.clear();
    profile.Save();
  }
  if (Input::GetKeyDown(Key::Q)) TryOnSkinCase();
  if (Input::GetKeyDown(Key::Y) && publicController) {
    publicController->AddSteper("DouyinRecording", true);
    if (auto* text = vice_GameManager
                         ? vice_GameManager->Items.GetItem<engine::Text>("RecordingHintText")
                         : nullptr) {
      // The measured width sizes the text's parent, not the text, with 32 units to spare: a text
      // 200 wide gets a frame of 232.
      int width = PublicController::CalculateLengthOfText(text->text, text);
      engine::Debug::Log(std::to_string(width));
      if (engine::SceneObject* parent = text->gameObject()->parent())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(parent->transform()))
          rect->SetSizeWithCurrentAnchors(0, static_cast<float>(width + 32));
    }
  }
  if (Input::GetKeyDown(Key::Alpha1)) Test_ReSetData();
  if (Input::GetKeyDown(Key::U)) GetExperience(20);
  if (Input::GetKeyDown(Key::C) && vice_GameManager) Test_Get1000Money();
  if (Input::GetKeyDown(Key::H)) profile.data.RankingNumber += 1;
  if (Input::GetKeyDown(Key::I)) Test_UpperLevel();
  if (Input::GetKeyDown(Key::R)) ContinueGame(true);
  if (Input::GetKeyDown(Key::V)) UnitInvisible(playerController, 4, "");
  if (Input::GetKeyDown(Key::G) && publicController) {
    // The new knives join behind the last one held: with 6 knives the index is 5. With none, the
    // max turns -1 into 0.
    for (int i = 0; i < 30; ++i)
      publicController->CreatObject("Knife", Items.GetItem("Knife"), playerController->position(),
                                    [this](engine::SceneObject* knife) {
                                      if (auto* c = knife->GetComponent<CollectionController>())
                                        c->GetCollection(
                                            playerController,
                                            std::max(0, playerController->KnifeCount() - 1), false);
                                      return knife;
                                    });
    // With no time left EnemyPass stops the enemies, and on map "2" MapPass ends the pull to the
    // centre.
    CountDownTime = 0;
  }
  if (Input::GetKeyDown(Key::X))
    engine::Debug::Log(std::to_string(CollectionController::AllActiveCollection.size()));
}

void GameManager_0::MenuStep() {
  if (publicController) {
    // At most one button shakes each time the five seconds are up. The record button goes first,
    // then the ads buff button, and the attribute button comes last, for when neither of the
    // others is on screen.
    if (publicController->AddTimer("ButtonShake", false) > 5) {
      engine::SceneObject* record = RecordButton();
      engine::SceneObject* adsBuff =
          PublicController::GetChild("Ads_Buff_Button", UiItem("MenuPanel"));
      if (record && record->activeInHierarchy()) {
        publicController->StartIE("AdsBuffButtonShake", ShakeTransform(0.8f, record, 5, 1000));
      } else if (adsBuff && adsBuff->activeInHierarchy()) {
        publicController->StartIE("AdsBuffButtonShake", ShakeTransform(0.8f, adsBuff, 5, 1000));
      } else if (vice_GameManager) {
        const PlayerData_0& profile = PlayerData_0::Instance();
        // The attribute button draws attention only when pressing it can lead to something: the
        // money covers the next strength level, or the flag for an upgrade by advertisement is up.
        if (profile.data.Money >= profile.GetAttributeUpConsume(AttributeType::StrongLevel) ||
            publicController->FindSteper("AttributeUpperByAds"))
          publicController->StartIE(
              "AttributeButtonShake",
              ShakeTransform(0.8f,
                             vice_GameManager->objectsPacksGroup.GetObjectByName(
                                 "AttributeButton", "AttributeButton_Strong"),
                             5, 1000));
      }
      // The timer starts over even when no button qualified, so the next attempt is again five
      // seconds away.
      publicController->AddTimer("ButtonShake", true);
    }
    engine::SceneObject* background = UiItem("MenuBackground");
    if (background && !background->activeSelf()) {
      // A hidden background comes back after half a second. Removing the timer makes the next
      // hiding count from zero instead of from the old sum.
      if (publicController->AddTimer("Background", false) > 0.5f) {
        publicController->RemoveTimer("Background");
        background->SetActive(true);
      }
    }
  }
  if (vice_GameManager && vice_GameManager->uiController) vice_GameManager->uiController->MenuUi();
  for (size_t i = 0; i < UnitController::AllUnit.size(); ++i) {
    // The member unit holds the fighter being stepped. FighterPass and EnemyPass overwrite it in
    // the same way, so its value means nothing beyond the current turn of a loop.
    unit = UnitController::AllUnit[i];
    unit->Life();
  }
}

void GameManager_0::GamingStep() {
  GamingTime += engine::Time::DeltaTime();
  if (Map.Name == "5" && playerController)
    if (engine::SceneObject* sand = Items.GetItem("SandParticleEffect"))
      sand->transform()->SetPosition(playerController->position());
  if (publicController && playerController) {
    // Doing the action hides its guide and restarts the wait. Once the player has neither moved
    // for 15 seconds nor attacked for 30, the matching guide appears.
    auto guide = [&](const char* name, bool busy, float after) {
      engine::SceneObject* item = UiItem(name);
      if (busy) {
        publicController->AddTimer(name, true);
        SetActive(item, false);
      } else if (publicController->AddTimer(name, false) > after) {
        SetActive(item, true);
      }
    };
    guide("Move_Guide", playerController->isMove, 15);
    guide("Attack_Guide", playerController->isAttack, 30);
  }
  if (Map.MapGameMode) Map.MapGameMode->GameLife();
  // The state is read again because GameLife may have changed it. A round that has just left for
  // the menu must not be stepped any more, while one that has just ended still is.
  if (gameState == GameState::Gaming || gameState == GameState::End) RoundStep();
}

void GameManager_0::RoundStep() {
  // On a held frame the whole round stands still, including the ranking and the enemies' marks.
  if (FallHeld(fallSlowFrames)) return;
  // This pass must come first: it sets isShow and ServivecCount, which EnemyPass and MapPass read
  // in the same frame.
  FighterPass();
  EnemyPass();
  MapPass();
}

void GameManager_0::FighterPass() {
  const float d = ViewDistance();
  // Without a camera the distances are measured from the world's origin.
  const engine::Vec3 cameraPoint = cameraController && cameraController->camera
                                       ? Flat(cameraController->camera->transform()->position())
                                       : engine::Vec3{};
  // Counted anew on each pass, so the number is complete only after the loop. Code called from
  // Life sees a partial count.
  ServivecCount = 0;
  for (size_t r = 0; r < UnitRank.size(); ++r) {
    UnitController* f = UnitRank[r];
    unit = f;
    const float distance = engine::math::Distance(Flat(f->position()), cameraPoint);
    if (gameState == GameState::Gaming &&
        std::find(InvincibleByDistanceUnits.begin(), InvincibleByDistanceUnits.end(), f) !=
            InvincibleByDistanceUnits.end())
      f->isInvincible = distance > d;
    // With d at 20, a fighter 25 away is hidden and, if listed, invincible. At exactly 20 it is
    // neither shown nor invincible.
    f->isShow = distance < d;
    engine::SceneObject* row = f->unitDataPack.RankUnitCase;
    auto* score = PublicController::GetChild<engine::Text>("Score", row);
    if (f->Hp < 1) {
      if (score) {
        score->text = "X";
        score->color = engine::Color::Red();
      }
      SetActive(f->unitDataPack.InformationCase, false);
    } else {
      ++ServivecCount;
      // While the fighters are held none of them takes its step, but the player's controls are
      // still read so that input given during the hold is not missed.
      if (!FightersHeld())
        f->Life();
      else if (f == playerController)
        playerController->ReadControls();
      if (score) score->text = std::to_string(f->KnifeCount());
    }
    if (auto* rect = ComponentOf<engine::RectTransform>(row)) {
      const engine::Vec2 target = RankSlot(*rect, r);
      // A row covers a fifth of its remaining way per pass: 100 away becomes 80, then 64. Within
      // 0.01 of its place it is left alone.
      if (engine::math::Distance(rect->anchoredPosition, target) > 0.01f)
        rect->anchoredPosition = engine::math::Lerp(rect->anchoredPosition, target, 0.2f);
    }
  }
  // Rows are compared in pairs, so all of them must have made this pass's move before the fading
  // is worked out.
  FadeCrossingRankRows();
}

// Of two rows sliding over each other, the one with farther to go (on a
// tie, the lower placed) fades out before their texts meet and back in as
// they part, so the ranking stays readable while it reorders. The player's
// own row never gives way: the player looks for it first.
void GameManager_0::FadeCrossingRankRows() {
  for (size_t a = 0; a < UnitRank.size(); ++a) {
    engine::SceneObject* row = UnitRank[a]->unitDataPack.RankUnitCase;
    auto* rect = ComponentOf<engine::RectTransform>(row);
    auto* group = ComponentOf<engine::CanvasGroup>(row);
    if (!rect || !group) continue;
    const float height = rect->rectSize().y;
    const float toGo = engine::math::Distance(rect->anchoredPosition, RankSlot(*rect, a));
    // Starting from full visibility brings a faded row back as soon as no other row makes it give
    // way.
    float alpha = 1;
    for (size_t b = 0; b < UnitRank.size(); ++b) {
      auto* other = ComponentOf<engine::RectTransform>(UnitRank[b]->unitDataPack.RankUnitCase);
      if (b == a || !other) continue;
      const float otherToGo = engine::math::Distance(other->anchoredPosition, RankSlot(*other, b));
      // Any row gives way to the player's. Between two others, 40 to go yields to 10 to go, and at
      // equal distances place 5 yields to place 4, so two rows never both fade for each other.
      const bool yields = UnitRank[b] == playerController ||
                          (UnitRank[a] != playerController &&
                           (toGo > otherToGo + kRankRowTie ||
                            (std::abs(toGo - otherToGo) <= kRankRowTie && a > b)));
      if (!yields) continue;
      const float gap = std::abs(rect->anchoredPosition.y - other->anchoredPosition.y);
      // For a row 32 high the texts meet at a gap of 27.2 and are clear at 31.5. A gap of 29.35
      // gives alpha 0.5. The height must stay above about 3.4, or the divisor is no longer
      // positive.
      const float textsMeet = kRankTextShare * height, apart = height - kRankRowTouch;
      // The minimum lets the closest crossing row decide when several pass at once.
      alpha = std::min(alpha, std::clamp((gap - textsMeet) / (apart - textsMeet), 0.0f, 1.0f));
    }
    group->alpha = alpha;
  }
}

void GameManager_0::EnemyPass() {
  for (size_t i = 0; i < Enemies.size(); ++i) {
    AiUnit& e = *Enemies[i];
    unit = e.Unit;
    if (!unit) continue;
    if (e.Hp() < 1) {
      SetActive(e.UnitMark, false);
    } else {
      if (unit->isShow) {
        e.isOpenRay = true;
      } else {
        ViewDistanceMultiple = 1;
        e.isOpenRay = false;
        const bool duel = publicController && publicController->GetSteper("DecisiveBattale") >= 1;
        // In the duel, an unseen enemy that trails by 6 or more is strengthened, so the player
        // does not meet a hopeless opponent. With 40 knives against 34, ten more make 44, the lead
        // becomes -4 and the condition fails.
        if (duel && Map.Name != "4" && Map.Name != "6" && playerController &&
            playerController->KnifeCount() - unit->KnifeCount() >= 6 && unit->KnifeCount() < 70) {
          ViewDistanceMultiple = 2;
          engine::Debug::Log("最后");
          Addknife(unit, 10);
          if (e.Class.empty()) {
            FillActionRates(freshRates_);
            e.SetRates(freshRates_);
            e.Class = "重新修改概率";
          }
        }
      }
      // Every frame: filled in place, so no names are allocated.
      FillActionRates(freshRates_);
      // The enemy gets newly drawn rates on each pass, before UnitAiLogic is called for it below.
      e.SetRates(freshRates_);
      PlaceEnemyMark(e);
    }
    // An enemy acts only while it lives, time is left and at least two fighters stand. Otherwise
    // it is brought to a stop. One that may act but has canAction down is neither steered nor
    // stopped here.
    if (unit->Hp >= 1 && CountDownTime > 0 && ServivecCount >= 2) {
      if (e.canAction) UnitAiLogic(e);
    } else {
      unit->Move({0, 0, 0});
      unit->isMove = false;
    }
  }
}

void GameManager_0::PlaceEnemyMark(AiUnit& e) {
  engine::SceneObject* mark = e.UnitMark;
  if (!mark || !playerController) return;
  mark->SetActive(true);
  const engine::Vec3 u =
      PublicController::GetUnitCorvan(e.Unit->position() - playerController->position());
  const int W = engine::Screen::Width(), H = engine::Screen::Height();
  auto* image = mark->GetComponent<engine::Image>();
  const float tw = image && image->sprite ? static_cast<float>(image->sprite->texture->width) : 0;
  const float th = image && image->sprite ? static_cast<float>(image->sprite->texture->height) : 0;
  const float halfW = static_cast<float>(W / 2), halfH = static_cast<float>(H / 2);
  engine::Vec2 at{u.x * static_cast<float>(H), u.y * static_cast<float>(W)};
  // The mark is kept inside the screen by a margin taken from its picture. The max keeps the upper
  // bound from falling below the lower one, which std::clamp does not allow: with halfW 100 and th
  // 100 the bounds would be 20 and -20, and become 20 and 20.
  at.x = std::clamp(at.x, -halfW + 1.2f * th, std::max(-halfW + 1.2f * th, halfW - 1.2f * th));
  at.y = std::clamp(at.y, -halfH + 0.6f * tw, std::max(-halfH + 0.6f * tw, halfH - 0.6f * tw));
  if (auto* rect = dynamic_cast<engine::RectTransform*>(mark->transform()))
    rect->anchoredPosition = at;
  mark->transform()->SetRight(u);
  // The controls are avoided last, since the check needs the mark's final place and direction.
  KeepMarkOffControls(mark);
  if (!image) return;
  const bool offScreen = cameraController && cameraController->camera &&
                         OutOfSight(*cameraController->camera, *e.Unit);
  // The mark is hidden through its alpha and stays active, so its place and direction are kept up
  // to date while the enemy is in view.
  image->color.a = e.Unit->Hp > 0 && offScreen ? 0.8f : 0;
}

bool GameManager_0::InSight(const UnitController& fighter) const {
  // Without a camera nobody is in sight, yet PlaceEnemyMark does not call anyone off screen then
  // either. The two are opposites only while a camera exists.
  return cameraController && cameraController->camera &&
         !OutOfSight(*cameraController->camera, fighter);
}

void GameManager_0::MapPass() {
  if (Map.Name == "0") {
    for (size_t i = 0; i < ShrikTimes.size(); ++i) {
      // Stage admits each entry once. With times of 100 and 50, passing below 100 starts the first
      // move and raises Stage to 1, so nothing more starts until the clock is below 50.
      if (CountDownTime < ShrikTimes[i] && static_cast<int32_t>(i) == Stage) {
        if (publicController) publicController->StartIE("ShrikScene", ShrikScene());
        ++Stage;
      }
    }
  } else if (Map.Name == "2") {
    if (!(FlagBitController::Instance && FlagBitController::Instance->isRecord)) {
      if (engine::SceneObject* trap = ItemPack::GetValue(Map.Items, "Trap")) {
        trap->transform()->RotateZ(6);
        if (auto* knife = trap->GetComponent<CollectionController>()) knife->Life();
      }
    }
    // The trap above turns even without a player; the rest of this map's rules need one.
    if (!playerController) return;
    if (ServivecCount >= 2 && CountDownTime > 0) {
      const engine::Vec3 toCentre = -Flat(playerController->position());
      if (!playerController->isMove) {
        playerController->AddBagVelocity(toCentre, 10);
      } else {
        float a = engine::math::Angle(toCentre, playerController->Diraction);
        // Walking towards the centre gives speed 0.3, across it 0.2 and straight away from it 0.1.
        playerController->Speed = 0.3f - 0.2f * a / 180;
      }
    } else {
      // A zero velocity ends the pull once the round is decided, as the last one given could
      // otherwise go on acting.
      playerController->AddBagVelocity({0, 0, 0}, 10);
    }
  } else if (Map.Name == "3") {
    // These are the two balls that SetUpMapForRound arms. The other two of its table are not
    // stepped here.
    for (const char* name : {"Ball", "Ball_1"})
      if (engine::SceneObject* ball = ItemPack::GetValue(Map.Items, name))
        if (auto* trap = ball->GetComponentInChildren<UnitController>(true)) trap->Life();
  } else if (Map.Name == "4") {
    if (auto* text =
            PublicController::GetChild<engine::Text>("_4_RemainingPeople", UiItem("GamingPanel"))) {
      std::string format = TextManager::Instance
                               ? TextManager::Instance->GetText("GamingPanel", "RemainingPeople")
                               : std::string();
      // One is taken off for the player, so five living fighters read as four remaining.
      text->text = scene_steps::FillFirstArgument(format, std::to_string(ServivecCount - 1));
    }
  }
}

engine::Task GameManager_0::ShrikScene() {
  if (WallsCollider.empty() || !WallsCollider[0]) co_return;
  engine::Transform* first = WallsCollider[0]->transform();
  // The start is read from the wall as it stands, so a later stage goes on from where the earlier
  // one stopped. From 45 with a ShrikDistance of 20, the target is 65 and the halfway point 55.
  const float start = first->localScale().y;
  const float target = start + ShrikDistance;
  const float total = 20;
  float remaining = total;
  // The first wall stands for all: the others are given the same y scale, and the task ends when
  // the first is within 0.01 of the target.
  while (std::abs(first->localScale().y - target) > 0.01f) {
    // Progress is one fixed step per rendered frame, so the duration depends on the frame rate.
    // With steps of 0.02 it takes about 1000 frames.
    remaining -= engine::Time::FixedDeltaTime();
    const float f = std::clamp((total - remaining) / total, 0.0f, 1.0f);
    for (size_t i = 0; i < WallsCollider.size() && i < 4; ++i) {
      if (!WallsCollider[i]) continue;
      engine::Transform* wall = WallsCollider[i]->transform();
      engine::Vec3 s = wall->localScale();
      wall->SetLocalScale({s.x, start + (target - start) * f, s.z});
    }
    co_await engine::NextFrame{};
  }
}
