#include "daily/EventPanelManager.h"

#include "daily/DailyEventManager.h"
#include "daily/EventManager.h"
#include "screens/HomeEvents.h"
#include "state/DataManager2.h"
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
        if (EventManager::Exists()) EventManager::instance->CheckInternetFail();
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
  EventManager* rules = EventManager::Exists() ? EventManager::instance.get() : nullptr;
  const bool seasonal = rules && rules->CheckIsOnEvent();
  if (rules) rules->CheckEventCondition();  // the store may have moved on since the rules started
  // The join condition is the seasonal event's: without one running the daily event is open to all.
  if (seasonal && !rules->CheckCompleteCondition()) {
    SetActive(lockPanel, false);
    SetActive(unlockPanel, false);
    if (conditionText) conditionText->text = "Complete " + rules->levelConditionStr + " to join Event";
    SetActive(conditionPanel, true);
    return;
  }
  if (seasonal) {
    // A new event (another bonus map) starts from nothing.
    if (DataManager2::Exists() && DataManager2::instance->gameSave.lastBigEvent != rules->bonusSpecItemMapStr) {
      rules->ResetAllEventPlayerPrefs();
      DataManager2::instance->gameSave.lastBigEvent = rules->bonusSpecItemMapStr;
      DataManager2::instance->SaveData();
    }
    // Shown afresh, so the screen reads everything again.
    SetActive(unlockPanel, false);
  }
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
