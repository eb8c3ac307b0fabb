#pragma once
// The countdown of TIME, SPECIAL, DARK and DAILY maps: the seconds left, counted down once a
// second while not paused and stored after every tick so a TIME map resumes where it stopped;
// when they run out the time-lost popup opens. Popups that cover the map pause it. One lives
// in the game scene; the countdown itself comes with timed play.
#include <cstdint>

#include "platform/SceneSingleton.h"

class PanelTime : public engine::SceneSingleton<PanelTime> {
public:
  int32_t remainTime = 0;  // seconds
  bool isPause = false;
  bool useBoosterTime = false;  // the time was extended by an HOUR booster

  // Sets up and starts the countdown for the current mode.
  void Init();
  // Restarts the countdown from `seconds` (the HOUR booster on the time-lost popup).
  void AddTime(int32_t seconds);
  // Starts a TIME map once its introduction is closed.
  void ActiveTimemode();
  // Stops the countdown: the level is won.
  void OnTimeModeWin();

  void Pause() { isPause = true; }
  void Resume() { isPause = false; }
  void UseBoosterTime() { useBoosterTime = true; }
};
