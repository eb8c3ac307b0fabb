/*
 * Tries CheckMapForPlay on a document that passes and on copies of it with one thing broken each.
 * Playable() builds the good map, a Broken row changes a fresh copy, and the test compares the
 * first fault's file, path and part of its message. Since only the first fault is read, a row that
 * causes several depends on the order in which they are reported.
 */
#include "records/MapPlayCheck.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Two cats and a leaf, asked for exactly, with a default table and camera limits.
MapDocument Playable() {
  MapDocument m;
  m.lvName = "Town";
  for (ItemGroup kind : {ItemGroup::Cat1, ItemGroup::Cat1, ItemGroup::Leaf}) {
    PointDoc p;
    p.itemInfo.itemGroup = kind;
    // The id uses the size before the push, so ids run point0, point1, point2 in list order; the
    // first broken case gives index 1 the id point7.
    p.itemInfo.id = "point" + std::to_string(m.allPoints.size());
    m.allPoints.push_back(p);
    m.dataLevel.itemsInfo.push_back(p.itemInfo);
  }
  // Matches the three points above; the Parrot row shows that asking for zero of a kind is
  // accepted.
  m.fileDataLevel.levelInfos = {{ItemGroup::Cat1, 2}, {ItemGroup::Leaf, 1}, {ItemGroup::Parrot, 0}};
  m.clamps = {{-10, -10, 20, 20}};
  m.minCamSize = 3;
  m.maxCamSize = 8;
  return m;
}

struct Broken {
  const char* name;
  std::function<void(MapDocument&)> breakIt;
  const char* path;
  const char* message;
};

}  // namespace

TEST(MapPlayCheck, APlayableMapHasNoFault) { EXPECT_TRUE(CheckMapForPlay(Playable(), "maps/town.json").empty()); }

TEST(MapPlayCheck, EachBrokenInvariantIsNamedWithItsPlace) {
  const Broken cases[] = {
      {"ids out of order", [](MapDocument& m) { m.allPoints[1].itemInfo.id = "point7"; }, "$.allPoints[1].itemInfo.id", "expected point1"},
      {"one short", [](MapDocument& m) { m.fileDataLevel.levelInfos[0].num = 3; }, "$.fileDataLevel.levelInfos[0].num", "2 point(s) hold Cat1"},
      {"kind not asked for", [](MapDocument& m) { m.fileDataLevel.levelInfos[1].num = 0; }, "$.allPoints", "does not ask for"},
      {"table short", [](MapDocument& m) { m.dataLevel.itemsInfo.pop_back(); }, "$.dataLevel.itemsInfo", "one entry per point"},
      {"no clamps", [](MapDocument& m) { m.clamps.clear(); }, "$.clamps", "whole map"},
      {"flat clamp", [](MapDocument& m) { m.clamps[0].height = 0; }, "$.clamps[0]", "size"},
      {"zoom limits", [](MapDocument& m) { m.maxCamSize = 1; }, "$.minCamSize", "zoom limits"},
  };
  for (const Broken& c : cases) {
    MapDocument m = Playable();
    c.breakIt(m);
    const auto faults = CheckMapForPlay(m, "maps/town.json");
    // Must stop here when the list is empty, because faults[0] is read next.
    ASSERT_FALSE(faults.empty()) << c.name;
    EXPECT_EQ(faults[0].file, "maps/town.json") << c.name;
    EXPECT_EQ(faults[0].path, c.path) << c.name;
    EXPECT_NE(faults[0].message.find(c.message), std::string::npos) << c.name << ": " << faults[0].message;
  }
}
