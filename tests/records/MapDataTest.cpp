/*
 * Covers the saved state of a map, its points and its progress counts. Writing must give an exact
 * text. Reading forgives missing, unknown or mistyped members as long as the text is a JSON
 * object, and refuses anything else without touching the record.
 */
#include "records/MapData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Must describe the same record as TwoPoints below, since the tests compare one with the other.
// Bottle1 is stored as 12.
const std::string kTwoPoints =
    R"({"allItemState":[{"itemGroup":12,"id":"point0","isFound":false,"layer":0},)"
    R"({"itemGroup":0,"id":"point1","isFound":false,"layer":3}],"progresData":[{"itemGroup":12,"num":0}]})";

MapData TwoPoints() {
  MapData map;
  map.allItemState = {{ItemGroup::Bottle1, "point0", false, 0}, {ItemGroup::NONE, "point1", false, 3}};
  map.progresData = {{ItemGroup::Bottle1, 0}};
  return map;
}

}  // namespace

TEST(MapData, StoredFormIsExact) {
  EXPECT_EQ(ToJson(TwoPoints()), kTwoPoints);
  EXPECT_EQ(ToJson(MapData{}), R"({"allItemState":[],"progresData":[]})");
}

TEST(MapData, StoredFormRoundTripsByteForByte) {
  MapData map;
  ASSERT_TRUE(FromJson(kTwoPoints, map));
  ASSERT_EQ(map.allItemState.size(), 2u);
  EXPECT_EQ(map.allItemState[0].itemGroup, ItemGroup::Bottle1);
  EXPECT_EQ(map.allItemState[1].id, "point1");
  EXPECT_EQ(map.allItemState[1].layer, 3);
  ASSERT_EQ(map.progresData.size(), 1u);
  EXPECT_EQ(ToJson(map), kTwoPoints);
}

// A member of the wrong type falls back to its default and does not fail the read, so the number 7
// as an id becomes an empty text and the layer 1.5 becomes 0.
TEST(MapData, ReadingIsLenient) {
  struct Case {
    const char* text;
    const char* readsAs;
  };
  const Case cases[] = {
      {"{}", R"({"allItemState":[],"progresData":[]})"},
      {R"({"progresData":[{"num":2}]})", R"({"allItemState":[],"progresData":[{"itemGroup":0,"num":2}]})"},
      {R"({"allItemState":[{"id":"point0","isFound":true}]})",
       R"({"allItemState":[{"itemGroup":0,"id":"point0","isFound":true,"layer":0}],"progresData":[]})"},
      {R"({"version":3,"allItemState":[],"progresData":[{"itemGroup":5,"num":1,"bonus":true}]})",
       R"({"allItemState":[],"progresData":[{"itemGroup":5,"num":1}]})"},
      {R"({"allItemState":5,"progresData":"x"})", R"({"allItemState":[],"progresData":[]})"},
      {R"({"allItemState":[{"itemGroup":"Bottle1","id":7,"isFound":"yes","layer":1.5}]})",
       R"({"allItemState":[{"itemGroup":0,"id":"","isFound":false,"layer":0}],"progresData":[]})"},
  };
  for (const Case& c : cases) {
    // The map starts filled, so "{}" reading as two empty lists shows that old entries are cleared
    // and not merged.
    MapData map = TwoPoints();
    ASSERT_TRUE(FromJson(c.text, map)) << c.text;
    EXPECT_EQ(ToJson(map), c.readsAs) << c.text;
  }
}

TEST(MapData, UnreadableTextLeavesTheRecordAsItWas) {
  // The brackets nest 100000 deep. The reader must refuse this by returning false, where unbounded
  // recursion could exhaust the stack.
  const std::string tooDeep = R"({"allItemState":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // "[]" is valid JSON but not an object, and the 40-character piece breaks off inside the first
  // point.
  for (const std::string& text : {std::string(""), std::string("not json"), kTwoPoints.substr(0, 40),
                                  std::string("[]"), tooDeep}) {
    MapData map = TwoPoints();
    EXPECT_FALSE(FromJson(text, map)) << text.substr(0, 60);
    EXPECT_EQ(ToJson(map), kTwoPoints);
  }
}
