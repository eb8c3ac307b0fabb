/*
 * Pins the JSON text of a chest and of a level entry, and checks that reading the text and writing
 * it again changes nothing.
 */
#include <gtest/gtest.h>

#include "records/ChestInfo.h"
#include "records/LevelMapData.h"

TEST(ChestInfo, JsonFormKeepsItsMemberNames) {
  ChestInfo chest;
  chest.chestSprite = "chestGold";
  chest.chestType = ChestType::GOLD;
  chest.chestRank = 40;
  // The member is spelled chesRewards in the stored text too, so correcting the spelling would
  // break the reading of existing content.
  chest.chesRewards = {{Booster::HINT, 2}, {Booster::COMPASS, 1}};
  const std::string text =
      R"({"chestSprite":"chestGold","chestType":3,"chestRank":40,)"
      R"("chesRewards":[{"boosterType":1,"boosterNum":2},{"boosterType":2,"boosterNum":1}]})";
  EXPECT_EQ(ToJson(chest), text);

  ChestInfo back;
  ASSERT_TRUE(FromJson(text, back));
  EXPECT_EQ(ToJson(back), text);
  EXPECT_EQ(ToJson(ChestInfo{}), R"({"chestSprite":"","chestType":0,"chestRank":0,"chesRewards":[]})");
}

TEST(LevelMapData, JsonFormRoundTrips) {
  const std::string text =
      R"({"lvGameMode":1,"lvSprite":"thumbBeach","lvMap":"MapBeach","lvName":"Beach01","specialType":0})";
  LevelMapData entry;
  ASSERT_TRUE(FromJson(text, entry));
  EXPECT_EQ(entry.lvGameMode, GameMode::CLASSIC);
  EXPECT_EQ(entry.lvName, "Beach01");
  EXPECT_EQ(ToJson(entry), text);

  // The closing brace is missing, so the name "x" must not reach the entry even though it was
  // complete.
  EXPECT_FALSE(FromJson("{\"lvName\":\"x\"", entry));
  EXPECT_EQ(entry.lvName, "Beach01");
}
