/*
 * Holds the level's clock while the player decides whether to leave. Show binds the buttons and
 * pauses; No resumes the clock and hides the popup, while Yes leaves it paused and loads the home
 * scene, reporting the exit first in a daily event. PauseClock reaches a daily event's clock by an
 * announcement and the other modes' clock through PanelTime.
 */
#include "screens/PopupHomeSpecial.h"

#include "platform/Announce.h"
#include "play/PanelTime.h"
#include "screens/InGameEvents.h"
#include "screens/UIManager.h"
#include "services/AppsflyerEventRegister.h"
#include "services/FirebaseManager.h"
#include "state/GameManager.h"

namespace {
bool InDailyEvent() { return GameManager::Exists() && GameManager::instance->currentMode == GameMode::EVENT_DAILY; }
}  // namespace

void PopupHomeSpecial::Show() {
  PopupBase::Show();
  if (btNo) {
    // Show may run again on the same popup, and a second listener would handle one press twice.
    btNo->RemoveAllListeners();
    btNo->AddListener([this] { OnButtonNo(); });
  }
  if (btYes) {
    btYes->RemoveAllListeners();
    btYes->AddListener([this] { OnButtonYes(); });
  }
  PauseClock(true);
}

void PopupHomeSpecial::PauseClock(bool paused) {
  if (InDailyEvent()) {
    engine::Announce(DailyRunPaused{paused});
  } else if (PanelTime::Exists()) {
    if (paused) {
      PanelTime::instance->Pause();
    } else {
      PanelTime::instance->Resume();
    }
  }
}

void PopupHomeSpecial::OnButtonNo() {
  PauseClock(false);
  Hide();
}

void PopupHomeSpecial::OnButtonYes() {
  if (InDailyEvent()) {
    // No test is needed here, as InDailyEvent is true only when a game manager exists.
    GameManager& gm = *GameManager::instance;
    gm.UIHomeIndex = 1;
    if (FirebaseManager::Exists())
      FirebaseManager::instance->fb_exit_daily_event(gm.currentEventDailyMapIndex, gm.timeTotalPlayed);
    if (AppsflyerEventRegister::Exists())
      AppsflyerEventRegister::instance->af_exit_event_daily(gm.currentEventDailyMapIndex, gm.timeTotalPlayed);
  }
  if (UIManager::Exists()) UIManager::instance->LoadHomeScene();
}
