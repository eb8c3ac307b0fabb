// What a player can see of an item: its own pixels under the pixels of what is drawn above
// it, in the game's draw order, blockers aside. A small map with a ball drawn large and a cat
// put about it.
#include <gtest/gtest.h>

#include <string>

#include "records/ContentLibrary.h"
#include "tools/Validate.h"

namespace {

const ContentPack& Kinds() {
  static const ContentPack pack = [] {
    std::vector<ContentIssue> issues;
    return ReadContentPack(SPYGLASS_SOURCE_DIR "/content", issues, /*withMaps=*/false);
  }();
  return pack;
}

struct Case {
  const char* what;
  engine::Vec2 at;
  int32_t order;    // the cat's; the ball sorts at 10
  const char* ball;  // the drawer's name
  float visibleAtLeast, visibleAtMost;
  bool coveredByBall;
};

TEST(ValidateFairness, TheVisibleShareCountsPixelsInDrawOrder) {
  for (const Case& c : {
           Case{"under the middle of the ball", {0, 0}, 5, "ball", 0, 0.05f, true},
           Case{"in front of the ball", {0, 0}, 20, "ball", 0.99f, 1, false},
           Case{"under the ball's clear corner", {1.9f, 1.8f}, 5, "ball", 0.95f, 1, false},
           Case{"half out from under its edge", {1.85f, 0}, 5, "ball", 0.3f, 0.75f, true},
           Case{"under a blocker, which the player clears", {0, 0}, 5, "BushBlock", 0.99f, 1, false},
       }) {
    MapDocument map;
    map.minCamSize = 3;
    DrawerDoc ball;
    ball.name = c.ball;
    ball.picture = "emoji:26bd";
    ball.scale = {4, 4};
    ball.sortingLayer = 1;
    ball.sortingOrder = 10;
    map.scenery.push_back(ball);
    PointDoc cat;
    cat.position = c.at;
    cat.scale = {0.3f, 0.3f};
    cat.sortingLayer = 1;
    cat.sortingOrder = c.order;
    cat.itemInfo.itemGroup = ItemGroup::Cat1;
    map.allPoints.push_back(cat);

    const MapFigures figures = MeasureMap(map, Kinds().kinds, Kinds().root);
    ASSERT_EQ(figures.items.size(), 1u) << c.what;
    const ItemFigures& f = figures.items[0];
    EXPECT_GE(f.visible, c.visibleAtLeast) << c.what;
    EXPECT_LE(f.visible, c.visibleAtMost) << c.what;
    EXPECT_EQ(f.coveredBy, c.coveredByBall ? 0 : -1) << c.what;
  }
}

}  // namespace
