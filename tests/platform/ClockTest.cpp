/*
 * Sets, moves and reads the engine's clock, checking time zones, the calendar and the limits of
 * both. Most tests use a virtual Clock on its own, a fresh one for each table row so that no zone
 * or date carries over. Two run a whole Engine, to separate the device's date from the time the
 * game has been running. A refused zone or date must leave the clock as it was, and extreme moves
 * must stop at the calendar's ends.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/Clock.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace engine;

TEST(Clock, DeviceTimeInZonesAndOffsets) {
  struct Case {
    const char* zone;
    const char* iso;
    std::int64_t expectUtc;
    int localHour;
  };
  // 2026-07-01T12:00:00Z = 1782907200
  const Case cases[] = {
      {"UTC", "2026-07-01T12:00:00", 1782907200, 12},
      {"+07:00", "2026-07-01T19:00:00", 1782907200, 19},
      {"Asia/Ho_Chi_Minh", "2026-07-01T19:00:00", 1782907200, 19},
      {"Europe/Berlin", "2026-07-01T14:00:00", 1782907200, 14},  // summer time, +2
      {"UTC", "2026-07-01T14:00:00+02:00", 1782907200, 12},
      {"America/New_York", "2026-07-01T12:00:00Z", 1782907200, 8},
  };
  for (const Case& c : cases) {
    Clock clock(Clock::Kind::Virtual);
    // The zone comes first, because a date without an offset is read as local time in it: 19:00 at
    // +07:00 is 12:00 UTC. A date with Z or an offset fixes the UTC time itself, and the zone then
    // only decides the local hour.
    ASSERT_TRUE(clock.SetTimeZone(c.zone)) << c.zone;
    ASSERT_TRUE(clock.SetDeviceTime(c.iso)) << c.iso;
    EXPECT_EQ(clock.UtcSeconds(), c.expectUtc) << c.zone << " " << c.iso;
    EXPECT_EQ(clock.LocalNow().hour, c.localHour) << c.zone << " " << c.iso;
  }
}

TEST(Clock, RejectsUnknownZonesAndBadDates) {
  Clock clock(Clock::Kind::Virtual);
  EXPECT_FALSE(clock.SetTimeZone("Mars/Olympus"));
  EXPECT_FALSE(clock.SetTimeZone("../../etc/passwd"));
  // Both refusals leave the zone a new clock starts with.
  EXPECT_EQ(clock.timeZone(), "UTC");
  EXPECT_FALSE(clock.SetDeviceTime("yesterday"));
  EXPECT_FALSE(clock.SetDeviceTime("2026-13-01T00:00:00"));
}

TEST(Clock, LocalCalendarRoundTripsAcrossEpochAndLeapDays) {
  // Covers the epoch, the second before it, a leap day and the largest signed 32-bit number.
  for (std::int64_t s : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{951782400} /*2000-02-29*/,
                         std::int64_t{2147483647}, std::int64_t{1782907200}}) {
    const LocalDateTime t = Clock::FromLocalSeconds(s);
    EXPECT_EQ(Clock::ToLocalSeconds(t), s);
  }
  const LocalDateTime leap = Clock::FromLocalSeconds(951782400);
  EXPECT_EQ(leap.month, 2);
  EXPECT_EQ(leap.day, 29);
  EXPECT_EQ(Clock::FromLocalSeconds(0).dayOfWeek, 4);  // a Thursday
  // One second before the epoch belongs to the previous day. Division that rounds toward zero
  // would put it on day 0, in 1970.
  EXPECT_EQ(Clock::FromLocalSeconds(-1).year, 1969);
}

TEST(Clock, TwentyFourVirtualHoursPassInOneFrame) {
  Engine engine;
  engine.clock().SetDeviceTime("2026-12-22T10:00:00");
  const std::int64_t before = engine.clock().LocalSeconds();
  engine.Frame(24 * 3600.0);
  EXPECT_EQ(engine.clock().LocalSeconds() - before, 24 * 3600);
  EXPECT_DOUBLE_EQ(engine.clock().realtimeSinceStartup(), 24 * 3600.0);
  // The frame lasted a day, but game time advances by no more than its cap; only the real-time and
  // device clocks take the full 86400 seconds.
  EXPECT_LE(engine.clock().deltaTime(), engine.clock().maxDeltaTime) << "game time never jumps a whole day";
  EXPECT_EQ(engine.clock().LocalNow().day, 23);
}

TEST(Clock, DeviceClockMovesAloneWhenTheUserChangesIt) {
  Engine engine;
  engine.clock().SetDeviceTime("2026-12-22T10:00:00");
  engine.clock().AdvanceDeviceClock(-3 * 86400);
  EXPECT_EQ(engine.clock().LocalNow().day, 19);
  // Changing the date is not time passing, so the running time stays at zero.
  EXPECT_DOUBLE_EQ(engine.clock().realtimeSinceStartup(), 0);
}

// Only dates a calendar has: a day past its month's end is refused, not carried into the next.
TEST(Clock, TakesOnlyRealCalendarDates) {
  struct Case {
    const char* iso;
    bool taken;
  };
  // The February rows try the leap rule: 2000 divides by 400 and has a 29th, 1900 does not. The
  // others try the form: a date alone is enough, but a time needs its seconds, fields keep their
  // full width, and a fraction needs digits.
  const Case cases[] = {
      {"2026-02-28T10:00:00", true},  {"2026-02-29T10:00:00", false}, {"2026-02-31T10:00:00", false},
      {"2024-02-29T10:00:00", true},  {"2000-02-29", true},           {"1900-02-29", false},
      {"2026-04-31", false},          {"2026-12-31T23:59:59Z", true}, {"2026-00-10", false},
      {"2026-12-32", false},          {"0000-01-01", false},          {"9999-12-31T23:59:59", true},
      {"2026-1-05", false},           {"2026-01-05T1:00:00", false},  {"2026-01-05T10:00", false},
      {"+026-01-05", false},          {"2026-01-05T10:00:00.", false}, {"2026-01-05T10:00:00.250+07:00", true},
      {"2026-01-05T24:00:00", false}, {"2026-01-05 10:00:00", false}, {"2026-01-05T10:00:00+7:00", false},
  };
  for (const Case& c : cases) {
    Clock clock(Clock::Kind::Virtual);
    // A known starting date, unlike any in the table, so a refused text that still moved the clock
    // would be noticed.
    ASSERT_TRUE(clock.SetDeviceTime("2030-06-15T12:00:00"));
    // Compared in microseconds, so a change smaller than a second would show too.
    const std::int64_t before = clock.UtcMicroseconds();
    EXPECT_EQ(clock.SetDeviceTime(c.iso), c.taken) << c.iso;
    if (!c.taken) {
      EXPECT_EQ(clock.UtcMicroseconds(), before) << c.iso << ": a refused date moves nothing";
    }
  }
  Clock clock(Clock::Kind::Virtual);
  ASSERT_TRUE(clock.SetDeviceTime("2026-03-01T00:00:00"));
  EXPECT_EQ(clock.LocalNow().month, 3);
  EXPECT_EQ(clock.LocalNow().day, 1);
}

// However far it is moved, the device clock stops at the calendar's ends instead of wrapping.
TEST(Clock, AMoveOfTheDeviceClockStopsAtTheEndsOfTheCalendar) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    // Applied in order to the same clock, so a later move starts from wherever the earlier one
    // stopped.
    std::vector<double> moves;
    int year;
  };
  // 9e12 seconds is about 285,000 years, past either end. Two such moves come to 1.8e19
  // microseconds, more than 64 signed bits hold. In the last row the first move stops in 9999, so
  // going back the same distance ends in year 1, not in 2026. NaN moves nothing.
  const Case cases[] = {
      {{9e12, 9e12}, 9999}, {{inf}, 9999}, {{-inf}, 1}, {{-9e12, -9e12}, 1}, {{std::nan("")}, 2026},
      {{86400 * 366.0}, 2027}, {{9e12, -9e12}, 1},
  };
  for (const Case& c : cases) {
    Clock clock(Clock::Kind::Virtual);
    ASSERT_TRUE(clock.SetDeviceTime("2026-06-01T00:00:00Z"));
    for (double s : c.moves) clock.AdvanceDeviceClock(s);
    const LocalDateTime now = clock.LocalNow();
    EXPECT_EQ(now.year, c.year) << c.moves.front();
  }
}
