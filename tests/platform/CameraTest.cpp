/*
 * Checks an orthographic camera's conversions between screen pixels and world points, and how the
 * main camera is chosen. One test runs over a table of screen sizes, view sizes and positions,
 * comparing corners and centre with hand-computed values before going there and back. The others
 * resize the screen under an existing camera, and switch cameras off one by one to watch main()
 * and allCameras() change. Each test builds its own DrawingScene, which is made before the cameras
 * added to it.
 */
#include "platform/Camera.h"

#include <gtest/gtest.h>

#include "DrawingSupport.h"

using namespace engine;
using testing_support::DrawingScene;

namespace {

struct Case {
  int width, height;
  float size;
  Vec3 at;
};

class CameraConversion : public testing::TestWithParam<Case> {};

TEST_P(CameraConversion, ScreenAndWorldRoundTripAndMeetTheViewEdges) {
  const Case c = GetParam();
  DrawingScene scene(c.width, c.height);
  Camera& cam = scene.AddCamera(c.at, c.size);
  // The size is half the view's height, and the width follows from the screen's shape: 5.3 on 1080
  // by 1920 gives 5.3 * 1080 / 1920 = 2.98. The float comes first, so no integer division cuts the
  // ratio.
  const float halfH = c.size, halfW = c.size * c.width / c.height;

  // Bottom left is the view's lower-left corner, y grows upward.
  const Vec3 bl = cam.ScreenToWorldPoint({0, 0, 0});
  EXPECT_NEAR(bl.x, c.at.x - halfW, 1e-4);
  EXPECT_NEAR(bl.y, c.at.y - halfH, 1e-4);
  const Vec3 tr = cam.ScreenToWorldPoint({float(c.width), float(c.height), 0});
  EXPECT_NEAR(tr.x, c.at.x + halfW, 1e-4);
  EXPECT_NEAR(tr.y, c.at.y + halfH, 1e-4);
  const Vec3 mid = cam.ScreenToWorldPoint({c.width / 2.f, c.height / 2.f, 10});
  EXPECT_NEAR(mid.x, c.at.x, 1e-4);
  EXPECT_NEAR(mid.y, c.at.y, 1e-4);
  EXPECT_NEAR(mid.z, c.at.z + 10, 1e-4);  // screen z is the distance in front of the camera

  // The last point lies off the screen, so clamping in either direction would show.
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{float(c.width), float(c.height), 0}, Vec3{123.5f, 45.25f, 10}, Vec3{-40, 3000, 1}}) {
    const Vec3 back = cam.WorldToScreenPoint(cam.ScreenToWorldPoint(p));
    // Pixels get a wider tolerance than depth: near 3000, neighbouring floats are already about
    // 0.00024 apart.
    EXPECT_NEAR(back.x, p.x, 1e-2);
    EXPECT_NEAR(back.y, p.y, 1e-2);
    EXPECT_NEAR(back.z, p.z, 1e-4);
  }
  const Rect view = cam.viewRect();
  EXPECT_NEAR(view.width, 2 * halfW, 1e-4);
  EXPECT_NEAR(view.height, 2 * halfH, 1e-4);
  EXPECT_NEAR(cam.aspect(), float(c.width) / c.height, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(SizesAndAspects, CameraConversion,
                         testing::Values(Case{1080, 1920, 5.3f, {0, 0, -10}}, Case{540, 960, 27.5f, {12.5f, -3, -10}},
                                         Case{1920, 1080, 3, {-100, 40, -1}}, Case{800, 800, 1, {0.25f, 0.5f, 0}},
                                         Case{1125, 2436, 10, {7, 7, -10}}));

TEST(Camera, FollowsTheScreenWhenItResizes) {
  DrawingScene scene(1080, 1920);
  Camera& cam = scene.AddCamera({0, 0, -10}, 5);
  Screen::SetSize(1920, 1080);
  // The camera is not touched after the resize. Half the width goes from 5 * 1080 / 1920 = 2.81 to
  // 8.89, while half the height stays 5.
  EXPECT_NEAR(cam.ScreenToWorldPoint({1920, 1080, 0}).x, 5 * 1920.f / 1080, 1e-4);
  EXPECT_NEAR(cam.WorldToScreenPoint({0, 5, 0}).y, 1080, 1e-2);
}

TEST(Camera, MainIsTheLowestDepthEnabledCandidate) {
  DrawingScene scene;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& effects = scene.AddCamera();
  effects.isMain = false;
  effects.depth = -5;
  EXPECT_EQ(Camera::main(), nullptr);  // an effects camera is never the main one

  Camera& first = scene.AddCamera();
  first.depth = 1;
  Camera& second = scene.AddCamera();
  second.depth = 1;
  EXPECT_EQ(Camera::main(), &first);  // a tie goes to the first enabled
  Camera& low = scene.AddCamera();
  low.depth = 0;
  EXPECT_EQ(Camera::main(), &low);

  // A camera drops out in two ways, through its inactive node here and by being disabled itself
  // below; each time the next candidate takes over.
  low.node().SetActive(false);
  EXPECT_EQ(Camera::main(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);

  const auto all = Camera::allCameras();
  // Four cameras less the two switched off. The effects camera is listed although it can't be
  // main.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], &effects);  // drawing order is by depth
  EXPECT_EQ(all[1], &second);
}

}  // namespace
