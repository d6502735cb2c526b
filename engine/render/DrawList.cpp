/*
 * Collects a frame's triangles and text runs in flat arrays, with commands that say what to draw
 * and in which order. BeginMesh opens a command, AddTriangle extends the last one, and AddText
 * appends a command of its own. Sort belongs after the last addition, since additions look only at
 * the last command.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {
namespace {

// Rounds half up without lround, which showed in the frame's profile; NaN
// gives 0.
uint8_t Channel(float v) {
  if (!(v > 0)) return 0;
  return v >= 1 ? 255 : uint8_t(v * 255.0f + 0.5f);
}

bool DrawsBefore(const SortKey& a, const SortKey& b) {
  if (a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
  if (a.layer != b.layer) return a.layer < b.layer;
  return a.order < b.order;
}

}  // namespace

DrawColor DrawColor::From(const Color& c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

void DrawList::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  clearColor = Color::Black();
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  texts_.clear();
}

void DrawList::BeginMesh(const Texture* texture, SortKey key) {
  if (!commands_.empty()) {
    const DrawCommand& last = commands_.back();
    if (last.text < 0 && last.texture == texture && last.key == key) return;
  }
  DrawCommand& c = commands_.emplace_back();
  c.key = key;
  c.texture = texture;
  c.firstIndex = uint32_t(indices_.size());
}

uint32_t DrawList::AddVertex(Vec2 position, DrawColor color, Vec2 uv) {
  vertices_.push_back({position, color, uv});
  return uint32_t(vertices_.size() - 1);
}

void DrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  // After a text, or with no command yet, triangles start an untextured run with the default key;
  // call BeginMesh again after AddText to keep a texture.
  if (commands_.empty() || commands_.back().text >= 0) BeginMesh(nullptr, {});
  indices_.push_back(int32_t(a));
  indices_.push_back(int32_t(b));
  indices_.push_back(int32_t(c));
  commands_.back().indexCount += 3;
}

void DrawList::AddQuad(const DrawVertex (&corners)[4]) {
  uint32_t first = uint32_t(vertices_.size());
  for (const DrawVertex& v : corners) vertices_.push_back(v);
  // GeometryClipper::CopyQuad recognises a quad by exactly this index order, split along corners 0
  // and 2.
  AddTriangle(first, first + 1, first + 2);
  AddTriangle(first, first + 2, first + 3);
}

void DrawList::AddText(DrawText text, SortKey key) {
  DrawCommand& c = commands_.emplace_back();
  c.key = key;
  c.text = int32_t(texts_.size());
  texts_.push_back(std::move(text));
}

void DrawList::Sort() {
  // Only the commands move; their firstIndex and text values stay right because the arrays they
  // point into keep their order.
  std::stable_sort(
      commands_.begin(), commands_.end(),
      [](const DrawCommand& a, const DrawCommand& b) { return DrawsBefore(a.key, b.key); });
}

}  // namespace engine
