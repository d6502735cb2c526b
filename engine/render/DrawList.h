#pragma once
// What one frame draws, for any backend: triangles with a texture and a
// colour per vertex, and text runs the backend sets with a font. Positions
// are pixels of the target with the origin at the top-left, y down, as
// image files count them; texture coordinates run 0..1 from the texture's
// top-left.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

struct Texture;
struct Font;

struct DrawColor {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  static DrawColor From(const Color& c);
  bool operator==(const DrawColor&) const = default;
};

// Laid out as SDL_Vertex, so a backend can hand the arrays over as they are.
struct DrawVertex {
  Vec2 position{0, 0};
  DrawColor color;
  Vec2 uv{0, 0};
};

// Draw order: cameras by depth, then sorting layer, then order in the
// layer; equal keys keep their submission order.
struct SortKey {
  int cameraDepth = 0;
  int layer = 0;
  int order = 0;
  bool operator==(const SortKey&) const = default;
  static constexpr SortKey Interface() { return {INT_MAX, 0, 0}; }
};

struct DrawText {
  std::string text;            // UTF-8
  const Font* font = nullptr;  // none: the default font
  int size = 14;               // pixels
  int style = 0;
  Vec2 baseline{0, 0};   // start of the run's baseline
  Vec2 direction{1, 0};  // unit vector along the baseline (turned texts)
  DrawColor color;
  // A box of the target the run is cut to (an interface mask), if any.
  bool clipped = false;
  Vec2 clipMin{0, 0}, clipMax{0, 0};
};

struct DrawCommand {
  SortKey key;
  const Texture* texture = nullptr;  // none: plain colour
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  int32_t text = -1;  // a text run: its index in texts()
};

class DrawList {
 public:
  // Empties the list for a target of the given pixel size; keeps capacity.
  void Reset(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  Color clearColor = Color::Black();

  // Starts a run of triangles sharing a texture and a sort key; runs that
  // follow one another with the same texture and key are merged.
  void BeginMesh(const Texture* texture, SortKey key);
  uint32_t AddVertex(Vec2 position, DrawColor color, Vec2 uv = {0, 0});
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Four vertices around a quad, in either turning sense.
  void AddQuad(const DrawVertex (&corners)[4]);
  void AddText(DrawText text, SortKey key);

  // Orders the commands for drawing (stable).
  void Sort();

  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<int32_t>& indices() const { return indices_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  const std::vector<DrawText>& texts() const { return texts_; }
  size_t triangleCount() const { return indices_.size() / 3; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<DrawVertex> vertices_;
  std::vector<int32_t> indices_;
  std::vector<DrawCommand> commands_;
  std::vector<DrawText> texts_;
};

}  // namespace engine
