/*
 * Covers the parsers that turn time replies into numbers. ParseHttpDate gives whole UTC seconds
 * from a Date header, WorldTimeField pulls the datetime text out of a JSON reply, and
 * ParseIsoDateTime turns such text into UTC microseconds. All three give an empty result for input
 * outside their exact form, so a caller can tell a bad reply from a time.
 */
#include "state/TimeReplies.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TimeReplies, TheDateHeaderIsReadOnlyInItsOwnForm) {
  // 2026-12-20 03:31:28 UTC
  constexpr std::int64_t kAt = 1'797'737'488;
  EXPECT_EQ(ParseHttpDate("Sun, 20 Dec 2026 03:31:28 GMT"), kAt);
  // Zone, ranges, month name, weekday and end of text are each broken in turn. 1601 is well formed
  // but refused, and 2147483648 is one more than a 32-bit int holds.
  for (const char* bad : {"", "Sun, 20 Dec 2026 03:31:28", "Sun, 20 Dec 2026 03:31:28 +0700", "Sun, 20 Dec 2026 03:31:28 UTC",
                          "Sun, 32 Dec 2026 03:31:28 GMT", "Sun, 20 Foo 2026 03:31:28 GMT", "Sun, 20 Dec 2026 25:31:28 GMT",
                          "Sun, 20 Dec 2026 03:31:28 GMT trailing", "20 Dec 2026 03:31:28 GMT", "Sun, 20 Dec 1601 03:31:28 GMT",
                          "garbage", "Sun, 20 Dec 2026 03:31:nan GMT", "Sun, 2147483648 Dec 2026 03:31:28 GMT"})
    EXPECT_FALSE(ParseHttpDate(bad)) << bad;
  // Very long input must also end in a plain refusal.
  EXPECT_FALSE(ParseHttpDate(std::string(100'000, 'x')));
}

TEST(TimeReplies, TheWorldTimeIsISOWithItsOffset) {
  constexpr std::int64_t kAt = 1'797'737'488'000'000;  // 2026-12-20 03:31:28 UTC
  struct Case {
    const char* text;
    std::int64_t micros;
  };
  // Different local times for one instant: 22:31:28 at -05:00 plus five hours is 03:31:28 the next
  // day. Fractions are scaled by their digits, so .5 gives 500,000 microseconds.
  for (const Case& c : {Case{"2026-12-20T10:31:28+07:00", kAt}, Case{"2026-12-20T10:31:28.250000+07:00", kAt + 250'000},
                        Case{"2026-12-19T22:31:28-05:00", kAt}, Case{"2026-12-20T03:31:28Z", kAt},
                        Case{"2026-12-20T03:31:28.5Z", kAt + 500'000}})
    EXPECT_EQ(ParseIsoDateTime(c.text), c.micros) << c.text;
  // An offset is required and must have two-digit hours. A fraction needs at least one digit, and
  // ten are too many. Words such as nan and inf are not numbers here.
  for (const char* bad : {"", "2026-12-20T10:31:28", "2026-12-20 10:31:28+07:00", "2026-13-20T10:31:28+07:00",
                          "2026-12-20T10:31:28+07:00x", "tomorrow", "2026-12-20Tnull10:31:28+07:00",
                          "2026-12-20T10:31:nan+07:00", "2026-12-20T10:31:inf+07:00",
                          "2026-12-20T21474836488", "2026-12-20T10:31:28.+07:00", "2026-12-20T10:31:28+7:00",
                          "2026-12-20T10:31:28.0000000000+07:00", "2026-12-20T50;31:28+07:00", "2026-12-20T50:31:28+07:00", "2026-12-20T10:31:28.00000000000000000000000000000000000000Z"})
    EXPECT_FALSE(ParseIsoDateTime(bad)) << bad;
}

TEST(TimeReplies, OnlyAnObjectWithADatetimeTextGivesOne) {
  EXPECT_EQ(WorldTimeField(R"({"abbreviation":"+07","datetime":"2026-12-20T10:31:28+07:00","dst":false})"),
            "2026-12-20T10:31:28+07:00");
  // Would give "x" but for the 80 nested arrays before it, so the refusal is due to depth.
  const std::string deep = "{\"a\":" + std::string(80, '[') + std::string(80, ']') + ",\"datetime\":\"x\"}";
  // The number 1797737488 is a plausible time but not text, and the array and the bare string only
  // mention the key.
  for (const std::string& bad : {std::string(""), std::string("{\"datetime\":\"2026-12-2"), std::string("{\"utc\":\"x\"}"),
                                 std::string("{\"datetime\":1797737488}"), std::string("[\"datetime\"]"),
                                 std::string("\"datetime\""), deep})
    EXPECT_FALSE(WorldTimeField(bad)) << bad;
}

}  // namespace
