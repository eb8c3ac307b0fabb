#pragma once
// The app-open advert object. It lives for the whole run (the first one made wins) and the
// orchestrator's start waits for it; it loads and shows no advert: its unit and the remote
// app-open switches are configuration only. Dropping a pending app-open advert stops any
// routine still waiting to show one.
#include <string>

#include "ads/FirstInstanceWins.h"

class AppOpenAdsManager : public FirstInstanceWins<AppOpenAdsManager> {
public:
  std::string AD_UNIT_ID;  // a deployment setting; empty when none is given
  bool isDropped = false;

  void DropShowAOA();
};
