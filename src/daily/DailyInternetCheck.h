#pragma once
// The gate of the login reward on the home screen: it fetches the trusted time, shows the
// daily button's dot while a claim waits, opens the panel by itself once a local day, and
// shows the panel's no-internet view, with its retry, while the time cannot be had.
#include <cstdint>

#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SceneSingleton.h"

class DailyButton;

class DailyInternetCheck : public engine::SceneSingleton<DailyInternetCheck> {
public:
  static constexpr int kTimeOut = 3;  // seconds

  engine::Weak<engine::Node> dailyHolder, dailyReward, noInternetConnection, objWaitGettime, objNoInternet;
  engine::Weak<DailyButton> dailyNoti;

  bool isConnect = false;
  bool canClaim = false;
  std::int64_t currentTime = 0;           // ticks
  std::int64_t endTimeSecondsServer = 0;  // ticks

  void Start() override;

  void RetryInternet();
  void OpenDailyPanel();
  void AllowClaim();
  void PreventClaim();
  // The current time of daily content (the trusted clock).
  std::int64_t GetCurrentTime();

private:
  void Fetch(bool retry);
  engine::Routine RetryLater();
  engine::Routine SetCurrentTime();
  engine::RoutineId gate_ = 0;
};
