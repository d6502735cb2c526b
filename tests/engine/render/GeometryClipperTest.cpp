// Cutting a draw list for a software rasterizer: straight rectangles become
// copies, off-target triangles go, and triangles reaching far beyond the
// target are cut to it without changing what shows on it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/GeometryClipper.h"

using namespace engine;

namespace {

constexpr int kWidth = 200, kHeight = 100;
constexpr int kTexture = 64;  // texels a side

const DrawColor kTint{200, 100, 50, 255};

// A quad from corner lo to corner hi as the draw list lays one out
// (bottom-left first, counter-clockwise on the screen), showing the texels
// from (u0, v0) to (u1, v1) of a 64-texel texture.
struct Quad {
  Vec2 lo, hi;
  Vec2 texelLo{0, 0}, texelHi{kTexture, kTexture};
  DrawColor topRight = kTint;

  void AddTo(DrawList& list) const {
    Vec2 uvLo = texelLo / float(kTexture), uvHi = texelHi / float(kTexture);
    list.AddQuad({{{lo.x, hi.y}, kTint, {uvLo.x, uvHi.y}},
                  {{hi.x, hi.y}, kTint, {uvHi.x, uvHi.y}},
                  {{hi.x, lo.y}, topRight, {uvHi.x, uvLo.y}},
                  {{lo.x, lo.y}, kTint, {uvLo.x, uvLo.y}}});
  }
};

struct Cut {
  DrawList list;
  GeometryClipper clipper;

  Cut() {
    list.Reset(kWidth, kHeight);
    list.BeginMesh(nullptr, {});
  }
  void Run(int textureSize = kTexture) {
    clipper.Begin(list);
    clipper.Cut(list.indices().data(), list.indices().size(), textureSize, textureSize);
  }
  // The triangles' corners, three by three, in drawing order.
  std::vector<DrawVertex> Triangles() const {
    std::vector<DrawVertex> out;
    for (const ClippedPiece& p : clipper.pieces())
      for (uint32_t i = 0; i < p.indexCount; ++i)
        out.push_back(clipper.vertices()[size_t(clipper.indices()[p.firstIndex + i])]);
    return out;
  }
};

float Area(const std::vector<DrawVertex>& v) {
  float area = 0;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    Vec2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
    area += std::abs(a.x * b.y - a.y * b.x) / 2;
  }
  return area;
}

TEST(GeometryClipper, StraightQuadsBecomeCopiesOnlyWhenACopyShowsTheSamePixels) {
  struct Case {
    const char* what;
    Quad quad;
    int textureSize;
    bool copied;
    RectCopy expected;  // when copied
  };
  const Case cases[] = {
      {"a whole picture at its own size",
       {{10, 20}, {74, 84}},
       kTexture,
       true,
       {10, 20, 64, 64, 0, 0, 64, 64, kTint}},
      {"half-pixel corners cover the pixels whose centres they hold",
       {{10.6f, 20.4f}, {42.6f, 52.4f}},
       kTexture,
       true,
       {11, 20, 32, 32, 0, 0, 64, 64, kTint}},
      {"an atlas region, minified",
       {{0, 0}, {16, 8}, {32, 16}, {64, 32}},
       kTexture,
       true,
       {0, 0, 16, 8, 32, 16, 32, 16, kTint}},
      {"a minified picture reaching off the target",
       {{-20, -10}, {12, 22}},
       kTexture,
       true,
       {-20, -10, 32, 32, 0, 0, 64, 64, kTint}},
      {"a magnified picture inside the target",
       {{0, 0}, {100, 100}},
       kTexture,
       true,
       {0, 0, 100, 100, 0, 0, 64, 64, kTint}},
      {"a plain colour reaching off the target",
       {{-500, 50}, {900, 900}},
       0,
       true,
       {-500, 50, 1400, 850, 0, 0, 0, 0, kTint}},
      {"a mirrored picture", {{10, 10}, {42, 42}, {64, 0}, {0, 64}}, kTexture, false, {}},
      {"a picture cut between texels (a partial tile)",
       {{10, 10}, {30, 42}, {0, 0}, {20.5f, 64}},
       kTexture,
       false,
       {}},
      {"corners of different colours",
       {{10, 10}, {42, 42}, {0, 0}, {64, 64}, {0, 0, 0, 255}},
       kTexture,
       false,
       {}},
  };
  for (const Case& c : cases) {
    Cut cut;
    c.quad.AddTo(cut.list);
    cut.Run(c.textureSize);
    if (!c.copied) {
      EXPECT_TRUE(cut.clipper.copies().empty()) << c.what;
      EXPECT_FALSE(cut.Triangles().empty()) << c.what;
      continue;
    }
    ASSERT_EQ(1u, cut.clipper.copies().size()) << c.what;
    EXPECT_TRUE(cut.Triangles().empty()) << c.what;
    const RectCopy& r = cut.clipper.copies()[0];
    const RectCopy& e = c.expected;
    EXPECT_EQ(e.x, r.x) << c.what;
    EXPECT_EQ(e.y, r.y) << c.what;
    EXPECT_EQ(e.width, r.width) << c.what;
    EXPECT_EQ(e.height, r.height) << c.what;
    if (c.textureSize > 0) {
      EXPECT_EQ(e.srcX, r.srcX) << c.what;
      EXPECT_EQ(e.srcY, r.srcY) << c.what;
      EXPECT_EQ(e.srcWidth, r.srcWidth) << c.what;
      EXPECT_EQ(e.srcHeight, r.srcHeight) << c.what;
    }
    EXPECT_EQ(kTint, r.color) << c.what;
  }
}

// 64 texels over 200 pixels from x = -51: texel 16 is cut by the target's
// left edge, so it is copied on its own, and the rest lies on the target.
TEST(GeometryClipper, AMagnifiedPictureReachingOffTheTargetIsCopiedInWholeTexels) {
  Cut cut;
  Quad{{-51, 0}, {149, 100}}.AddTo(cut.list);
  cut.Run();
  EXPECT_TRUE(cut.Triangles().empty());
  const auto& copies = cut.clipper.copies();
  ASSERT_EQ(3u, copies.size());
  const int expected[3][4] = {{0, 2, 16, 1}, {2, 144, 17, 46}, {146, 3, 63, 1}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(expected[i][0], copies[i].x) << i;
    EXPECT_EQ(expected[i][1], copies[i].width) << i;
    EXPECT_EQ(expected[i][2], copies[i].srcX) << i;
    EXPECT_EQ(expected[i][3], copies[i].srcWidth) << i;
    // Rows lie on the target, so they are one span with every texel.
    EXPECT_EQ(0, copies[i].y);
    EXPECT_EQ(100, copies[i].height);
    EXPECT_EQ(0, copies[i].srcY);
    EXPECT_EQ(kTexture, copies[i].srcHeight);
  }
}

TEST(GeometryClipper, WhatLiesOffTheTargetOrCoversNoPixelCentreIsDropped) {
  const DrawColor kOther{1, 2, 3, 255};  // makes a quad draw as triangles
  struct Case {
    const char* what;
    Quad quad;
    int textureSize;
  };
  const Case cases[] = {
      {"a picture left of the target", {{-80, 10}, {-10, 40}}, kTexture},
      {"a plain colour below it", {{10, 120}, {40, 160}}, 0},
      {"a picture between two pixel centres", {{10.6f, 10}, {11.4f, 40}}, kTexture},
      {"triangles left of the target", {{-80, 10}, {-10, 40}, {0, 0}, {64, 64}, kOther}, kTexture},
      {"triangles above it", {{10, -90}, {40, -1}, {0, 0}, {64, 64}, kOther}, 0},
  };
  for (const Case& c : cases) {
    Cut cut;
    c.quad.AddTo(cut.list);
    cut.Run(c.textureSize);
    EXPECT_TRUE(cut.clipper.pieces().empty()) << c.what;
  }
}

TEST(GeometryClipper, TrianglesNearTheTargetPassAsTheyAre) {
  Cut cut;
  uint32_t a = cut.list.AddVertex({-30, 10}, kTint), b = cut.list.AddVertex({150, 40}, kTint),
           c = cut.list.AddVertex({20, 130}, kTint);
  cut.list.AddTriangle(a, b, c);
  cut.Run();
  ASSERT_EQ(1u, cut.clipper.pieces().size());
  ASSERT_EQ(3u, cut.clipper.indices().size());
  EXPECT_EQ(int32_t(a), cut.clipper.indices()[0]);
  EXPECT_EQ(int32_t(b), cut.clipper.indices()[1]);
  EXPECT_EQ(int32_t(c), cut.clipper.indices()[2]);
}

// Texture coordinates and colours that vary linearly over a triangle keep
// their values at every point the cut triangles cover.
TEST(GeometryClipper, AHugeTriangleIsCutToTheTargetKeepingItsColoursAndTexture) {
  Cut cut;
  const DrawVertex corners[3] = {{{-15000, -15000}, {0, 0, 0, 255}, {0, 0}},
                                 {{15000, -15000}, {255, 0, 0, 255}, {1, 0}},
                                 {{0, 15000}, {0, 0, 255, 255}, {0.5f, 1}}};
  for (const DrawVertex& v : corners) cut.list.AddVertex(v.position, v.color, v.uv);
  cut.list.AddTriangle(0, 1, 2);
  cut.Run();
  std::vector<DrawVertex> drawn = cut.Triangles();
  ASSERT_FALSE(drawn.empty());
  EXPECT_NEAR(float(kWidth * kHeight), Area(drawn), 0.5f);
  for (const DrawVertex& v : drawn) {
    EXPECT_GE(v.position.x, 0);
    EXPECT_LE(v.position.x, float(kWidth));
    EXPECT_GE(v.position.y, 0);
    EXPECT_LE(v.position.y, float(kHeight));
    // The original's values at this point: 0 along its top edge, 1 at its
    // bottom corner.
    float along = (v.position.y + 15000) / 30000;
    EXPECT_NEAR(along, v.uv.y, 1e-4f);
    EXPECT_NEAR(float(v.color.b), 255 * along, 1.0f);
  }
}

TEST(GeometryClipper, BrokenGeometryIsSkippedNotDrawn) {
  Cut cut;
  float nan = std::numeric_limits<float>::quiet_NaN();
  uint32_t a = cut.list.AddVertex({nan, 10}, kTint), b = cut.list.AddVertex({50, 40}, kTint),
           c = cut.list.AddVertex({20, 80}, kTint);
  cut.list.AddTriangle(a, b, c);
  cut.list.AddTriangle(b, c, 99);  // no such vertex
  cut.Run();
  EXPECT_TRUE(cut.clipper.pieces().empty());
}

TEST(GeometryClipper, PiecesKeepTheDrawingOrder) {
  Cut cut;
  Quad turned{{0, 0}, {50, 50}, {0, 0}, {64, 64}, {9, 9, 9, 255}};
  turned.AddTo(cut.list);
  Quad{{60, 10}, {124, 74}}.AddTo(cut.list);
  turned.AddTo(cut.list);
  Quad{{60, 10}, {124, 74}}.AddTo(cut.list);
  cut.Run();
  const auto& pieces = cut.clipper.pieces();
  ASSERT_EQ(4u, pieces.size());
  EXPECT_LT(pieces[0].copy, 0);
  EXPECT_EQ(0, pieces[1].copy);
  EXPECT_LT(pieces[2].copy, 0);
  EXPECT_EQ(1, pieces[3].copy);
  EXPECT_EQ(6u, pieces[0].indexCount);
  EXPECT_EQ(6u, pieces[2].firstIndex);
}

}  // namespace
