#pragma once
// The login reward panel: seven days in turn, one claim per local day of the trusted clock,
// the next claim opening at the local midnight after the last one, and the count-down to it.
#include <cstdint>
#include <vector>

#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SceneSingleton.h"
#include "platform/ui/Text.h"

class ButtonDailyReward;

class DailyRewardManager : public engine::SceneSingleton<DailyRewardManager> {
public:
  std::vector<engine::Weak<ButtonDailyReward>> dailyButs;  // in day order
  engine::Weak<engine::Text> timeText, canClaimText;
  engine::Weak<engine::Node> daySBonusTrail, daySNorm, panelHolder;

  bool canClaim = false;
  int32_t currentDaily = 0;
  std::int64_t endTimeSecondsServer = 0;  // ticks
  std::int64_t timeRemaining = 0;         // ticks
  std::int64_t currentTime = 0;           // ticks

  // Set up and counted down whenever the panel shows.
  void OnEnable() override;
  void OnDisable() override;

  void ExitDaily();
  void AllowClaimReward();
  void OnClickResetClaim() { AllowClaimReward(); }
  // After a day is claimed: the next day waits for the next local midnight.
  void ResetReward();

private:
  void Setup();
  void AllowClaim();
  void PreventClaim();
  void ResetAllRewards();
  ButtonDailyReward* Button(int32_t index) const;
  engine::Routine CountDown();
  engine::RoutineId countdown_ = 0;
};
