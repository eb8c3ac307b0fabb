// The seasonal event screen's day count-down format.
#include <gtest/gtest.h>

#include "daily/UIEventManager.h"

TEST(SeasonalScreen, TheCountDownReadsWholeDaysThenHoursMinutesAndSeconds) {
  struct Case {
    long long seconds;
    const char* text;
  };
  // The values sit on both sides of each change: 86399 is the last second of day zero, 86400 turns
  // the unit to the singular "day", and 90061 is 86400 + 3600 + 60 + 1.
  const Case cases[] = {{0, "0 days 00:00:00"},          {30, "0 days 00:00:30"},        {86399, "0 days 23:59:59"},
                        {86400, "1 day 00:00:00"},       {90061, "1 day 01:01:01"},      {172799, "1 day 23:59:59"},
                        {172800, "2 days 00:00:00"},     {1814400, "21 days 00:00:00"},  {-5, "0 days 00:00:00"}};
  for (const Case& c : cases) EXPECT_EQ(UIEventManager::FormatTimeDDHHMMSS(c.seconds), c.text) << c.seconds;
}
