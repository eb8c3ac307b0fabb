#include <gtest/gtest.h>

#include "UiSupport.h"

using namespace engine;
using testing_support::UiScene;

namespace {

void ExpectRect(Rect got, Rect want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.width, want.width, 0.01f) << what;
  EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

}  // namespace

TEST(UiLayout, TheReferenceFitsWholeOnEveryScreenShape) {
  struct Case {
    int w, h;
    float scale;
    Vec2 size;
  };
  const Case cases[] = {
      {1080, 1920, 1, {1080, 1920}},      // the reference
      {540, 960, 0.5f, {1080, 1920}},     // the default window: same shape, half size
      {1080, 2340, 1, {1080, 2340}},      // a tall phone: more height
      {1536, 2048, 2048.f / 1920, {1440, 1920}},  // a tablet: more width
      {1920, 1080, 1080.f / 1920, {3413.33f, 1920}},  // landscape
  };
  for (const Case& c : cases) {
    UiScene s(c.w, c.h);
    EXPECT_NEAR(s.canvas->scaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h;
    EXPECT_NEAR(s.canvas->size().x, c.size.x, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(s.canvas->size().y, c.size.y, 0.01f) << c.w << "x" << c.h;
  }
}

TEST(UiLayout, AnchoredRectanglesFollowTheirEdgesAtEveryShape) {
  struct Case {
    int w, h;
    Rect topRight, bottomBar, centre;  // screen pixels
  };
  // Top right: 200 × 100 units, 20 in from the right and 30 down from the top.
  // Bottom bar: the full width less 40 a side, 300 tall, 24 up from the bottom.
  // Centre: 400 × 400 at the middle, moved 100 up.
  const Case cases[] = {
      {1080, 1920, {860, 1790, 200, 100}, {40, 24, 1000, 300}, {340, 860, 400, 400}},
      {540, 960, {430, 895, 100, 50}, {20, 12, 500, 150}, {170, 430, 200, 200}},
      {1080, 2340, {860, 2210, 200, 100}, {40, 24, 1000, 300}, {340, 1070, 400, 400}},
      {1536, 2048, {1536 - 220 * 1.0666667f, 2048 - 130 * 1.0666667f, 200 * 1.0666667f, 100 * 1.0666667f},
       {40 * 1.0666667f, 24 * 1.0666667f, 1536 - 80 * 1.0666667f, 300 * 1.0666667f},
       {768 - 200 * 1.0666667f, 1024 - 100 * 1.0666667f, 400 * 1.0666667f, 400 * 1.0666667f}},
  };
  for (const Case& c : cases) {
    UiScene s(c.w, c.h);
    RectTransform& tr = s.Add("TopRight", {1, 1}, {-20, -30}, {200, 100});
    RectTransform& bar = s.canvasNode.AddChild("Bottom").AddComponent<RectTransform>();
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    bar.anchoredPosition = {0, 24};
    bar.sizeDelta = {-80, 300};
    RectTransform& centre = s.Add("Centre", {0.5f, 0.5f}, {0, 100}, {400, 400});
    ExpectRect(tr.screenRect(), c.topRight, "top right");
    ExpectRect(bar.screenRect(), c.bottomBar, "bottom bar");
    ExpectRect(centre.screenRect(), c.centre, "centre");
  }
}

TEST(UiLayout, StretchAndPivotPlaceChildrenInTheirParent) {
  UiScene s;
  RectTransform& panel = s.Add("Panel", {0, 0}, {100, 200}, {600, 400});
  RectTransform& inset = panel.node().AddChild("Inset").AddComponent<RectTransform>().Stretch(10, 20, 30, 40);
  ExpectRect(inset.screenRect(), {110, 220, 560, 340}, "stretched with margins");
  ExpectRect(inset.rect(), {-280, -170, 560, 340}, "own units, pivot at the middle");

  // Pivot at the top right: the anchored position moves that corner.
  RectTransform& corner = s.Add(panel.node(), "Corner", {0.5f, 0.5f}, {0, 0}, {100, 50});
  corner.pivot = {1, 1};
  ExpectRect(corner.screenRect(), {300, 350, 100, 50}, "pivot at the top right");

  // A node without a rectangle fills its parent.
  Node& group = panel.node().AddChild("Group");
  RectTransform& inGroup = s.Add(group, "InGroup", {1, 1}, {0, 0}, {50, 50});
  ExpectRect(inGroup.screenRect(), {650, 550, 50, 50}, "through a plain node");
  EXPECT_EQ(inset.canvasRect(), inset.screenRect());  // the reference screen: one unit a pixel
}

TEST(UiLayout, TheNodeTransformRidesOnTheLayout) {
  UiScene s(540, 960);
  RectTransform& r = s.Add("Box", {0.5f, 0.5f}, {0, 0}, {200, 100});
  r.node().localPosition = {50, -20, 0};  // a shake's offset, in units
  ExpectRect(r.screenRect(), {220 + 25, 455 - 10, 100, 50}, "offset");
  r.node().localPosition = {};
  r.node().localScale = {2, 2, 1};  // a punch, about the pivot
  ExpectRect(r.screenRect(), {170, 430, 200, 100}, "scaled about the pivot");
  r.node().localScale = {1, 1, 1};
  r.node().localRotation = 90;
  ExpectRect(r.screenRect(), {245, 430, 50, 100}, "turned a quarter");
  EXPECT_TRUE(r.ContainsScreenPoint({270, 470}));
  EXPECT_FALSE(r.ContainsScreenPoint({220, 480}));
}

TEST(UiLayout, ScreenAndCanvasPointsConvert) {
  UiScene s(540, 960);
  EXPECT_EQ(s.canvas->ScreenToCanvas({270, 480}), (Vec2{540, 960}));
  EXPECT_EQ(s.canvas->CanvasToScreen({1080, 1920}), (Vec2{540, 960}));
  // A node under no canvas has its own size and no place on the screen.
  RectTransform& loose = s.root().AddChild("Loose").AddComponent<RectTransform>().Place({0, 0}, {5, 5}, {30, 40});
  ExpectRect(loose.rect(), {0, 0, 30, 40}, "loose");
  EXPECT_EQ(loose.screenRect(), Rect{});
  UiFrame f;
  EXPECT_FALSE(FrameOf(loose.node(), f));
}
