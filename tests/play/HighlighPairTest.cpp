/*
 * Checks that a pair marker scales its sprite to the picture's proportions with the longer side
 * fixed at 0.64, and what it does for a kind without a picture.
 */
#include "play/HighlighPair.h"

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/Bitmap.h"
#include "platform/Picture.h"
#include "play/MapFixture.h"

using testing_support::EngineWithScene;

TEST(HighlighPair, TheLongerSideIsAlwaysTheSame) {
  struct Case {
    int width, height;
    engine::Vec2 size;
  };
  // The shorter side follows the picture's ratio: 200 x 100 gives 0.64 wide and 0.64 * 100 / 200 =
  // 0.32 high.
  const Case cases[] = {{200, 100, {0.64f, 0.32f}}, {50, 100, {0.32f, 0.64f}}, {80, 80, {0.64f, 0.64f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    EngineWithScene env;
    GameConfig& config = testing_support::AddConfig(env.scene());
    const std::string name = "test:pair" + std::to_string(c.width) + "x" + std::to_string(c.height);
    engine::Pictures().Add(name, engine::Bitmap(c.width, c.height, 0xffffffffu));
    // AddConfig already lists Leaf with another picture, so this entry goes in front of it to be
    // the one the marker finds.
    config.allItemInfo.allGroupInfo.insert(config.allItemInfo.allGroupInfo.begin(), {ItemGroup::Leaf, name, "", "", "", ""});
    auto& marker = env.root().AddChild("hlPair1").AddComponent<HighlighPair>();
    auto& sprite = marker.node().AddChild("item").AddComponent<engine::SpriteRenderer>();
    marker.item = &sprite;

    marker.Setup(ItemGroup::Leaf);
    EXPECT_EQ(sprite.picture.name(), name);
    EXPECT_NEAR(sprite.size.x, c.size.x, 1e-6);
    EXPECT_NEAR(sprite.size.y, c.size.y, 1e-6);

    // A kind with no picture clears the marker and keeps the last size.
    marker.Setup(ItemGroup::Traveler);
    EXPECT_FALSE(sprite.picture);
    EXPECT_NEAR(sprite.size.x, c.size.x, 1e-6);
  }
}
