/*
 * Holds a booster count, zero by default, and hands both fields by name to a visitor.
 */
#pragma once

#include <cstdint>

#include "records/Booster.h"

// A quantity of one booster.
struct BoosterReward {
  Booster boosterType = Booster::NONE;
  int32_t boosterNum = 0;
};

template <class V>
void Fields(V&& v, BoosterReward& r) {
  v("boosterType", r.boosterType);
  v("boosterNum", r.boosterNum);
}
