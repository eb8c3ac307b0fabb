#pragma once
// The home screen's settings for the login reward: the trail that flies from a claimed reward,
// where trails are placed and where they fly, and the texts and formats of the feature.
#include <string>

#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/SceneSingleton.h"

class DailyConfig : public engine::SceneSingleton<DailyConfig> {
public:
  inline static const std::string NEXT_DAILY_POPUP_TIME = "NextDailyPopupTime";
  inline static const std::string TIME_REWARD_SENTENCE = "Get the next reward after: ";
  inline static const std::string STR_DATE = "date";
  inline static const std::string DATE_FORMAT = "ddd, dd MMM yyyy HH:mm:ss 'GMT'";

  std::string fxTrail;  // the trail template (a DailyItemFX)
  engine::Weak<engine::Node> canvasFXTf, itemDestination;

  const std::string& GetFXItemFoundObj() const { return fxTrail; }
};
