#pragma once
// One row of a reward list: the booster's picture and how many.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "records/BoosterReward.h"

class ItemReward : public engine::Component {
public:
  engine::Weak<engine::Image> imgReward;
  engine::Weak<engine::Text> txtReward;

  // The picture is the game manager's entry for the booster (HOUR, COMPASS, else the first).
  void Setup(const BoosterReward& reward);
};
