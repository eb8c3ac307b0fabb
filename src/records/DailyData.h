#pragma once

#include <cstdint>

#include "records/LevelMapData.h"

// One day of the daily-challenge catalogue.
struct DailyData {
  int32_t dailyID = 0;
  int32_t monthID = 0;
  LevelMapData dailyMapData;  // the map played that day
};

template <class V>
void Fields(V&& v, DailyData& r) {
  v("dailyID", r.dailyID);
  v("monthID", r.monthID);
  v("dailyMapData", r.dailyMapData);
}
