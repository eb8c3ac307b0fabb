#include "daily/EventBottomDot.h"

#include "daily/EventManager.h"
#include "daily/UIEventManager.h"

void EventBottomDot::Start() {
  if (!screen || !EventManager::Exists()) return;
  const EventManager& rules = *EventManager::instance;
  // Only a running event the player has joined can have anything to claim.
  if (!rules.CheckIsOnEvent() || !rules.CheckCompleteCondition()) return;
  screen->SetUpAllEvent();
}
