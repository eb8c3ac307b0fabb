#pragma once
// Asks before leaving a timed special, dark, daily or daily-event level; the level's clock
// stands still while it asks.
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "screens/PopupBase.h"

class PopupHomeSpecial : public PopupBase {
 public:
  engine::Weak<engine::Button> btNo, btYes;

  void Show() override;
  void OnButtonNo();
  void OnButtonYes();

 private:
  void PauseClock(bool paused);
};
