#include "platform/PictureDetail.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DrawingSupport.h"
#include "platform/Canvas.h"
#include "platform/Drawing.h"
#include "platform/PicturePixels.h"

using namespace engine;
using testing_support::DrawingScene;

namespace {

const std::filesystem::path kContent = SPYGLASS_SOURCE_DIR "/content";

// The box around a bitmap's mostly opaque pixels: x0, y0, x1, y1.
std::array<int, 4> OpaqueBox(const Bitmap& b) {
  std::array<int, 4> box{b.width, b.height, -1, -1};
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (AlphaOf(b.at(x, y)) > 128) box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
  return box;
}

// A scene whose pictures come from the in-tree content, with the steps' budget put back after.
struct VectorScene : DrawingScene {
  VectorScene() : DrawingScene(400, 400) { Pictures().SetContentRoot(kContent); }
  ~VectorScene() {
    Pictures().details().SetBudget(PictureDetails::kBudgetBytes);
    Pictures().Clear();
    Pictures().SetContentRoot("content");
  }
  // Draws a frame and lets every step it asked for finish.
  void Settle() {
    Canvas canvas(Screen::width(), Screen::height());
    DrawFrame(canvas);
    Pictures().FinishPending();
  }
};

}  // namespace

TEST(PictureDetails, TheStepIsTheScaleRoundedUpToAPowerOfTwo) {
  struct Case {
    float scale;
    int maxStep;
    int step;
  };
  for (const Case& c : {Case{0.5f, 4, 0}, Case{1, 4, 0}, Case{1.02f, 4, 0}, Case{1.2f, 4, 1}, Case{2, 4, 1}, Case{2.1f, 4, 2},
                        Case{4, 4, 2}, Case{7.9f, 4, 3}, Case{100, 2, 2}, Case{3, 0, 0},
                        Case{100, 99, PictureDetails::kMaxStep}}) {
    SCOPED_TRACE(c.scale);
    EXPECT_EQ(PictureDetails::StepFor(c.scale, c.maxStep), c.step);
  }
}

TEST(PictureDetails, AnEmojiFromItsVectorFillsTheFontsCellAsTheFontDoes) {
  for (const char* glyph : {"\U0001F431", "\u2601", "\U0001F3E0"}) {
    SCOPED_TRACE(glyph);
    std::string error;
    const std::string svg = ReadEmojiVector(kContent, glyph);
    ASSERT_FALSE(svg.empty());
    const Bitmap vector = RasterEmojiVector(svg, 0, error);
    const Bitmap font = RenderEmojiPixels(glyph, error, {});  // no content: the font
    ASSERT_EQ(vector.width, font.width);
    ASSERT_EQ(vector.height, font.height);
    const auto a = OpaqueBox(vector), b = OpaqueBox(font);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 2) << i;
    // Each step doubles the cell and keeps the glyph where it was.
    const auto sharp = OpaqueBox(RasterEmojiVector(svg, 2, error));
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(sharp[i] / 4.f, a[i], 1.5f) << i;
  }
}

TEST(PictureDetails, ADrawnLargeEmojiDrawsFromASharperStepOfTheSameWorldSize) {
  VectorScene scene;
  scene.AddCamera({0, 0, -10}, 0.5f);  // 400 screen pixels per unit: 3.1 times the cell
  const Picture cat = Pictures().Get("emoji:1f431");
  ASSERT_GE(cat.data()->detailSource, 0);
  scene.AddSprite(cat, {0, 0}, cat.size());
  EXPECT_TRUE(Log::TakeCaptured().empty());

  const Vec2 screen[4] = {{0, 0}, {425, 0}, {425, 400}, {0, 400}};
  const std::array<Vec2, 4> corners{screen[0], screen[1], screen[2], screen[3]};
  // Until the step is rasterised the base draws, and nothing waits for it.
  EXPECT_EQ(SharpestFor(*cat.data(), corners, 0), cat.data());
  EXPECT_TRUE(Pictures().details().unsettled());
  scene.Settle();
  const PictureData* sharp = SharpestFor(*cat.data(), corners, 0);
  ASSERT_NE(sharp, cat.data());
  EXPECT_EQ(sharp->detailStep, 2);
  EXPECT_EQ(Picture(sharp).width(), 136 * 4);
  EXPECT_EQ(Picture(sharp).size(), cat.size());
  EXPECT_EQ(sharp->name, cat.name());
  // Drawn small again, the base is enough; asked with the step itself, the answer holds.
  EXPECT_EQ(SharpestFor(*sharp, {Vec2{0, 0}, Vec2{136, 0}, Vec2{136, 128}, Vec2{0, 128}}, 0), cat.data());
  EXPECT_EQ(SharpestFor(*sharp, corners, 0), sharp);
  EXPECT_EQ(SharpestFor(*sharp, corners, 0.5f), cat.data()) << "drawn grey, the base will do";
  EXPECT_FALSE(Pictures().details().unsettled());
}

TEST(PictureDetails, PagesNoFrameDrewFromLatelyMakeRoomAndPagesInUseDoNot) {
  VectorScene scene;
  // One step-3 emoji (a page of its own) fits the budget, not two.
  constexpr std::size_t kBudget = std::size_t{5} << 20;
  Pictures().details().SetBudget(kBudget);
  const Picture cat = Pictures().Get("emoji:1f431"), house = Pictures().Get("emoji:1f3e0");
  const std::array<Vec2, 4> big{Vec2{0, 0}, Vec2{136 * 8, 0}, Vec2{136 * 8, 128 * 8}, Vec2{0, 128 * 8}};
  auto frame = [] { Pictures().BeginFrame(); };

  frame();
  SharpestFor(*cat.data(), big, 0);
  Pictures().FinishPending();
  const PictureData* sharpCat = SharpestFor(*cat.data(), big, 0);
  ASSERT_EQ(sharpCat->detailStep, 3);
  const int catPage = sharpCat->region.page;

  // The cat is still drawn: the house's step is refused and the cat keeps its page.
  frame();
  SharpestFor(*cat.data(), big, 0);
  EXPECT_EQ(SharpestFor(*house.data(), big, 0), house.data());
  Pictures().FinishPending();
  frame();
  EXPECT_EQ(SharpestFor(*cat.data(), big, 0)->detailStep, 3);
  EXPECT_EQ(SharpestFor(*house.data(), big, 0), house.data()) << "refused steps wait before they are asked for again";

  // Once the cat is out of view for a while, the house's step takes the room.
  for (std::int64_t i = 0; i <= PictureDetails::kRetryFrames; ++i) frame();
  SharpestFor(*house.data(), big, 0);
  Pictures().FinishPending();
  EXPECT_EQ(SharpestFor(*house.data(), big, 0)->detailStep, 3);
  EXPECT_LE(Pictures().details().bytes(), kBudget);
  EXPECT_EQ(Pictures().details().readyCount(), 1);
  const PictureData* again = SharpestFor(*cat.data(), big, 0);
  EXPECT_EQ(again, cat.data()) << "the cat's step went with its page";
  EXPECT_EQ(SharpestFor(*house.data(), big, 0)->region.page, catPage) << "the freed slot took the house's page";
}

TEST(PictureDetails, AnEmojiTheVectorSetLacksIsDrawnByTheFontAndSaidOnce) {
  DrawingScene scene;
  const std::filesystem::path root = std::filesystem::temp_directory_path() / ("spyglass-vectors-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / kEmojiVectorFolder);
  std::ofstream(root / EmojiVectorFile("1f431"))
      << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128"><rect width="128" height="128" fill="#ff0000"/></svg>)";
  std::ofstream(root / EmojiVectorFile("1f3e0")) << "not an svg";
  Pictures().SetContentRoot(root);
  struct Case {
    const char* name;
    bool vector;
    int lines;
  };
  for (const Case& c : {Case{"emoji:1f431", true, 0}, Case{"emoji:1f3e0", false, 1}, Case{"emoji:1f436", false, 1}}) {
    SCOPED_TRACE(c.name);
    const Picture p = Pictures().Get(c.name);
    ASSERT_FALSE(p.isPlaceholder());
    EXPECT_EQ(p.width(), kEmojiCellWidth);
    EXPECT_EQ(p.data()->detailSource >= 0, c.vector);
    Pictures().Get(c.name);
    EXPECT_EQ(Log::TakeCaptured().size(), static_cast<std::size_t>(c.lines));
  }
  // The red square fills the glyph's square of the cell.
  const Picture red = Pictures().Get("emoji:1f431");
  const AtlasRegion& r = red.data()->region;
  EXPECT_EQ(Pictures().atlas().page(r.page).color.at(r.rect.x + 70, r.rect.y + 60), Argb(255, 255, 0, 0));
  EXPECT_EQ(AlphaOf(Pictures().atlas().page(r.page).color.at(r.rect.x + 1, r.rect.y + 60)), 0);
  Pictures().SetContentRoot("content");
  std::filesystem::remove_all(root);
}

TEST(Atlas, AReleasedPageIsEmptiedAndItsSlotTakesTheNextNewPage) {
  Atlas atlas(64);
  const AtlasRegion a = atlas.Add(Bitmap(20, 20, Argb(255, 1, 2, 3)));
  const AtlasRegion big = atlas.Add(Bitmap(100, 100, Argb(255, 4, 5, 6)));  // a page of its own
  ASSERT_EQ(atlas.pageCount(), 2);
  const std::uint64_t oldId = atlas.page(big.page).id;
  atlas.Release(big.page);
  EXPECT_EQ(atlas.PageBytes(big.page), 0u);
  EXPECT_NE(atlas.page(big.page).id, oldId);
  // Small pictures still share the first page; the next new page reuses the freed slot.
  EXPECT_EQ(atlas.Add(Bitmap(20, 20)).page, a.page);
  const AtlasRegion next = atlas.Add(Bitmap(90, 90));
  EXPECT_EQ(next.page, big.page);
  EXPECT_EQ(atlas.pageCount(), 2);
  EXPECT_NE(atlas.page(next.page).id, oldId);
}

TEST(Atlas, ANewSharedPageInAReleasedSlotPacksIntoThatPage) {
  Atlas atlas(64);
  atlas.SetFamilyPageSize(2, 256);
  const AtlasRegion first = atlas.Add(Bitmap(40, 40, Argb(255, 1, 2, 3)), 1);
  atlas.Add(Bitmap(200, 200, Argb(255, 4, 5, 6)), 2);  // the last page, well filled
  atlas.Release(first.page);
  // Packed with the last page's shelves, this would land past the small page's edge.
  const AtlasRegion next = atlas.Add(Bitmap(40, 40, Argb(255, 7, 8, 9)), 1);
  ASSERT_EQ(next.page, first.page);
  const Bitmap& page = atlas.page(next.page).color;
  ASSERT_LE(next.rect.x + next.rect.width, page.width);
  ASSERT_LE(next.rect.y + next.rect.height, page.height);
  EXPECT_EQ(page.at(next.rect.x, next.rect.y), Argb(255, 7, 8, 9));
}
