// The looked-at grid: what a frame adds, what counts as seen, and its stored text.
#include <gtest/gtest.h>

#include <string>

#include "records/LookedGrid.h"

namespace {

// A 4 × 3 map whose lower-left corner is at (-2, -1).
LookedGrid Small() { return LookedGrid::Over({-2, -1, 4, 3}); }

TEST(LookedGrid, AFrameAddsItsTimeToTheCellsWhoseCentresItShows) {
  LookedGrid g = Small();
  ASSERT_EQ(g.cols, 4);
  ASSERT_EQ(g.rows, 3);
  // Centres at x -1.5, -0.5, 0.5, 1.5 and y -0.5, 0.5, 1.5: this view holds columns 1–2 of rows 0–1.
  g.Record({-0.9f, -1, 2.2f, 2}, 0.5f);
  g.Record({-0.9f, -1, 2.2f, 2}, 0.25f);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      const bool inside = (c == 1 || c == 2) && r <= 1;
      EXPECT_FLOAT_EQ(g.seconds[static_cast<std::size_t>(r * 4 + c)], inside ? 0.75f : 0.f) << c << "," << r;
    }
  // A view off the map, and a frame of no time, change nothing.
  g.Record({10, 10, 3, 3}, 1);
  g.Record({-2, -1, 4, 3}, 0);
  EXPECT_FLOAT_EQ(g.seconds[0], 0.f);
}

TEST(LookedGrid, AGlanceIsNotALookAndTheShareCountsOnlyTheOpenPart) {
  LookedGrid g = Small();
  g.Record(g.CellRect(0, 0), LookedGrid::kGlanceSeconds / 2);  // swept past
  g.Record(g.CellRect(1, 0), LookedGrid::kGlanceSeconds);
  g.Record(g.CellRect(3, 2), 5);
  EXPECT_FALSE(g.Seen(0, 0));
  EXPECT_TRUE(g.Seen(1, 0));
  struct Case {
    engine::Rect open;
    float share;
  };
  for (const Case c : {Case{{-2, -1, 4, 3}, 2.f / 12}, Case{{-2, -1, 2, 3}, 1.f / 6},  // the left half
                       Case{{0, -1, 2, 3}, 1.f / 6}, Case{{20, 20, 1, 1}, 0.f}}) {
    EXPECT_FLOAT_EQ(g.SeenShare(c.open), c.share) << c.open.x << "," << c.open.width;
  }
}

TEST(LookedGrid, TheStoredTextFoldsRunsAndComesBackCellForCell) {
  LookedGrid g = LookedGrid::Over({-22, -13, 44, 26});
  EXPECT_EQ(g.Encode(), "L1;44;26;1144*0") << "an unseen map is a few characters";
  // Twelve frames at 60 a second make a fifth of a second, which must stay a look once stored.
  for (int i = 0; i < 12; ++i) g.Record({-22, -13, 3, 2}, 1.f / 60);
  g.Record({0, 0, 1, 1}, 7.36f);
  const std::string text = g.Encode();
  EXPECT_LT(text.size(), 80u);
  LookedGrid back = LookedGrid::Over({-22, -13, 44, 26});
  ASSERT_TRUE(back.Decode(text));
  EXPECT_EQ(back.Encode(), text);
  EXPECT_TRUE(back.Seen(0, 0));
  EXPECT_NEAR(back.seconds[static_cast<std::size_t>(13 * 44 + 22)], 7.3f, 1e-4f);
  EXPECT_FLOAT_EQ(back.SeenShare(back.area), g.SeenShare(g.area));
}

TEST(LookedGrid, AStoredTextThatIsNotThisMapsGridIsRefusedAndChangesNothing) {
  for (const char* text : {"", "1,2,3", "L1;4;2;12*0", "L1;4;3;11*0", "L1;4;3;13*0", "L1;4;3;11*0,", "L1;4;3;11*0,x",
                           "L1;4;3;11*0,-1", "L1;4;3;11*0,70000", "L1;4;3;0*1,12*0", "L1;4;3;12*0;"}) {
    LookedGrid g = Small();
    g.seconds[5] = 3;
    std::string why;
    EXPECT_FALSE(g.Decode(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
    EXPECT_FLOAT_EQ(g.seconds[5], 3.f) << text;
  }
}

}  // namespace
