/*
 * Pins the text form of a player's saved profile and the rules for reading it back. A new profile
 * is compared with a literal, a played one goes out through ToJson and back through FromJson, and
 * partial or unreadable texts are read over a profile that already holds values. FromJson returns
 * whether the text was usable and writes into the profile passed to it. On failure that profile
 * must stay as it was.
 */
#include "state/GameSave.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Compared as one string, so member order, spacing and number format all count, not just the
// values.
const std::string kNewProfile =
    R"({"isNew":true,"timeInstall":19700,"timeLastOpen":19700,"daysPlayed":1,"totalDays":0,)"
    R"("totalSession":0,"listData_Month":[],"totalTickets":100,"dailyEventCompleteTime":0,)"
    R"("isClaimBronze":false,"isClaimSilver":false,"isClaimGold":false,"nextDailyEventTime":0,"lastBigEvent":""})";

}  // namespace

TEST(GameSave, NewProfileDefaults) {
  const GameSave save = GameSave::NewProfile(19700);
  EXPECT_TRUE(save.isNew);
  EXPECT_EQ(save.timeInstall, 19700);
  EXPECT_EQ(save.timeLastOpen, 19700);
  EXPECT_EQ(save.daysPlayed, 1);
  EXPECT_EQ(save.totalDays, 0);
  EXPECT_EQ(save.totalSession, 0);
  EXPECT_TRUE(save.listData_Month.empty());
  EXPECT_EQ(save.totalTickets, 100);
  EXPECT_EQ(save.dailyEventCompleteTime, 0);
  EXPECT_FALSE(save.isClaimBronze || save.isClaimSilver || save.isClaimGold);
  EXPECT_EQ(save.nextDailyEventTime, 0);
  EXPECT_EQ(save.lastBigEvent, "");
  EXPECT_EQ(ToJson(save), kNewProfile);
  // A default-built profile has install day 0; the day comes only through the argument of
  // NewProfile.
  EXPECT_EQ(GameSave{}.timeInstall, 0);
}

TEST(GameSave, RoundTripsAPlayedProfile) {
  GameSave save = GameSave::NewProfile(19700);
  save.isNew = false;
  save.daysPlayed = 4;
  save.totalDays = 9;
  save.totalSession = 12;
  DailyMode_Month month(2, 2024);
  month.listData_Day = {DailyMode_Day(1, 2, 2024)};
  month.listData_Day[0].isUnlockByAds = true;
  save.listData_Month = {month, DailyMode_Month(3, 2024)};
  save.totalTickets = 0;
  save.isClaimSilver = true;
  save.nextDailyEventTime = 638400000000000000;  // a tick count, far beyond 32 bits
  save.lastBigEvent = "Ocean";

  const std::string text = ToJson(save);
  GameSave back;
  ASSERT_TRUE(FromJson(text, back));
  EXPECT_EQ(back.nextDailyEventTime, 638400000000000000);
  ASSERT_EQ(back.listData_Month.size(), 2u);
  EXPECT_TRUE(back.listData_Month[0].listData_Day[0].isUnlockByAds);
  // Comparing the two texts covers each member that is written, without needing an equality
  // operator on the profile.
  EXPECT_EQ(ToJson(back), text);
}

TEST(GameSave, MissingOrNullMembersKeepNewProfileDefaults) {
  GameSave save;
  // Set to 3 before loading and absent from the text, yet 100 afterwards: loading starts from
  // new-profile defaults and does not merge into the old values.
  save.totalTickets = 3;
  ASSERT_TRUE(FromJson(R"({"isNew":false,"listData_Month":null,"futureField":1})", save));
  EXPECT_FALSE(save.isNew);
  EXPECT_TRUE(save.listData_Month.empty());
  EXPECT_EQ(save.totalTickets, 100);
  EXPECT_EQ(save.daysPlayed, 1);
}

TEST(GameSave, UnreadableTextLeavesTheProfileAsItWas) {
  GameSave save = GameSave::NewProfile(20000);
  save.totalSession = 5;
  const std::string before = ToJson(save);
  // In turn: empty, not JSON, cut off after a comma, and two valid JSON values that are not
  // objects.
  for (const char* text : {"", "GameSave", R"({"isNew":false,)", "[1,2]", "null"}) {
    EXPECT_FALSE(FromJson(text, save)) << text;
    EXPECT_EQ(ToJson(save), before) << text;
  }
}
