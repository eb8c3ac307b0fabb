#pragma once

#include <cstdint>
#include <vector>

#include "records/DailyData.h"
#include "records/MonthTrackReward.h"

// One month of the daily-challenge catalogue.
struct MonthData {
  int32_t month = 0;
  std::vector<DailyData> dailyDatas;           // index = day - 1
  std::vector<MonthTrackReward> trackRewards;  // one per chest of the month's track
};

template <class V>
void Fields(V&& v, MonthData& r) {
  v("month", r.month);
  v("dailyDatas", r.dailyDatas);
  v("trackRewards", r.trackRewards);
}
