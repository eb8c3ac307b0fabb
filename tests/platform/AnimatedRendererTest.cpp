/*
 * Checks the quad an animated picture hands to the renderer as the game clock runs, and which
 * material it is drawn with. The fixture places one picture on a node and lines its loop up with
 * the current time, so the motion tests can run the engine for a known part of a loop and compare
 * corner positions. The last test leaves the clock alone and reads the chosen material and the
 * colours that come out in the draw item.
 */
#include "platform/AnimatedRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "DrawingSupport.h"
#include "platform/CustomMaterialOverride.h"
#include "platform/Engine.h"

using namespace engine;
using testing_support::DrawingScene;
using testing_support::Solid;

namespace {

struct Pose {
  std::array<Vec2, 4> corners;
};

// The node's transform is read at the moment of the call, so a pose is a snapshot and stays
// comparable after the engine has run on.
Pose PoseOf(const AnimatedRenderer& a) {
  DrawItem item;
  EXPECT_TRUE(a.Describe(Affine2D::World(a.node()), item));
  return {item.corners};
}

void ExpectSamePose(const Pose& a, const Pose& b, float tolerance = 1e-3f) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(a.corners[i].x, b.corners[i].x, tolerance);
    EXPECT_NEAR(a.corners[i].y, b.corners[i].y, tolerance);
  }
}

class AnimatedRendererTest : public testing::Test {
protected:
  AnimatedRendererTest() {
    Node& n = scene.root().AddChild("Tree");
    n.localPosition = {2, 3, 0};
    anim = &n.AddComponent<AnimatedRenderer>();
    anim->picture = Solid("tree", 0, 200, 0);
    anim->size = {1, 2};
    anim->period = 1;
    // Takes away the part of a loop already gone: at a clock time of 3.4 s the phase is -0.4.
    anim->phase = -static_cast<float>(std::fmod(Time().time(), 1.0));  // the loop starts now
  }
  DrawingScene scene;
  AnimatedRenderer* anim = nullptr;
};

TEST_F(AnimatedRendererTest, TheMotionLoopsOnTheGameClock) {
  anim->bob = 0.2f;
  anim->pulse = 0.1f;
  const Pose start = PoseOf(*anim);
  scene.engine.RunFor(0.25);
  const Pose quarter = PoseOf(*anim);
  // A quarter loop in: swayed 6 degrees about the bottom centre, raised, grown.
  const Vec2 bottomMid = (quarter.corners[0] + quarter.corners[1]) * 0.5f;
  // Corners 0 and 1 are the bottom edge and corner 3 lies above corner 0, so this is the left
  // side. A turn to the left makes its x negative, hence the sign in the angle below.
  const Vec2 up = quarter.corners[3] - quarter.corners[0];
  EXPECT_NEAR(std::atan2(-up.x, up.y) / Deg2Rad, 6, 0.1);
  // The pulse grows the height of 2 to 2.2 about the centre at y = 3, which puts the bottom at
  // 1.9, and the bob lifts it to 2.1. The sway turns about this very point and does not move it.
  EXPECT_NEAR(bottomMid.y, 3 - 1.1f + 0.2f, 1e-3);
  EXPECT_NEAR(up.Length(), 2.2f, 1e-3);
  // 0.25 + 0.75 s completes one period, so the first pose must return.
  scene.engine.RunFor(0.75);
  ExpectSamePose(PoseOf(*anim), start);
  scene.engine.RunFor(7);
  ExpectSamePose(PoseOf(*anim), start);
}

TEST_F(AnimatedRendererTest, NeighboursOutOfPhaseAndStillVisualsStayPut) {
  const float start = anim->phase;
  // A quarter added to the phase must equal the original phase a quarter of a second later.
  anim->phase = start + 0.25f;
  const Pose shifted = PoseOf(*anim);
  anim->phase = start;
  scene.engine.RunFor(0.25);
  ExpectSamePose(PoseOf(*anim), shifted);

  anim->swayDegrees = 0;
  const Pose still = PoseOf(*anim);
  scene.engine.RunFor(0.3);
  ExpectSamePose(PoseOf(*anim), still);
  // Centre (2, 3) and size 1 by 2 put the lower left corner at (1.5, 2).
  EXPECT_EQ(anim->bounds(), (Rect{1.5f, 2, 1, 2}));
}

TEST_F(AnimatedRendererTest, TheDrawnMaterialIsTheFirstUnlessTheOverrideIsOn) {
  anim->materials.push_back(Material{.name = "second", .grayscaleAmount = 0.3f});
  anim->material().grayscaleAmount = 1;
  EXPECT_EQ(&anim->drawnMaterial(), &anim->materials.front());
  auto& o = anim->node().AddComponent<CustomMaterialOverride>();
  o.material.name = "custom";
  EXPECT_EQ(anim->drawnMaterial().name, "custom");
  o.SetEnabled(false);
  EXPECT_EQ(anim->drawnMaterial().grayscaleAmount, 1.f);
  anim->color = {1, 1, 1, 0.5f};
  anim->material().color = {1, 0.5f, 1, 0.5f};
  DrawItem item;
  ASSERT_TRUE(anim->Describe(Affine2D::World(anim->node()), item));
  // The two tints multiply: alpha 0.5 * 0.5 = 0.25, green 1 * 0.5 = 0.5.
  EXPECT_FLOAT_EQ(item.color.a, 0.25f);
  EXPECT_FLOAT_EQ(item.color.g, 0.5f);
  EXPECT_FLOAT_EQ(item.grayscale, 1.f);
}

}  // namespace
