#pragma once
// The win popup of special, dark and daily maps: the level's picture under a title that
// names the challenge (or the calendar day), and one button home.
#include <string>

#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/PopupBase.h"

class PopupWinSpecial : public PopupBase {
 public:
  engine::Weak<engine::Image> imgWinPop;
  engine::Weak<engine::Text> txtTittle;
  // Titles by challenge, set with the popup.
  std::string balloonWin, thiefWin, bendyWin;

  void Show() override;
  // The button home: an interstitial first, then the home panel the map came from.
  void GoHome();

 private:
  void MarkDailyDayWon();
};
