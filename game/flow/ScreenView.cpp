/*
 * Turns the running round into one flat picture in screen pixels. Of takes the camera from the
 * manager's rig, then collects fighters, loose knives, fences and the stick, each passed through
 * the same Picture so that they share one pixel space. Fighters and knives count by whether their
 * centre lies in the camera's view, fences by whether their box overlaps the screen. The result
 * holds copied values and no pointers into the scene, so it can be kept after the round has moved
 * on.
 */
#include "game/flow/ScreenView.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/flow/CameraController.h"
#include "game/flow/GameManager_0.h"
#include "game/flow/RoundUi.h"
#include "game/foundation/PublicController.h"
#include "game/units/BallController.h"
#include "game/units/CollectionController.h"
#include "game/units/PlayerController.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The camera's picture: world points to pixels, and whether a point is in it.
struct Picture {
  // Held by reference, so a Picture must not outlive the camera it was made from.
  const engine::Camera& camera;
  Vec2 Pixel(Vec3 world) const {
    const Vec3 p = camera.WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  bool Shows(Vec3 world) const {
    const Vec3 v = camera.WorldToViewportPoint(world);
    // Viewport coordinates run from 0 to 1 across the picture; a point exactly on the edge still
    // counts as shown.
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
  }
};

Vec3 At(const engine::Component* c) {
  return c->gameObject()->transform()->position();
}

std::optional<ScreenView::Fighter> Seen(const Picture& picture, const UnitController* unit) {
  if (!unit || unit->Hp < 1 || !unit->gameObject()->activeInHierarchy()) return std::nullopt;
  if (!picture.Shows(At(unit))) return std::nullopt;
  ScreenView::Fighter f;
  f.body = picture.Pixel(At(unit));
  // A unit without a bag transform has its ring measured from the body instead.
  f.ball = unit->BagTransform ? picture.Pixel(At(unit->BagTransform)) : f.body;
  for (const CollectionController* knife : unit->Collections) {
    if (!knife || !knife->gameObject()->activeInHierarchy()) continue;
    // The farthest active knife sets the reach: knives 40 and 55 pixels from the ball give 55.
    // Knives of a shown fighter count even where they stick out past the screen edge.
    f.ring = std::max(f.ring, engine::math::Distance(f.ball, picture.Pixel(At(knife))));
    ++f.knives;
  }
  return f;
}

// The middle of an interface picture on the screen, while it shows.
std::optional<Vec2> PictureCentre(const engine::SceneObject* picture) {
  const auto* rect =
      picture ? dynamic_cast<const engine::RectTransform*>(picture->transform()) : nullptr;
  if (!rect || !picture->activeInHierarchy()) return std::nullopt;
  Vec2 corners[4];
  engine::RectTransformUtility::GetScreenCorners(*rect, corners);
  // Opposite corners average to the centre: (100, 50) and (180, 130) give (140, 90).
  return (corners[0] + corners[2]) * 0.5f;
}

std::optional<ScreenView::Fence> SeenFence(const Picture& picture, const engine::Collider2D* wall) {
  if (!wall || !wall->isActiveAndEnabled()) return std::nullopt;
  const engine::Bounds box = wall->bounds();
  const Vec2 a = picture.Pixel(box.min()), b = picture.Pixel(box.max());
  // The projected corners are sorted per axis, because a turned camera can swap them, and both the
  // overlap test below and the clamp in Nearest need min to be no greater than max.
  const ScreenView::Fence fence{glm::min(a, b), glm::max(a, b)};
  const Vec2 screen{static_cast<float>(picture.camera.pixelWidth()),
                    static_cast<float>(picture.camera.pixelHeight())};
  if (fence.max.x < 0 || fence.max.y < 0 || fence.min.x > screen.x || fence.min.y > screen.y)
    return std::nullopt;
  return fence;
}

}  // namespace

Vec2 ScreenView::Fence::Nearest(Vec2 p) const {
  // A point inside the box is its own nearest point; for a box from (0, 0) to (100, 20), the point
  // (130, 10) gives (100, 10).
  return glm::clamp(p, min, max);
}

ScreenView ScreenView::Of(const GameManager_0& manager, float seconds) {
  ScreenView view;
  view.seconds = seconds;
  const CameraController* rig = manager.cameraController;
  // Without a camera the view carries just its time; the screen stays 0 by 0 and the lists empty.
  if (!rig || !rig->camera) return view;
  const Picture picture{*rig->camera};
  view.screen = {static_cast<float>(rig->camera->pixelWidth()),
                 static_cast<float>(rig->camera->pixelHeight())};
  const PlayerController* player = manager.playerController;
  for (const UnitController* unit : manager.UnitRank) {
    std::optional<Fighter> f = Seen(picture, unit);
    if (!f) continue;
    if (unit == player)
      view.self = f;
    else
      view.others.push_back(*f);
  }
  // A knife with a Keeper is left out here, so that the list holds just the unowned ones.
  for (const CollectionController* knife : CollectionController::AllActiveCollection)
    if (!knife->Keeper && picture.Shows(At(knife))) view.knives.push_back(picture.Pixel(At(knife)));
  for (const engine::Collider2D* wall : manager.WallsCollider)
    if (std::optional<Fence> fence = SeenFence(picture, wall)) view.fences.push_back(*fence);
  if (player && player->HandleBase)
    if (const auto* base = player->HandleBase->GetComponent<engine::SpriteRenderer>();
        base && base->enabled())
      view.stickBase = picture.Pixel(player->HandleBase->transform()->position());
  view.stickPicture = PictureCentre(
      PublicController::GetChild("Virtual_Handle_Base", RoundUi::UiItem(manager, "VirtualHandle")));
  return view;
}
