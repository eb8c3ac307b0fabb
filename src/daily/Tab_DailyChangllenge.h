#pragma once
// The daily calendar tab of the home screen: a map a day for this month and the eleven before
// it, today's free, earlier days unlocked by a rewarded advert, tomorrow's card counting down
// to midnight, and each month's reward track of chests. It works on the trusted time only:
// waiting while it is fetched, a retry when it cannot be had. Locked until two classic wins.
#include <cstdint>
#include <string>
#include <vector>

#include "daily/PageMonth.h"
#include "platform/Announce.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Picture.h"
#include "platform/Routine.h"
#include "platform/SceneSingleton.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class ButtonLevelMap;
class PanelChest;

class Tab_DailyChangllenge : public engine::SceneSingleton<Tab_DailyChangllenge> {
public:
  static constexpr int kTimeOut = 3;
  static constexpr int kPanelIndex = 4;  // the home screen's panel
  static constexpr int kWinsToUnlock = 2;
  static constexpr float kTrackWidth = 1600;
  inline static const std::string kPlacementUnlock = "UnlockMapDaily";

  int32_t idPageSelect = -1;
  int32_t idPageNewest = 0;
  engine::Weak<ButtonLevelMap> cardDayTomorrow;
  engine::Weak<engine::Node> objWaitGetTime, objGetTimeFail, objGetTimeSuccess;
  // Shown in the calendar view when there is no month to offer (a date before the first).
  engine::Weak<engine::Node> objNoMonths;
  std::vector<int32_t> listAmountWinToClaimReward;
  std::vector<PageMonth> listPageMonth;
  engine::Weak<engine::Node> panelLockDaily;
  int32_t progressUnlockDaily = 0;
  engine::Weak<engine::Image> imgProgressUnlockDaily;
  engine::Weak<engine::Text> txtProgressUnlockDaily;
  engine::Picture sprMonthSelect, sprMonthUnSelect;
  engine::Weak<PanelChest> panelChest;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void Show();
  void Btn_RetryGetTimeInternet(bool isClick);
  void Btn_ClickToMonth(int32_t idCard);
  void Btn_ClickToDay(ButtonLevelMap& card);
  void Btn_ClaimReward(int32_t id);

  bool isLocked() const { return progressUnlockDaily < kWinsToUnlock; }
  std::int64_t fetchedTime() const { return dateTimeCur; }

private:
  void LockCheck();
  void OnTimeFetched();
  void DrawTrack(PageMonth& page, int32_t monthIndex, int32_t wins, int32_t daysInMonth);
  void PlayDay(ButtonLevelMap& card);
  void StopCountDown();
  engine::Routine CountDown(engine::Weak<ButtonLevelMap> card);

  std::int64_t dateTimeCur = 0;  // ticks of the last successful fetch
  engine::RoutineId cor_CooldownTime = 0;
  // After a daily level the calendar opens on the page the day was played from.
  int32_t returnPage_ = -1;
  engine::Listening listening_;
};

// Days in `month` (1-12) of `year`.
int32_t DaysInMonth(int32_t year, int32_t month);
// The three-letter English abbreviation of `month` (1-12); empty outside.
std::string MonthAbbreviation(int32_t month);
// The track bar's width for `wins` with the track's thresholds, 0 to kTrackWidth; positions
// are kTrackWidth / (positions - 1) apart (integer division), the last runs to threshold + 1.
float TrackBarWidth(const std::vector<int32_t>& thresholds, int32_t wins);
