// The map document's text: the compact form leaves out what holds its default and reads back
// exactly; the older pretty form with every member still reads the same; faults still name
// their paths.
#include "records/MapDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/JsonIO.h"
#include "records/ContentIssue.h"
#include "records/ContentReader.h"

namespace {

// Mixes changed and untouched members at several depths, so the compact form has something to keep
// and something to leave out in each kind of record.
MapDocument SmallMap() {
  MapDocument map;
  map.lvName = "Small";
  map.backdrop.rect = {-10, -6, 20, 12};
  DrawerDoc tree;
  tree.name = "tree";
  tree.picture = "emoji:1f333";
  tree.position = {1.25f, -0.1f};
  tree.sortingLayer = 1;
  // The bush starts as a copy of the tree, so the two differ only in name and collider.
  DrawerDoc bush = tree;
  bush.name = "BushBlock";
  bush.collider = ColliderShape::Circle(0.34f);
  map.scenery = {tree, bush};
  PointDoc point;
  point.position = {0.3f, 0.7f};
  point.rotation = -30;
  point.itemInfo.id = "point0";
  point.itemInfo.itemGroup = ItemGroup::Cat1;
  point.collider.radius = 0.4f;  // a circle still, by the point's default
  // The second point is entirely default and must still take its place in the list, as an empty
  // record. Leaving it out would change the number of points.
  map.allPoints = {point, PointDoc{}};
  map.clamps = {{-10, -6, 20, 12}};
  map.lvsProgress = {1, 2, 3, 4};
  return map;
}

// Comparisons go through the engine's general writer and not the compact ToJson under test. A
// member that the compact form wrongly dropped could be missing from both compact texts and go
// unnoticed.
std::string Stored(const MapDocument& map) { return engine::ToJsonText(map); }

}  // namespace

TEST(MapDocumentText, TheCompactFormLeavesOutDefaultsAndReadsBackExactly) {
  const MapDocument map = SmallMap();
  const std::string text = ToJson(map);
  MapDocument back;
  std::string error;
  ASSERT_TRUE(FromJson(text, back, &error)) << error;
  EXPECT_EQ(Stored(back), Stored(map));

  struct Case {
    const char* what;
    const char* fragment;
    bool present;
  };
  // Defaults depend on the owner: a point's collider is a circle already, so only its radius is
  // written, while a drawer has none by default and must write the shape as well. The "\n " row
  // checks that no line starts with a space.
  const Case cases[] = {
      {"a member set away from its default", "\"lvName\":\"Small\"", true},
      {"a member at its default", "\"isLog\"", false},
      {"a list left empty", "\"allGrayScale\"", false},
      {"a nested member at its default", "\"offset\"", false},
      {"only the changed member of a nested record", "\"collider\":{\"radius\":0.4}", true},
      {"a collider against the drawer's own default (none)", "\"collider\":{\"shape\":\"circle\",\"radius\":0.34}", true},
      {"a default element of a list is an empty record", "{}]", true},
      {"no indentation", "\n ", false},
      {"one element of a list of records a line", "\"scenery\":[\n{", true},
  };
  for (const Case& c : cases) EXPECT_EQ(text.find(c.fragment) != std::string::npos, c.present) << c.what << "\n" << text;
}

TEST(MapDocumentText, TheOlderPrettyFormReadsTheSame) {
  const MapDocument map = SmallMap();
  // Written without ToJson, because that gives only the compact form. Members at their defaults
  // are present here and must read back to the same document.
  const std::string pretty = engine::ToJsonValue(map).dump(2);  // every member, indented, as maps once were
  MapDocument back;
  std::string error;
  ASSERT_TRUE(FromJson(pretty, back, &error)) << error;
  EXPECT_EQ(Stored(back), Stored(map));
}

TEST(MapDocumentText, FaultsNameTheirPath) {
  struct Case {
    const char* text;
    const char* fault;
  };
  // The first row has an empty record before the faulty one, so the path must count it and say
  // allPoints[1]. The last row is cut short, so it has a line number and no member path.
  const Case cases[] = {
      {"{\"allPoints\":[{},{\"scale\":{\"x\":\"big\"}}]}", "$.allPoints[1].scale.x"},
      {"{\"scenery\":{}}", "$.scenery"},
      {"{\"lvName\":\"A\",", "parse error at line 1"},
  };
  for (const Case& c : cases) {
    MapDocument map = SmallMap();
    std::string error;
    EXPECT_FALSE(FromJson(c.text, map, &error)) << c.text;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    EXPECT_EQ(map.lvName, "Small") << "a refused text leaves the document as it was";
  }
}

// Two ways of reading must agree on real maps: ReadRecordStraight, and ReadContentText, which also
// collects issues. A change to how one treats a member has to be made in the other too.
TEST(MapDocumentText, EveryPackMapReadsStraightAsTheTreeReadsIt) {
  int maps = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SPYGLASS_SOURCE_DIR "/content/maps")) {
    // Binary mode hands both readers the bytes exactly as stored, with no line-end conversion.
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    MapDocument straight, tree;
    std::vector<ContentIssue> issues;
    ASSERT_TRUE(engine::ReadRecordStraight(text.str(), straight)) << entry.path();
    ASSERT_TRUE(ReadContentText(text.str(), "map", tree, issues)) << entry.path();
    EXPECT_EQ(Stored(straight), Stored(tree)) << entry.path();
    ++maps;
  }
  // Without the count, an empty folder would pass with nothing compared. Adding or removing a map
  // means changing this number.
  EXPECT_EQ(maps, 30);
}
