#pragma once
// The adapter to the ad network: starts its kit, keeps one interstitial and one rewarded
// advert loaded, shows them when the orchestrator asks, and gives the settings screen the
// network's consent form. One lives for the whole run, kept across scenes. No network is
// attached yet: nothing loads, and no player is in a consent region.
#include "platform/SceneSingleton.h"

class MaxManager : public engine::SceneSingleton<MaxManager> {
public:
  MaxManager() { isDontDestroy = true; }

  // Whether the network places the player under the GDPR consent rules.
  bool IsGDPR() const { return false; }
  // Reopens the network's consent form for an existing user.
  void ShowConsenGDPR();
};
