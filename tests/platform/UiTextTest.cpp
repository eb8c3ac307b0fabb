/*
 * Checks how a Text turns its string into a picture: when a picture is reused, at what scale and
 * size it is set, which font stands in for a missing one, and how wrapping, alignment and the size
 * factor fit it to its box. Some tests call Rasterise directly and measure the picture; others
 * render a frame and read its pixels. rasterisedCount() and sizeFactor are static, shared by every
 * Text, so tests compare the count with an earlier reading and put the factor back to 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiSupport.h"
#include "platform/Screenshot.h"
#include "platform/ui/FontFile.h"
#include "platform/ui/Text.h"

using namespace engine;
using testing_support::UiScene;

namespace {

struct TextScene : UiScene {
  using UiScene::UiScene;
  // Anchors and pivots the box at the canvas's middle, so a change of size grows it evenly on both
  // sides.
  Text& AddText(std::string name, std::string text, Vec2 size = {800, 200}, float fontSize = 48) {
    Text& t = Add(std::move(name), {0.5f, 0.5f}, {0, 0}, size).node().AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    return t;
  }
  int Warnings(const std::string& about) {
    int n = 0;
    for (const auto& l : Log::TakeCaptured()) n += l.level == LogLevel::Warning && l.text.find(about) != std::string::npos;
    return n;
  }
};

}  // namespace

TEST(UiText, EachDistinctStringIsRasterisedOnce) {
  TextScene s;
  s.AddCamera();
  const int before = Text::rasterisedCount();
  Text& a = s.AddText("A", "Level 1 complete");
  Text& b = s.AddText("B", "Level 1 complete");
  std::string error;
  // Three frames with two equal texts are six chances to rasterise, yet the count may rise by one
  // only.
  for (int i = 0; i < 3; ++i) ASSERT_FALSE(RenderFrame(error).empty()) << error;
  EXPECT_EQ(Text::rasterisedCount(), before + 1);
  EXPECT_EQ(a.Rasterise(1), b.Rasterise(1));

  a.color = {1, 0, 0, 1};  // a tint, not a new picture
  RenderFrame(error);
  EXPECT_EQ(Text::rasterisedCount(), before + 1);
  b.text = "Level 2 complete";
  RenderFrame(error);
  // The second frame shows that the new string is kept as well: the count rises by one, not two.
  RenderFrame(error);
  EXPECT_EQ(Text::rasterisedCount(), before + 2);
  b.fontSize = 64;  // another size is another picture
  RenderFrame(error);
  EXPECT_EQ(Text::rasterisedCount(), before + 3);
}

TEST(UiText, ItIsRasterisedAtTheScreensScale) {
  // The screen is one for the process: one scene after the other.
  auto measure = [](int w, int h) {
    TextScene s(w, h);
    const Picture p = s.AddText("T", "Spyglass").Rasterise(s.canvas->scaleFactor());
    return Vec2{static_cast<float>(p.width()), static_cast<float>(p.height())};
  };
  // The scale factors are 1 and 0.5, so the same 48-unit text should come out twice as large in
  // pixels on the first.
  const Vec2 big = measure(1080, 1920), small = measure(540, 960);
  // Two empty pictures would pass the checks below, as 0 equals 2 × 0.
  ASSERT_GT(small.x, 0);
  EXPECT_NEAR(big.x, 2 * small.x, 4);
  EXPECT_NEAR(big.y, 2 * small.y, 4);
}

TEST(UiText, NothingIsSetBelowTheSmallestLegibleSize) {
  TextScene s;
  Text& tiny = s.AddText("Tiny", "26 FPS", {400, 100}, 26);
  Text& fine = s.AddText("Fine", "26 FPS", {400, 100}, 32);
  EXPECT_EQ(tiny.drawnFontSize(), Text::kMinFontSize);
  EXPECT_EQ(tiny.Rasterise(1), fine.Rasterise(1));
  // Asked again, to show that the warning is given once for a text.
  tiny.drawnFontSize();
  EXPECT_EQ(s.Warnings("\"Tiny\""), 1);
  EXPECT_EQ(s.Warnings("\"Fine\""), 0);
}

TEST(UiText, AMissingFontFallsBackToAPackagedOne) {
  TextScene s;
  Text& t = s.AddText("T", "Hello");
  t.font = "No-Such-Font";
  EXPECT_TRUE(t.Rasterise(1));
  EXPECT_EQ(s.Warnings("No-Such-Font"), 1);
  t.font = "/nowhere/at/all.ttf";
  t.text = "Hello again";
  EXPECT_TRUE(t.Rasterise(1));
  t.font = "DejaVuSans";
  EXPECT_TRUE(t.Rasterise(1));
  EXPECT_EQ(s.Warnings("DejaVuSans"), 0);
  EXPECT_EQ(FontFile("DejaVuSans"), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

TEST(UiText, LongTextWrapsAtItsRectanglesWidth) {
  TextScene s;
  const std::string words = "Find every hidden item before the sun sets over the meadow";
  const Picture wide = s.AddText("Wide", words, {2000, 400}).Rasterise(1);
  const Picture narrow = s.AddText("Narrow", words, {400, 400}).Rasterise(1);
  Text& unwrapped = s.AddText("Unwrapped", words, {400, 400});
  unwrapped.wrap = false;
  ASSERT_TRUE(wide && narrow);
  EXPECT_LE(narrow.width(), 400);
  // The 2000-unit box holds the sentence on one line, so the 400-unit one must have at least
  // three.
  EXPECT_GE(narrow.height(), 3 * wide.height());
  EXPECT_EQ(unwrapped.Rasterise(1).height(), wide.height());
}

TEST(UiText, AlignmentPlacesTheTextInItsRectangle) {
  // White text on black over a 1000 × 200 rectangle in the middle of a 1080 × 1920 screen:
  // x 40..1040, y 860..1060.
  struct Case {
    TextAnchor anchor;
    float minX, maxX, minY, maxY;  // where its lit pixels must lie
  };
  const Case cases[] = {
      {TextAnchor::MiddleLeft, 40, 400, 860, 1060},
      {TextAnchor::MiddleRight, 680, 1040, 860, 1060},
      {TextAnchor::UpperCenter, 300, 780, 960, 1060},
      {TextAnchor::LowerCenter, 300, 780, 860, 960},
  };
  for (const Case& c : cases) {
    TextScene s;
    s.AddCamera().backgroundColor = {0, 0, 0, 1};
    Text& t = s.AddText("T", "Spyglass", {1000, 200}, 64);
    t.alignment = c.anchor;
    std::string error;
    const Bitmap shot = RenderFrame(error);
    ASSERT_FALSE(shot.empty()) << error;
    // The bounds start inside out, so the first lit pixel sets all four.
    float lo = 1e9f, hi = -1, bottom = 1e9f, top = -1;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x)
        if (RedOf(shot.at(x, y)) > 128) {
          // Bitmap rows count down from the top and the expected bounds up from the bottom: row
          // 860 of 1920 is 1059 up.
          const float up = static_cast<float>(shot.height - 1 - y);
          lo = std::min(lo, static_cast<float>(x));
          hi = std::max(hi, static_cast<float>(x));
          bottom = std::min(bottom, up);
          top = std::max(top, up);
        }
    // With no lit pixel the bounds keep their starting values, which would pass all four checks
    // below.
    ASSERT_GE(hi, 0) << "nothing drawn";
    EXPECT_GE(lo, c.minX) << static_cast<int>(c.anchor);
    EXPECT_LE(hi, c.maxX) << static_cast<int>(c.anchor);
    EXPECT_GE(bottom, c.minY) << static_cast<int>(c.anchor);
    EXPECT_LE(top, c.maxY) << static_cast<int>(c.anchor);
  }
}

// Larger text grows every text by the factor where its box has room, only as far as the
// box allows where it has less, and leaves a text that already filled its box as authored.
TEST(UiText, LargerTextGrowsOnlyAsFarAsItsBoxAllows) {
  TextScene s;
  const float ppu = s.canvas->scaleFactor();
  auto measure = [&](Text& t) {
    const Picture p = t.Rasterise(ppu);
    return Vec2{static_cast<float>(p.width()) / ppu, static_cast<float>(p.height()) / ppu};
  };
  Text& roomy = s.AddText("Roomy", "Find on release", {900, 200});
  roomy.wrap = false;
  const Vec2 authored = measure(roomy);
  Text& snug = s.AddText("Snug", "Find on release", {authored.x, 200});
  snug.wrap = false;
  // Room for a tenth more, while the factor below asks for a fifth.
  Text& between = s.AddText("Between", "Find on release", {authored.x * 1.1f, 200});
  between.wrap = false;

  Text::sizeFactor = 1.2f;
  const Vec2 grown = measure(roomy), kept = measure(snug), part = measure(between);
  // Put back before the checks, so that nothing after this is set at 1.2; the last check measures
  // again at 1.
  Text::sizeFactor = 1;

  EXPECT_NEAR(grown.x / authored.x, 1.2f, 0.05f);
  EXPECT_NEAR(kept.x, authored.x, 1) << "no room: as authored";
  EXPECT_GT(part.x, authored.x + 5);
  EXPECT_LE(part.x, authored.x * 1.1f + 0.5f) << "never past its box";
  EXPECT_EQ(measure(roomy).x, authored.x) << "back to the authored size";
}
