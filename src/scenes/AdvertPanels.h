#pragma once
// The advert parts of the play screen: the capping notice, and the waiting look of the
// buttons that pay by a rewarded advert.
#include "platform/Node.h"
#include "platform/ui/Button.h"

class CheckAdsReward;
class PanelCappingAds;

PanelCappingAds& BuildCappingNotice(engine::Node& root);
// The button's advert icon (its child "imgAdvert") spins while no advert can be had.
CheckAdsReward& AttachRewardLook(engine::Button& button);
