// The draw order of the list and the merging of runs that share a texture.
#include <gtest/gtest.h>

#include <cmath>

#include "DrawHelpers.h"
#include "engine/content/Assets.h"
#include "engine/render/DrawList.h"

using namespace engine;

namespace {

// One triangle whose colour's red channel names it.
void AddTagged(DrawList& list, const Texture* texture, SortKey key, uint8_t tag) {
  // Starts a run for each triangle; the list itself decides whether it joins the run before.
  list.BeginMesh(texture, key);
  DrawColor c{tag, 0, 0, 255};
  uint32_t a = list.AddVertex({0, 0}, c), b = list.AddVertex({1, 0}, c),
           d = list.AddVertex({0, 1}, c);
  list.AddTriangle(a, b, d);
}

std::vector<int> DrawnTags(const DrawList& list) {
  std::vector<int> tags;
  std::vector<DrawVertex> v = DrawnVertices(list);
  // The three corners share one colour, so the first of each triangle is enough to name it.
  for (size_t i = 0; i < v.size(); i += 3) tags.push_back(v[i].color.r);
  return tags;
}

TEST(DrawList, SortsByCameraDepthThenLayerThenOrderKeepingSubmission) {
  DrawList list;
  list.Reset(10, 10);
  Texture a, b;
  AddTagged(list, &a, {1, 0, 0}, 1);   // later camera
  AddTagged(list, &b, {0, 1, -5}, 2);  // front layer
  AddTagged(list, &a, {0, 0, 3}, 3);
  AddTagged(list, &b, {0, 0, 3}, 4);  // same key, submitted later
  AddTagged(list, &a, {0, 0, -1}, 5);
  AddTagged(list, &a, SortKey::Interface(), 6);
  list.Sort();
  // Camera 0 comes first: layer 0 with orders -1, 3 and 3, then layer 1, whose order of -5 does
  // not bring it forward. Camera 1 follows, and the interface is last.
  EXPECT_EQ((std::vector<int>{5, 3, 4, 2, 1, 6}), DrawnTags(list));
}

TEST(DrawList, NeighbouringRunsWithOneTextureAndKeyMerge) {
  DrawList list;
  list.Reset(10, 10);
  Texture a, b;
  AddTagged(list, &a, {0, 0, 0}, 1);
  AddTagged(list, &a, {0, 0, 0}, 2);
  AddTagged(list, &b, {0, 0, 0}, 3);
  AddTagged(list, &a, {0, 0, 1}, 4);
  // Merging happens while adding, without Sort. Tags 1 and 2 join into 6 indices, 3 changes the
  // texture and 4 changes the key, which leaves three runs.
  ASSERT_EQ(3u, list.commands().size());
  EXPECT_EQ(6u, list.commands()[0].indexCount);
  list.AddText({"hi", nullptr, 12, 0, {1, 2}, {1, 0}, {}}, SortKey::Interface());
  AddTagged(list, &a, SortKey::Interface(), 5);
  AddTagged(list, &a, SortKey::Interface(), 6);
  ASSERT_EQ(5u, list.commands().size());
  // A text takes a command of its own, holding its index in texts(); the two triangles after it
  // merge into the fifth command.
  EXPECT_EQ(0, list.commands()[3].text);
  EXPECT_EQ(6u, list.commands()[4].indexCount);
}

TEST(DrawList, ResetEmptiesEverythingForTheNewTarget) {
  DrawList list;
  list.Reset(10, 10);
  list.clearColor = Color::Red();
  AddTagged(list, nullptr, {}, 1);
  list.AddText({"x", nullptr, 12, 0, {}, {1, 0}, {}}, {});
  list.Reset(30, 20);
  EXPECT_EQ(30, list.width());
  EXPECT_EQ(20, list.height());
  EXPECT_EQ(Color::Black(), list.clearColor);
  EXPECT_TRUE(list.commands().empty());
  EXPECT_TRUE(list.vertices().empty());
  EXPECT_TRUE(list.texts().empty());
}

TEST(DrawColor, RoundsAndClampsChannels) {
  DrawColor c = DrawColor::From({0.5f, -1, 2, 1});
  // 0.5 * 255 is 127.5 and rounds up to 128; -1 and 2 are clamped to 0 and 255.
  EXPECT_EQ((DrawColor{128, 0, 255, 255}), c);
  // 0.003 * 255 is 0.765, giving 1, and 0.997 * 255 is about 254.2, giving 254. Not-a-number
  // becomes 0.
  EXPECT_EQ((DrawColor{1, 254, 0, 0}), DrawColor::From({0.003f, 0.997f, std::nanf(""), 0.001f}));
}

}  // namespace
