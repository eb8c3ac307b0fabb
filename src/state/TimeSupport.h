#pragma once
// Clock reading and count-down texts. Seconds passed in are never negative.
#include <cstdint>
#include <string>

class TimeSupport {
public:
  // The same reading as GameHelper::CurrentTimeInSecond.
  static int32_t CurrentTimeInSecond();

  // "MM:SS"; the minutes are not limited to 59 (3725 -> "62:05").
  static std::string FormatTimeMMSS(int32_t s);
  // "HH:MM:SS"; the hours are not limited to 23 (90000 -> "25:00:00").
  static std::string FormatTimeHHMMSS(int32_t s);
};
