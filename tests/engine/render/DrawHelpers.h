#pragma once
// Reading a draw list back: the quads and triangles in drawing order.
#include <vector>

#include "engine/render/DrawList.h"

// The vertices of every triangle, in the order they are drawn.
inline std::vector<engine::DrawVertex> DrawnVertices(const engine::DrawList& list) {
  std::vector<engine::DrawVertex> out;
  for (const engine::DrawCommand& c : list.commands())
    for (uint32_t i = 0; i < c.indexCount; ++i)
      out.push_back(list.vertices()[size_t(list.indices()[c.firstIndex + i])]);
  return out;
}

// Twice the covered area, summed over every triangle.
inline float CoveredArea(const engine::DrawList& list) {
  std::vector<engine::DrawVertex> v = DrawnVertices(list);
  float area = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    engine::Vec2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
    area += std::abs(a.x * b.y - a.y * b.x) / 2;
  }
  return area;
}
