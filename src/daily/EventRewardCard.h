#pragma once
// One reward of the seasonal event screen: its picture, the claims left, its price, and a
// claim button, or an advert button at the reward's advert checkpoints.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "records/EventRewardData.h"

class UIEventManager;

class EventRewardCard : public engine::Component {
public:
  static constexpr const char* kPlacement = "event rewards";

  engine::Weak<engine::Image> rewardImage;
  engine::Weak<engine::Text> timeToClaimText, quantityText;
  engine::Weak<engine::Button> buttonAds, buttonClaim;
  engine::Weak<engine::Image> buttonClaimImg;
  engine::Weak<engine::Text> claimText;
  engine::Weak<UIEventManager> screen;
  EventRewardData data;
  int32_t timeToClaimLeft = 0;

  void Setup(const EventRewardData& reward);
  void SetCardStatus();
  // As SetCardStatus, with the claims left already read and the picture already shown.
  void ResetCard();
  void ClaimReward();
  void ClaimRewardByAds();

private:
  void Claim(bool spend);
};
