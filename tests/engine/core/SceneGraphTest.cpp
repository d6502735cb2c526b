/*
 * Checks how scene objects form a tree and what that means for copies, searches, poses and layout.
 * Each test builds a small tree in a new world, changes it through SceneObject or its transform,
 * and reads back links and positions. Parent links decide both the world pose and which references
 * count as inside a copied subtree. Positions are compared with a small tolerance, links and
 * pointers exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// A component with references inside and outside its own subtree.
class Holder final : public Component {
  RB_COMPONENT(Holder)
 public:
  SceneObject* child = nullptr;
  Holder* peer = nullptr;
  Transform* anchor = nullptr;
  std::vector<SceneObject*> list;
  int value = 0;
  // Each field has to be visited here; one added to Holder without a line of its own stays unseen
  // by anything that walks components through a FieldVisitor.
  void Reflect(FieldVisitor& v) override {
    Field(v, "child", child);
    Field(v, "peer", peer);
    Field(v, "anchor", anchor);
    Field(v, "list", list);
    Field(v, "value", value);
  }
};

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The reference is bound from world, so world must stay declared first.
struct SceneGraph : ::testing::Test {
  World world;
  Scene& scene = world.scene();
};

TEST_F(SceneGraph, InstantiateRemapsReferencesIntoTheCopy) {
  SceneObject* outside = scene.CreateObject("Outside");
  auto* outsideHolder = outside->AddComponent<Holder>();
  SceneObject* templ = scene.CreateObject("Enemy");
  SceneObject* ball = scene.CreateObject("Ball", templ);
  auto* holder = templ->AddComponent<Holder>();
  auto* ballHolder = ball->AddComponent<Holder>();
  holder->child = ball;
  holder->peer = ballHolder;
  holder->anchor = ball->transform();
  // One entry lies inside the template's subtree and one outside, so the copied list must hold one
  // replaced and one unchanged pointer, in the same order.
  holder->list = {ball, outside};
  holder->value = 7;
  // A reference that leaves the subtree, held by a nested object; the copy must still point at the
  // original target.
  ballHolder->peer = outsideHolder;
  templ->transform()->SetPosition({3, 4, 0});

  SceneObject* copy = scene.Instantiate(templ);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Enemy");
  SceneObject* copiedBall = copy->Find("Ball");
  ASSERT_NE(copiedBall, nullptr);
  // An assertion that stops the test, since finding the template's own ball would make the checks
  // below meaningless.
  ASSERT_NE(copiedBall, ball);
  auto* copiedHolder = copy->GetComponent<Holder>();
  EXPECT_EQ(copiedHolder->child, copiedBall);
  EXPECT_EQ(copiedHolder->peer, copiedBall->GetComponent<Holder>());
  EXPECT_EQ(copiedHolder->anchor, copiedBall->transform());
  EXPECT_EQ(copiedHolder->list, (std::vector<SceneObject*>{copiedBall, outside}));
  EXPECT_EQ(copiedHolder->value, 7);
  EXPECT_EQ(copiedBall->GetComponent<Holder>()->peer, outsideHolder) << "outside stays";
  ExpectNear(copy->transform()->position(), {3, 4, 0});
  EXPECT_EQ(holder->child, ball) << "the template is untouched";
}

TEST_F(SceneGraph, InstantiateUnderParentKeepsLocalPose) {
  SceneObject* parent = scene.CreateObject("Parent");
  parent->transform()->SetPosition({10, 0, 0});
  SceneObject* templ = scene.CreateObject("Coin");
  templ->transform()->SetLocalPosition({1, 2, 0});
  SceneObject* copy = scene.Instantiate(templ, parent);
  EXPECT_EQ(copy->parent(), parent);
  // The local {1, 2, 0} is kept and the parent's 10 is added to x. Keeping the world pose instead
  // would have given {1, 2, 0}.
  ExpectNear(copy->transform()->position(), {11, 2, 0});
}

TEST_F(SceneGraph, InstantiatedInactiveTemplateStaysInactive) {
  SceneObject* templ = scene.CreateObject("Knife");
  templ->SetActive(false);
  SceneObject* copy = scene.Instantiate(templ);
  // The copy takes over the template's own flag; having no parent, it becomes active in the
  // hierarchy as soon as it is switched on.
  EXPECT_FALSE(copy->activeSelf());
  copy->SetActive(true);
  EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(SceneGraph, FindIsDepthFirstPreOrderIncludingInactiveAndSelf) {
  SceneObject* root = scene.CreateObject("Root");
  SceneObject* a = scene.CreateObject("A", root);
  SceneObject* deep = scene.CreateObject("Target", a);
  scene.CreateObject("Target", root);  // later sibling: found after the deeper one
  // Deactivating A also makes the deeper Target inactive in the hierarchy, yet it must still win
  // over the active sibling of the same name.
  a->SetActive(false);
  EXPECT_EQ(root->Find("Root"), root);
  EXPECT_EQ(root->Find("Target"), deep);
  EXPECT_EQ(scene.Find("Target"), deep);
  EXPECT_EQ(root->Find("Nothing"), nullptr);
}

TEST_F(SceneGraph, SetParentKeepsWorldPoseOrLocalPose) {
  SceneObject* parent = scene.CreateObject("Parent");
  parent->transform()->SetPosition({5, 0, 0});
  parent->transform()->SetRotation(math::RotationZ(90));
  SceneObject* child = scene.CreateObject("Child");
  child->transform()->SetPosition({1, 1, 0});

  // By default the world position is kept, so the local one is recomputed against the moved and
  // turned parent.
  child->SetParent(parent);
  ExpectNear(child->transform()->position(), {1, 1, 0});
  child->SetParent(nullptr);
  child->transform()->SetLocalPosition({1, 0, 0});
  child->SetParent(parent, false);
  ExpectNear(child->transform()->localPosition(), {1, 0, 0});
  // With false the local pose is kept and the world pose follows: {1, 0, 0} turned by 90 degrees
  // is {0, 1, 0}, and the parent's {5, 0, 0} makes it {5, 1, 0}.
  ExpectNear(child->transform()->position(), {5, 1, 0});
}

TEST_F(SceneGraph, ParentingUnderItsOwnChildIsRefused) {
  SceneObject* a = scene.CreateObject("A");
  SceneObject* b = scene.CreateObject("B", a);
  // B has to leave A first; otherwise moving A under B would itself be refused.
  b->SetParent(nullptr);
  a->SetParent(b);
  EXPECT_EQ(a->parent(), b);
  LogCapture log;
  // This would close a loop in the tree. The call leaves the parent as it was, here null, and logs
  // an error.
  b->SetParent(a);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_TRUE(log.Contains("own descendant"));
}

TEST_F(SceneGraph, UpAndRightSettersTurnAboutZ) {
  Transform* t = scene.CreateObject("T")->transform();
  // Pointing up along +X is a turn of -90 degrees, read back as 270, which carries the right axis
  // to -Y.
  t->SetUp({1, 0, 0});
  ExpectNear(t->up(), {1, 0, 0});
  ExpectNear(t->right(), {0, -1, 0});
  EXPECT_NEAR(t->eulerAngles().z, 270, 1e-3f);
  // The setter replaces the rotation; adding 90 degrees to the earlier 270 would have given a full
  // turn.
  t->SetRight({0, 1, 0});
  EXPECT_NEAR(t->eulerAngles().z, 90, 1e-3f);
}

TEST_F(SceneGraph, SiblingOrderCanBeChanged) {
  SceneObject* root = scene.CreateObject("Root");
  SceneObject* a = scene.CreateObject("A", root);
  SceneObject* b = scene.CreateObject("B", root);
  // Moves A from index 0 to 1, so B slides down to 0.
  a->SetAsLastSibling();
  EXPECT_EQ(root->GetChild(0), b);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  a->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), a);
}

TEST_F(SceneGraph, RectLayoutFollowsParentSize) {
  SceneObject* canvas = scene.CreateObject("Canvas", nullptr, true);
  // The third argument of CreateObject asks for a RectTransform, and this cast depends on it.
  auto* canvasRect = static_cast<RectTransform*>(canvas->transform());
  canvasRect->sizeDelta = {1280, 720};
  SceneObject* bar = scene.CreateObject("Bar", canvas, true);
  auto* rect = static_cast<RectTransform*>(bar->transform());
  // Stretched across the top edge, 100 high, 20 in from each side.
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  // Offsets are measured from the anchors. The parent spans -640 to 640 in x, so the bar runs from
  // -620 to 620, which is 1240 wide; in y it runs from 260 to 360.
  rect->SetOffsetMin({20, -100});
  rect->SetOffsetMax({-20, 0});
  EXPECT_FLOAT_EQ(rect->rectSize().x, 1240);
  EXPECT_FLOAT_EQ(rect->rectSize().y, 100);
  // The pivot is the middle of the bar's top edge, so the position is {0, 360}, half the parent's
  // height up.
  ExpectNear(rect->localPosition(), {0, 360, 0});
  canvasRect->sizeDelta = {720, 1280};
  // Only the parent changed, yet the bar follows: 720 - 20 - 20 = 680 wide, with its top at 1280 /
  // 2 = 640.
  EXPECT_FLOAT_EQ(rect->rectSize().x, 680);
  ExpectNear(rect->localPosition(), {0, 640, 0});
  rect->SetLocalPosition({10, 600, 0});
  // Setting the local position writes back into the anchored one: 600 lies 40 below the anchor at
  // 640.
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -40);
}

}  // namespace
