/*
 * Checks font lookup, glyph drawing and text layout without comparing any glyph's shape. Text goes
 * onto a Canvas, and its quads are then counted or reduced by SpanOf to the box they cover. Layout
 * is judged against the font's own measures, with some slack because the quads needn't fill a
 * letter's whole advance.
 */
#include "platform/Font.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "DrawingSupport.h"
#include "platform/Canvas.h"

using namespace engine;
using testing_support::DrawingScene;

namespace {

struct Span {
  float x0, x1, y0, y1;  // canvas y-up
};

// Starts with the limits the wrong way round so that the first vertex replaces them all; an empty
// canvas gives them back unchanged. Vertex y counts downwards and is turned over here to match the
// coordinates passed to Draw.
Span SpanOf(const Canvas& canvas) {
  Span s{1e9f, -1e9f, 1e9f, -1e9f};
  for (const DrawVertex& v : canvas.vertices()) {
    s.x0 = std::min(s.x0, v.x);
    s.x1 = std::max(s.x1, v.x);
    s.y0 = std::min(s.y0, canvas.height() - v.y);
    s.y1 = std::max(s.y1, canvas.height() - v.y);
  }
  return s;
}

TEST(Font, PackagedFontsOpenByNameAndUnknownOnesAreLoggedOnce) {
  DrawingScene scene;
  ASSERT_NE(Font::Get("Quicksand-Regular"), nullptr);
  EXPECT_EQ(Font::Get("Quicksand-Regular"), Font::Get("Quicksand-Regular"));
  EXPECT_EQ(Font::Get("No-Such-Font"), nullptr);
  EXPECT_EQ(Font::Get("No-Such-Font"), nullptr);
  int lines = 0;
  // Each captured line that names the font adds one, so two failed lookups must leave a single
  // line.
  for (const auto& l : Log::TakeCaptured()) lines += l.text.find("No-Such-Font") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST(Font, GlyphsAreRasterisedOnceAndShareTheBatchWithPictures) {
  DrawingScene scene;
  Font& font = *Font::Get(Font::kDefault);
  Canvas canvas(400, 200);
  canvas.FillRect({0, 0, 10, 10}, Color{0, 0, 1, 1});
  font.Draw(canvas, "AAA A", {10, 50}, 32, Color{1, 0, 0, 1});
  EXPECT_EQ(canvas.vertices().size(), 4u * 5);  // the fill and four letters; the space draws nothing
  EXPECT_EQ(canvas.batches().size(), 1u);
  const Picture a = Pictures().Get("font:" + std::string(Font::kDefault) + ":41");
  EXPECT_FALSE(a.isPlaceholder());
  // Every A samples the same place in the atlas.
  for (std::size_t q = 1; q < 5; ++q) EXPECT_FLOAT_EQ(canvas.vertices()[q * 4].u, canvas.vertices()[4].u);
}

TEST(Font, LinesStackDownAndAlignAroundTheirPoint) {
  DrawingScene scene;
  Font& font = *Font::Get("Quicksand-Regular");
  const float size = 40;
  EXPECT_EQ(font.Measure("", size), 0.f);
  const float ab = font.Measure("AB", size);
  // The width of a pair is the sum of its letters, a text of several lines is as wide as its
  // widest, and doubling the size doubles the width.
  EXPECT_NEAR(ab, font.Measure("A", size) + font.Measure("B", size), 1e-3);
  EXPECT_NEAR(font.Measure("AB\nA", size), ab, 1e-3);
  EXPECT_NEAR(font.Measure("AB", 2 * size), 2 * ab, 1e-3);
  EXPECT_GT(font.lineHeight(size), font.ascent(size));

  Canvas canvas(400, 400);
  font.Draw(canvas, "Hi", {200, 300}, size, {}, TextAlign::Center);
  Span one = SpanOf(canvas);
  // The slack is wide because the letters' visible edges needn't lie evenly around the centre of
  // the measured width.
  EXPECT_NEAR((one.x0 + one.x1) / 2, 200, size * 0.3f);
  EXPECT_LE(one.y1, 300 + font.ascent(size) + 0.5f);
  EXPECT_GE(one.y0, 300 - font.descent(size) - 0.5f);

  canvas.Reset(400, 400);
  font.Draw(canvas, "Hi", {200, 300}, size, {}, TextAlign::Right);
  EXPECT_LE(SpanOf(canvas).x1, 200.5f);

  canvas.Reset(400, 400);
  font.Draw(canvas, "Hi\nHi", {10, 300}, size);
  const Span two = SpanOf(canvas);
  // The first line stays at y 300 and the second goes one line height below, so the lowest edge
  // drops by just that much. Alignment only shifts x, so the centred text above serves for
  // comparison.
  EXPECT_NEAR(two.y0, one.y0 - font.lineHeight(size), 0.5f);
}

}  // namespace
