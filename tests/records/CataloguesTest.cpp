/*
 * Pins how the catalogue records are searched, summed and stored as JSON. The lookups run on small
 * lists built in place, with duplicates, absent kinds and unusable counts among them. The JSON
 * tests compare whole texts, so member names, their order and the numbers behind the enumerations
 * are all fixed. Stored content depends on them, and changing one means changing the files as
 * well.
 */
#include "records/Catalogues.h"

#include <gtest/gtest.h>

TEST(ItemGroupInfo, LookupGivesTheFirstEntryOfTheKind) {
  ItemGroupInfo catalogue;
  // Cat1 is listed twice with different names. The lookup must stop at the first, so "Cat" is
  // expected and "Second cat" is never returned.
  catalogue.allGroupInfo = {
      {ItemGroup::Cat1, "cat", "Cat", "", "", ""},
      {ItemGroup::Leaf, "leaf", "Leaf", "leafAnim", "leafUI", "leafFx"},
      {ItemGroup::Cat1, "cat2", "Second cat", "", "", ""},
  };
  EXPECT_EQ(catalogue.GetInfo(ItemGroup::Cat1).itemName, "Cat");
  EXPECT_EQ(catalogue.GetInfo(ItemGroup::Leaf).fxFound, "leafFx");
}

TEST(ItemGroupInfo, AbsentKindGivesAnEmptyEntry) {
  ItemGroupInfo catalogue;
  catalogue.allGroupInfo = {{ItemGroup::Leaf, "leaf", "Leaf", "leafAnim", "leafUI", "leafFx"}};
  // Covers a real kind that is not listed, NONE itself, and a number beyond the enumeration. All
  // three must give an entry with NONE and empty texts, so callers can read the result without a
  // check first.
  for (ItemGroup kind : {ItemGroup::Parrot, ItemGroup::NONE, static_cast<ItemGroup>(9999)}) {
    const ItemGroupInfoStruct& entry = catalogue.GetInfo(kind);
    EXPECT_EQ(entry.itemGroup, ItemGroup::NONE);
    EXPECT_TRUE(entry.itemSprite.empty());
    EXPECT_TRUE(entry.itemName.empty());
    EXPECT_TRUE(entry.anim.empty());
    EXPECT_TRUE(entry.itemUI.empty());
    EXPECT_TRUE(entry.fxFound.empty());
  }
  EXPECT_TRUE(ItemGroupInfo{}.GetInfo(ItemGroup::Leaf).itemName.empty());
}

TEST(ItemLevelInfo, LookupAndFullProgress) {
  ItemLevelInfo level;
  // Cat1 appears twice on purpose: GetInfo gives the first count, 3, while FullProgress adds both.
  level.levelInfos = {
      {ItemGroup::Cat1, 3},
      {ItemGroup::Leaf, 0},   // listed but not tracked
      {ItemGroup::Sock, -2},  // a broken entry adds nothing either
      {ItemGroup::Ribbon, 4},
      {ItemGroup::Cat1, 9},
  };
  EXPECT_EQ(level.GetInfo(ItemGroup::Cat1).num, 3);
  EXPECT_EQ(level.GetInfo(ItemGroup::Leaf).num, 0);
  // An absent kind gives 0, the same as Leaf, which is listed with 0, so num alone cannot tell the
  // two apart.
  EXPECT_EQ(level.GetInfo(ItemGroup::Parrot).num, 0);
  // The sum is 3 + 0 + 0 + 4 + 9 = 16. The -2 counts as nothing; subtracting it would give 14.
  EXPECT_EQ(level.FullProgress(), 3 + 4 + 9);
  EXPECT_EQ(ItemLevelInfo{}.FullProgress(), 0);
}

TEST(Catalogues, JsonFormsUseTheirMemberNames) {
  ItemGroupInfo kinds;
  // The accented name must come out as the same characters, not as an escape sequence, and empty
  // texts are still written.
  kinds.allGroupInfo = {{ItemGroup::Leaf, "leaf", "Lá", "", "leafUI", ""}};
  EXPECT_EQ(ToJson(kinds),
            R"({"allGroupInfo":[{"itemGroup":5,"itemSprite":"leaf","itemName":"Lá","anim":"","itemUI":"leafUI","fxFound":""}]})");

  ItemLevelInfo level;
  level.levelInfos = {{ItemGroup::Cat1, 3}};
  EXPECT_EQ(ToJson(level), R"({"levelInfos":[{"itemGroup":4,"num":3}]})");

  DataLevel points;
  points.itemsInfo = {{ItemGroup::Cat1, "point0", false, 2}};
  EXPECT_EQ(ToJson(points), R"({"itemsInfo":[{"itemGroup":4,"id":"point0","isFound":false,"layer":2}]})");

  LevelMapDataScriptable levels;
  // Enumerations are stored as numbers, so SPECIAL becomes 4 and THIEF becomes 2.
  levels.allMap = {{GameMode::SPECIAL, "thumb", "MapThief01", "Thief01", SpecialType::THIEF}};
  EXPECT_EQ(ToJson(levels),
            R"({"allMap":[{"lvGameMode":4,"lvSprite":"thumb","lvMap":"MapThief01","lvName":"Thief01","specialType":2}]})");

  DailyMapDataScriptable daily;
  MonthData january;
  january.month = 1;
  january.dailyDatas = {{1, 1, {GameMode::DAILY, "d1", "MapD1", "Daily01", SpecialType::NONE}}};
  // Each track reward is an object holding its own rewards list, which is why the braces nest so
  // deeply and the text has "rewards" inside "trackRewards".
  january.trackRewards = {{{{Booster::HINT, 2}, {Booster::HOUR, 1}}}};
  daily.monthDatas = {january};
  EXPECT_EQ(ToJson(daily),
            R"({"monthDatas":[{"month":1,"dailyDatas":[{"dailyID":1,"monthID":1,"dailyMapData":)"
            R"({"lvGameMode":6,"lvSprite":"d1","lvMap":"MapD1","lvName":"Daily01","specialType":0}}],)"
            R"("trackRewards":[{"rewards":[{"boosterType":1,"boosterNum":2},{"boosterType":3,"boosterNum":1}]}]}]})");
}

TEST(Catalogues, JsonFormsRoundTrip) {
  const char* texts[] = {
      R"({"allGroupInfo":[{"itemGroup":5,"itemSprite":"leaf","itemName":"Lá","anim":"a","itemUI":"","fxFound":"f"}]})",
      R"({"levelInfos":[{"itemGroup":4,"num":3},{"itemGroup":5,"num":0}]})",
      R"({"itemsInfo":[{"itemGroup":4,"id":"point0","isFound":false,"layer":2}]})",
      R"({"allMap":[{"lvGameMode":5,"lvSprite":"s","lvMap":"m","lvName":"darkBalloon02","specialType":1}]})",
      R"({"monthDatas":[{"month":2,"dailyDatas":[],"trackRewards":[{"rewards":[]}]}]})",
  };
  ItemGroupInfo kinds;
  // Starting from text and writing it again shows that reading drops nothing: a lost member would
  // come back as its default and change the text.
  ASSERT_TRUE(FromJson(texts[0], kinds));
  EXPECT_EQ(ToJson(kinds), texts[0]);
  ItemLevelInfo level;
  ASSERT_TRUE(FromJson(texts[1], level));
  EXPECT_EQ(ToJson(level), texts[1]);
  DataLevel points;
  ASSERT_TRUE(FromJson(texts[2], points));
  EXPECT_EQ(ToJson(points), texts[2]);
  LevelMapDataScriptable levels;
  ASSERT_TRUE(FromJson(texts[3], levels));
  EXPECT_EQ(ToJson(levels), texts[3]);
  DailyMapDataScriptable daily;
  ASSERT_TRUE(FromJson(texts[4], daily));
  EXPECT_EQ(ToJson(daily), texts[4]);

  // The array is never closed, so the read fails. The levels read from texts[3] must still be
  // there in full, with no partly read list in their place.
  EXPECT_FALSE(FromJson("{\"allMap\":[", levels));
  EXPECT_EQ(ToJson(levels), texts[3]);
}
