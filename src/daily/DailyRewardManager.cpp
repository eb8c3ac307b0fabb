/*
 * Keeps the seven-day login panel in step with stored preferences and the clock. Setup rebuilds
 * the buttons and labels from the stored day and claim flag each time the panel is enabled, then
 * CountDown runs until it is disabled. While canClaim is true the loop idles; otherwise it
 * compares the deadline with the clock and opens the claim when the deadline has passed.
 * ResetReward closes the cycle: it stores the next day and the next midnight, then clears canClaim
 * so that the loop counts again.
 */
#include "daily/DailyRewardManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "daily/ButtonDailyReward.h"
#include "daily/DailyConfig.h"
#include "daily/DailyInternetCheck.h"
#include "daily/StoredTicks.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "screens/SceneRefs.h"
#include "state/GameHelper.h"
#include "state/GameManager.h"
#include "state/MyConst.h"
#include "state/TimeSupport.h"

namespace {

constexpr int32_t kDays = 7;

// Falls back to the device clock when the internet check is absent, so the panel still works
// without it.
std::int64_t Now() { return DailyInternetCheck::Exists() ? DailyInternetCheck::instance->GetCurrentTime() : GameManager::DeviceTimeTicks(); }

// Null when the internet check is absent; callers test it before passing the claim state on.
DailyInternetCheck* Gate() { return DailyInternetCheck::Exists() ? DailyInternetCheck::instance.get() : nullptr; }

}  // namespace

// Setup comes first because CountDown reads canClaim and the deadline it loads. A routine still
// held is stopped, so two loops never write the same text.
void DailyRewardManager::OnEnable() {
  Setup();
  if (countdown_) StopRoutine(countdown_);
  countdown_ = StartRoutine(CountDown());
}

void DailyRewardManager::OnDisable() {
  if (countdown_) StopRoutine(countdown_);
  countdown_ = 0;
}

ButtonDailyReward* DailyRewardManager::Button(int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= dailyButs.size()) return nullptr;
  return dailyButs[static_cast<std::size_t>(index)].get();
}

// PreventClaim changes labels only, so with no claim waiting canClaim keeps the value it had
// before.
void DailyRewardManager::Setup() {
  endTimeSecondsServer = ReadStoredTicks(MyConst::KEY_TIME_NEXT_CLAIM);
  currentTime = Now();
  const bool waiting = GameHelper::PlayerPref_int_one(MyConst::KEY_CAN_CLAIM_DAILY) == 1;
  if (waiting) {
    AllowClaim();
  } else {
    PreventClaim();
  }
  // A stored day outside the week is the first day again.
  currentDaily = GameHelper::PlayerPref_int(MyConst::KEY_DAILY_REWARD, 0);
  if (currentDaily < 0 || currentDaily >= kDays) {
    engine::Log::Warning("DailyRewardManager: the stored day " + std::to_string(currentDaily) + " is not in the week; day 1 is next");
    currentDaily = 0;
    engine::Prefs().SetInt(MyConst::KEY_DAILY_REWARD, 0);
  }
  for (const auto& button : dailyButs)
    if (button) button->Reset();
  if (currentDaily > 0) {
    // With currentDaily 3, buttons 0 to 2 show claimed, and button 3 becomes clickable only if a
    // claim is waiting.
    for (int32_t i = 0; i < currentDaily; ++i)
      if (ButtonDailyReward* b = Button(i)) b->Claimed();
    if (ButtonDailyReward* b = Button(currentDaily); b && waiting) b->AllowClick();
  } else if (engine::Prefs().GetInt(MyConst::KEY_CAN_CLAIM_DAILY, 1) != 0) {
    // A missing flag reads as 1 here, so a player with nothing stored starts with day 1 open.
    ResetAllRewards();
  } else {
    // The week was just completed: all seven show claimed until midnight.
    for (const auto& button : dailyButs)
      if (button) button->Claimed();
  }
  const bool bonus = GameHelper::PlayerPref_int_one(MyConst::KEY_SHOW_TRAIL_SPRITE) == 1;
  SetActive(daySBonusTrail, bonus);
  SetActive(daySNorm, !bonus);
}

// The flag is stored as well as set in memory, so a claim left untaken is still open when Setup
// next runs.
void DailyRewardManager::AllowClaim() {
  canClaim = true;
  engine::Prefs().SetInt(MyConst::KEY_CAN_CLAIM_DAILY, 1);
  SetActive(canClaimText, true);
  SetActive(timeText, false);
  engine::Log::Info("3");
  if (DailyInternetCheck* gate = Gate()) gate->AllowClaim();
}

// Swaps the labels only; ResetReward clears canClaim and the stored flag itself.
void DailyRewardManager::PreventClaim() {
  SetActive(canClaimText, false);
  SetActive(timeText, true);
}

// A new week; from the second on, the last day shows its plain picture (the trail is owned).
void DailyRewardManager::ResetAllRewards() {
  for (const auto& button : dailyButs)
    if (button) button->Reset();
  if (GameHelper::PlayerPref_int_one(MyConst::KEY_CAN_GET_TRAIL) == 0) {
    SetActive(daySNorm, true);
    SetActive(daySBonusTrail, false);
    engine::Prefs().SetInt(MyConst::KEY_SHOW_TRAIL_SPRITE, 0);
  }
  AllowClaim();
  if (ButtonDailyReward* first = Button(0)) first->AllowClick();
}

// Day 0 begins a new week, so the claimed marks of the last one must be cleared; any other day
// opens just its own button.
void DailyRewardManager::AllowClaimReward() {
  if (currentDaily == 0) {
    ResetAllRewards();
    return;
  }
  AllowClaim();
  if (ButtonDailyReward* b = Button(currentDaily)) b->AllowClick();
}

engine::Routine DailyRewardManager::CountDown() {
  while (true) {
    if (canClaim) {
      // The wait for a frame is essential: without it this branch would spin forever while a claim
      // is open.
      co_await engine::NextFrame();
      continue;
    }
    currentTime = Now();
    timeRemaining = endTimeSecondsServer - currentTime;
    engine::Log::Info("Time Remaining: " + std::to_string(timeRemaining));
    engine::Log::Info("Current Time: " + std::to_string(currentTime));
    engine::Log::Info("End Time: " + std::to_string(endTimeSecondsServer));
    if (timeRemaining <= 0) {
      engine::Log::Info("Not guddddd");
      // The next deadline is stored before the claim opens. AllowClaimReward then sets canClaim,
      // so the next pass idles instead of opening the claim again.
      endTimeSecondsServer = GameManager::NextMidnight(currentTime);
      WriteStoredTicks(MyConst::KEY_TIME_NEXT_CLAIM, endTimeSecondsServer);
      AllowClaimReward();
      continue;
    }
    // Whole seconds, rounded up, so the text reaches 00:00:00 only when the claim opens.
    const auto seconds = static_cast<int32_t>(
        std::min<std::int64_t>((timeRemaining + GameManager::kTicksPerSecond - 1) / GameManager::kTicksPerSecond, INT32_MAX));
    // 59 seconds and one tick left gives 60 here; exactly 59 seconds gives 59.
    SetText(timeText, DailyConfig::TIME_REWARD_SENTENCE + TimeSupport::FormatTimeHHMMSS(seconds));
    co_await engine::Seconds(1);
  }
}

void DailyRewardManager::ExitDaily() { SetActive(panelHolder, false); }

void DailyRewardManager::ResetReward() {
  PreventClaim();
  if (DailyInternetCheck* gate = Gate()) gate->PreventClaim();
  engine::Prefs().SetInt(MyConst::KEY_CAN_CLAIM_DAILY, 0);
  const std::int64_t midnight = GameManager::NextMidnight(Now());
  WriteStoredTicks(DailyConfig::NEXT_DAILY_POPUP_TIME, midnight);
  // Days run from 0 to 6, so a claim on day 6 wraps to 0. Day 0 with the claim flag at 0 is how
  // Setup recognises a week just completed.
  currentDaily = currentDaily + 1 >= kDays ? 0 : currentDaily + 1;
  engine::Prefs().SetInt(MyConst::KEY_DAILY_REWARD, currentDaily);
  endTimeSecondsServer = midnight;
  engine::Log::Info("Cong 1: " + std::to_string(endTimeSecondsServer));
  // The internet check holds its own copy of the deadline, which must match the one stored here.
  if (DailyInternetCheck* gate = Gate()) gate->endTimeSecondsServer = endTimeSecondsServer;
  WriteStoredTicks(MyConst::KEY_TIME_NEXT_CLAIM, endTimeSecondsServer);
  canClaim = false;
}
