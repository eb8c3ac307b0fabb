#include "screens/PopupHomeSpecial.h"

#include "screens/UIManager.h"
#include "state/GameManager.h"

namespace {
bool InDailyEvent() { return GameManager::Exists() && GameManager::instance->currentMode == GameMode::EVENT_DAILY; }
}  // namespace

void PopupHomeSpecial::Show() {
  PopupBase::Show();
  if (btNo) {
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
    SetDailyEventClockRunning(!paused);
  } else {
    SetLevelTimerPaused(paused);
  }
}

void PopupHomeSpecial::OnButtonNo() {
  PauseClock(false);
  Hide();
}

void PopupHomeSpecial::OnButtonYes() {
  if (InDailyEvent()) {
    GameManager& gm = *GameManager::instance;
    gm.UIHomeIndex = 1;
    ReportExitDailyEvent(gm.currentEventDailyMapIndex, gm.timeTotalPlayed);
  }
  if (UIManager::Exists()) UIManager::instance->LoadHomeScene();
}
