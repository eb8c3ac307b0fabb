#pragma once

#include <cstdint>

// The saved state of one calendar day.
struct DailyMode_Day {
  int32_t day = 0;
  int32_t month = 0;
  int32_t year = 0;
  bool isWin = false;
  bool isUnlockByAds = false;  // opened by watching a rewarded advert

  DailyMode_Day() = default;
  DailyMode_Day(int32_t day, int32_t month, int32_t year) : day(day), month(month), year(year) {}
};

template <class V>
void Fields(V&& v, DailyMode_Day& r) {
  v("day", r.day);
  v("month", r.month);
  v("year", r.year);
  v("isWin", r.isWin);
  v("isUnlockByAds", r.isUnlockByAds);
}
