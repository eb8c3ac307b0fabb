#pragma once
// The daily event's result: the run's total time and its stars. The total becomes the day's
// best when it beats it; the button goes home to the event panel after an interstitial.
#include <vector>

#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/PopupBase.h"

class PopupWinDailyEvent : public PopupBase {
public:
  inline static const std::string kPlacementFinish = "finishEventDaily";

  engine::Weak<engine::Text> txtTimePlayed;
  std::vector<engine::Weak<engine::Image>> stars;

  void Show() override;
  void GoHome();
};
