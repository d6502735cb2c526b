#include "engine/render/SpriteRenderer.h"

#include "engine/content/Assets.h"
#include "engine/render/TextureRegion.h"
#include "engine/scene/Transform.h"

namespace engine {

void SpriteRenderer::AppendGeometry(DrawList& list, const RenderView& view, SortKey key) {
  if (!sprite || color.a <= 0 || sprite->pixelsPerUnit <= 0) return;
  Vec2 size = sprite->worldSize();
  Vec2 lo = -sprite->pivot * size, hi = lo + size;
  // Mirroring about the pivot: each corner keeps its texture corner.
  if (flipX) lo.x = -lo.x, hi.x = -hi.x;
  if (flipY) lo.y = -lo.y, hi.y = -hi.y;
  // Counter-clockwise from the bottom-left, matching the region's corners.
  const Vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  glm::mat4 toWorld = transform()->LocalToWorld();
  Vec2 pixels[4];
  for (int i = 0; i < 4; ++i) pixels[i] = view.ToPixels(Vec3(toWorld * glm::vec4(local[i], 0, 1)));
  if (!view.Sees(pixels, 4)) return;

  TextureRegion region = TextureRegion::Of(*sprite);
  DrawColor c = DrawColor::From(color);
  list.BeginMesh(sprite->texture, key);
  list.AddQuad({{pixels[0], c, region.BottomLeft()},
                {pixels[1], c, region.BottomRight()},
                {pixels[2], c, region.TopRight()},
                {pixels[3], c, region.TopLeft()}});
}

void SpriteRenderer::Reflect(FieldVisitor& v) {
  Renderer::Reflect(v);
  Field(v, "sprite", sprite);
  Field(v, "color", color);
  Field(v, "flipX", flipX);
  Field(v, "flipY", flipY);
}

}  // namespace engine
