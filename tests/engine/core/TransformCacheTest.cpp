// World poses are kept once computed; these tests change a chain after its
// world values were read and check they match a chain that never kept any.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Root > Mid > Leaf, plus a turned and scaled Other to move Mid under.
struct Chain {
  // Borrowed pointers: the scene creates the objects, so a chain must not be used once its world
  // is gone.
  SceneObject* root;
  SceneObject* mid;
  SceneObject* leaf;
  SceneObject* other;

  explicit Chain(Scene& scene) {
    root = scene.CreateObject("Root");
    mid = scene.CreateObject("Mid", root);
    leaf = scene.CreateObject("Leaf", mid);
    other = scene.CreateObject("Other");
    // The turns differ from level to level so that a missed level shows in the result. The leaf's
    // world turn starts as 30 - 75 + 10 = -35 degrees; with Mid under Other it becomes 120 - 75 +
    // 10 = 55.
    root->transform()->SetLocalPosition({3, -2, 0});
    root->transform()->SetLocalEulerAngles({0, 0, 30});
    root->transform()->SetLocalScale({2, 2, 1});
    mid->transform()->SetLocalPosition({1, 0.5f, 0});
    mid->transform()->SetLocalEulerAngles({0, 0, -75});
    leaf->transform()->SetLocalPosition({0.25f, 1, 0});
    leaf->transform()->SetLocalEulerAngles({0, 0, 10});
    other->transform()->SetLocalPosition({-4, 7, 0});
    other->transform()->SetLocalEulerAngles({0, 0, 120});
    other->transform()->SetLocalScale({0.5f, 1.5f, 1});
  }
};

// World values worked out from the local ones alone, in the same order of
// operations, so a kept value must match them exactly.
glm::mat4 Reference(const Transform* t) {
  // Read from right to left: a point is scaled, then turned, then moved, and after that the
  // parent's matrix applies. The recursion ends at an object without a parent, whose local matrix
  // is its world matrix.
  glm::mat4 local = glm::translate(glm::mat4(1), t->localPosition()) *
                    glm::mat4_cast(t->localRotation()) * glm::scale(glm::mat4(1), t->localScale());
  return t->parent() ? Reference(t->parent()) * local : local;
}
Quat ReferenceRotation(const Transform* t) {
  return t->parent() ? ReferenceRotation(t->parent()) * t->localRotation() : t->localRotation();
}
Vec3 ReferenceScale(const Transform* t) {
  // Scales are multiplied per axis and turns are ignored, so this is not the scale one would
  // extract from the world matrix of a skewed chain.
  return t->parent() ? ReferenceScale(t->parent()) * t->localScale() : t->localScale();
}

// Every world value a caller can read from the leaf, against the reference.
void ExpectCurrent(const Transform& t) {
  const Vec3 seen{5, 5, 0};
  EXPECT_EQ(t.LocalToWorld(), Reference(&t));
  // The expected place is the local position sent through the parent's matrix. The fourth
  // component of 1 makes the parent's translation count; with 0 only its turn and scale would.
  const Vec3 placed = t.parent() ? Vec3(Reference(t.parent()) * glm::vec4(t.localPosition(), 1))
                                 : t.localPosition();
  EXPECT_EQ(t.position(), placed);
  EXPECT_EQ(t.rotation(), ReferenceRotation(&t));
  EXPECT_EQ(t.up(), ReferenceRotation(&t) * Vec3(0, 1, 0));
  EXPECT_EQ(t.lossyScale(), ReferenceScale(&t));
  // The point is arbitrary but away from the origin, so an outdated turn or scale in the inverse
  // shows as well as an outdated translation.
  EXPECT_EQ(t.InverseTransformPoint(seen), Vec3(glm::inverse(Reference(&t)) * glm::vec4(seen, 1)));
}

// One way to move the chain. The name becomes the suffix of the test's name, so it must be unique
// in the list and hold only letters, digits and underscores.
struct Change {
  std::string name;
  std::function<void(Chain&)> apply;
};

class TransformCache : public ::testing::TestWithParam<Change> {
 protected:
  World world;
};

// Every object of the chain reads every world value first, so that each is
// kept when the change comes.
TEST_P(TransformCache, ChangesReachTheWorldValuesOfTheObjectAndAllBelowIt) {
  Chain chain(world.scene());
  Transform* chainTransforms[] = {chain.root->transform(), chain.mid->transform(),
                                  chain.leaf->transform()};
  // Copied by value, so it still holds the old matrix after the change.
  const glm::mat4 before = chain.leaf->transform()->LocalToWorld();
  for (Transform* t : chainTransforms) {
    // The results are dropped on purpose; the calls are made for what they leave behind in the
    // transform.
    t->InverseTransformPoint({0, 0, 0});
    t->position();
    t->rotation();
    t->lossyScale();
  }
  GetParam().apply(chain);
  for (Transform* t : chainTransforms) {
    SCOPED_TRACE(t->gameObject()->name());
    ExpectCurrent(*t);
  }
  // If a change left the leaf where it was, an outdated matrix would pass the checks above, so
  // each case must prove that it has an effect.
  EXPECT_NE(chain.leaf->transform()->LocalToWorld(), before) << "the change must move the leaf";
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayToMove, TransformCache,
    ::testing::Values(
        Change{"RootLocalPosition",
               [](Chain& c) {
                 c.root->transform()->SetLocalPosition({-1, 4, 0});
               }},
        Change{"RootLocalRotation",
               [](Chain& c) { c.root->transform()->SetLocalRotation(math::RotationZ(200)); }},
        Change{"RootLocalScale",
               [](Chain& c) {
                 c.root->transform()->SetLocalScale({1, 3, 1});
               }},
        Change{"RootEulerAngles",
               [](Chain& c) {
                 c.root->transform()->SetLocalEulerAngles({0, 0, -45});
               }},
        Change{"MidRotate", [](Chain& c) { c.mid->transform()->RotateZ(33); }},
        Change{"MidWorldPosition",
               [](Chain& c) {
                 // Given in world space while Mid hangs under the turned and scaled Root, so the
                 // setter has to work back to a local position before the leaf can follow.
                 c.mid->transform()->SetPosition({8, 8, 0});
               }},
        Change{"MidWorldUp",
               [](Chain& c) {
                 c.mid->transform()->SetUp({1, 1, 0});
               }},
        Change{"LeafLocalPosition",
               [](Chain& c) {
                 c.leaf->transform()->SetLocalPosition({2, 0, 0});
               }},
        Change{"LeafTurned",
               [](Chain& c) {
                 // Turns the leaf in place: its position stays the same and only the matrix
                 // differs, which is why the final check compares whole matrices.
                 c.leaf->transform()->SetRight({-1, 2, 0});
               }},
        Change{"LeafScaled",
               [](Chain& c) {
                 c.leaf->transform()->SetLocalScale({3, 0.5f, 1});
               }},
        Change{"MidScaled",
               [](Chain& c) {
                 c.mid->transform()->SetLocalScale({0.25f, 2, 1});
               }},
        Change{"MidUnderOtherKeepingLocalPose", [](Chain& c) { c.mid->SetParent(c.other, false); }},
        Change{"MidToRootKeepingLocalPose", [](Chain& c) { c.mid->SetParent(nullptr, false); }},
        Change{"MidFromTopLevelUnderOther",
               [](Chain& c) {
                 c.mid->SetParent(nullptr, false);
                 // Reading the leaf between the two moves makes it compute its values while Mid is
                 // at the top level. Without this read, the second move would meet values already
                 // out of date from the first.
                 c.leaf->transform()->position();
                 c.mid->SetParent(c.other, false);
               }},
        Change{"MidCopiesOther",
               [](Chain& c) { c.mid->transform()->CopyFrom(*c.other->transform()); }},
        Change{"OtherMovedAfterMidWentUnderIt",
               [](Chain& c) {
                 c.mid->SetParent(c.other, false);
                 // The read brings the leaf up to date under its new ancestor, so the next line
                 // tests that a change to Other reaches objects that joined it later.
                 c.leaf->transform()->position();
                 c.other->transform()->SetLocalPosition({0, -3, 0});
               }}),
    [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

TEST(TransformCacheOfCopies, AnInstantiatedChildFollowsItsNewParent) {
  World world;
  Chain chain(world.scene());
  // The source is read before it is copied, so the copy is made from an object whose world values
  // have been worked out under Root.
  chain.leaf->transform()->position();
  SceneObject* copy = world.scene().Instantiate(chain.mid, chain.other, false);
  // Mid has a single child, so child 0 of the copy is the copied leaf.
  Transform& leafCopy = *copy->GetChild(0)->transform();
  // Read once under Other before Other moves, so that the check at the end would catch a value
  // kept from here.
  leafCopy.position();
  chain.other->transform()->SetLocalPosition({10, 0, 0});
  ExpectCurrent(leafCopy);
}

// A rectangle's place follows its parent's size, which changes by plain
// field writes; what hangs below it must follow too.
TEST(TransformCacheUnderRects, ObjectsBelowARectFollowItsLayout) {
  World world;
  Scene& scene = world.scene();
  SceneObject* canvas = scene.CreateObject("Canvas", nullptr, true);
  // The cast relies on the last argument of CreateObject, true, giving the object a RectTransform.
  auto* canvasRect = static_cast<RectTransform*>(canvas->transform());
  canvasRect->sizeDelta = {1280, 720};
  SceneObject* corner = scene.CreateObject("Corner", canvas, true);
  auto* cornerRect = static_cast<RectTransform*>(corner->transform());
  // Both anchors on the parent's upper right corner pin the rectangle to that corner instead of
  // stretching it.
  cornerRect->anchorMin = cornerRect->anchorMax = {1, 1};
  SceneObject* icon = scene.CreateObject("Icon", corner);
  icon->transform()->SetLocalPosition({-10, -20, 0});

  // The corner lies half the canvas size from its centre, at (640, 360); the icon's offset of
  // (-10, -20) gives (630, 340).
  EXPECT_EQ(icon->transform()->position(), Vec3(630, 340, 0));
  canvasRect->sizeDelta = {720, 1280};
  // With the sides swapped the corner is at (360, 640), so the icon lands on (350, 620).
  EXPECT_EQ(icon->transform()->position(), Vec3(350, 620, 0));
  cornerRect->anchoredPosition = {-100, 0};
  EXPECT_EQ(icon->transform()->position(), Vec3(250, 620, 0));
  EXPECT_EQ(icon->transform()->lossyScale(), Vec3(1));
  cornerRect->SetLocalScale({2, 3, 1});
  // The icon's own scale is 1, so it shows the scale of the corner unchanged.
  EXPECT_EQ(icon->transform()->lossyScale(), Vec3(2, 3, 1));
}

// A rect's world matrix is worked out top-down, each level's size once;
// it must match, to the last bit, the matrix built level by level from each
// rect's own local position and size.
TEST(TransformCacheUnderRects, DeepRectsMatchTheirLevelByLevelMatrix) {
  World world;
  Scene& scene = world.scene();
  SceneObject* holder = scene.CreateObject("Holder");
  holder->transform()->SetLocalPosition({3.7f, -1.3f, 0});
  holder->transform()->SetLocalEulerAngles({0, 0, 17});
  SceneObject* parent = holder;
  for (int level = 0; level < 6; ++level) {
    SceneObject* rectObject = scene.CreateObject("Rect" + std::to_string(level), parent, true);
    auto* rect = static_cast<RectTransform*>(rectObject->transform());
    // The anchors vary with the level but the minimum stays below the maximum: level 0 spans 0 to
    // 0.9 across, level 5 spans 0.5 to 0.9. Fractions such as 0.1 have no exact float form, so a
    // different order of operations could show in the last bits.
    rect->anchorMin = {0.1f * level, 0.33f};
    rect->anchorMax = {0.9f, 0.35f + 0.1f * level};
    rect->pivot = {0.3f, 0.7f};
    rect->anchoredPosition = {12.5f - level, 0.7f * level};
    // Dividing by level + 1 avoids a division by zero at level 0; widths run from 333.3 down to
    // about 55.6.
    rect->sizeDelta = {333.3f / (level + 1), 77.7f};
    rect->SetLocalScale({1.1f, 0.9f, 1});
    rect->SetLocalEulerAngles({0, 0, 7.0f * level});
    parent = rectObject;
  }
  SceneObject* icon = scene.CreateObject("Icon", parent);
  icon->transform()->SetLocalPosition({-1.5f, 2.25f, 0});
  // Starting at the icon asks for the deepest matrix first, before this loop has requested any of
  // those above it.
  for (SceneObject* o = icon; o; o = o->parent()) {
    SCOPED_TRACE(o->name());
    EXPECT_EQ(o->transform()->LocalToWorld(), Reference(o->transform()));
  }
}

}  // namespace
