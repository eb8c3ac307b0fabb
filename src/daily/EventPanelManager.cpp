#include "daily/EventPanelManager.h"

#include "daily/DailyEventManager.h"
#include "daily/EventManager.h"
#include "screens/HomeEvents.h"
#include "screens/SceneRefs.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"

void EventPanelManager::OnEnable() {
  listening_.To<HomePanelOpened>([this](const HomePanelOpened& e) {
    if (e.panel == kPanelIndex) InitEventPanel();
  });
}

void EventPanelManager::OnDisable() { listening_.Clear(); }

void EventPanelManager::InitEventPanel() {
  GameManager* gm = Game();
  if (!gm) return ShowView(false);
  // The waiting look while the time is fetched; the daily view is never set up without it.
  SetActive(lockPanel, false);
  SetActive(unlockPanel, false);
  SetActive(conditionPanel, false);
  SetActive(noInternetPanel, true);
  SetActive(objWait, true);
  SetActive(objNoInternet, false);
  const engine::Weak<EventPanelManager> self(this);
  StartRoutine(gm->GetTimeInternet(
      kTimeOut,
      [self] {
        if (!self) return;
        self->isCheckInternetReady = true;
        if (EventManager::Exists()) EventManager::instance->CheckIfIsOnEvent();
        self->ShowView(true);
      },
      [self] {
        if (!self) return;
        self->isCheckInternetReady = false;
        self->ShowView(false);
      }));
}

void EventPanelManager::ShowView(bool timeReady) {
  SetActive(conditionPanel, false);
  SetActive(objWait, false);
  if (!timeReady) {
    SetActive(lockPanel, false);
    SetActive(unlockPanel, false);
    SetActive(noInternetPanel, true);
    SetActive(objNoInternet, true);
    return;
  }
  SetActive(noInternetPanel, false);
  const bool seasonal = EventManager::Exists() && EventManager::instance->CheckIsOnEvent();
  SetActive(unlockPanel, seasonal);
  SetActive(lockPanel, !seasonal);
  if (!seasonal && DailyEventManager::Exists()) DailyEventManager::instance->GetTimeInternet();
}

void EventPanelManager::OnClickRetryInternet() {
  PlayClick();
  SetActive(objNoInternet, false);
  SetActive(objWait, true);
  StartRoutine(RetryLater());
}

engine::Routine EventPanelManager::RetryLater() {
  co_await engine::Seconds(1);
  InitEventPanel();
}
