/*
 * Draws a sprite as one quad or as a grid of tiles. AppendGeometry works out corners in local
 * units around the pivot, directly or through AppendTiles, and AppendQuad takes them through the
 * object's matrix into pixels, culls them and adds the quad. AppendQuad reads the sprite
 * unchecked, so the tests at the top of AppendGeometry must come first.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Sprite.h"
#include "engine/render/TextureRegion.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Largest tiled grid drawn; a runaway size must not flood the draw list.
constexpr int kMaxTilesPerAxis = 256;
}  // namespace

void SpriteRenderer::AppendGeometry(DrawList& list, const RenderView& view, SortKey key) {
  if (!sprite || color.a <= 0 || sprite->pixelsPerUnit <= 0) return;
  glm::mat4 toWorld = transform()->LocalToWorld();
  if (drawMode == DrawMode::Tiled) {
    AppendTiles(list, view, key, toWorld);
    return;
  }
  Vec2 extent = sprite->worldSize();
  // A pivot of (0.5, 0) and an extent of (2, 1) give corners (-1, 0) and (1, 1).
  Vec2 lo = -sprite->pivot * extent, hi = lo + extent;
  // Mirroring about the pivot: each corner keeps its texture corner.
  if (flipX) lo.x = -lo.x, hi.x = -hi.x;
  // After a flip lo may exceed hi; a y range of -1..3 becomes 1..-3, which turns the picture over.
  if (flipY) lo.y = -lo.y, hi.y = -hi.y;
  AppendQuad(list, view, key, toWorld, lo, hi, {0, 0}, {1, 1});
}

void SpriteRenderer::AppendTiles(DrawList& list, const RenderView& view, SortKey key,
                                 const glm::mat4& toWorld) {
  Vec2 tile = sprite->worldSize();
  // Guards the divisions below and skips an empty area.
  if (tile.x <= 0 || tile.y <= 0 || size.x <= 0 || size.y <= 0) return;
  Vec2 origin = -sprite->pivot * size;
  int columns = std::min(int(std::ceil(size.x / tile.x)), kMaxTilesPerAxis);
  int rows = std::min(int(std::ceil(size.y / tile.y)), kMaxTilesPerAxis);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      Vec2 lo = origin + Vec2(float(column), float(row)) * tile;
      // The last tile stops at the area's edge: a width of 2.5 with tiles of 1 takes three
      // columns, the third 0.5 wide and showing half of the region.
      Vec2 hi = glm::min(lo + tile, origin + size);
      AppendQuad(list, view, key, toWorld, lo, hi, {0, 0}, (hi - lo) / tile);
    }
  }
}

void SpriteRenderer::AppendQuad(DrawList& list, const RenderView& view, SortKey key,
                                const glm::mat4& toWorld, Vec2 lo, Vec2 hi, Vec2 from, Vec2 to) {
  // Counter-clockwise from the bottom-left, matching the region's corners.
  const Vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  Vec2 pixels[4];
  for (int i = 0; i < 4; ++i) pixels[i] = view.ToPixels(Vec3(toWorld * glm::vec4(local[i], 0, 1)));
  // Culling each quad by itself lets a large tiled floor add only the tiles that may be in view,
  // and no mesh is begun for the others.
  if (!view.Sees(pixels, 4)) return;

  TextureRegion region = TextureRegion::Of(*sprite);
  DrawColor c = DrawColor::From(color);
  list.BeginMesh(sprite->texture, key);
  list.AddQuad({{pixels[0], c, region.At({from.x, from.y})},
                {pixels[1], c, region.At({to.x, from.y})},
                {pixels[2], c, region.At({to.x, to.y})},
                {pixels[3], c, region.At({from.x, to.y})}});
}

void SpriteRenderer::Reflect(FieldVisitor& v) {
  Renderer::Reflect(v);
  Field(v, "sprite", sprite);
  Field(v, "color", color);
  Field(v, "flipX", flipX);
  Field(v, "flipY", flipY);
  Field(v, "drawMode", drawMode);
  Field(v, "size", size);
}

}  // namespace engine
