#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/DailyMode_Month.h"

// The saved profile, stored as one JSON text under "GameSave".
struct GameSave {
  bool isNew = true;  // only a profile that has never been through a load
  int32_t timeInstall = 0;   // day number of the first launch
  int32_t timeLastOpen = 0;  // day number of the latest launch
  int32_t daysPlayed = 1;    // distinct launch days
  int32_t totalDays = 0;     // days from the first launch to the latest launch day
  int32_t totalSession = 0;  // launches after the first
  // The calendar months, oldest first. Empty until the calendar first rebuilds them; an empty list
  // and no list mean the same to every reader.
  std::vector<DailyMode_Month> listData_Month;
  int32_t totalTickets = 100;  // daily-event tickets
  int32_t dailyEventCompleteTime = 0;
  bool isClaimBronze = false;
  bool isClaimSilver = false;
  bool isClaimGold = false;
  int64_t nextDailyEventTime = 0;
  std::string lastBigEvent;  // the seasonal bonus map last announced

  // A new player's profile, installed and last opened on `dayNumber`.
  static GameSave NewProfile(int32_t dayNumber);
};

template <class V>
void Fields(V&& v, GameSave& r) {
  v("isNew", r.isNew);
  v("timeInstall", r.timeInstall);
  v("timeLastOpen", r.timeLastOpen);
  v("daysPlayed", r.daysPlayed);
  v("totalDays", r.totalDays);
  v("totalSession", r.totalSession);
  v("listData_Month", r.listData_Month);
  v("totalTickets", r.totalTickets);
  v("dailyEventCompleteTime", r.dailyEventCompleteTime);
  v("isClaimBronze", r.isClaimBronze);
  v("isClaimSilver", r.isClaimSilver);
  v("isClaimGold", r.isClaimGold);
  v("nextDailyEventTime", r.nextDailyEventTime);
  v("lastBigEvent", r.lastBigEvent);
}

std::string ToJson(const GameSave& save);
// False for malformed or too-deep text; `out` is then left as it was.
bool FromJson(std::string_view text, GameSave& out);
