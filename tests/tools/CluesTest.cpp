// Clues from a small hand-laid map: which landmark an item's clue names, how the item sits
// against it, and what the validator reads back out of a clue.
#include <gtest/gtest.h>

#include <cctype>

#include "tools/Clues.h"
#include "tools/KindCatalogue.h"

namespace {

using engine::Vec2;

// The glyph is turned into a picture name, which is what later decides whether the drawer becomes
// a landmark and under which noun. Scale matters too: it sets how large the landmark is, and so
// how an item sits against it.
DrawerDoc Drawer(const char* glyph, Vec2 at, float scale, int32_t order) {
  DrawerDoc d;
  d.name = "scenery";
  d.picture = EmojiPictureName(glyph);
  d.position = at;
  d.scale = {scale, scale};
  d.sortingLayer = 1;
  d.sortingOrder = order;
  return d;
}

// An empty label keeps the patch as plain texture, which no clue may name.
GroundPatch Labelled(const char* shape, Vec2 center, Vec2 size, const char* label) {
  GroundPatch p;
  p.shape = shape;
  p.center = center;
  p.size = size;
  p.label = label;
  return p;
}

// A tree, a house, a chair with a leaf beside it, a pond and a market square under the chair.
MapDocument SmallMap() {
  MapDocument m;
  m.backdrop.rect = {-20, -20, 40, 40};
  m.backdrop.patches.push_back(Labelled("ellipse", {0, -8}, {4, 2}, "pond"));
  m.backdrop.patches.push_back(Labelled("rect", {5, 0}, {6, 4}, "market square"));
  m.backdrop.patches.push_back(Labelled("rect", {0, 8}, {2, 2}, ""));  // texture: not a landmark
  m.scenery.push_back(Drawer("🌳", {0, 0}, 2, 100));
  m.scenery.push_back(Drawer("🏠", {-6, 0}, 3, 100));
  m.scenery.push_back(Drawer("🪑", {5, 0}, 0.8f, 100));
  m.scenery.push_back(Drawer("🍃", {7, 0}, 0.4f, 100));
  m.scenery.push_back(Drawer("🍂", {12, 8}, 0.4f, 100));
  m.scenery.push_back(Drawer("🫧", {-12, 8}, 2, 100));  // a picture we give no name
  return m;
}

// The item shares sorting layer 1 with the scenery, so the order alone decides which of them is
// drawn on top.
PointDoc Item(Vec2 at, int32_t order) {
  PointDoc p;
  p.position = at;
  p.scale = {0.4f, 0.4f};
  p.sortingLayer = 1;
  p.sortingOrder = order;
  p.itemInfo.itemGroup = ItemGroup::Cat1;
  return p;
}

// One item position and the landmark and relation expected for it; the name also becomes the
// test's suffix, so it must hold only letters, digits and underscores.
struct Case {
  const char* name;
  Vec2 at;
  int32_t order;  // the scenery draws at 100
  const char* noun;
  ClueRelation relation;
};

// GoogleTest finds this by its name and signature and prints the case's name in place of its raw
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Positions are in map units with y pointing up, and orders 99 and 101 fall either side of the
// scenery's 100. In the big-against-small case the item at (7.1, 0.3) is about 0.3 from the leaf
// at (7, 0) and 2.1 from the chair at (5, 0), yet the chair must win. In the last case (3, -1.8)
// lies inside the market square, which spans x 2 to 8 and y -2 to 2, so the ground itself is
// named.
const Case kCases[] = {
    {"under_the_canopy_drawn_over_it", {0.2f, -0.6f}, 101, "tree", ClueRelation::Under},
    {"behind_when_drawn_under", {0.5f, 0.3f}, 99, "tree", ClueRelation::Behind},
    {"on_the_roof", {-6, 1.1f}, 101, "house", ClueRelation::On},
    {"in_front_of_the_lower_half", {-6, -1.1f}, 101, "house", ClueRelation::InFront},
    {"at_the_foot_just_below", {-6, -1.7f}, 101, "house", ClueRelation::InFront},
    {"on_a_surface", {5, 0.2f}, 101, "chair", ClueRelation::On},
    {"next_to_just_outside", {5.8f, 0}, 101, "chair", ClueRelation::NextTo},
    {"near_a_little_further", {-8.4f, -1.6f}, 101, "house", ClueRelation::Near},
    {"near_the_pond", {0, -10.1f}, 101, "pond", ClueRelation::Near},
    {"a_big_landmark_in_reach_beats_a_nearer_small_one", {7.1f, 0.3f}, 101, "chair", ClueRelation::Near},
    {"a_small_one_serves_when_nothing_big_is_in_reach", {12.4f, 8}, 101, "fallen leaves", ClueRelation::NextTo},
    {"the_ground_it_lies_in_when_nothing_stands_near", {3, -1.8f}, 101, "market square", ClueRelation::Within},
};

class ClueCase : public testing::TestWithParam<Case> {};

TEST_P(ClueCase, NamesTheNearestLandmarkAndHowTheItemSitsAgainstIt) {
  const Case& c = GetParam();
  const MapDocument map = SmallMap();
  const std::vector<Landmark> landmarks = MapLandmarks(map);
  const PointDoc item = Item(c.at, c.order);
  const Landmark* l = NearestLandmark(map, landmarks, item);
  // Has to stop the test here, because the pointer is dereferenced on the next lines.
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->noun, c.noun);
  EXPECT_EQ(RelationTo(map, item, *l), c.relation);
  // The clue names it first, and the validator finds it there, in reach.
  const std::string clue = ComposeClue(map, landmarks, item, 7);
  // A round trip: the validator gets only the text and must find the same noun that the landmark
  // search chose.
  EXPECT_EQ(NamedLandmark(clue, landmarks), c.noun) << clue;
  EXPECT_TRUE(LandmarkInReach(map, landmarks, item, c.noun)) << clue;
}

INSTANTIATE_TEST_SUITE_P(Cases, ClueCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Clues, NothingInReachGivesNoClue) {
  const MapDocument map = SmallMap();
  const std::vector<Landmark> landmarks = MapLandmarks(map);
  const PointDoc far = Item({-15, 15}, 101);   // only the unnamed picture and the texture patch about
  // Placed exactly on the unnamed picture, so even zero distance must not turn it into a landmark.
  const PointDoc near = Item({-12, 8}, 101);
  EXPECT_EQ(NearestLandmark(map, landmarks, far), nullptr);
  EXPECT_EQ(ComposeClue(map, landmarks, far, 1), "");
  EXPECT_EQ(NearestLandmark(map, landmarks, near), nullptr);
}

TEST(Clues, TheGroundTheItemLiesInSaysWhereToLook) {
  const MapDocument map = SmallMap();
  const std::string clue = ComposeClue(map, MapLandmarks(map), Item({5.8f, 0}, 101), 3);
  // Only the end of the clue is checked, because the words before the landmark may vary with the
  // seed. The chair is the nearest landmark, and (5.8, 0) also lies inside the market square,
  // which adds the second half.
  EXPECT_TRUE(clue.ends_with(" the chair on the market square")) << clue;
  EXPECT_TRUE(std::isupper(static_cast<unsigned char>(clue[0]))) << clue;
}

TEST(Clues, AddCluesWritesEveryPlacedItemAndTheSameSeedWritesTheSame) {
  MapDocument map = SmallMap();
  // In order: one item by the tree, one by the chair, one with nothing in reach, and one that the
  // next line turns into an empty point.
  map.allPoints = {Item({0.2f, -0.6f}, 101), Item({5.8f, 0}, 101), Item({-15, 15}, 101), Item({1, 1}, 101)};
  map.allPoints[3].itemInfo.itemGroup = ItemGroup::NONE;
  map.allPoints[3].clue = "stale";
  // The return value counts placed items left without a clue; the empty point isn't counted,
  // although its stale text is wiped.
  EXPECT_EQ(AddClues(map, 5), 1);  // the one out in the empty corner
  EXPECT_FALSE(map.allPoints[0].clue.empty());
  EXPECT_FALSE(map.allPoints[1].clue.empty());
  EXPECT_EQ(map.allPoints[2].clue, "");
  EXPECT_EQ(map.allPoints[3].clue, "");  // an empty point says nothing
  // The copy already holds clues, so this also shows that a second run with the same seed leaves
  // the same text.
  MapDocument again = map;
  AddClues(again, 5);
  for (std::size_t i = 0; i < map.allPoints.size(); ++i) EXPECT_EQ(again.allPoints[i].clue, map.allPoints[i].clue);
}

// After a bake fills points anew, a map with clues gets the missing ones and keeps the rest.
TEST(Clues, MissingOnesAreAddedOnlyToAMapThatHasClues) {
  MapDocument map = SmallMap();
  map.allPoints = {Item({0.2f, -0.6f}, 101), Item({5.8f, 0}, 101)};
  MapDocument bare = map;
  // With no clue anywhere the map is taken as one that has none, so nothing is written and nothing
  // is reported as failed.
  EXPECT_EQ(AddMissingClues(bare, 1), 0);
  EXPECT_EQ(bare.allPoints[1].clue, "");
  // One written clue is enough to mark the map as having clues; the second point then gets its own
  // and the first stays untouched.
  map.allPoints[0].clue = "Written by hand";
  EXPECT_EQ(AddMissingClues(map, 1), 0);
  EXPECT_EQ(map.allPoints[0].clue, "Written by hand");
  EXPECT_EQ(NamedLandmark(map.allPoints[1].clue, MapLandmarks(map)), "chair");
}

TEST(Clues, TheValidatorReadsTheFirstWholeLandmarkNoun) {
  const MapDocument map = SmallMap();
  const std::vector<Landmark> landmarks = MapLandmarks(map);
  // Two landmarks are named here, and the one that comes first in the text counts. The next line
  // shows that case is ignored.
  EXPECT_EQ(NamedLandmark("Next to the chair on the market square", landmarks), "chair");
  EXPECT_EQ(NamedLandmark("Near THE POND, where the ducks rest", landmarks), "pond");
  EXPECT_EQ(NamedLandmark("Behind the treehouse", landmarks), "");  // not "the tree"
  EXPECT_EQ(NamedLandmark("Over the rainbow", landmarks), "");
  // The chair exists on the map, but (0, 10) is about 11 units from it: a known noun alone isn't
  // enough.
  EXPECT_FALSE(LandmarkInReach(map, landmarks, Item({0, 10}, 101), "chair"));
}

TEST(Clues, CompactFormOmitsAnEmptyClueAndKeepsAWrittenOne) {
  MapDocument map = SmallMap();
  map.allPoints = {Item({0, 0}, 101), Item({1, 0}, 101)};
  map.allPoints[1].clue = "Under the tree";
  const std::string text = ToJson(map);
  // The key is left out for an empty clue, so reading the text back has to supply the empty
  // string, as checked below.
  EXPECT_EQ(text.find("\"clue\":\"\""), std::string::npos);
  MapDocument back;
  ASSERT_TRUE(FromJson(text, back));
  EXPECT_EQ(back.allPoints[0].clue, "");
  EXPECT_EQ(back.allPoints[1].clue, "Under the tree");
}

}  // namespace
