/*
 * Drives a MapManager over small hand-made maps: restoring saved items, searching for unfound
 * items, reporting item data, fading dark scenery and hanging clouds on a special frame. A
 * MapScene puts the config, the GameManager, the map and its compass into one engine scene. Items
 * reach the points in one of two ways: GenMap reads a saved record from the preferences, which
 * must be stored first, while PlaceAll sets the points up from their own data. The searches then
 * measure from the compass or from a given point.
 */
#include "play/MapManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestEngine.h"
#include "platform/AnimatedRenderer.h"
#include "platform/CustomMaterialOverride.h"
#include "platform/KeyValueStore.h"
#include "platform/SpriteRenderer.h"
#include "play/MapFixture.h"
#include "records/MapData.h"
#include "state/GameManager.h"

using testing_support::EngineWithScene;
using testing_support::TestMap;
using testing_support::TestPoint;

namespace {

struct MapScene {
  // The members below are references into this scene, so it has to stay declared first: members
  // are initialised in declaration order.
  EngineWithScene env;
  GameConfig& config = testing_support::AddConfig(env.scene());
  GameManager& gm = env.scene().CreateRoot("GameManager").AddComponent<GameManager>();
  MapManager* map = nullptr;
  engine::Node* needle = nullptr;

  explicit MapScene(const TestMap& testMap, GameMode mode = GameMode::CLASSIC) {
    // The mode is in place before the map is created and before GenMap, which reads the record for
    // that mode.
    gm.currentMode = mode;
    map = &testing_support::FillMap(env.scene().CreateRoot(testMap.lvName), testMap);
    needle = &env.root().AddChild("Compass");
    // The search measures in the plane, so this depth of -10 adds nothing to a distance.
    needle->localPosition = {0, 0, -10};
    map->compass = needle;
  }
  // The bounds-checked access throws on a wrong index instead of reading past the list.
  PointConfig& Point(std::size_t i) const { return *map->allPoints.at(i); }
  // Hands each point its own kind and layer back, so the items stand on the map without a saved
  // record.
  void PlaceAll() {
    for (const auto& p : map->allPoints) p->Setup(p->itemInfo.itemGroup, p->itemInfo.layer);
  }
  // Drops the distances and keeps the order, so a result can be compared with a plain list of
  // points.
  std::vector<PointConfig*> Nearest() const {
    std::vector<PointConfig*> order;
    for (const PointAndDist& c : map->GetNearestPointNotFound()) order.push_back(c.point);
    return order;
  }
};

// Seen from the origin, the points lie 3, 1, 1, 0.5, 1 and 2 units away, in index order. Cat1
// stands at points 0, 2 and 5 and Leaf at 1 and 4. The nearest point, 3, is empty, so a search
// that fails to skip empty points shows up at once.
TestMap Ring() {
  TestMap m;
  m.points = {{ItemGroup::Cat1, {3, 0}},  {ItemGroup::Leaf, {1, 0}},  {ItemGroup::Cat1, {0, 1}},
              {ItemGroup::NONE, {0.5f, 0}}, {ItemGroup::Leaf, {-1, 0}}, {ItemGroup::Cat1, {0, -2}}};
  return m;
}

}  // namespace

TEST(MapManager, ResumingPlacesEveryUnfoundItemWithItsSavedLayerAndNothingWhereTheFindWas) {
  TestMap testMap;
  for (int i = 0; i < 10; ++i) testMap.points.push_back({i % 2 ? ItemGroup::Leaf : ItemGroup::Cat1, {float(i), 0}});
  MapScene s(testMap);
  MapData saved;
  for (int i = 0; i < 10; ++i)
    saved.allItemState.push_back({i % 2 ? ItemGroup::Leaf : ItemGroup::Cat1, "point" + std::to_string(i), i == 7, 20 + i});
  // The key ends in the mode's name, CLASSIC being MapScene's default. GenMap looks the record up,
  // so it is written before the call.
  engine::Prefs().SetString("TownCLASSIC", ToJson(saved));

  s.map->GenMap();
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    PointConfig& p = s.Point(i);
    // The found item gets no visual at all, so the checks further down, which go through Visual(),
    // must be skipped for it.
    if (i == 7) {
      EXPECT_EQ(p.node().childCount(), 0u);
      EXPECT_FALSE(p.IsLive());
      continue;
    }
    ASSERT_NE(p.Visual(), nullptr);
    // Layers run from 20 to 29, a different one for each point, so a layer given to the wrong
    // point is noticed.
    EXPECT_EQ(p.Visual()->GetComponent<engine::SpriteRenderer>()->sortingOrder, 20 + i);
    EXPECT_EQ(p.itemInfo.layer, 20 + i);
    EXPECT_TRUE(p.IsLive());
  }
}

TEST(MapManager, SavedEntriesMatchPointsByIdAndUnknownIdsLeaveThePointEmpty) {
  TestMap testMap;
  testMap.points = {{ItemGroup::Cat1, {0, 0}}, {ItemGroup::Leaf, {1, 0}}, {ItemGroup::NONE, {2, 0}}};
  MapScene s(testMap);
  MapData saved;
  // Out of order, one id no point has, none for point0, and a kind for the empty point2.
  saved.allItemState = {{ItemGroup::Parrot, "point1", false, 4}, {ItemGroup::Cat1, "point9", false, 0},
                        {ItemGroup::Cat1, "point2", false, 0}};
  engine::Prefs().SetString("TownCLASSIC", ToJson(saved));

  s.map->GenMap();
  EXPECT_EQ(s.Point(0).node().childCount(), 0u);
  // The map's content says Cat1 here, but without a saved entry the kind is reset to NONE. The id
  // survives.
  EXPECT_EQ(s.Point(0).itemInfo.itemGroup, ItemGroup::NONE);
  EXPECT_EQ(s.Point(0).itemInfo.id, "point0");
  // The saved kind wins over the content's: this point was a Leaf and comes back as a Parrot.
  EXPECT_EQ(s.Point(1).itemInfo.itemGroup, ItemGroup::Parrot);
  EXPECT_TRUE(s.Point(1).IsLive());
  EXPECT_EQ(s.Point(2).node().childCount(), 0u);  // an empty point of the content stays empty
}

TEST(MapManager, PointsBeyondAShortRecordAreEmptyLikeAnyPointWithoutAnEntry) {
  TestMap three;
  three.points = {{ItemGroup::Cat1, {0, 0}}, {ItemGroup::Leaf, {1, 0}}, {ItemGroup::Cat1, {2, 0}}};
  MapScene s(three);
  MapData saved;
  // The single entry sits at index 0 but names point1. Matching by position would fill point0
  // instead.
  saved.allItemState = {{ItemGroup::Leaf, "point1", false, 0}};
  engine::Prefs().SetString("TownCLASSIC", ToJson(saved));

  s.map->GenMap();
  EXPECT_TRUE(s.Point(1).IsLive());
  for (std::size_t i : {0u, 2u}) {
    EXPECT_EQ(s.Point(i).node().childCount(), 0u) << i;
    EXPECT_EQ(s.Point(i).itemInfo.itemGroup, ItemGroup::NONE) << i;
    EXPECT_EQ(s.Point(i).itemInfo.id, "point" + std::to_string(i));
  }
}

TEST(MapManager, NearestSearchOrdersByDistanceAndKeepsPointOrderOnTies) {
  MapScene s(Ring());
  s.PlaceAll();
  // Points 1, 2 and 4 are all one unit from the needle; the empty point 3 never counts.
  const std::vector<PointConfig*> expected = {&s.Point(1), &s.Point(2), &s.Point(4), &s.Point(5), &s.Point(0)};
  EXPECT_EQ(s.Nearest(), expected);
  const auto list = s.map->GetNearestPointNotFound();
  // Entry 3 is point5 at (0, -2), after the three points at distance 1.
  EXPECT_FLOAT_EQ(list[3].dist, 2);

  // Found items drop out; the needle's own depth does not count in the distance.
  s.Point(1).FoundItem();
  // The needle now lies over point0, at distance 0 in the plane. Of the five items one is found,
  // which leaves four.
  s.needle->localPosition = {3, 0, -40};
  EXPECT_EQ(s.Nearest().front(), &s.Point(0));
  EXPECT_EQ(s.Nearest().size(), 4u);
}

TEST(MapManager, NearestSearchIsEmptyOffTheBackdrop) {
  MapScene s(Ring());
  s.PlaceAll();
  // The items are still there and unfound; the needle's place alone empties the list. A map
  // without a compass gives an empty list as well, not a failure.
  s.needle->localPosition = {80, 0, -10};
  EXPECT_TRUE(s.Nearest().empty());
  s.map->compass.reset();
  EXPECT_TRUE(s.Nearest().empty());
}

TEST(MapManager, ABlockedItemIsNoBoosterTargetButStillThePairTwin) {
  MapScene s(Ring());
  s.PlaceAll();
  testing_support::AddBlocker(s.env.root(), {0, 1});   // over point2, a Cat1
  testing_support::AddBlocker(s.env.root(), {3, 0}, "Tree");  // drawn over point0, not a blocker

  const std::vector<PointConfig*> expected = {&s.Point(1), &s.Point(4), &s.Point(5), &s.Point(0)};
  EXPECT_EQ(s.Nearest(), expected);
  // From point5 at (0,-2): point2 is 3 away, point0 about 3.6.
  EXPECT_EQ(s.map->PointNotFound_3(s.Point(5)), &s.Point(2));
  // The two twin searches differ here: this one passes over the covered point2 and takes point0,
  // though it is farther away.
  EXPECT_EQ(s.map->PointNotFound_2(s.Point(5)), &s.Point(0));
}

TEST(MapManager, TwinSearchesSkipTheSelectionFoundAndEmptyPoints) {
  MapScene s(Ring());
  s.PlaceAll();
  s.Point(2).FoundItem();
  // Of the three cats, point0 is the selection itself and point2 is found, so point5 is the one
  // left.
  EXPECT_EQ(s.map->PointNotFound_2(s.Point(0)), &s.Point(5));
  EXPECT_EQ(s.map->PointNotFound_3(s.Point(0)), &s.Point(5));
  s.Point(5).FoundItem();
  EXPECT_EQ(s.map->PointNotFound_2(s.Point(0)), nullptr);
  EXPECT_EQ(s.map->PointNotFound_3(s.Point(0)), nullptr);
  // A point of the kind without a visual (its saved entry was found) is no twin either.
  EXPECT_EQ(s.map->PointNotFound_3(s.Point(1)), &s.Point(4));
  // Detaching the visual leaves the point's kind and found flag as they were, so the missing
  // visual alone rules it out.
  s.Point(4).Visual()->SetParent(nullptr);
  EXPECT_EQ(s.map->PointNotFound_3(s.Point(1)), nullptr);
}

TEST(MapManager, RequirementsAndDefaultPointData) {
  MapScene s(Ring());
  // Asked before any item is placed: the count comes from the points' kinds, here 0, 2 and 5. A
  // kind the map lacks counts 0.
  EXPECT_EQ(s.map->GetLevelInfoComplete(ItemGroup::Cat1), 3);
  EXPECT_EQ(s.map->GetLevelInfoComplete(ItemGroup::Parrot), 0);
  s.PlaceAll();
  s.Point(1).FoundItem();
  const auto items = s.map->DefaultAllPointData();
  // The empty point has an entry too, so the positions in the list match the point indexes.
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[1].id, "point1");
  EXPECT_TRUE(items[1].isFound);
  EXPECT_EQ(items[3].itemGroup, ItemGroup::NONE);
}

TEST(MapManager, DarkSceneryStartsGreyAndFadesBackToColourOverFiveSeconds) {
  MapScene s(Ring(), GameMode::DARK);
  s.gm.darkShader = "Dark/Grayscale";
  engine::Node& scenery = s.map->node().AddChild("Scenery");
  auto& house = scenery.AddChild("House").AddComponent<engine::SpriteRenderer>();
  auto& mill = scenery.AddChild("Mill").AddComponent<engine::AnimatedRenderer>();
  auto& flag = scenery.AddChild("Flag");
  auto& custom = flag.AddComponent<engine::CustomMaterialOverride>();
  // The map keeps three lists for dark scenery. The first two lose their grey gradually, while the
  // objects in the third have their material override switched off.
  s.map->allGrayScale = {&house};
  s.map->anims = {&mill, nullptr};  // a drawer gone missing does not stop the others
  s.map->otherAnim = {&flag};

  s.map->SetupDark();
  EXPECT_EQ(house.material.grayscaleAmount, 1);
  EXPECT_EQ(mill.material().grayscaleAmount, 1);
  EXPECT_EQ(mill.material().shader, "Dark/Grayscale");

  s.map->WingameDark();
  // Half of the five seconds. The exact value is left open, but both kinds of drawer must show the
  // same amount.
  s.env.engine.RunFor(2.5);
  const float midway = house.material.grayscaleAmount;
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 1);
  EXPECT_EQ(mill.material().grayscaleAmount, midway);
  // The override stays on during the fade and is off once it has ended, 5.1 seconds after the win.
  EXPECT_TRUE(custom.enabled());

  s.env.engine.RunFor(2.6);
  EXPECT_EQ(house.material.grayscaleAmount, 0);
  EXPECT_EQ(mill.material().grayscaleAmount, 0);
  EXPECT_FALSE(custom.enabled());
}

TEST(MapManager, ASpecialFrameGetsItsCloudsExceptInDailyPlay) {
  for (GameMode mode : {GameMode::SPECIAL, GameMode::DAILY}) {
    SCOPED_TRACE(ToString(mode));
    MapScene s(Ring(), mode);
    s.env.engine.templates().Register("cloudSpecial", [](engine::Node&) {});
    engine::Node& frame = s.map->node().AddChild("clampSpecial");
    s.map->clampSpecial = &frame;
    // The cloud is hung during this frame, so the template and the special frame must both be set
    // before it runs.
    s.env.engine.Frame();
    EXPECT_EQ(frame.childCount(), mode == GameMode::DAILY ? 0u : 1u);
  }
}
