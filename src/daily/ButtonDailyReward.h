#pragma once
// One day of the seven-day login reward: its rewards, and whether it is claimed, claimable
// now, or still to come.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "records/BoosterReward.h"

class SpriteHolder;

class ButtonDailyReward : public engine::Component {
public:
  int32_t buttonIndex = 0;  // 0-6
  engine::Weak<engine::Button> thisBut;
  std::vector<BoosterReward> boosterRewards;
  engine::Weak<engine::Node> canClaim, claimed, notiClaim, spark;
  std::vector<engine::Weak<SpriteHolder>> itemSpriteHolders;  // where the trails start

  // Claims the day (bound only while it is the claimable one).
  void OnClickBut();
  void Claimed();
  void AllowClick();
  void Reset();
  // The trails from the rewards' pictures.
  void OnGetRewards();
};
