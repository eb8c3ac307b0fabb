#pragma once
// The countdown of TIME, SPECIAL, DARK and DAILY maps: the seconds left, counted down once a
// second while not paused and stored after every tick so a TIME map resumes where it stopped;
// when they run out on a level not won, the time-lost popup opens (TimeRanOut). Popups that
// cover the map pause it. It also holds a special map's clock until the map's kind has been
// introduced, and greys the scenery of dark maps. One lives in the game scene, on a node
// that stays active (its panel shows and hides beneath it).
#include <cstdint>
#include <string>

#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SceneSingleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class PanelTime : public engine::SceneSingleton<PanelTime> {
public:
  struct Refs {
    engine::Weak<engine::Node> panel;            // everything shown while a clock runs
    engine::Weak<engine::Node> timeDisplay;      // the plain display of TIME maps, holding txtTime
    engine::Weak<engine::Text> txtTime;
    engine::Weak<engine::Node> panelSpecial;     // the special panel, with its text and fill
    engine::Weak<engine::Text> txtTimeSpecial;
    engine::Weak<engine::Image> imgTimeRemain;
    engine::Weak<engine::Node> panelTutTime;     // the TIME introduction, on the in-game screen
  };
  Refs refs;

  int32_t remainTime = 0;  // seconds
  bool isPause = false;
  bool useBoosterTime = false;  // the time was just refilled by an HOUR booster

  // Hidden until a clock starts.
  void Awake() override;

  // Sets up and starts the countdown for the current mode; the scene runs it once per timed
  // level start, after the map and its progress are loaded.
  void Init();
  // Restarts the countdown from `seconds` (the HOUR booster on the time-lost popup).
  void AddTime(int32_t seconds);
  // Starts a TIME map once its introduction is closed.
  void ActiveTimemode();
  // Stops the countdown: the level is won. What is left stays stored.
  void OnTimeModeWin();

  void Pause() { isPause = true; }
  void Resume() { isPause = false; }
  void UseBoosterTime() { useBoosterTime = true; }

private:
  void StartCountdown();
  void ShowTime();
  engine::Routine Countdown();
  engine::Routine SpecialStartUp();
  engine::Routine DarkWhenMapReady();

  std::string lvName_;   // the map the clock is stored under
  int32_t fullTime_ = 0;  // the fill's whole: specialTime, or dailyTime in DAILY
};

// The scene's timer, or null.
inline PanelTime* LevelTimer() { return PanelTime::Exists() ? PanelTime::instance.get() : nullptr; }
