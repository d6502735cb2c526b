// Conversions between world, viewport and screen points of the game and
// overlay cameras, in both screen orientations.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

// Compares with a tolerance, as the conversions divide and multiply floats and rarely land on
// exact values.
void ExpectNear(Vec3 expected, Vec3 actual) {
  EXPECT_NEAR(expected.x, actual.x, 1e-3f);
  EXPECT_NEAR(expected.y, actual.y, 1e-3f);
  EXPECT_NEAR(expected.z, actual.z, 1e-3f);
}

struct ScreenCase {
  const char* name;
  int width, height;
};

class CameraConversions : public RenderFixture, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  CameraConversions() {
    // The screen is set before the camera is made, and every expected value below follows from its
    // aspect.
    world.device().SetScreen(GetParam().width, GetParam().height);
    camera = MakeCamera("Game", {3, -2}, 5);
  }
  // Half the height times the aspect: 5 * 1280 / 720 is about 8.89 in landscape, 5 * 720 / 1280 is
  // 2.8125 in portrait.
  float halfWidth() const { return 5.0f * float(GetParam().width) / float(GetParam().height); }
  Camera* camera;
};

TEST_P(CameraConversions, CentreOfTheViewIsTheMiddleOfTheViewport) {
  // The z of a viewport or screen point is its distance from the camera, not a world z; the camera
  // stands 10 in front of z 0.
  ExpectNear({0.5f, 0.5f, 10}, camera->WorldToViewportPoint({3, -2, 0}));
  ExpectNear({GetParam().width / 2.0f, GetParam().height / 2.0f, 10},
             camera->WorldToScreenPoint({3, -2, 0}));
}

TEST_P(CameraConversions, ScreenCornersMapToTheWorldCorners) {
  float w = float(GetParam().width), h = float(GetParam().height);
  // Screen y runs upwards from the bottom left, so y 0 is the world's -7 and y h is 3.
  ExpectNear({3 - halfWidth(), -2 - 5, 0}, camera->ScreenToWorldPoint({0, 0, 10}));
  ExpectNear({3 + halfWidth(), -2 + 5, 0}, camera->ScreenToWorldPoint({w, h, 10}));
  ExpectNear({3 - halfWidth(), -2 + 5, 0}, camera->ScreenToWorldPoint({0, h, 10}));
  ExpectNear({1, 1, 10}, camera->ScreenToViewportPoint({w, h, 10}));
}

TEST_P(CameraConversions, PointsSurviveTheRoundTrip) {
  // The last point lies outside the view in both orientations and off the z 0 plane, so the
  // conversions may neither clamp nor drop the depth.
  const Vec3 points[] = {{0, 0, 0}, {-7.5f, 4.25f, 0}, {12, -9, 1}};
  for (Vec3 p : points) {
    ExpectNear(p, camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)));
    ExpectNear(p, camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)));
  }
}

TEST_P(CameraConversions, FollowsTheCameraAsItMovesAndZooms) {
  camera->transform()->SetPosition({-1, 1, -10});
  camera->orthographicSize = 10;
  ExpectNear({0.5f, 0.5f, 10}, camera->WorldToViewportPoint({-1, 1, 0}));
  // The view now reaches 10 up from y 1, so y 11 is its top edge, viewport y 1.
  ExpectNear({0.5f, 1, 10}, camera->WorldToViewportPoint({-1, 11, 0}));
}

INSTANTIATE_TEST_SUITE_P(Orientations, CameraConversions,
                         ::testing::Values(ScreenCase{"Landscape", 1280, 720},
                                           ScreenCase{"Portrait", 720, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });

using CameraTest = RenderFixture;

TEST_F(CameraTest, AFixedPixelSizeOverridesTheScreen) {
  Camera* camera = MakeCamera("Game", {0, 0}, 5);
  camera->SetPixelSize(400, 400);
  // 400 by 400 gives aspect 1, so the view is 5 to each side and its corner is at -5, -5.
  EXPECT_FLOAT_EQ(1, camera->aspect());
  ExpectNear({-5, -5, 0}, camera->ScreenToWorldPoint({0, 0, 10}));
  // A size of zero removes the override and the aspect follows the screen again.
  camera->SetPixelSize(0, 0);
  EXPECT_FLOAT_EQ(2, camera->aspect());  // the fixture's 200x100 screen
}

TEST_F(CameraTest, MainIsTheActiveCameraTaggedMainCamera) {
  MakeCamera("Game", {0, 0}, 5);
  Camera* overlay = MakeCamera("Overlay", {100, 0}, 5);
  // Two cameras exist, but without the tag neither is taken as a fallback.
  EXPECT_EQ(nullptr, Camera::Main());
  overlay->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(overlay, Camera::Main());
  overlay->gameObject()->SetActive(false);
  EXPECT_EQ(nullptr, Camera::Main());
  overlay->gameObject()->SetActive(true);
  EXPECT_EQ(overlay, Camera::Main());
}

TEST_F(CameraTest, InterfaceCanvasesSeeWhatACameraShows) {
  Camera* camera = MakeCamera("Overlay", {4, -3}, 7);
  SceneObject* empty = world.scene().CreateObject("Empty");
  CanvasCameraView view;
  ASSERT_TRUE(Camera::ViewOf(camera->gameObject(), &view));
  EXPECT_EQ(Vec2(4, -3), view.center);
  EXPECT_FLOAT_EQ(7, view.halfHeight);
  EXPECT_FALSE(Camera::ViewOf(empty, &view));
  EXPECT_FALSE(Camera::ViewOf(nullptr, &view));
  // A disabled camera gives no view even though its object is still active.
  camera->SetEnabled(false);
  EXPECT_FALSE(Camera::ViewOf(camera->gameObject(), &view));
}

}  // namespace
