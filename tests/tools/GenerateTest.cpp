// The map generator: seeded, valid as the game plays it, and the pack it writes validates.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "records/ContentLibrary.h"
#include "tools/Generate.h"
#include "tools/GenerateCompositions.h"
#include "tools/GenerateScene.h"
#include "tools/Validate.h"

namespace {

namespace fs = std::filesystem;

// Read once on first use and shared by the tests that need only the catalogue. Maps are skipped
// because the generator makes its own, and the issues found while reading are dropped here.
const ContentPack& Pack() {
  static const ContentPack pack = [] {
    std::vector<ContentIssue> issues;
    return ReadContentPack(SPYGLASS_SOURCE_DIR "/content", issues, /*withMaps=*/false);
  }();
  return pack;
}

// Sets only the fields that the tests vary most; the special type, pairs, darkness, frame, size
// and composition keep their defaults until a test changes them.
GenerateOptions Options(const std::string& theme, uint32_t seed, int32_t items) {
  GenerateOptions o;
  o.lvName = "Test";
  o.theme = theme;
  o.seed = seed;
  o.items = items;
  return o;
}

// A failure is recorded without stopping the caller, which still gets the map back, so callers
// assert on sizes before they index.
MapDocument Generate(const GenerateOptions& o) {
  MapDocument map;
  std::string error;
  EXPECT_TRUE(GenerateMap(o, Pack(), map, error)) << error;
  return map;
}

// Counts points by their centre position and leaves out empty ones, so a point with no item can't
// help an area reach its threshold.
int32_t ItemsInside(const MapDocument& map, const engine::Rect& r) {
  int32_t n = 0;
  for (const PointDoc& p : map.allPoints) n += p.itemInfo.itemGroup != ItemGroup::NONE && r.Contains(p.position) ? 1 : 0;
  return n;
}

TEST(Generate, TheSameSeedGivesTheSameBytes) {
  const GenerateOptions o = Options("general", 7, 60);
  // Comparing the JSON covers every field that is written out, not just the item positions.
  EXPECT_EQ(ToJson(Generate(o)), ToJson(Generate(o)));
}

TEST(Generate, DifferentSeedsGiveDifferentMaps) {
  EXPECT_NE(ToJson(Generate(Options("general", 7, 60))), ToJson(Generate(Options("general", 8, 60))));
  EXPECT_NE(ToJson(Generate(Options("general", 7, 60))), ToJson(Generate(Options("TK_", 7, 60))));
}

// One theme, with the number of items to hide and whether kinds must come in even numbers.
struct AreaCase {
  const char* theme;
  int32_t items;
  bool pair;
};

class GenerateAreas : public testing::TestWithParam<AreaCase> {};

// Winnable as played at level 1: each area's rectangle holds enough items to open the next,
// the last holds them all, and the map's own view and cloud lists cover every area.
TEST_P(GenerateAreas, EveryAreaHoldsWhatItsThresholdAsks) {
  GenerateOptions o = Options(GetParam().theme, 3, GetParam().items);
  o.pair = GetParam().pair;
  const MapDocument map = Generate(o);
  // The requirements must add up to exactly the number asked for; the thresholds below are
  // measured against that total.
  ASSERT_EQ(map.fileDataLevel.FullProgress(), o.items);
  ASSERT_GE(map.lvsProgress.size(), 4u);
  // The rectangles are indexed by threshold number in the loop below, so the two lists must match
  // before it runs.
  ASSERT_EQ(map.clamps.size(), map.lvsProgress.size());
  EXPECT_EQ(map.camPost.size(), map.clamps.size());
  EXPECT_EQ(map.clouds.size(), map.clamps.size());
  EXPECT_EQ(map.areaImage.size(), map.clamps.size());
  // Stops one short of the end because each step looks at the next threshold as well; the last
  // area has its own, stricter check after the loop.
  for (std::size_t k = 0; k + 1 < map.lvsProgress.size(); ++k) {
    // Strictly rising, since two equal thresholds would open two areas at the same find.
    EXPECT_LT(map.lvsProgress[k], map.lvsProgress[k + 1]);
    EXPECT_GE(ItemsInside(map, map.clamps[k]), map.lvsProgress[k]) << "area " << k;
  }
  EXPECT_EQ(ItemsInside(map, map.clamps.back()), o.items);
  EXPECT_GE(map.backdrop.rect.width, 40);
  EXPECT_GE(map.backdrop.rect.height, 24);
  for (const LevelInfo& need : map.fileDataLevel.levelInfos) {
    EXPECT_GE(need.num, 1);
    if (o.pair) {
      EXPECT_EQ(need.num % 2, 0) << ToString(need.itemGroup);
    }
  }
}

// The paired case asks for 64, an even total, because a sum of even counts can't be odd.
INSTANTIATE_TEST_SUITE_P(Themes, GenerateAreas,
                         testing::Values(AreaCase{"general", 185, false}, AreaCase{"NY_", 40, false}, AreaCase{"TK_", 120, false},
                                         AreaCase{"LD_", 64, true}, AreaCase{"HPNY_", 75, false}, AreaCase{"OC_", 90, false}));

// A special map may ask only for kinds of its own sort, recognised by a case-sensitive piece of
// the kind's name.
TEST(Generate, SpecialMapsHuntTheirOwnTargets) {
  struct Case {
    SpecialType type;
    const char* marker;
  };
  for (const Case c : {Case{SpecialType::BALLOON, "balloon"}, Case{SpecialType::THIEF, "Thief"}, Case{SpecialType::BENDY, "Bendy"}}) {
    GenerateOptions o = Options("general", 5, 24);
    o.special = c.type;
    o.framed = true;
    const MapDocument map = Generate(o);
    EXPECT_TRUE(map.HasClampSpecial());
    for (const LevelInfo& need : map.fileDataLevel.levelInfos)
      EXPECT_NE(std::string(ToString(need.itemGroup)).find(c.marker), std::string::npos) << ToString(need.itemGroup);
  }
}

// A framed map opens on its frame's centre: what a phone shows there holds items to find.
TEST(Generate, FramedMapsOpenOnItems) {
  struct Case {
    SpecialType type;
    bool dark;
    const char* theme;
  };
  for (const Case c : {Case{SpecialType::BALLOON, false, "general"}, Case{SpecialType::THIEF, false, "LD_"},
                       Case{SpecialType::BENDY, false, "NY_"}, Case{SpecialType::NONE, true, "general"},
                       Case{SpecialType::NONE, false, "TK_"}}) {
    GenerateOptions o = Options(c.theme, 17, 30);
    o.special = c.type;
    o.dark = c.dark;
    o.framed = true;
    o.size = {40, 24};
    const MapDocument map = Generate(o);
    ASSERT_TRUE(map.HasClampSpecial());
    const engine::Vec2 centre = map.clampSpecial.center();
    // The window runs from 2.2 left to 2.0 right of the centre, and from 2.2 below to 2.8 above
    // it. Three items have to lie inside that 4.2 by 5 patch.
    EXPECT_GE(ItemsInside(map, {centre.x - 2.2f, centre.y - 2.2f, 4.2f, 5.0f}), 3) << ToString(c.type) << " " << c.theme;
  }
}

TEST(Generate, DarkMapsListTheirRenderers) {
  GenerateOptions o = Options("OC_", 9, 40);
  o.dark = o.framed = true;
  const MapDocument map = Generate(o);
  EXPECT_FALSE(map.allGrayScale.empty());
  EXPECT_FALSE(map.anims.empty());
  // Drawers may share a name, so a listed name passes as soon as one drawer that bears it is
  // animated.
  for (const std::string& name : map.anims) {
    bool animated = false;
    for (const DrawerDoc& d : map.scenery) animated = animated || (d.name == name && d.animated);
    EXPECT_TRUE(animated) << name;
  }
}

TEST(Generate, RefusesWhatItCannotMake) {
  MapDocument map;
  std::string error;
  EXPECT_FALSE(GenerateMap(Options("XX_", 1, 40), Pack(), map, error));
  // The message must repeat the theme that was refused, so whoever runs the tool can see which
  // argument was wrong.
  EXPECT_NE(error.find("XX_"), std::string::npos);
  GenerateOptions pair = Options("general", 1, 7);
  pair.pair = true;
  // Replaces the 7 passed above: what gets refused is a paired map of 3 items.
  pair.items = 3;
  EXPECT_FALSE(GenerateMap(pair, Pack(), map, error));
}

// A composition with a theme to draw it in.
struct FamilyCase {
  const char* composition;
  const char* theme;
  std::vector<std::string> features;  // labels a player would name that the family must paint
};

class GenerateFamilies : public testing::TestWithParam<FamilyCase> {};

// Each composition makes a map the game can play and a player can see into: its features
// named, areas held one inside the next with items enough to open each, and every item in
// sight at the closest zoom.
TEST_P(GenerateFamilies, MakesAPlayableFairMap) {
  // As many items as the first map holds: the areas are full.
  GenerateOptions o = Options(GetParam().theme, 21, 185);
  o.composition = GetParam().composition;
  const MapDocument map = Generate(o);
  // Many patches can carry the same label, and a set is enough to ask whether a feature was
  // painted at all.
  std::set<std::string> labels;
  for (const GroundPatch& p : map.backdrop.patches) labels.insert(p.label);
  for (const std::string& feature : GetParam().features) EXPECT_TRUE(labels.count(feature)) << feature;
  // Every composition yields exactly four areas, and the loop indexes camPost, lvsProgress and
  // clouds by the same number.
  ASSERT_EQ(map.clamps.size(), 4u);
  for (std::size_t k = 0; k < map.clamps.size(); ++k) {
    const engine::Rect& c = map.clamps[k];
    EXPECT_GE(c.width, 13) << k;
    EXPECT_GE(c.height, 14) << k;
    EXPECT_GE(ItemsInside(map, c), map.lvsProgress[k]) << "area " << k;
    // The camera's starting post must lie within the area's own limits, edges included.
    EXPECT_TRUE(map.camPost[k].x >= c.x && map.camPost[k].x <= c.xMax() && map.camPost[k].y >= c.y && map.camPost[k].y <= c.yMax()) << k;
    // The first area has nothing before it to contain and no cloud to lift, so these checks start
    // at the second.
    if (k > 0) {
      const engine::Rect& p = map.clamps[k - 1];
      EXPECT_TRUE(c.x <= p.x && c.y <= p.y && c.xMax() >= p.xMax() && c.yMax() >= p.yMax()) << "area " << k << " holds the one before";
      // Containment alone would accept two identical rectangles; a larger surface proves that
      // opening the area adds ground.
      EXPECT_GT(c.width * c.height, p.width * p.height) << k;
      EXPECT_FALSE(map.clouds[k].otherCloud.empty()) << k;
    }
  }
  // The final area is the entire backdrop, with no strip left out of reach.
  EXPECT_EQ(map.clamps.back(), map.backdrop.rect);
  const MapFigures figures = MeasureMap(map, Pack().kinds, Pack().root);
  // One measurement per placed item. Without this check an empty list would pass the loop below
  // unnoticed.
  ASSERT_EQ(figures.items.size(), static_cast<std::size_t>(o.items));
  for (const ItemFigures& f : figures.items) {
    EXPECT_GE(f.visible, kVisibleGoal) << "point " << f.point;
    EXPECT_GE(f.sizePx, kSizeGoalPx) << "point " << f.point;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Compositions, GenerateFamilies,
    testing::Values(FamilyCase{"harbour", "general", {"sea", "pier", "quay", "road"}},
                    FamilyCase{"river valley", "LD_", {"river", "bridge", "road", "path"}},
                    FamilyCase{"town square", "HPNY_", {"square", "road"}},
                    FamilyCase{"hillside", "TK_", {"hill", "road"}},
                    FamilyCase{"island", "OC_", {"sea", "beach", "pier", "path"}},
                    FamilyCase{"forest clearing", "general", {"forest", "clearing", "path"}},
                    FamilyCase{"city grid", "NY_", {"road", "park"}}),
    [](const testing::TestParamInfo<FamilyCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "river valley"
      // becomes river_valley.
      std::string name = info.param.composition;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(Generate, CityGridsOnlyForCities) {
  for (const std::string& theme : GeneratorThemes()) {
    const std::vector<Composition>& families = CompositionsOf(theme);
    const bool city = theme == "NY_" || theme == "TK_";
    // Counting instead of searching also catches a composition listed twice for one theme.
    EXPECT_EQ(std::count(families.begin(), families.end(), Composition::CityGrid), city ? 1 : 0) << theme;
    EXPECT_GE(families.size(), 4u) << theme;
  }
  MapDocument map;
  std::string error;
  GenerateOptions o = Options("general", 1, 40);
  o.composition = "moon base";
  EXPECT_FALSE(GenerateMap(o, Pack(), map, error));
  EXPECT_NE(error.find("moon base"), std::string::npos);
}

// What a layout is, coarsely: which named feature lies at each point of a grid over the map.
std::vector<std::string> LayoutOf(const MapDocument& map) {
  // A path contains what lies within half its width of its line. Other shapes are tested in their
  // own frame, scaled so that the edge sits at 1: for a 6 by 4 patch centred on (5, 0), the point
  // (7, 1) gives u = 0.67 and v = 0.5, and 0.44 + 0.25 stays below 1, so it is inside the ellipse
  // and the rectangle alike.
  auto inside = [](const GroundPatch& p, engine::Vec2 at) {
    if (p.shape == "path") return LineDistance(p.points, at) <= p.width / 2;
    if (p.shape == "polygon") return InPolygon(p.points, at);
    // Turning the offset back by the patch's rotation lets the axis-aligned test below serve
    // rotated patches too.
    const engine::Vec2 local = engine::Rotate(at - p.center, -p.rotation);
    const float u = local.x / (p.size.x / 2), v = local.y / (p.size.y / 2);
    return p.shape == "ellipse" ? u * u + v * v <= 1 : std::abs(u) <= 1 && std::abs(v) <= 1;
  };
  std::vector<std::string> cells;
  const engine::Rect& r = map.backdrop.rect;
  for (int j = 0; j < 12; ++j)
    for (int i = 0; i < 20; ++i) {
      // The half step picks cell centres: on a map 40 wide starting at -20, the first column is
      // sampled at -19, not on the border.
      const engine::Vec2 at{r.x + r.width * (i + 0.5f) / 20, r.y + r.height * (j + 0.5f) / 12};
      std::string label;
      // There is no early exit, so the last labelled patch in the list wins where several overlap;
      // unlabelled texture never hides a label.
      for (const GroundPatch& p : map.backdrop.patches)
        if (!p.label.empty() && inside(p, at)) label = p.label;
      cells.push_back(label);
    }
  return cells;
}

// No two maps of the committed pack share a layout: their named features lie in different
// places over a good part of the map.
TEST(Generate, ThePackMapsEachHaveTheirOwnLayout) {
  std::vector<ContentIssue> issues;
  const ContentPack pack = ReadContentPack(SPYGLASS_SOURCE_DIR "/content", issues);
  std::vector<std::pair<std::string, std::vector<std::string>>> layouts;
  for (const std::string& stem : PackMapStems()) {
    const MapDocument* map = pack.FindMap(stem);
    ASSERT_NE(map, nullptr) << stem;
    layouts.emplace_back(stem, LayoutOf(*map));
  }
  // Starting b after a compares each pair once and never a layout with itself.
  for (std::size_t a = 0; a < layouts.size(); ++a)
    for (std::size_t b = a + 1; b < layouts.size(); ++b) {
      std::size_t differ = 0;
      for (std::size_t k = 0; k < layouts[a].second.size(); ++k) differ += layouts[a].second[k] != layouts[b].second[k] ? 1 : 0;
      // Each layout has 240 cells, so any two maps must differ in at least 40 of them.
      EXPECT_GE(differ, layouts[a].second.size() / 6) << layouts[a].first << " and " << layouts[b].first;
    }
}

// The whole pack, written into a copy of the content folder, passes every check of the
// validator with nothing to warn about.
TEST(Generate, ThePackValidates) {
  // The process id keeps test runs going on at the same time out of each other's folders, and the
  // removal below clears what an earlier run with the same id may have left.
  const fs::path dir = fs::temp_directory_path() / ("spyglass_generate_pack_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // GeneratePack writes into the folder it is given, so it works on a copy and the source content
  // stays as it is.
  fs::copy(SPYGLASS_SOURCE_DIR "/content", dir, fs::copy_options::recursive);
  std::ostringstream log;
  std::string error;
  ASSERT_TRUE(GeneratePack(dir, log, error)) << error;
  const ValidationReport report = ValidateContent(dir);
  // Every issue becomes a failure of its own, whatever its severity, so one run lists them all.
  for (const ContentIssue& issue : report.issues) ADD_FAILURE() << ToString(issue);
  std::vector<ContentIssue> issues;
  const ContentPack pack = ReadContentPack(dir, issues);
  // at() throws on an empty list, which fails the test instead of reading past the end.
  const MapDocument* first = pack.FindMap(pack.levels.classicLevelDataWLevel.at(0).allMap.at(0).lvMap);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isMap1Lv1);
  EXPECT_EQ(first->fileDataLevel.FullProgress(), 185);
  EXPECT_GE(pack.levels.classicLevelData.allMap.size(), 6u);
  EXPECT_EQ(pack.levels.hardLevelData.allMap.size(), 2u);
  fs::remove_all(dir);
}

}  // namespace
