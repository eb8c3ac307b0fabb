/*
 * Pins the text of two second-to-clock formatters and ties the wall-clock reading to the engine's
 * device time. The largest unit is padded to two digits but neither wrapped nor cut, so 6000 s
 * reads 100:00 and 90000 s reads 25:00:00 instead of starting a new day.
 */
#include "state/TimeSupport.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "state/GameHelper.h"

TEST(TimeSupport, FormatTimeMMSS) {
  struct Case {
    int s;
    const char* text;
  };
  const Case cases[] = {
      {0, "00:00"},   {5, "00:05"},   {9, "00:09"},     {10, "00:10"},    {59, "00:59"},   {60, "01:00"},
      {65, "01:05"},  {599, "09:59"}, {600, "10:00"},   {3599, "59:59"},  {3600, "60:00"}, {3725, "62:05"},
      {6000, "100:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeSupport::FormatTimeMMSS(c.s), c.text) << c.s;
}

TEST(TimeSupport, FormatTimeHHMMSS) {
  struct Case {
    int s;
    const char* text;
  };
  const Case cases[] = {
      {0, "00:00:00"},     {9, "00:00:09"},     {59, "00:00:59"},    {60, "00:01:00"},
      {599, "00:09:59"},   {600, "00:10:00"},   {3599, "00:59:59"},  {3600, "01:00:00"},
      {3725, "01:02:05"},  {35999, "09:59:59"}, {36000, "10:00:00"}, {86399, "23:59:59"},
      {90000, "25:00:00"}, {363599, "100:59:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeSupport::FormatTimeHHMMSS(c.s), c.text) << c.s;
}

TEST(TimeSupport, CurrentTimeInSecondIsTheGameHelperReading) {
  engine::Engine engine;
  ASSERT_TRUE(engine::Time().SetDeviceTime("2026-12-22T10:00:00"));
  EXPECT_EQ(TimeSupport::CurrentTimeInSecond(), GameHelper::CurrentTimeInSecond());
  // 22 December 2026 is day 20809 after 1 January 1970, so the expected value is whole days plus
  // ten hours, with no time-zone offset added.
  EXPECT_EQ(TimeSupport::CurrentTimeInSecond(), 20809 * 86400 + 10 * 3600);
}
