/*
 * Builds small atlases from generated bitmaps and checks where each picture lands, on which page,
 * and that its pixels survive. Add returns a region holding a page number and a rectangle without
 * its padding, and the tests follow that region back into the page to compare pixels. Padding is
 * the second constructor argument, so expected sizes are the picture plus twice that number. The
 * last two tests call the free functions BleedEdges and ShrinkToFit on bitmaps alone, with no
 * atlas.
 */
#include "platform/Atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace engine;

namespace {

// The seed fixes the content, so different seeds tell pictures apart and a failure repeats on the
// next run. Alpha is forced to 255, which leaves no transparent pixels in the packing tests.
Bitmap Pattern(int w, int h, std::uint32_t seed) {
  Bitmap b(w, h);
  std::mt19937 rng(seed);
  for (auto& p : b.pixels) p = rng() | 0xff000000u;
  return b;
}

// Rectangles are half open, so ones that merely touch do not overlap: with x 0, width 10 against x
// 10, the test 10 < 0 + 10 fails.
bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(Atlas, PacksWithoutOverlapAndKeepsEveryPixelAndItsGrey) {
  Atlas atlas(256, 2);
  std::vector<std::pair<AtlasRegion, Bitmap>> placed;
  std::mt19937 rng(7);
  for (int i = 0; i < 60; ++i) {
    const int w = 8 + static_cast<int>(rng() % 40), h = 8 + static_cast<int>(rng() % 40);
    Bitmap b = Pattern(w, h, static_cast<std::uint32_t>(i));
    // Add reads the bitmap before it is emptied: std::move is only a cast, and the pair takes the
    // pixels over once both arguments are evaluated.
    placed.emplace_back(atlas.Add(b), std::move(b));
  }
  EXPECT_GT(atlas.pageCount(), 1);  // 60 pictures do not fit one 256-pixel page
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const auto& [r, b] = placed[i];
    ASSERT_TRUE(r);
    const AtlasPage& page = atlas.page(r.page);
    // The rectangle leaves out the padding, so two pixels must remain between it and each side of
    // the page.
    ASSERT_GE(r.rect.x, 2);
    ASSERT_GE(r.rect.y, 2);
    ASSERT_LE(r.rect.x + r.rect.width + 2, page.color.width);
    ASSERT_LE(r.rect.y + r.rect.height + 2, page.color.height);
    for (std::size_t j = 0; j < i; ++j) {
      const auto& o = placed[j].first;
      if (o.page != r.page) continue;
      // Both rectangles grow by the padding, 2 on each side and so 4 in width and height.
      // Neighbours must keep their paddings apart as well as their pictures.
      const PixelRect a{r.rect.x - 2, r.rect.y - 2, r.rect.width + 4, r.rect.height + 4};
      const PixelRect c{o.rect.x - 2, o.rect.y - 2, o.rect.width + 4, o.rect.height + 4};
      ASSERT_FALSE(Overlap(a, c)) << i << " overlaps " << j;
    }
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) {
        ASSERT_EQ(page.color.at(r.rect.x + x, r.rect.y + y), b.at(x, y));
        // The grey copy uses the same coordinates as the colour page, so one region serves both.
        ASSERT_EQ(page.grey().at(r.rect.x + x, r.rect.y + y), GreyOf(b.at(x, y)));
      }
    // The padding repeats the edge, so filtering at the border stays on the picture.
    EXPECT_EQ(page.color.at(r.rect.x - 1, r.rect.y - 1), b.at(0, 0));
    EXPECT_EQ(page.color.at(r.rect.x + b.width, r.rect.y), b.at(b.width - 1, 0));
  }
}

TEST(Atlas, AnOversizedPictureGetsAPageOfItsOwn) {
  Atlas atlas(128, 2);
  const AtlasRegion small = atlas.Add(Pattern(10, 10, 1));
  const AtlasRegion big = atlas.Add(Pattern(300, 40, 2));
  const AtlasRegion after = atlas.Add(Pattern(10, 10, 3));
  EXPECT_NE(big.page, small.page);
  // 300 pixels plus 2 of padding on either side.
  EXPECT_EQ(atlas.page(big.page).color.width, 304);
  EXPECT_EQ(after.page, small.page);  // the shared page still takes small ones
  // An empty bitmap yields a region that tests false, which callers can check before using its
  // page.
  EXPECT_FALSE(atlas.Add(Bitmap()));
  // A family whose pictures each take a page of their own, however small.
  atlas.SetFamilyPageSize(3, 128, Atlas::Pages::Own);
  const AtlasRegion a = atlas.Add(Pattern(20, 10, 4), 3), b = atlas.Add(Pattern(20, 10, 5), 3);
  // Both pictures would fit one 128-pixel page, so only the Own mode explains the separate pages.
  // Each page is cut to its picture: 20 + 4 by 10 + 4.
  EXPECT_NE(a.page, b.page);
  EXPECT_NE(a.page, small.page);
  EXPECT_EQ(atlas.page(a.page).color.width, 24);
  EXPECT_EQ(atlas.page(a.page).color.height, 14);
}

TEST(Atlas, AFamilyKeepsToPagesOfItsOwnSize) {
  Atlas atlas(128, 2);
  atlas.SetFamilyPageSize(1, 256);
  std::vector<AtlasRegion> shared, family;
  for (int i = 0; i < 30; ++i) {
    shared.push_back(atlas.Add(Pattern(30, 30, static_cast<std::uint32_t>(i))));
    family.push_back(atlas.Add(Pattern(40, 40, static_cast<std::uint32_t>(100 + i)), 1));
  }
  const AtlasRegion wide = atlas.Add(Pattern(200, 20, 7), 1);  // too wide for a shared page
  family.push_back(wide);
  for (const AtlasRegion& f : family) {
    ASSERT_TRUE(f);
    EXPECT_EQ(atlas.page(f.page).color.width, 256);
    // Both groups spill over several pages in turn, so this also catches a new page being opened
    // for the wrong group.
    for (const AtlasRegion& s : shared) ASSERT_NE(f.page, s.page) << "a family shares no page";
  }
  for (const AtlasRegion& s : shared) EXPECT_EQ(atlas.page(s.page).color.width, 128);
  // 44-pixel cells: 25 on a family page, so 30 need two and the wide one still fits.
  std::vector<int> pages;
  for (const AtlasRegion& f : family)
    if (std::find(pages.begin(), pages.end(), f.page) == pages.end()) pages.push_back(f.page);
  // The wide picture needs 24 rows. It fits under the five full shelves of the first page (256 -
  // 220 = 36 rows left) or on the second, so the count is two either way.
  EXPECT_EQ(pages.size(), 2u);
}

TEST(Atlas, AGrowingPageAddsRowsAsItFillsAndKeepsWhatItHolds) {
  Atlas atlas(128, 2);
  atlas.SetFamilyPageSize(1, 256, Atlas::Pages::Growing);
  std::vector<std::pair<AtlasRegion, Bitmap>> placed;
  std::vector<int> heights;
  for (int i = 0; i < 40; ++i) {
    Bitmap b = Pattern(40, 40, static_cast<std::uint32_t>(i));
    placed.emplace_back(atlas.Add(b, 1), std::move(b));
    // The height is noted right after each Add, because later pictures on the same page may raise
    // it.
    heights.push_back(atlas.page(placed.back().first.page).color.height);
  }
  // Shelves of 44-pixel cells, five to a shelf; rows come in steps of an eighth of the side
  // (32), so five shelves (220 rows) take 224 and the 26th cell opens a second page.
  EXPECT_EQ(heights.front(), 64);
  // Only the first 25 entries belong to the first page; the 26th starts again from a low page and
  // would break the order.
  EXPECT_TRUE(std::is_sorted(heights.begin(), heights.begin() + 25));
  const AtlasPage& first = atlas.page(placed.front().first.page);
  EXPECT_EQ(first.color.width, 256);
  EXPECT_EQ(first.color.height, 224);
  EXPECT_NE(placed[25].first.page, placed.front().first.page);
  EXPECT_EQ(atlas.page(placed.back().first.page).color.height, 160);  // three shelves
  // The opening height counts as a growth too. The first page goes through 64, 96, 160, 192 and
  // 224, the second through 64, 96 and 160.
  EXPECT_EQ(atlas.growths(), 5 + 3);
  for (const auto& [r, b] : placed) {
    const AtlasPage& page = atlas.page(r.page);
    ASSERT_LE(r.rect.y + r.rect.height + 2, page.color.height);
    // Compared after the last growth, so pictures placed early have been through each enlargement
    // of their page.
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) ASSERT_EQ(page.color.at(r.rect.x + x, r.rect.y + y), b.at(x, y));
  }
  // Pages of families that do not grow keep their whole size from the start.
  EXPECT_EQ(atlas.page(atlas.Add(Pattern(10, 10, 1)).page).color.height, 128);
}

TEST(Atlas, ChangesSinceAVersionCoverEveryLaterPicture) {
  Atlas atlas(256, 1);
  const AtlasRegion a = atlas.Add(Pattern(10, 10, 1));
  const AtlasRegion b = atlas.Add(Pattern(20, 10, 2));
  const AtlasRegion c = atlas.Add(Pattern(10, 30, 3));
  const AtlasPage& page = atlas.page(0);
  // One version per picture added, so a reader that remembers version 1 has seen a but not b or c.
  EXPECT_EQ(page.version(), 3);
  EXPECT_TRUE(page.ChangedSince(3).empty());
  const PixelRect since1 = page.ChangedSince(1);
  // Only containment is checked here: the answer is one rectangle around both pictures and may
  // take in pixels between them.
  for (const AtlasRegion& r : {b, c}) {
    EXPECT_LE(since1.x, r.rect.x);
    EXPECT_LE(since1.y, r.rect.y);
    EXPECT_GE(since1.x + since1.width, r.rect.x + r.rect.width);
    EXPECT_GE(since1.y + since1.height, r.rect.y + r.rect.height);
  }
  EXPECT_EQ(page.ChangedSince(2), (PixelRect{c.rect.x - 1, c.rect.y - 1, 12, 32}));  // only c, with its padding
  // Version 0 stands before the first picture, so a joins the union with its padding: 10 + 2 on
  // each side.
  EXPECT_EQ(page.ChangedSince(0), Union(page.ChangedSince(1), PixelRect{a.rect.x - 1, a.rect.y - 1, 12, 12}));
}

TEST(Atlas, TransparentEdgesTakeTheirNeighboursColour) {
  Bitmap b(3, 1);
  b.at(0, 0) = 0;  // transparent black
  b.at(1, 0) = Argb(255, 200, 10, 10);
  b.at(2, 0) = Argb(0, 1, 2, 3);
  BleedEdges(b);
  // Only the colour is borrowed; alpha stays 0. Filtering mixes neighbouring pixels, so black or
  // stray colour left under a transparent edge would show as a fringe.
  EXPECT_EQ(b.at(0, 0), Argb(0, 200, 10, 10));
  EXPECT_EQ(b.at(2, 0), Argb(0, 200, 10, 10));
  EXPECT_EQ(b.at(1, 0), Argb(255, 200, 10, 10));
}

TEST(Atlas, ShrinkingAveragesByCoverage) {
  Bitmap b(40, 20, Argb(255, 100, 100, 100));
  for (int y = 0; y < 20; ++y) b.at(0, y) = 0;  // a transparent column must not darken the average
  const Bitmap s = ShrinkToFit(b, 10);
  // The longer side sets the scale: 40 to 10 is a quarter, so 20 becomes 5.
  EXPECT_EQ(s.width, 10);
  EXPECT_EQ(s.height, 5);
  // This pixel averages a 4 by 4 block with one transparent column. A plain average would give 75;
  // weighting by alpha keeps the colour at 100 and lowers only the alpha.
  EXPECT_EQ(RedOf(s.at(0, 0)), 100);
  EXPECT_LT(AlphaOf(s.at(0, 0)), 255);
  EXPECT_EQ(s.at(5, 2), Argb(255, 100, 100, 100));
  // A picture that already fits keeps its size.
  EXPECT_EQ(ShrinkToFit(b, 40).width, 40);
}

}  // namespace
