#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/Clock.h"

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
  EXPECT_EQ(clock.timeZone(), "UTC");
  EXPECT_FALSE(clock.SetDeviceTime("yesterday"));
  EXPECT_FALSE(clock.SetDeviceTime("2026-13-01T00:00:00"));
}

TEST(Clock, LocalCalendarRoundTripsAcrossEpochAndLeapDays) {
  for (std::int64_t s : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{951782400} /*2000-02-29*/,
                         std::int64_t{2147483647}, std::int64_t{1782907200}}) {
    const LocalDateTime t = Clock::FromLocalSeconds(s);
    EXPECT_EQ(Clock::ToLocalSeconds(t), s);
  }
  const LocalDateTime leap = Clock::FromLocalSeconds(951782400);
  EXPECT_EQ(leap.month, 2);
  EXPECT_EQ(leap.day, 29);
  EXPECT_EQ(Clock::FromLocalSeconds(0).dayOfWeek, 4);  // a Thursday
  EXPECT_EQ(Clock::FromLocalSeconds(-1).year, 1969);
}

TEST(Clock, TwentyFourVirtualHoursPassInOneFrame) {
  Engine engine;
  engine.clock().SetDeviceTime("2026-12-22T10:00:00");
  const std::int64_t before = engine.clock().LocalSeconds();
  engine.Frame(24 * 3600.0);
  EXPECT_EQ(engine.clock().LocalSeconds() - before, 24 * 3600);
  EXPECT_DOUBLE_EQ(engine.clock().realtimeSinceStartup(), 24 * 3600.0);
  EXPECT_LE(engine.clock().deltaTime(), engine.clock().maxDeltaTime) << "game time never jumps a whole day";
  EXPECT_EQ(engine.clock().LocalNow().day, 23);
}

TEST(Clock, DeviceClockMovesAloneWhenTheUserChangesIt) {
  Engine engine;
  engine.clock().SetDeviceTime("2026-12-22T10:00:00");
  engine.clock().AdvanceDeviceClock(-3 * 86400);
  EXPECT_EQ(engine.clock().LocalNow().day, 19);
  EXPECT_DOUBLE_EQ(engine.clock().realtimeSinceStartup(), 0);
}
