#pragma once
// What the profile store and the game manager announce for the services above them
// (analytics and attribution listen).
#include <cstdint>

// A launch counted as a new launch day (the first launch counts as day 0).
struct LaunchDayCounted {
  int32_t daysPlayed = 0;
  int32_t totalDays = 0;  // whole days since install
};

// The count of displayed interstitials reached the reporting threshold.
struct InterstitialsWatched35 {};

// A daily-event run started.
struct EventDailyStarted {};
