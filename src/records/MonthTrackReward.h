#pragma once

#include <vector>

#include "records/BoosterReward.h"

// The contents of one chest of a month's reward track.
struct MonthTrackReward {
  std::vector<BoosterReward> rewards;
};

template <class V>
void Fields(V&& v, MonthTrackReward& r) {
  v("rewards", r.rewards);
}
