/*
 * Decides from the fetched time whether the login reward can be claimed, and watches the clock
 * until it can. Start and the retry both go through Fetch: success starts SetCurrentTime, whose id
 * is kept in gate_, and failure shows the no-internet object. canClaim, switched by AllowClaim and
 * PreventClaim, tells that routine whether to idle or to watch.
 */
#include "daily/DailyInternetCheck.h"

#include "daily/DailyButton.h"
#include "daily/DailyConfig.h"
#include "daily/StoredTicks.h"
#include "platform/KeyValueStore.h"
#include "screens/SceneRefs.h"
#include "state/GameHelper.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/MyConst.h"

void DailyInternetCheck::Start() { Fetch(false); }

void DailyInternetCheck::Fetch(bool retry) {
  isConnect = false;
  GameManager* gm = Game();
  const engine::Weak<DailyInternetCheck> self(this);
  auto failed = [self] {
    if (!self) return;
    self->isConnect = false;
    SetActive(self->objWaitGettime, false);
    SetActive(self->objNoInternet, true);
  };
  if (!gm) {
    failed();
    return;
  }
  auto connected = [self, retry] {
    if (!self) return;
    self->isConnect = true;
    // isConnect has to be true by now, because OpenDailyPanel picks its view by it. A first fetch
    // leaves the opening to the once-a-day check in SetCurrentTime.
    if (retry) self->OpenDailyPanel();
    // Each success replaces the running gate, so that two never watch side by side.
    if (self->gate_) self->StopRoutine(self->gate_);
    self->gate_ = self->StartRoutine(self->SetCurrentTime());
  };
  StartRoutine(gm->GetTimeInternet(kTimeOut, connected, failed));
}

void DailyInternetCheck::RetryInternet() {
  PlayClick();
  SetActive(objWaitGettime, true);
  SetActive(objNoInternet, false);
  StartRoutine(RetryLater());
}

engine::Routine DailyInternetCheck::RetryLater() {
  co_await engine::Seconds(1);
  Fetch(true);
}

// The view is chosen before the panel shows, so the reward view never sets itself up on a
// time that is not the trusted one.
void DailyInternetCheck::OpenDailyPanel() {
  SetActive(dailyReward, isConnect);
  SetActive(noInternetConnection, !isConnect);
  SetActive(dailyHolder, true);
}

void DailyInternetCheck::AllowClaim() {
  if (dailyNoti) dailyNoti->SetNotiActive(true);
  canClaim = true;
}

void DailyInternetCheck::PreventClaim() {
  if (dailyNoti) dailyNoti->SetNotiActive(false);
  canClaim = false;
  endTimeSecondsServer = GameManager::NextMidnight(GetCurrentTime());
}

std::int64_t DailyInternetCheck::GetCurrentTime() {
  GameManager* gm = Game();
  return gm ? gm->CurrentTime() : GameManager::DeviceTimeTicks();
}

engine::Routine DailyInternetCheck::SetCurrentTime() {
  currentTime = GetCurrentTime();
  endTimeSecondsServer = ReadStoredTicks(MyConst::KEY_TIME_NEXT_CLAIM);
  // Either a claim left open earlier or a passed claim time is enough, so an unclaimed reward
  // stays waiting.
  const bool waiting = GameHelper::PlayerPref_int_one(MyConst::KEY_CAN_CLAIM_DAILY) != 0 || endTimeSecondsServer < currentTime;
  if (waiting) {
    engine::Prefs().SetInt(MyConst::KEY_CAN_CLAIM_DAILY, 1);
    AllowClaim();
  } else {
    if (dailyNoti) dailyNoti->SetNotiActive(false);
    canClaim = false;
  }
  // At most once a local day, on the first visit with the trusted time.
  if (ReadStoredTicks(DailyConfig::NEXT_DAILY_POPUP_TIME) < currentTime) {
    co_await engine::Seconds(1);
    OpenDailyPanel();
    // Stored only after the panel has opened, so a visit that ends during the wait does not use up
    // the day's popup.
    WriteStoredTicks(DailyConfig::NEXT_DAILY_POPUP_TIME, GameManager::NextMidnight(GetCurrentTime()));
  }
  while (true) {
    if (canClaim) {
      // Yields each frame until PreventClaim clears the flag and sets a new deadline.
      co_await engine::NextFrame();
      continue;
    }
    currentTime = GetCurrentTime();
    if (endTimeSecondsServer - currentTime <= 0) {
      AllowClaim();
      continue;
    }
    co_await engine::Seconds(1);
  }
}
