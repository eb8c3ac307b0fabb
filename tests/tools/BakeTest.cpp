/*
 * Exercises the bake that fills a map's empty points with the item kinds its level asks for, and
 * the operations that undo parts of it. Each test builds a small map with Map, bakes it with the
 * catalogue from Kinds, then compares the points through Counts or Order. The shuffle draws on the
 * random state that GameHelper::SeedRandom sets, so a test that depends on order seeds it first.
 */
#include "tools/Bake.h"

#include <gtest/gtest.h>

#include <map>

#include "state/GameHelper.h"

namespace {

// Only Leaf carries a found effect, which lets a test tell points that get canFxFound from those
// that don't.
ItemGroupInfo Kinds() {
  ItemGroupInfo kinds;
  kinds.allGroupInfo = {{ItemGroup::Cat1, "emoji:1f431", "Cat", "", "", ""},
                        {ItemGroup::Leaf, "emoji:1f343", "Leaf", "", "", "fxLeaf"},
                        {ItemGroup::Sock, "emoji:1f9e6", "Sock", "", "", ""}};
  return kinds;
}

// `points` empty points, one Cat1 already placed at position 2, asking for 3 cats, 2 leaves, 1 sock.
MapDocument Map(int points) {
  // The placed cat counts towards the 3 asked for, so 2 cats, 2 leaves and 1 sock are missing:
  // five empty points are needed, and six points in all is the smallest map that bakes. Fewer than
  // three points would make the write to index 2 run past the end.
  MapDocument map;
  map.allPoints.resize(static_cast<std::size_t>(points));
  map.allPoints[2].itemInfo.itemGroup = ItemGroup::Cat1;
  map.fileDataLevel.levelInfos = {{ItemGroup::Cat1, 3}, {ItemGroup::Leaf, 2}, {ItemGroup::Sock, 1}, {ItemGroup::Gecko, 0}};
  return map;
}

// Empty points are counted too, under NONE; a kind that is absent has no entry, so at() throws for
// it and count() gives 0.
std::map<ItemGroup, int> Counts(const MapDocument& map) {
  std::map<ItemGroup, int> counts;
  for (const PointDoc& p : map.allPoints) ++counts[p.itemInfo.itemGroup];
  return counts;
}

std::vector<ItemGroup> Order(const MapDocument& map) {
  std::vector<ItemGroup> order;
  for (const PointDoc& p : map.allPoints) order.push_back(p.itemInfo.itemGroup);
  return order;
}

}  // namespace

TEST(BakeMap, FillsEmptyPointsToTheRequirementsAndNumbersThem) {
  GameHelper::SeedRandom(1);
  MapDocument map = Map(9);
  std::string error;
  ASSERT_TRUE(BakeMap(map, Kinds(), error)) << error;
  const auto counts = Counts(map);
  EXPECT_EQ(counts.at(ItemGroup::Cat1), 3);
  EXPECT_EQ(counts.at(ItemGroup::Leaf), 2);
  EXPECT_EQ(counts.at(ItemGroup::Sock), 1);
  EXPECT_EQ(counts.at(ItemGroup::NONE), 3);
  EXPECT_EQ(counts.count(ItemGroup::Gecko), 0u);  // num 0 asks for nothing
  EXPECT_EQ(map.allPoints[2].itemInfo.itemGroup, ItemGroup::Cat1);  // a placed kind stays
  // The level data mirrors the points index by index, and the loop below relies on equal sizes.
  ASSERT_EQ(map.dataLevel.itemsInfo.size(), map.allPoints.size());
  for (std::size_t i = 0; i < map.allPoints.size(); ++i) {
    EXPECT_EQ(map.allPoints[i].itemInfo.id, "point" + std::to_string(i));
    EXPECT_EQ(map.dataLevel.itemsInfo[i].id, map.allPoints[i].itemInfo.id);
    EXPECT_EQ(map.dataLevel.itemsInfo[i].itemGroup, map.allPoints[i].itemInfo.itemGroup);
  }
  // Filled in point order: the empty points that remain are the last ones.
  for (std::size_t i = 6; i < 9; ++i) EXPECT_EQ(map.allPoints[i].itemInfo.itemGroup, ItemGroup::NONE);
  EXPECT_TRUE(map.allPoints[0].placed.empty());  // isGen off: no visuals
}

TEST(BakeMap, TheSeedFixesTheOrder) {
  std::vector<std::vector<ItemGroup>> orders;
  // Seed 7 appears twice to prove repeatability. Three other seeds are tried because one of them
  // could give the same order by chance; a single difference is enough.
  for (std::uint32_t seed : {7u, 7u, 8u, 9u, 10u}) {
    GameHelper::SeedRandom(seed);
    MapDocument map = Map(6);
    std::string error;
    ASSERT_TRUE(BakeMap(map, Kinds(), error));
    orders.push_back(Order(map));
  }
  EXPECT_EQ(orders[0], orders[1]);
  EXPECT_TRUE(orders[2] != orders[0] || orders[3] != orders[0] || orders[4] != orders[0]);
}

TEST(BakeMap, RefusesWhenEmptyPointsAreTooFewAndLeavesTheMapAlone) {
  MapDocument map = Map(5);  // 5 still missing, 4 empty points
  const std::vector<ItemGroup> before = Order(map);
  std::string error;
  EXPECT_FALSE(BakeMap(map, Kinds(), error));
  EXPECT_NE(error.find("5 item(s) still to place but only 4 empty point(s)"), std::string::npos) << error;
  EXPECT_EQ(Order(map), before);
  // Refusal must come before numbering as well as before filling, so no id may have been written.
  EXPECT_TRUE(map.allPoints[0].itemInfo.id.empty());
}

TEST(BakeMap, PlacesVisualsAndFoundEffectsWhenAsked) {
  MapDocument map = Map(6);
  map.isGen = true;
  std::string error;
  ASSERT_TRUE(BakeMap(map, Kinds(), error));
  for (const PointDoc& p : map.allPoints) {
    EXPECT_EQ(p.placed, Kinds().GetInfo(p.itemInfo.itemGroup).itemSprite);
    EXPECT_EQ(p.canFxFound, p.itemInfo.itemGroup == ItemGroup::Leaf);
  }
}

TEST(BakeMap, ClearOperationsUndoWhatTheNextBakeRedoes) {
  MapDocument map = Map(8);
  map.isGen = true;
  // Index 99 lies outside the 8 points, so clearing has to skip it and still empty points 0 and 1.
  map.allRandomPoint = {0, 1, 99};
  std::string error;
  ASSERT_TRUE(BakeMap(map, Kinds(), error));

  // Each clear operation works on its own copy, so its result is compared with the same baked map.
  MapDocument random = map;
  ClearRandomPoints(random, false);
  EXPECT_EQ(random.allPoints[0].itemInfo.itemGroup, ItemGroup::NONE);
  EXPECT_EQ(random.allPoints[1].itemInfo.itemGroup, ItemGroup::NONE);
  EXPECT_EQ(random.allPoints[0].itemInfo.id, "point0");
  ASSERT_TRUE(BakeMap(random, Kinds(), error));  // fills them again
  // Only counts are compared, since the refill may put the two missing kinds back in the other
  // order.
  EXPECT_EQ(Counts(random), Counts(map));

  MapDocument soft = map;
  ClearPoints(soft, false);
  EXPECT_TRUE(soft.allPoints[3].itemInfo.id.empty());
  EXPECT_TRUE(soft.allPoints[3].placed.empty());
  // With false the kinds survive and only ids and visuals go; with true, below, the kinds go as
  // well.
  EXPECT_EQ(Order(soft), Order(map));

  MapDocument hard = map;
  ClearPoints(hard, true);
  for (const PointDoc& p : hard.allPoints) {
    EXPECT_EQ(p.itemInfo.itemGroup, ItemGroup::NONE);
    EXPECT_FALSE(p.canFxFound);
  }

  MapDocument bare = map;
  RemoveVisuals(bare);
  for (const PointDoc& p : bare.allPoints) EXPECT_TRUE(p.placed.empty());
  EXPECT_EQ(Order(bare), Order(map));
}
