/*
 * Asks the picture library for pictures by name and checks what comes back: emoji, PNG and SVG
 * files, bitmaps added by code, or the placeholder when a name leads nowhere. Names enter through
 * Get or a sprite's SetPicture, pixels land on atlas pages, and DrawFrame shows in its batches how
 * well the pages are shared. Pictures() is global, so a test that moves its content root puts
 * "content" back before it ends. Log::TakeCaptured empties the captured log, which lets a test
 * count the faults of one name.
 */
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "DrawingSupport.h"
#include "platform/Canvas.h"
#include "platform/Drawing.h"
#include "platform/Png.h"

using namespace engine;
using testing_support::DrawingScene;

namespace {

int LinesMentioning(const std::vector<LogLine>& lines, const std::string& what) {
  int n = 0;
  for (const auto& l : lines) n += l.text.find(what) != std::string::npos ? 1 : 0;
  return n;
}

class TempFolder {
public:
  TempFolder() {
    // mkdtemp replaces the XXXXXX in place, so the pattern has to be a writable string of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "spyglass-pictures-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

TEST(Pictures, AMissingPictureDrawsThePlaceholderAndIsLoggedOnce) {
  DrawingScene scene(100, 200);
  scene.AddCamera();
  // Twenty sprites ask for the same missing name and three frames draw them, so a log call tied to
  // the sprite or the frame would show up as more than one line.
  for (int i = 0; i < 20; ++i) scene.AddSprite(Picture(), {0, 0}, {1, 1}).SetPicture("maps/nowhere.png");
  Canvas canvas(100, 200);
  for (int frame = 0; frame < 3; ++frame) {
    canvas.Reset(100, 200);
    EXPECT_EQ(DrawFrame(canvas).drawn, 20);
  }
  const Picture p = Pictures().Get("maps/nowhere.png");
  EXPECT_TRUE(p.isPlaceholder());
  EXPECT_EQ(p.name(), "maps/nowhere.png");
  EXPECT_EQ(p.data()->region.rect, Pictures().placeholder().data()->region.rect);
  const auto lines = Log::TakeCaptured();
  EXPECT_EQ(LinesMentioning(lines, "maps/nowhere.png"), 1);
  EXPECT_EQ(lines.at(0).level, LogLevel::Error);
}

TEST(Pictures, NamesThatCannotBePicturesAreEachLoggedOnceAsPlaceholders) {
  DrawingScene scene;
  // Bad hex, no code, a dangling hyphen, a code that is no emoji, a name of no known kind, and
  // paths that leave the content folder. The last one starts inside it: a/../../outside.svg
  // reduces to ../outside.svg.
  for (const char* name : {"emoji:zz", "emoji:", "emoji:1f431-", "emoji:416" /* Cyrillic, not an emoji */,
                           "no-such-picture", "../outside.png", "/etc/outside.png", "a/../../outside.svg"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Pictures().Get(name).isPlaceholder());
    // The repeat must not log again; the capture is emptied per name, so the count of 1 covers
    // both calls.
    EXPECT_TRUE(Pictures().Get(name).isPlaceholder());
    EXPECT_EQ(LinesMentioning(Log::TakeCaptured(), name), 1);
  }
  EXPECT_FALSE(Pictures().Get(""));  // no name is no picture, and no fault
  EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST(Pictures, AnEmojiIsRasterisedOnceHoweverManySpritesUseIt) {
  DrawingScene scene(200, 200);
  scene.AddCamera();
  const int before = Pictures().loadedCount();
  // Odd sprites spell U+1F431 in hex and even ones give its four UTF-8 bytes; both have to reach
  // one picture, as does the upper-case hex below.
  for (int i = 0; i < 100; ++i) scene.AddSprite({}, {0.05f * i, 0}, {}).SetPicture(i % 2 ? "emoji:1f431" : "\xF0\x9F\x90\xB1");
  EXPECT_EQ(Pictures().loadedCount(), before + 1);
  const Picture cat = Pictures().Get("emoji:1F431");
  EXPECT_EQ(Pictures().loadedCount(), before + 1);
  EXPECT_EQ(cat, Pictures().Get("\xF0\x9F\x90\xB1"));
  EXPECT_FALSE(cat.isPlaceholder());
  EXPECT_EQ(cat.width(), 136);
  EXPECT_EQ(cat.height(), 128);
  EXPECT_NEAR(cat.size().y, 1.0f, 1e-6);  // an emoji cell is one world unit tall

  Canvas canvas(200, 200);
  EXPECT_EQ(DrawFrame(canvas).drawn, 100);
  EXPECT_EQ(canvas.batches().size(), 1u);
  EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST(Pictures, AMapOfManyKindsDrawsItsItemsFromOnePage) {
  DrawingScene scene(200, 200);
  scene.AddCamera();
  TempFolder fontOnly;  // the font's glyphs, whatever folder the test runs in
  Pictures().SetContentRoot(fontOnly.path());
  constexpr char32_t kinds[] = {0x1f400, 0x1f401, 0x1f402, 0x1f403, 0x1f404, 0x1f405, 0x1f406, 0x1f407, 0x1f408, 0x1f409,
                                0x1f40a, 0x1f40b, 0x1f40c, 0x1f40d, 0x1f40e, 0x1f40f, 0x1f410, 0x1f411, 0x1f412, 0x1f413,
                                0x1f414, 0x1f415, 0x1f416, 0x1f417, 0x1f418, 0x1f419, 0x1f41a, 0x1f41b, 0x1f41c, 0x1f41d,
                                0x1f41e, 0x1f41f, 0x1f420, 0x1f421, 0x1f422, 0x1f423, 0x1f424, 0x1f425, 0x1f426, 0x1f427};
  Picture ground = Pictures().Add("ground", Bitmap(300, 500, Argb(255, 90, 160, 70)), PictureLibrary::kFilePixelsPerUnit,
                                  PictureLibrary::kGroundFamily);  // as a map's painted ground is
  scene.AddSprite(ground, {0, 0}, {10, 10}).sortingLayer = -1;
  for (int i = 0; i < 400; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "emoji:%x", static_cast<unsigned>(kinds[i % 40]));
    SpriteRenderer& s = scene.AddSprite({}, {0.01f * i, 0}, {0.5f, 0.5f});
    s.SetPicture(name);
    // 40 kinds and 13 orders share no factor, so the pairing repeats only after 520 sprites and
    // each order holds a mix of kinds. Kinds on different pages would then break the batches.
    s.sortingOrder = i % 13;  // sorting interleaves the kinds
  }
  Canvas canvas(200, 200);
  EXPECT_EQ(DrawFrame(canvas).drawn, 401);
  // The ground under everything from its own page, then every kind from one.
  EXPECT_EQ(canvas.batches().size(), 2u);
  // The maps' page, the ground's, and the page of everything else (the placeholder and white).
  EXPECT_EQ(Pictures().atlas().pageCount(), 3);
  EXPECT_TRUE(Log::TakeCaptured().empty());
  // The temporary folder goes when the test ends, while the library lives on, so it must not keep
  // pointing there.
  Pictures().SetContentRoot("content");
}

TEST(Pictures, JoinedEmojiSequencesAreOnePicture) {
  DrawingScene scene;
  const Picture cook = Pictures().Get("emoji:1f468-200d-1f373");
  EXPECT_FALSE(cook.isPlaceholder());
  EXPECT_EQ(cook.width(), 136);  // one cell, not three glyphs side by side
  EXPECT_EQ(cook, Pictures().Get("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x8D\xB3"));
}

TEST(Pictures, FilesAreReadFromTheContentFolder) {
  DrawingScene scene;
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "pics");
  Bitmap red(30, 20, Argb(255, 220, 30, 40));
  std::string error;
  ASSERT_TRUE(WritePng(red, (folder.path() / "pics" / "red.png").string(), error)) << error;
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // library reads it.
  std::ofstream(folder.path() / "pics" / "box.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="24"><rect width="40" height="24" fill="#00ff00"/></svg>)";
  Pictures().SetContentRoot(folder.path());

  const Picture png = Pictures().Get("pics/red.png");
  ASSERT_FALSE(png.isPlaceholder());
  EXPECT_EQ(png.width(), 30);
  EXPECT_EQ(png.height(), 20);
  // 30 pixels at 100 to the unit give 0.3.
  EXPECT_NEAR(png.size().x, 0.3f, 1e-6);
  const AtlasRegion& r = png.data()->region;
  EXPECT_EQ(Pictures().atlas().page(r.page).color.at(r.rect.x + 3, r.rect.y + 3), Argb(255, 220, 30, 40));

  const Picture svg = Pictures().Get("pics/./box.svg");
  ASSERT_FALSE(svg.isPlaceholder());
  EXPECT_EQ(svg.width(), 40);
  EXPECT_EQ(svg.height(), 24);
  const AtlasRegion& s = svg.data()->region;
  EXPECT_EQ(Pictures().atlas().page(s.page).color.at(s.rect.x + 20, s.rect.y + 12), Argb(255, 0, 255, 0));
  EXPECT_TRUE(Log::TakeCaptured().empty());
  Pictures().SetContentRoot("content");
}

TEST(Pictures, PicturesMadeInCodeKeepTheirFirstPixels) {
  DrawingScene scene;
  const Picture a = Pictures().Add("ground", Bitmap(4, 4, Argb(255, 1, 2, 3)), 4);
  const Picture b = Pictures().Add("ground", Bitmap(8, 8, Argb(255, 9, 9, 9)));
  EXPECT_EQ(a, b);
  EXPECT_EQ(Pictures().Get("ground"), a);
  // The size comes from the first call: 4 pixels at 4 to the unit make 1. The 8 by 8 bitmap added
  // later under the same name is dropped.
  EXPECT_EQ(a.size(), (Vec2{1, 1}));
}

}  // namespace
