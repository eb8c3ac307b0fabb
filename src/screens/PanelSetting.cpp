/*
 * Shows the stored settings and passes the player's changes to the managers that own them. Show
 * and the music, sound and vibration buttons go through SetupPanelSetting, which copies the stored
 * flags, redraws the switches and applies music and sound. The debug date is edited apart from
 * that, in `cheatDate_`: Show loads it when the game manager's test flag is set, StepCheatField
 * changes it, and it reaches the game manager's clocks only through Btn_CheatTime.
 */
#include "screens/PanelSetting.h"

#include <algorithm>
#include <cstdio>

#include "ads/MaxManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/OpenUrl.h"
#include "screens/PanelComfort.h"
#include "screens/SceneRefs.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/SoundManager.h"

namespace {

std::string TwoDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// The month is clamped so that the table index stays in range. February 2024 has 29 days; 2100
// would have 28, since a century year is a leap year only when 400 divides it.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[std::clamp(month, 1, 12) - 1];
}

// `value` moved by `step` within first..last, wrapping round.
int Wrap(int value, int step, int first, int last) {
  // The remainder of a negative number is negative in C++, so the span is added and the remainder
  // taken again. Month 1 stepped by -1: (1 - 1 - 1) % 12 is -1, plus 12 is 11, and 1 + 11 gives
  // 12.
  const int span = last - first + 1;
  return first + ((value - first + step) % span + span) % span;
}

}  // namespace

void PanelSetting::Show() {
  node().SetActive(true);
  SetupPanelSetting();
  const bool isTest = GameManager::Exists() && GameManager::instance->isTest;
  if (objCheat) objCheat->SetActive(isTest);
  // LoadCheatDate uses the game manager without testing for it; `isTest` can be true only when one
  // exists.
  if (isTest) LoadCheatDate();
}

void PanelSetting::Hide() {
  Click();
  node().SetActive(false);
}

void PanelSetting::SetupPanelSetting() {
  // Without a game manager the flags keep their last values, and the rest of the refresh works
  // from those.
  if (GameManager::Exists()) {
    const GameManager& gm = *GameManager::instance;
    isMusicOn = gm.IsMusicOn();
    isSoundOn = gm.IsSoundOn();
    isVibOn = gm.IsVibOn();
  }
  ShowSwitch(isMusicOn, imgMusic, imgMuicON, imgMusicOFF);
  ShowSwitch(isSoundOn, imgSound, imgSoundON, imgSoundOFF);
  ShowSwitch(isVibOn, imgVibration, imgVibOn, imgVibOff);
  if (SoundManager::Exists()) {
    SoundManager::instance->TurnMusicOn(isMusicOn);
    SoundManager::instance->TurnSoundOn(isSoundOn);
  }
  if (btReConsen) {
    // The ad network decides who is under the GDPR consent rules, and owns the form.
    btReConsen->node().SetActive(MaxManager::Exists() && MaxManager::instance->IsGDPR());
    // This runs at each showing and after each switch, so the old listener is removed first;
    // otherwise one press would ask for the form several times.
    btReConsen->RemoveAllListeners();
    btReConsen->AddListener([] {
      if (MaxManager::Exists()) MaxManager::instance->ShowConsenGDPR();
    });
  }
}

void PanelSetting::ShowSwitch(bool isOn, const engine::Weak<engine::Image>& picture,
                              const engine::Weak<engine::Node>& onMark, const engine::Weak<engine::Node>& offMark) {
  if (picture) picture->picture = isOn ? sprOn : sprOff;
  if (onMark) onMark->SetActive(isOn);
  if (offMark) offMark->SetActive(!isOn);
}

// Each switch stores the opposite of what is stored now; the refresh applies it at once.
void PanelSetting::OnButtonMusic() {
  if (GameManager::Exists()) GameManager::instance->TurnMusicOn(!GameManager::instance->IsMusicOn());
  SetupPanelSetting();
  Click();
}

void PanelSetting::OnButtonSound() {
  if (GameManager::Exists()) GameManager::instance->TurnSoundOn(!GameManager::instance->IsSoundOn());
  // The refresh comes before the click, so the sound manager already has the new setting when the
  // click is requested.
  SetupPanelSetting();
  Click();
}

void PanelSetting::OnButtonVib() {
  if (GameManager::Exists()) GameManager::instance->TurnVibOn(!GameManager::instance->IsVibOn());
  SetupPanelSetting();
  Click();
}

void PanelSetting::OnButtonComfort() {
  Click();
  if (panelComfort) panelComfort->Show();
}

void PanelSetting::OnButtonPrivacy() {
  Click();
  if (!makerHost.empty()) engine::OpenUrl(makerHost + "/policy");
}

void PanelSetting::OnButtonTerm() {
  Click();
  if (!makerHost.empty()) engine::OpenUrl(makerHost + "/ct-terms-of-service/");
}

void PanelSetting::OnButtonRate() {
  Click();
  if (!packageId.empty()) engine::OpenUrl("market://details?id=" + packageId);
}

// The entered date becomes the debug clock and the trusted time, anchored now.
void PanelSetting::Btn_CheatTime() {
  Click();
  if (!GameManager::Exists()) return;
  GameManager& gm = *GameManager::instance;
  // The entered time goes to both clocks together with the current realtime reading, so all three
  // describe the same moment.
  gm.datetimeCheat = ToTicks(cheatDate_);
  gm.datetimeInternet = gm.datetimeCheat;
  gm.realtimeGetInternet = engine::Time().realtimeSinceStartup();
  const engine::LocalDateTime& d = cheatDate_;
  engine::Log::Info("Debug clock set to " + std::to_string(d.year) + "-" + TwoDigits(d.month) + "-" + TwoDigits(d.day) +
                    " " + TwoDigits(d.hour) + ":" + TwoDigits(d.minute));
}

void PanelSetting::StepCheatField(Field field, int step) {
  engine::LocalDateTime& d = cheatDate_;
  switch (field) {
    // Years stop instead of wrapping: one step up from 2099 stays at 2099.
    case Field::Year: d.year = std::clamp(d.year + step, kFirstCheatYear, kLastCheatYear); break;
    case Field::Month: d.month = Wrap(d.month, step, 1, 12); break;
    // The range follows the month and year now entered, so 30 April steps up to 1 April, leaving
    // the month alone.
    case Field::Day: d.day = Wrap(d.day, step, 1, DaysInMonth(d.year, d.month)); break;
    case Field::Hour: d.hour = Wrap(d.hour, step, 0, 23); break;
    case Field::Minute: d.minute = Wrap(d.minute, step, 0, 59); break;
  }
  // A new month or year can leave the day past the month's end: 31 January stepped to February
  // becomes the 28th, or the 29th in a leap year. Stepping back to January keeps that shorter day.
  d.day = std::min(d.day, DaysInMonth(d.year, d.month));
  d.second = 0;
  d.millisecond = 0;
  Click();
  ShowCheatDate();
}

// The debug clock while it is on; otherwise the device's date, the likeliest start.
void PanelSetting::LoadCheatDate() {
  const GameManager& gm = *GameManager::instance;
  engine::LocalDateTime d = FromTicks(gm.datetimeCheat);
  if (d.year < kFirstCheatYear) d = engine::Time().LocalNow();
  // The device's own date may lie outside the years the steppers allow, so it is brought into
  // their range before it is shown.
  d.year = std::clamp(d.year, kFirstCheatYear, kLastCheatYear);
  d.second = 0;
  d.millisecond = 0;
  cheatDate_ = d;
  ShowCheatDate();
}

void PanelSetting::ShowCheatDate() {
  SetText(inputYear, std::to_string(cheatDate_.year));
  SetText(inputMonth, TwoDigits(cheatDate_.month));
  SetText(inputDay, TwoDigits(cheatDate_.day));
  SetText(inputHour, TwoDigits(cheatDate_.hour));
  SetText(inputMinute, TwoDigits(cheatDate_.minute));
}

std::int64_t PanelSetting::ToTicks(const engine::LocalDateTime& t) {
  // Seconds since 1970 are scaled to ticks and moved to the ticks' own starting point; FromTicks
  // undoes the two steps in reverse order.
  return GameManager::kTicksAt1970 + engine::Clock::ToLocalSeconds(t) * GameManager::kTicksPerSecond;
}

engine::LocalDateTime PanelSetting::FromTicks(std::int64_t ticks) {
  const std::int64_t seconds =
      engine::Clock::FloorDiv(ticks - GameManager::kTicksAt1970, GameManager::kTicksPerSecond);
  return engine::Clock::FromLocalSeconds(seconds);
}

void PanelSetting::Click() {
  PlayClick();
}
