#pragma once
// The adapter to the advert network: starts its kit (engine::AdKit(), the house adverts
// unless a build installs another), keeps one interstitial and one rewarded advert loaded
// with back-off, shows them when the orchestrator asks, turns the kit's callbacks into the
// orchestrator's finish and fail actions, shows and hides the banner, reports impressions
// and revenue, and gives the settings screen the kit's consent form. One lives for the whole
// run; the first one made wins.
//
// Only one request of each kind is held; a new one replaces the last, whose actions then
// never run. A callback that does not fit what is under way (a second hidden, a reward after
// the close, nothing requested) changes nothing, so no action ever runs twice.
//
// Analytics and attribution sit above this layer: what they report is announced
// (ads/AdEvents.h) and they listen.
#include <cstdint>
#include <functional>
#include <string>

#include "ads/FirstInstanceWins.h"
#include "platform/AdProvider.h"
#include "platform/Object.h"
#include "platform/Tween.h"

class MaxManager : public FirstInstanceWins<MaxManager> {
public:
  static constexpr float kInterstitialWaitSeconds = 2;
  static constexpr float kForcedWaitSeconds = 1.8f;
  static constexpr float kRewardedWaitSeconds = 2;
  static constexpr int kMaxRetryExponent = 4;  // reloads at most 16 s apart
  // Used when the deployment gives no unit of a kind.
  static constexpr const char* kHouseInterstitialUnit = "house-interstitial";
  static constexpr const char* kHouseRewardedUnit = "house-rewarded";
  static constexpr const char* kHouseBannerUnit = "house-banner";

  // ---- Deployment settings (AdDeployment.h); never logged ----
  std::string MaxSdkKey;
  std::string InterstitialAdUnitId = kHouseInterstitialUnit, RewardedAdUnitId = kHouseRewardedUnit,
              BannerAdUnitId = kHouseBannerUnit;
  std::string InterstitialAdUnitId_IOS = kHouseInterstitialUnit, RewardedAdUnitId_IOS = kHouseRewardedUnit,
              BannerAdUnitId_IOS = kHouseBannerUnit;
  bool isIOS = false;
  // The attribution service's device identifier, handed to the kit as its user id.
  std::string userId;

  // ---- The requests under way ----
  std::function<void()> OnInter_Finish;
  std::function<void()> OnRewardAds_Finish, OnRewardAds_Fail;
  std::string interPlacement, _rewardPlacement;
  bool recieveReward = false;
  bool showingVideoAds = false, isVideoLoaded = false, isBannerShowing = false;
  int32_t interstitialRetryAttempt = 0, rewardedRetryAttempt = 0;

  // Takes the deployment's key and units, when the launch read them.
  void Awake() override;
  void Setup();
  bool IsInitialized() const { return initialized_; }

  // ---- Interstitials ----
  void LoadInterstitial();
  bool IsLoadInterstitial() const;
  // After the orchestrator's checks: the cover, a 2-second wait, then the advert.
  void ShowInterstitial(const std::string& placement, std::function<void()> OnFinish);
  void ForceShowInter(const std::string& placement, std::function<void()> OnFinish);
  void SetInterPlacement(const std::string& placement) { interPlacement = placement; }
  void ResetInterPlacement() { interPlacement.clear(); }
  bool isShowingInterstitial() const { return interShowing_; }

  // ---- Rewarded ----
  bool isRewardedVideoAvailable() const;
  void LoadRewardedAd();
  void ShowRewardedAd(const std::string& placement, std::function<void()> OnFinish, std::function<void()> OnFail);

  // ---- Banner: not in marketing capture ----
  void ShowBanner();
  void HideBanner();

  // The probe; without internet the orchestrator's wait-for-internet overlay opens.
  bool CheckInternet();

  // ---- Consent, for the settings screen ----
  void ShowConsenGDPR();
  bool IsGDPR() const;

  // ---- The kit's callbacks ----
  void OnInterstitialLoaded();
  void OnInterstitialLoadFailed(const std::string& error);
  void OnInterstitialDisplayFailed(const std::string& error);
  void OnInterstitialDisplayed();
  void OnInterstitialHidden();
  void OnInterstitialClicked();
  void OnRewardedLoaded();
  void OnRewardedLoadFailed(const std::string& error);
  void OnRewardedDisplayFailed(const std::string& error);
  void OnRewardedDisplayed();
  void OnRewardedReceivedReward();
  void OnRewardedHidden();
  void OnRewardedClicked();
  void OnRevenuePaid(engine::AdUnitKind kind, const engine::AdRevenue& revenue);

private:
  const std::string& InterUnit() const { return isIOS ? InterstitialAdUnitId_IOS : InterstitialAdUnitId; }
  const std::string& RewardUnit() const { return isIOS ? RewardedAdUnitId_IOS : RewardedAdUnitId; }
  const std::string& BannerUnit() const { return isIOS ? BannerAdUnitId_IOS : BannerAdUnitId; }
  void OnInitialized();
  void RegisterCallbacks();
  void ShowInterstitialNow(bool afterCover);
  void ShowRewardedNow();
  static float RetryDelay(int32_t failures);

  bool initialized_ = false, setupStarted_ = false;
  bool bannerCreated_ = false;
  bool interLoading_ = false, rewardLoading_ = false;
  bool interShowing_ = false, interDisplayed_ = false;
  bool rewardDisplayed_ = false;
  // A show asked for and waiting out its cover; a new request replaces it.
  engine::Weak<engine::Tween> interWait_, rewardWait_;
  engine::Weak<engine::Tween> interRetry_, rewardRetry_;

  void ScheduleRetry(engine::Weak<engine::Tween>& retry, int32_t failures, void (MaxManager::*load)());
};
