#include "state/TimeSupport.h"

#include "state/GameHelper.h"

namespace {

// Appended rather than `"0" + std::to_string(...)`: GCC 12 at -O3 takes that insert for an
// overlapping copy and warns (-Wrestrict) where nothing overlaps.
std::string TwoDigits(int32_t value, bool leadingZero) {
  std::string text = leadingZero ? "0" : "";
  text += std::to_string(value);
  return text;
}

}  // namespace

int32_t TimeSupport::CurrentTimeInSecond() { return GameHelper::CurrentTimeInSecond(); }

std::string TimeSupport::FormatTimeMMSS(int32_t s) {
  const int32_t seconds = s % 60;
  return TwoDigits(s / 60, s < 600) + ":" + TwoDigits(seconds, seconds <= 9);
}

std::string TimeSupport::FormatTimeHHMMSS(int32_t s) {
  const int32_t h = s / 3600;
  const int32_t inHour = s - 3600 * h;
  const int32_t seconds = s % 60;
  return TwoDigits(h, s <= 35999) + ":" + TwoDigits(inHour / 60, inHour < 600) + ":" + TwoDigits(seconds, seconds <= 9);
}
