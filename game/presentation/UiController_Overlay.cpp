// The interface set's darkening overlay.
#include "engine/core/Math.h"
#include "engine/scene/Facades.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/UiController.h"

namespace {

engine::Color WithAlpha(engine::Color c, float alpha) {
  c.a = alpha;
  return c;
}

// Fades from `from` toward `from` with alpha `alpha` over time seconds and
// lands exactly on it.
engine::Task FadeOverlay(engine::Image* image, engine::Color from, float alpha, float time) {
  engine::Color target = WithAlpha(from, alpha);
  // A time of zero or less skips the loop, so the division by time never runs and the final colour
  // is set at once. With time 0.5 and alpha going from 0 to 0.7, an elapsed 0.25 shows 0.35.
  for (float elapsed = 0; elapsed < time; elapsed += engine::Time::DeltaTime()) {
    image->color = engine::Lerp(from, target, elapsed / time);
    co_await engine::NextFrame{};
  }
  image->color = target;
}

engine::Task FadeOverlayTwice(engine::Image* image, engine::Color from, float startAlpha,
                              float startTime, float endAlpha, float endTime) {
  engine::Color start = WithAlpha(from, startAlpha);
  for (float elapsed = 0; elapsed < startTime; elapsed += engine::Time::DeltaTime()) {
    image->color = engine::Lerp(from, start, elapsed / startTime);
    co_await engine::NextFrame{};
  }
  image->color = start;
  engine::Color end = WithAlpha(from, endAlpha);
  for (float elapsed = 0; elapsed < endTime; elapsed += engine::Time::DeltaTime()) {
    image->color = engine::Lerp(from, end, elapsed / endTime);
    co_await engine::NextFrame{};
  }
  image->color = end;
}

}  // namespace

// The visitor gets the registry and the three scene references; the running fade and the counter
// state belong to play and are not listed.
void UiController::Reflect(engine::FieldVisitor& v) {
  engine::Field(v, "UiPacks", UiPacks);
  engine::Field(v, "TextTime", TextTime);
  engine::Field(v, "RankGrop", RankGrop);
  engine::Field(v, "TextKillCout", TextKillCout);
}

void UiController::Black(float Alpha, float time) {
  // The earlier fade is stopped first, so two tasks never write the overlay's colour in the same
  // frame.
  StopTask(BlackIE);
  engine::Image* image = UiPacks.GetItem<engine::Image>("Black");
  if (!image) return;
  // Set before the fade starts, so presses are caught from the first frame of a darkening and let
  // through from the first frame of a fade to 0.
  image->raycastTarget = Alpha > 0;
  BlackIE = StartTask(FadeOverlay(image, image->color, Alpha, time));
}

void UiController::Black(float StartAlpha, float StartTime, float EndAlpha, float EndTime) {
  StopTask(BlackIE);
  engine::Image* image = UiPacks.GetItem<engine::Image>("Black");
  if (!image) return;
  // The end alpha alone decides: a fade to 1 and then to 0 lets presses through from its start.
  image->raycastTarget = EndAlpha > 0;
  BlackIE =
      StartTask(FadeOverlayTwice(image, image->color, StartAlpha, StartTime, EndAlpha, EndTime));
}
