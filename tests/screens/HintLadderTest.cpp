// Where the hint ladder says an item is: its area among the map's nested rectangles, and the
// quarter of what that area adds to the one before.
#include <gtest/gtest.h>

#include <vector>

#include "screens/ingame/HintLadder.h"

namespace {

TEST(HintLadder, NamesTheAreaAndTheQuarterOfWhatThatAreaAdds) {
  // Four strips opening left to right, as the shipped maps do: 10 wide, 24 high.
  const std::vector<engine::Rect> strips{{-20, -12, 10, 24}, {-20, -12, 20, 24}, {-20, -12, 30, 24}, {-20, -12, 40, 24}};
  // A map whose second area rings the first.
  const std::vector<engine::Rect> rings{{-5, -5, 10, 10}, {-20, -12, 40, 24}};
  struct Case {
    const std::vector<engine::Rect>* clamps;
    engine::Vec2 at;
    int area;
    const char* areaName;
    const char* quarter;
  };
  for (const Case c : {Case{&strips, {-18, 10}, 0, "the first area", "top left"},
                       Case{&strips, {-11, -1}, 0, "the first area", "bottom right"},
                       Case{&strips, {-6, 3}, 1, "the second area", "top left"},   // of x -10..0
                       Case{&strips, {-1, 3}, 1, "the second area", "top right"},
                       Case{&strips, {19, -11}, 3, "the fourth area", "bottom right"},
                       Case{&rings, {1, -1}, 0, "the first area", "bottom right"},
                       Case{&rings, {-15, 8}, 1, "the second area", "top left"},
                       Case{&strips, {30, 0}, -1, "the map", "top right"}}) {
    const AreaSpot spot = LocateSpot(c.at, *c.clamps);
    EXPECT_EQ(spot.area, c.area) << c.at.x << "," << c.at.y;
    EXPECT_EQ(spot.areaName, c.areaName) << c.at.x << "," << c.at.y;
    EXPECT_EQ(spot.quarter, c.quarter) << c.at.x << "," << c.at.y;
  }
  const AreaSpot second = LocateSpot({-6, 3}, strips);
  EXPECT_EQ(AreaStepText(second), "Something is still hidden in the second area.");
  EXPECT_EQ(QuarterStepText(second), "Look in the top left quarter of the second area.");
}

}  // namespace
