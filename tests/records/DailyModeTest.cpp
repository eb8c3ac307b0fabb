/*
 * Pins the starting state and the stored form of the daily mode's month and day records. A month
 * carries two arrays of five track flags and a list of days, and its constructor sets the flags
 * that reading falls back on when a text leaves some out.
 */
#include <gtest/gtest.h>

#include <array>

#include "records/DailyMode_Month.h"

TEST(DailyMode_Month, NewMonthHasTheStartClaimedAndChestOneOpen) {
  const DailyMode_Month month(3, 2024);
  EXPECT_EQ(month.month, 3);
  EXPECT_EQ(month.year, 2024);
  EXPECT_EQ(month.listClaim, (std::array<bool, 5>{true, false, false, false, false}));
  // Entry 1 is false although the test's name calls chest one open, so true here stands for a
  // chest that is still closed.
  EXPECT_EQ(month.listUnlock, (std::array<bool, 5>{false, false, true, true, true}));
  EXPECT_TRUE(month.listData_Day.empty());
}

TEST(DailyMode_Day, NewDayIsNeitherWonNorUnlocked) {
  // The arguments run day, month, year. The date is a leap day, and its numbers must be kept
  // unchanged.
  const DailyMode_Day day(29, 2, 2024);
  EXPECT_EQ(day.day, 29);
  EXPECT_EQ(day.month, 2);
  EXPECT_EQ(day.year, 2024);
  EXPECT_FALSE(day.isWin);
  EXPECT_FALSE(day.isUnlockByAds);
}

TEST(DailyMode_Month, JsonFormRoundTrips) {
  DailyMode_Month month(1, 2023);
  // Flags and one day are moved off their starting values, so a member that was not stored would
  // come back different.
  month.listClaim[1] = true;
  month.listUnlock[2] = false;
  month.listData_Day = {DailyMode_Day(1, 1, 2023), DailyMode_Day(2, 1, 2023)};
  month.listData_Day[1].isWin = true;
  const std::string text =
      R"({"month":1,"year":2023,"listClaim":[true,true,false,false,false],"listData_Day":[)"
      R"({"day":1,"month":1,"year":2023,"isWin":false,"isUnlockByAds":false},)"
      R"({"day":2,"month":1,"year":2023,"isWin":true,"isUnlockByAds":false}],)"
      R"("listUnlock":[false,false,false,true,true]})";
  EXPECT_EQ(ToJson(month), text);

  DailyMode_Month back;
  ASSERT_TRUE(FromJson(text, back));
  EXPECT_EQ(ToJson(back), text);
}

TEST(DailyMode_Month, MissingTrackFlagsReadAsThoseOfANewMonth) {
  DailyMode_Month month(5, 2025);
  // Every claim flag is set first. The text gives only two, and the other three must become false
  // as in a new month, not keep the true left here.
  month.listClaim.fill(true);
  ASSERT_TRUE(FromJson(R"({"month":7,"year":2024,"listClaim":[true,true]})", month));
  EXPECT_EQ(month.month, 7);
  EXPECT_EQ(month.listClaim, (std::array<bool, 5>{true, true, false, false, false}));
  EXPECT_EQ(month.listUnlock, (std::array<bool, 5>{false, false, true, true, true}));
}
