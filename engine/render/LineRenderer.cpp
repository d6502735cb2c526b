/*
 * Turns a list of points into samples holding a world position, width and colour, which the strip
 * appends to the frame's draw list.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Material.h"
#include "engine/scene/Transform.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  positions.resize(size_t(std::max(count, 0)));
}

// Never grows the list: an index outside it is ignored, so SetPositionCount has to come first.
void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index >= 0 && index < positionCount()) positions[size_t(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[size_t(index)] : Vec3(0);
}

void LineRenderer::AppendGeometry(DrawList& list, const RenderView& view, SortKey key) {
  if (positions.size() < 2) return;
  std::vector<LineStrip::Sample>& samples = strip_.samples();
  samples.clear();
  glm::mat4 toWorld = useWorldSpace ? glm::mat4(1) : transform()->LocalToWorld();
  // Lengths are measured before toWorld applies, so scaling the object does not change t. Points
  // at x = 0, 1 and 4 give a total of 4 and t = 0, 0.25 and 1.
  float total = 0;
  for (size_t i = 1; i < positions.size(); ++i)
    total += glm::distance(positions[i], positions[i - 1]);
  float along = 0;
  for (size_t i = 0; i < positions.size(); ++i) {
    if (i > 0) along += glm::distance(positions[i], positions[i - 1]);
    // Coinciding points leave total at 0; t is then 0 instead of a division by zero.
    float t = total > 0 ? along / total : 0;
    samples.push_back({Vec3(toWorld * glm::vec4(positions[i], 1)),
                       LineWidthAt(startWidth, endWidth, widthCurve, t),
                       colorGradient.Evaluate(t)});
  }
  strip_.Append(list, view, material, textureMode, key);
}

void LineRenderer::Reflect(FieldVisitor& v) {
  Renderer::Reflect(v);
  Field(v, "positions", positions);
  Field(v, "useWorldSpace", useWorldSpace);
  Field(v, "startWidth", startWidth);
  Field(v, "endWidth", endWidth);
  Field(v, "widthCurve", widthCurve);
  Field(v, "colorGradient", colorGradient);
  Field(v, "material", material);
  Field(v, "textureMode", textureMode);
}

}  // namespace engine
