// The preview's contact sheet: every map given, whole, side by side in rows.
#include <gtest/gtest.h>

#include <sstream>

#include "records/ContentLibrary.h"
#include "tools/Preview.h"

namespace {

// Draws contact sheets and runs the preview command, then checks pixels, exit statuses and error
// text. The pack is read once, on first use, and supplies both the maps and the item kinds for the
// sheet. The first test works out the cell grid from the sheet's size and measures each cell; the
// second passes file paths straight to the command.
const ContentPack& Pack() {
  static const ContentPack pack = [] {
    std::vector<ContentIssue> issues;
    return ReadContentPack(SPYGLASS_SOURCE_DIR "/content", issues);
  }();
  return pack;
}

// The share of a cell's pixels that differ from the sheet's background.
float Painted(const engine::Bitmap& sheet, int x0, int y0, int w, int h) {
  // Pixel (0, 0) lies in the outer gap, so its colour is the background's.
  const std::uint32_t background = sheet.at(0, 0);
  int painted = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) painted += sheet.at(x, y) != background ? 1 : 0;
  return static_cast<float>(painted) / static_cast<float>(w * h);
}

TEST(Preview, ASheetLaysTheMapsOutInRows) {
  const std::vector<MapDocument> maps{*Pack().FindMap("village_1"), *Pack().FindMap("tokyo_1"), *Pack().FindMap("storybook_1")};
  std::string error;
  constexpr int kCell = 120, kGap = 8;
  const engine::Bitmap sheet = RenderSheet(maps, &Pack().itemGroupInfo, SPYGLASS_SOURCE_DIR "/content", kCell, 2, error);
  ASSERT_FALSE(sheet.empty()) << error;
  EXPECT_EQ(sheet.width, 2 * (kCell + kGap) + kGap);
  // Two rows have three gaps, above, between and below; the rest is split evenly.
  const int cellHeight = (sheet.height - 3 * kGap) / 2;
  EXPECT_GT(cellHeight, kCell / 2);
  // Three cells drawn, the fourth left empty.
  EXPECT_GT(Painted(sheet, kGap, kGap, kCell, cellHeight), 0.95f);
  // The second column starts at 2 * 8 + 120 = 136.
  EXPECT_GT(Painted(sheet, 2 * kGap + kCell, kGap, kCell, cellHeight), 0.95f);
  EXPECT_GT(Painted(sheet, kGap, 2 * kGap + cellHeight, kCell, cellHeight), 0.95f);
  EXPECT_LT(Painted(sheet, 2 * kGap + kCell, 2 * kGap + cellHeight, kCell, cellHeight), 0.05f);
}

TEST(Preview, RefusesWhatItCannotRead) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // A lone argument gives 2; an unreadable map gives 1, even after a readable one.
  for (const Case& c : {Case{{"only.png"}, 2}, Case{{"/nonexistent/a.json", "/tmp/out.png"}, 1},
                        Case{{SPYGLASS_SOURCE_DIR "/content/maps/village_1.json", "/nonexistent/b.json", "/tmp/out.png"}, 1}}) {
    std::ostringstream out, err;
    EXPECT_EQ(RunPreview(c.args, out, err), c.status) << c.args.front();
    EXPECT_FALSE(err.str().empty());
  }
}

}  // namespace
