// The map generator: seeded, valid as the game plays it, and the pack it writes validates.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "records/ContentLibrary.h"
#include "tools/Generate.h"
#include "tools/Validate.h"

namespace {

namespace fs = std::filesystem;

const ContentPack& Pack() {
  static const ContentPack pack = [] {
    std::vector<ContentIssue> issues;
    return ReadContentPack(SPYGLASS_SOURCE_DIR "/content", issues, /*withMaps=*/false);
  }();
  return pack;
}

GenerateOptions Options(const std::string& theme, uint32_t seed, int32_t items) {
  GenerateOptions o;
  o.lvName = "Test";
  o.theme = theme;
  o.seed = seed;
  o.items = items;
  return o;
}

MapDocument Generate(const GenerateOptions& o) {
  MapDocument map;
  std::string error;
  EXPECT_TRUE(GenerateMap(o, Pack(), map, error)) << error;
  return map;
}

int32_t ItemsInside(const MapDocument& map, const engine::Rect& r) {
  int32_t n = 0;
  for (const PointDoc& p : map.allPoints) n += p.itemInfo.itemGroup != ItemGroup::NONE && r.Contains(p.position) ? 1 : 0;
  return n;
}

TEST(Generate, TheSameSeedGivesTheSameBytes) {
  const GenerateOptions o = Options("general", 7, 60);
  EXPECT_EQ(ToJson(Generate(o)), ToJson(Generate(o)));
}

TEST(Generate, DifferentSeedsGiveDifferentMaps) {
  EXPECT_NE(ToJson(Generate(Options("general", 7, 60))), ToJson(Generate(Options("general", 8, 60))));
  EXPECT_NE(ToJson(Generate(Options("general", 7, 60))), ToJson(Generate(Options("TK_", 7, 60))));
}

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
  ASSERT_EQ(map.fileDataLevel.FullProgress(), o.items);
  ASSERT_GE(map.lvsProgress.size(), 4u);
  ASSERT_EQ(map.clamps.size(), map.lvsProgress.size());
  EXPECT_EQ(map.camPost.size(), map.clamps.size());
  EXPECT_EQ(map.clouds.size(), map.clamps.size());
  EXPECT_EQ(map.areaImage.size(), map.clamps.size());
  for (std::size_t k = 0; k + 1 < map.lvsProgress.size(); ++k) {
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

INSTANTIATE_TEST_SUITE_P(Themes, GenerateAreas,
                         testing::Values(AreaCase{"general", 185, false}, AreaCase{"NY_", 40, false}, AreaCase{"TK_", 120, false},
                                         AreaCase{"LD_", 64, true}, AreaCase{"HPNY_", 75, false}, AreaCase{"OC_", 90, false}));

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
    EXPECT_GE(ItemsInside(map, {centre.x - 2.2f, centre.y - 2.2f, 4.2f, 5.0f}), 3) << ToString(c.type) << " " << c.theme;
  }
}

TEST(Generate, DarkMapsListTheirRenderers) {
  GenerateOptions o = Options("OC_", 9, 40);
  o.dark = o.framed = true;
  const MapDocument map = Generate(o);
  EXPECT_FALSE(map.allGrayScale.empty());
  EXPECT_FALSE(map.anims.empty());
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
  EXPECT_NE(error.find("XX_"), std::string::npos);
  GenerateOptions pair = Options("general", 1, 7);
  pair.pair = true;
  pair.items = 3;
  EXPECT_FALSE(GenerateMap(pair, Pack(), map, error));
}

// The whole pack, written into a copy of the content folder, passes every check of the
// validator with nothing to warn about.
TEST(Generate, ThePackValidates) {
  const fs::path dir = fs::temp_directory_path() / ("spyglass_generate_pack_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(SPYGLASS_SOURCE_DIR "/content", dir, fs::copy_options::recursive);
  std::ostringstream log;
  std::string error;
  ASSERT_TRUE(GeneratePack(dir, log, error)) << error;
  const ValidationReport report = ValidateContent(dir);
  for (const ContentIssue& issue : report.issues) ADD_FAILURE() << ToString(issue);
  std::vector<ContentIssue> issues;
  const ContentPack pack = ReadContentPack(dir, issues);
  const MapDocument* first = pack.FindMap(pack.levels.classicLevelDataWLevel.at(0).allMap.at(0).lvMap);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isMap1Lv1);
  EXPECT_EQ(first->fileDataLevel.FullProgress(), 185);
  EXPECT_GE(pack.levels.classicLevelData.allMap.size(), 6u);
  EXPECT_EQ(pack.levels.hardLevelData.allMap.size(), 2u);
  fs::remove_all(dir);
}

}  // namespace
