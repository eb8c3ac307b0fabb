#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/DailyMode_Day.h"

// The saved state of one calendar month. Track position 0 is the start of the reward track
// (never a chest); positions 1-4 are its chests.
struct DailyMode_Month {
  int32_t month = 0;  // 1-12
  int32_t year = 0;
  std::array<bool, 5> listClaim = {true, false, false, false, false};
  std::vector<DailyMode_Day> listData_Day;  // index = day - 1, filled by the profile
  // True: the chest must still be unlocked before it can be claimed. Chest 1 starts open.
  std::array<bool, 5> listUnlock = {false, false, true, true, true};

  DailyMode_Month() = default;
  DailyMode_Month(int32_t month, int32_t year) : month(month), year(year) {}
};

template <class V>
void Fields(V&& v, DailyMode_Month& r) {
  v("month", r.month);
  v("year", r.year);
  v("listClaim", r.listClaim);
  v("listData_Day", r.listData_Day);
  v("listUnlock", r.listUnlock);
}

std::string ToJson(const DailyMode_Month& month);
// False for malformed or too-deep text; `out` is then left as it was.
bool FromJson(std::string_view text, DailyMode_Month& out);
