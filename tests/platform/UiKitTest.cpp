/*
 * Checks the ready-made look of each listed piece and the nodes that the widget builders create.
 * Looks must be shared between equal requests, and builders must put the given name on the
 * widget's node.
 */
#include <gtest/gtest.h>

#include "UiSupport.h"
#include "platform/ui/Kit.h"

using namespace engine;
using testing_support::UiScene;

TEST(UiKit, EachPieceIsPaintedOncePerColourAndLeavesAMiddleToStretch) {
  UiScene s;
  const kit::Piece pieces[] = {kit::Piece::Panel, kit::Piece::Card,  kit::Piece::Button, kit::Piece::Round,
                               kit::Piece::Badge, kit::Piece::Track, kit::Piece::Fill,   kit::Piece::Shadow};
  for (kit::Piece p : pieces) {
    const kit::Look a = kit::LookOf(p, kit::kOrange);
    ASSERT_TRUE(a.picture) << static_cast<int>(p);
    EXPECT_FALSE(a.picture.isPlaceholder());
    // The same piece and colour again gives the same picture, so widgets alike share one.
    EXPECT_EQ(kit::LookOf(p, kit::kOrange).picture, a.picture);
    if (p != kit::Piece::Shadow) {
      EXPECT_NE(kit::LookOf(p, kit::kBlue).picture, a.picture);
    }
    // Slices stop short of each other, so the stretched pieces have texels of their own.
    EXPECT_LT(a.border.left + a.border.right, a.picture.width());
    EXPECT_LT(a.border.bottom + a.border.top, a.picture.height());
  }
}

TEST(UiKit, BuildersMakeNamedWidgetsWhereTheirSpotSays) {
  UiScene s;
  Button& b = kit::TextButton(s.canvasNode, "btGo", "Go", {{0, 0}, {100, 200}, {300, 120}});
  EXPECT_EQ(b.node().name, "btGo");
  // On the reference screen one unit is one pixel, so the spot's numbers come back unchanged.
  EXPECT_EQ(b.node().GetComponent<RectTransform>()->screenRect(), (Rect{100, 200, 300, 120}));
  ASSERT_NE(b.node().Find("Label"), nullptr);
  EXPECT_EQ(b.node().Find("Label")->GetComponent<Text>()->text, "Go");

  Text& count = kit::Badge(s.canvasNode, "txtCount", "7", {{1, 1}, {0, 0}, {64, 64}});
  EXPECT_EQ(count.node().name, "txtCount");
  EXPECT_GE(count.fontSize, Text::kMinFontSize);

  Image& fill = kit::ProgressBar(s.canvasNode, "bar", {{0.5f, 0.5f}, {0, 0}, {600, 60}});
  EXPECT_EQ(fill.type, ImageType::Filled);
  // The builder hands back the fill; the name is on its parent.
  EXPECT_EQ(fill.node().parent()->name, "bar");
}
