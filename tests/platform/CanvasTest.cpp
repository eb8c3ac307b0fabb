/*
 * Draws pictures, fills and triangles on a 200 by 100 canvas and inspects the vertices, indices
 * and batches it records; nothing is rendered. Callers give positions with y upward, while
 * recorded vertices and clip rectangles count rows from the top, so most expected numbers are
 * flipped by the height of 100. Batches tell how well draws are merged: a new one appears when the
 * grey page, the blend mode or the clip changes.
 */
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include "DrawingSupport.h"

using namespace engine;
using testing_support::Solid;

namespace {

class CanvasTest : public testing::Test {
protected:
  // Starts each test with no pictures left from the one before, since names such as "a" come back
  // with other colours.
  void SetUp() override { Pictures().Clear(); }
  Canvas canvas{200, 100};
};

TEST_F(CanvasTest, PositionsAreYUpAndPicturesMapUpright) {
  const Picture p = Solid("red", 255, 0, 0);
  canvas.DrawPicture(p, Rect{10, 20, 30, 40});
  ASSERT_EQ(canvas.vertices().size(), 4u);
  const auto& v = canvas.vertices();
  // Bottom left of the rectangle is 20 pixels above the bottom: row 80 from the top.
  EXPECT_FLOAT_EQ(v[0].x, 10);
  EXPECT_FLOAT_EQ(v[0].y, 80);
  // The opposite corner: x is 10 + 30, and the top at 20 + 40 = 60 up is row 40. Vertex 0 is the
  // bottom left and vertex 2 the top right.
  EXPECT_FLOAT_EQ(v[2].x, 40);
  EXPECT_FLOAT_EQ(v[2].y, 40);
  // The picture's top row (smaller v) goes to the top of the rectangle.
  EXPECT_LT(v[2].v, v[0].v);
  EXPECT_FLOAT_EQ(v[0].u, p.data()->u0);
  EXPECT_FLOAT_EQ(v[0].v, p.data()->v1);
  // Two triangles share the four corners.
  EXPECT_EQ(canvas.indices().size(), 6u);
}

TEST_F(CanvasTest, GrayscaleMixesTheColourAndGreyPages) {
  const Picture p = Solid("any", 10, 20, 30);
  struct Row {
    float grey;
    int batches;
  };
  // At either end one page is enough, so a single draw does; only a mix between them needs both
  // pages and a second batch.
  for (Row row : {Row{0, 1}, Row{1, 1}, Row{0.25f, 2}}) {
    SCOPED_TRACE(row.grey);
    // Clears the previous row's vertices and batches, so the indices below start at 0 again.
    canvas.Reset(200, 100);
    canvas.DrawPicture(p, Rect{0, 0, 10, 10}, Color{1, 0.5f, 1, 0.8f}, row.grey);
    const auto& b = canvas.batches();
    ASSERT_EQ(static_cast<int>(b.size()), row.batches);
    const auto& v = canvas.vertices();
    if (row.grey == 0) {
      EXPECT_FALSE(b[0].grey);
      EXPECT_EQ(v[0].r, 255);
      // Half of 255 is 127.5, rounded up.
      EXPECT_EQ(v[0].g, 128);
    } else if (row.grey == 1) {
      EXPECT_TRUE(b[0].grey);
      EXPECT_EQ(b[0].blend, BlendMode::Alpha);
      EXPECT_EQ(v[0].r, 255);
    } else {
      // Colour scaled by 0.75 blended over, then grey scaled by 0.25 added on top.
      EXPECT_FALSE(b[0].grey);
      EXPECT_EQ(b[0].blend, BlendMode::Alpha);
      EXPECT_TRUE(b[1].grey);
      EXPECT_EQ(b[1].blend, BlendMode::Add);
      // 0.75 * 255 = 191.25 and 0.25 * 255 = 63.75, rounded to 191 and 64, which add up to 255
      // again. Vertex 4 is the first of the second quad.
      EXPECT_EQ(v[0].r, 191);
      EXPECT_EQ(v[4].r, 64);
      // The tint's own alpha, 0.8 * 255, stays whole in both layers; the grey share scales only
      // the colours.
      EXPECT_EQ(v[0].a, 204);
      EXPECT_EQ(v[4].a, 204);
    }
  }
}

TEST_F(CanvasTest, PicturesOfOnePageAndFillsShareOneBatch) {
  const Picture a = Solid("a", 255, 0, 0), b = Solid("b", 0, 255, 0);
  // The single batch below depends on this, so it is asserted first.
  ASSERT_EQ(a.data()->region.page, b.data()->region.page);
  for (int i = 0; i < 50; ++i) {
    canvas.DrawPicture(i % 2 ? a : b, Rect{float(i), 0, 5, 5});
    canvas.FillRect(Rect{0, float(i), 3, 3}, Color{0, 0, 1, 1});
  }
  EXPECT_EQ(canvas.batches().size(), 1u);
  // 50 rounds of two quads, six indices each. Alternating pictures and fills would split the batch
  // at each call if fills needed a page or state of their own.
  EXPECT_EQ(canvas.batches()[0].indexCount, 600);
}

TEST_F(CanvasTest, InvisibleAndEmptyDrawNothing) {
  canvas.DrawPicture(Solid("a", 1, 2, 3), Rect{0, 0, 5, 5}, Color{1, 1, 1, 0});
  canvas.DrawPicture(Picture(), Rect{0, 0, 5, 5});
  EXPECT_TRUE(canvas.vertices().empty());
  EXPECT_TRUE(canvas.batches().empty());
}

TEST_F(CanvasTest, ClipsNestAndCutEachOther) {
  const Picture a = Solid("a", 255, 0, 0);
  canvas.PushClip(Rect{10, 10, 100, 50});  // rows 40..90 from the top
  canvas.PushClip(Rect{50, 0, 100, 30});
  canvas.DrawPicture(a, Rect{0, 0, 5, 5});
  ASSERT_EQ(canvas.batches().size(), 1u);
  EXPECT_TRUE(canvas.batches()[0].clipped);
  // The second clip covers columns 50 to 150 and rows 70 to 100. Cut by the first, columns 50 to
  // 110 and rows 70 to 90 remain. The picture lies outside that, yet its batch is recorded: the
  // clip travels with the batch.
  EXPECT_EQ(canvas.batches()[0].clip, (PixelRect{50, 70, 60, 20}));
  canvas.PopClip();
  canvas.DrawPicture(a, Rect{0, 0, 5, 5});
  ASSERT_EQ(canvas.batches().size(), 2u);
  // Popping brings back the outer clip whole, not the cut one.
  EXPECT_EQ(canvas.batches()[1].clip, (PixelRect{10, 40, 100, 50}));
  canvas.PushClip(Rect{500, 500, 10, 10});  // nothing of it is inside
  canvas.DrawPicture(a, Rect{0, 0, 5, 5});
  // An empty clip drops the draw altogether instead of adding a batch that shows nothing.
  EXPECT_EQ(canvas.batches().size(), 2u);
  canvas.PopClip();
  canvas.PopClip();
  canvas.DrawPicture(a, Rect{0, 0, 5, 5});
  ASSERT_EQ(canvas.batches().size(), 3u);
  EXPECT_FALSE(canvas.batches()[2].clipped);
}

TEST_F(CanvasTest, TrianglesTakeTheirPlacesInThePicture) {
  const Picture p = Solid("p", 255, 255, 255);
  const Vec2 points[] = {{0, 0}, {10, 0}, {5, 10}};
  const Vec2 uv[] = {{0, 0}, {1, 0}, {0.5f, 1}};
  const int idx[] = {0, 1, 2};
  canvas.DrawTriangles(p, points, uv, idx);
  ASSERT_EQ(canvas.vertices().size(), 3u);
  const PictureData& d = *p.data();
  // Places run from 0 to 1 within the picture and are mapped onto its part of the page, so 0.5
  // falls midway between u0 and u1. The vertical one counts upward, so 1 gives v0.
  EXPECT_FLOAT_EQ(canvas.vertices()[2].u, (d.u0 + d.u1) / 2);
  EXPECT_FLOAT_EQ(canvas.vertices()[2].v, d.v0);  // the top of the picture
  EXPECT_FLOAT_EQ(canvas.vertices()[0].v, d.v1);
}

}  // namespace
