#pragma once
// What the advert layer announces. The level controller hears that capping resumed; the
// analytics and attribution objects hear the adapter's reports and send their own events
// for them (each kind below names the events it stands for).
#include <string>

#include "ads/ImpressionData.h"

// Capping runs again: the level being played counts its finds towards the next capping
// interstitial from 0.
struct CappingResumed {};

enum class AdReportKind {
  InterstitialLoaded,     // ads_inter_load; af_inters_api_called
  InterstitialFailed,     // ads_inter_fail(errormsg)
  InterstitialDisplayed,  // ads_inter_show(placement); af_inters_displayed
  RewardedRequested,      // af_rewarded_ad_eligible
  RewardedLoaded,         // af_rewarded_api_called
  RewardedShowCalled,     // ads_reward_click(placement); af_rewarded_displayed
  RewardedDisplayed,      // ads_reward_show(placement); af_rewarded_displayed
  RewardedFailed,         // ads_reward_fail(placement, errormsg)
  RewardedCompleted,      // ads_reward_complete(placement); af_rewarded_ad_completed
};

struct AdReported {
  AdReportKind kind = AdReportKind::InterstitialLoaded;
  std::string placement;
  std::string errormsg;  // "Load Fail: " or "Display Fail: " and the network's text
};

// Any paid impression of any unit kind ("ad_impression_qev").
struct AdImpressionPaid {
  std::string adPlatform;
  std::string adSource;
  std::string adUnitName;
  std::string adFormat;
  double value = 0;
  std::string currency;
};

// A rewarded impression's revenue record ("ad_revenue_pain"), after its impression.
struct RewardedRevenuePaid {
  ImpressionData data;
};
