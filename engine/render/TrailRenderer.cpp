/*
 * Records where the object has been and draws it as a fading line. Advance ages the points, drops
 * expired ones and adds the current position after enough travel. AppendGeometry turns them into
 * samples for strip_, which builds the quads.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Material.h"
#include "engine/scene/Transform.h"

namespace engine {

Vec3 TrailRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? points_[size_t(index)].position : Vec3(0);
}

void TrailRenderer::Advance(float deltaTime) {
  for (Point& p : points_) p.age += deltaTime;
  std::erase_if(points_, [&](const Point& p) { return p.age > time; });
  if (!emitting) return;
  Vec3 here = transform()->position();
  // The empty test must come first, as back() needs an element. It also records a new point at
  // once when the last one has expired.
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, 0});
}

void TrailRenderer::AppendGeometry(DrawList& list, const RenderView& view, SortKey key) {
  std::vector<LineStrip::Sample>& samples = strip_.samples();
  samples.clear();
  // Avoids dividing by a zero time.
  float life = time > 0 ? time : 1;
  auto add = [&](Vec3 position, float age) {
    float t = std::clamp(age / life, 0.0f, 1.0f);
    samples.push_back(
        {position, LineWidthAt(startWidth, endWidth, widthCurve, t), colorGradient.Evaluate(t)});
  };
  // The head follows the object between kept points.
  if (emitting) add(transform()->position(), 0);
  // Stored oldest first but added newest first, so the texture, like width and colour, starts at
  // the object.
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->position, it->age);
  strip_.Append(list, view, material, textureMode, key);
}

void TrailRenderer::OnEnable() {
  // Without this, a line would join the place of the last disabling to the new one.
  Clear();
  Renderer::OnEnable();
}

void TrailRenderer::Reflect(FieldVisitor& v) {
  Renderer::Reflect(v);
  Field(v, "time", time);
  Field(v, "minVertexDistance", minVertexDistance);
  Field(v, "startWidth", startWidth);
  Field(v, "endWidth", endWidth);
  Field(v, "widthCurve", widthCurve);
  Field(v, "colorGradient", colorGradient);
  Field(v, "material", material);
  Field(v, "textureMode", textureMode);
  Field(v, "emitting", emitting);
}

}  // namespace engine
