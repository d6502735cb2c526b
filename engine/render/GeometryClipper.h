#pragma once
// A draw list's triangles made cheap and safe for a software rasterizer,
// which walks each triangle's whole bounding box and misbehaves on points
// far outside its target: rectangles drawn straight become copies,
// triangles wholly off the target are dropped, and those reaching beyond
// it are cut to it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// A rectangle drawn straight: whole target pixels, and the texels they show.
struct RectCopy {
  int x = 0, y = 0, width = 0, height = 0;  // target pixels from the top-left
  // Source texels; none (0 x 0) for a plain colour.
  int srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
  DrawColor color;
};

// One piece of a cut run, in drawing order: a copy, or triangles.
struct ClippedPiece {
  int32_t copy = -1;  // a copy: its index in copies()
  uint32_t firstIndex = 0, indexCount = 0;
};

class GeometryClipper {
 public:
  // Starts a frame for a target of the list's pixel size.
  void Begin(const DrawList& list);
  // Cuts a run of the list's triangles drawn with one texture of the given
  // size in texels (0 x 0 for a plain colour).
  void Cut(const int32_t* indices, size_t count, int textureWidth, int textureHeight);

  // The last run's pieces, copies and triangle indices; the vertices are
  // the list's followed by the frame's cut ones.
  const std::vector<ClippedPiece>& pieces() const { return pieces_; }
  const std::vector<RectCopy>& copies() const { return copies_; }
  const std::vector<int32_t>& indices() const { return indices_; }
  const std::vector<DrawVertex>& vertices() const { return vertices_; }

 private:
  bool Valid(int32_t index) const;
  bool CopyQuad(const int32_t* quad, int textureWidth, int textureHeight);
  void AddTriangle(int32_t a, int32_t b, int32_t c);
  void AddCutTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
  void PushIndex(int32_t index);

  float width_ = 0, height_ = 0;
  size_t listVertices_ = 0;
  std::vector<DrawVertex> vertices_;
  std::vector<ClippedPiece> pieces_;
  std::vector<RectCopy> copies_;
  std::vector<int32_t> indices_;
};

}  // namespace engine
