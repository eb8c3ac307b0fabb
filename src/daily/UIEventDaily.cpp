#include "daily/UIEventDaily.h"

#include "play/LevelEvents.h"
#include "screens/InGameEvents.h"

void UIEventDaily::OnEnable() {
  listening_.To<LevelWon>([this](const LevelWon&) { Pause(); });
  listening_.To<DailyRunPaused>([this](const DailyRunPaused& e) {
    if (e.paused) {
      Pause();
    } else {
      Resume();
    }
  });
}

void UIEventDaily::OnDisable() { listening_.Clear(); }
