#pragma once
// What the in-game screen announces for the daily event above it.

// A popup paused the daily-event run or let it go on (the run's clock listens).
struct DailyRunPaused {
  bool paused = false;
};
