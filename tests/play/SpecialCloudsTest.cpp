// The clouds a special map's framing wears: all around it, just outside, over the scenery.
#include "play/SpecialClouds.h"

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/Picture.h"
#include "platform/SpriteRenderer.h"
#include "play/SpawnTemplate.h"

namespace {

TEST(SpecialClouds, TheTemplateBordersTheFrameFromOutside) {
  testing_support::EngineWithScene env;
  RegisterSpecialCloudsTemplate(env.engine.templates());
  engine::Node& frame = env.root().AddChild("clampSpecial");
  // Away from the origin, so clouds placed around the world's centre instead of the frame would
  // fail the checks.
  frame.localPosition = {3, -2, 0};
  auto& drawer = frame.AddComponent<engine::SpriteRenderer>();
  drawer.picture = engine::Pictures().white();
  drawer.size = {20, 12};
  engine::Node* clouds = SpawnTemplate("cloudSpecial", frame);
  ASSERT_NE(clouds, nullptr);
  env.engine.Frame();

  const engine::Rect f = drawer.bounds();
  // The frame shrunk by one unit on each side, so 20 by 12 becomes 18 by 10. A cloud's centre may
  // lie up to that unit inside the edge, but no further in.
  const engine::Rect inner{f.x + 1, f.y + 1, f.width - 2, f.height - 2};
  bool left = false, right = false, below = false, above = false;
  ASSERT_GT(clouds->childCount(), 8u);
  for (std::size_t i = 0; i < clouds->childCount(); ++i) {
    const auto* cloud = clouds->child(i).GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->sortingLayer, SpecialClouds::kCloudSortingLayer);
    const engine::Vec2 at = clouds->child(i).position().xy();
    EXPECT_FALSE(inner.Contains(at)) << "a cloud over the middle of the frame at " << at.x << ", " << at.y;
    // Each flag needs just one cloud centre beyond its edge, and a corner cloud can set two of
    // them.
    left = left || at.x < f.x;
    right = right || at.x > f.xMax();
    below = below || at.y < f.y;
    above = above || at.y > f.yMax();
  }
  EXPECT_TRUE(left && right && below && above);
}

TEST(SpecialClouds, AFrameWithoutADrawerGetsNone) {
  testing_support::EngineWithScene env;
  RegisterSpecialCloudsTemplate(env.engine.templates());
  engine::Node& frame = env.root().AddChild("clampSpecial");
  // Without a sprite renderer the frame has no bounds to border. The template node is still
  // spawned, but it stays without children.
  engine::Node* clouds = SpawnTemplate("cloudSpecial", frame);
  ASSERT_NE(clouds, nullptr);
  env.engine.Frame();
  EXPECT_EQ(clouds->childCount(), 0u);
}

}  // namespace
