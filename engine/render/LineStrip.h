#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"

namespace engine {

struct Material;

// How a line's texture runs along it: once over the whole length, or once
// per world unit of length.
enum class LineTextureMode { Stretch = 0, Tile = 1 };

// A line's width at t in [0, 1]: the start-to-end blend times the width
// curve (1 without keys).
float LineWidthAt(float startWidth, float endWidth, const Curve& widthCurve, float t);

// Builds the triangles of a thick line through world points, for lines and
// trails. Keeps its buffers between frames.
class LineStrip {
 public:
  struct Sample {
    Vec3 position{0, 0, 0};  // world
    float width = 1;         // world units
    Color color = Color::White();
  };

  std::vector<Sample>& samples() { return samples_; }
  void Append(DrawList& list, const RenderView& view, const Material* material,
              LineTextureMode mode, SortKey key);

 private:
  struct Edge {
    Vec2 left, right;  // pixels
    Color color;
    float width;     // pixels
    float distance;  // world units from the first point
  };
  void BuildEdges(const RenderView& view, const Material* material);
  void AppendPiece(DrawList& list, const Edge& a, const Edge& b, float f0, float f1, float u0,
                   float u1);

  std::vector<Sample> samples_;
  std::vector<Vec2> pixels_;
  std::vector<Edge> edges_;
};

}  // namespace engine
