// Looks: the living fighter's attack, face, shadow and ball picture, and the
// faces it pulls.
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "game/units/BallController.h"
#include "game/units/UnitController.h"

using engine::Vec3;

namespace {

// Task names, built once.
const std::string kFaceTask = "ChangeFace";
// Has a name of its own because the idle task calls ChangeFace, which starts the revert task under
// kFaceTask while the idle one goes on.
const std::string kIdleFaceTask = "ChangeFaceWorking";

}  // namespace

// Attack, face, shadow and ball picture of a living fighter.
void UnitController::RestoreLooks() {
  // Base attack without knives: level 2 gives 110. UpdateCollectionPosition adds the knives' share
  // to RealAtk.
  Atk = RealAtk = engine::math::Saturate(static_cast<int64_t>(unitDataPack.AttackLevel * 30 + 50));
  const auto& faces = unitDataPack.FacePices;
  if (!faces.empty()) {
    ShowFace(0);
    if (ShadowPictrue) {
      ShadowPictrue->sprite = faces[0];
      ShadowPictrue->gameObject()->SetActive(true);
      ShadowPictrue->transform()->SetLocalScale(transform()->localScale());
    }
    // With a single face there is nothing to change to, so the idle task is not started.
    if (Hp > 0 && faces.size() > 1) StartIE(kIdleFaceTask, IdleExpressionTask());
  }
  if (BagTransform)
    if (engine::SceneObject* picture = BagTransform->gameObject()->GetChild(0))
      if (auto* sprite = picture->GetComponent<engine::SpriteRenderer>()) {
        // The mark's own alpha is ignored; the ball is drawn opaque.
        const engine::Color mark = unitDataPack.MarkColor;
        sprite->sprite = unitDataPack.BallPic;
        sprite->color = {mark.r, mark.g, mark.b, 1};
      }
  PlaceShadow();
}

// The offset grows with the body: a scale of 1.5 puts the shadow 0.3 along x and 0.3 down. It is
// added in world space, so it does not turn with the fighter.
void UnitController::PlaceShadow() {
  if (!ShadowPictrue) return;
  const Vec3 scale = transform()->localScale();
  ShadowPictrue->transform()->SetPosition(position() + Vec3(scale.x * 0.2f, scale.y * -0.2f, 0));
  ShadowPictrue->transform()->SetUp(transform()->up());
}

// An index past the end leaves the present picture in place.
void UnitController::ShowFace(size_t index) {
  if (index >= unitDataPack.FacePices.size()) return;
  if (auto* picture = GetComponent<engine::SpriteRenderer>())
    picture->sprite = unitDataPack.FacePices[index];
}

void UnitController::ChangeFace(FaceState faceState, float time) {
  ChangeFace(static_cast<int32_t>(faceState), time);
}

// A bad index is turned away before the task starts, so a revert already counting down is not
// disturbed.
void UnitController::ChangeFace(int32_t faceIndex, float time) {
  if (faceIndex < 0 || static_cast<size_t>(faceIndex) >= unitDataPack.FacePices.size()) return;
  ShowFace(static_cast<size_t>(faceIndex));
  StartIE(kFaceTask, FaceRevertTask(time));
}

// Counts the time down in frames and returns to face 0, the resting face.
engine::Task UnitController::FaceRevertTask(float time) {
  while (time > 0) {
    time -= world().time().deltaTime;
    co_await engine::NextFrame{};
  }
  ShowFace(0);
}

// Pulls a face at random intervals for as long as the task runs. It acts only while the resting
// face is showing, so a face set from elsewhere is not cut short.
engine::Task UnitController::IdleExpressionTask() {
  engine::RandomGenerator& random = world().random();
  float wait = static_cast<float>(random.Range(2, 12));
  for (;;) {
    wait -= world().time().deltaTime;
    if (wait <= 0) {
      const auto& faces = unitDataPack.FacePices;
      auto* picture = GetComponent<engine::SpriteRenderer>();
      // The draw starts at 1 because 0 is the resting face.
      if (picture && !faces.empty() && picture->sprite == faces[0])
        ChangeFace(random.Range(1, static_cast<int32_t>(faces.size())), 1);
      wait = static_cast<float>(random.Range(2, 12));
    }
    co_await engine::NextFrame{};
  }
}
