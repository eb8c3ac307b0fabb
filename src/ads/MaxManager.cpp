/*
 * Takes one interstitial and one rewarded advert through load, wait, show and close, with a banner
 * beside them. Setup starts the kit once; its answer reaches OnInitialized, which hooks up the
 * callbacks and asks for the first loads. A show request stores its placement and actions, waits
 * on a tween, then checks again that an advert is ready before calling Show. The rest comes back
 * through the kit's callbacks, which test flags such as interLoading_ and showingVideoAds, so
 * those must be set before the kit is called. A close or a failed display asks for the next load
 * and runs the stored action.
 */
#include "ads/MaxManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "ads/AdDeployment.h"
#include "ads/AdEvents.h"
#include "ads/AdsManager.h"
#include "platform/Announce.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "state/GameManager.h"

namespace {

using engine::AdUnitKind;

// Null when no orchestrator exists. Callers test for that, so adverts still load, show and run
// their actions without one; only the orchestrator's part, such as the cover and the control
// block, is left out.
AdsManager* Ads() { return AdsManager::Exists() ? AdsManager::instance.get() : nullptr; }

void Report(AdReportKind kind, const std::string& placement = {}, const std::string& errormsg = {}) {
  engine::Announce(AdReported{kind, placement, errormsg});
}

// Runs the action once: it is taken out first, so whatever it starts may hold a new one.
void RunOnce(std::function<void()>& slot) {
  if (auto action = std::exchange(slot, nullptr)) action();
}

// An empty setting leaves the target as it was, so a deployment that names only some units keeps
// the house ones for the rest.
void Take(const std::string& value, std::string& into) {
  if (!value.empty()) into = value;
}

}  // namespace

// Has to run before Setup, which hands the key to the kit once. Without a deployment the house
// units and the current key stay.
void MaxManager::Awake() {
  if (isDuplicate()) return;
  const AdDeployment* d = engine::Engine::Current().Find<AdDeployment>();
  if (!d) return;
  Take(d->sdkKey, MaxSdkKey);
  Take(d->android.interstitial, InterstitialAdUnitId);
  Take(d->android.rewarded, RewardedAdUnitId);
  Take(d->android.banner, BannerAdUnitId);
  Take(d->ios.interstitial, InterstitialAdUnitId_IOS);
  Take(d->ios.rewarded, RewardedAdUnitId_IOS);
  Take(d->ios.banner, BannerAdUnitId_IOS);
}

void MaxManager::Setup() {
  if (isDuplicate() || setupStarted_) return;
  // Set before the kit answers, so a second call in between cannot start it again. A userId or
  // MaxSdkKey changed after this call is not handed over.
  setupStarted_ = true;
  engine::AdProvider& kit = engine::AdKit();
  kit.SetUserId(userId);
  kit.SetSdkKey(MaxSdkKey);
  // The answer may come after this object is gone; the weak handle then makes it do nothing.
  const engine::Weak<MaxManager> self(this);
  kit.Initialize([self] {
    if (self) self->OnInitialized();
  });
}

void MaxManager::OnInitialized() {
  if (initialized_) return;
  // Comes before the loads below, since LoadInterstitial and LoadRewardedAd return at once while
  // it is false.
  initialized_ = true;
  engine::Log::Info("MAX SDK Initialized");
  // Hooked up before the first load so that no result arrives without a handler; a lost one would
  // leave interLoading_ or rewardLoading_ set and block later loads.
  RegisterCallbacks();
  LoadInterstitial();
  LoadRewardedAd();
  engine::AdProvider& kit = engine::AdKit();
  kit.CreateBanner(BannerUnit());
  kit.SetBannerExtraParameter(BannerUnit(), "adaptive_banner", "false");
  kit.SetBannerBackgroundColor(BannerUnit(), {1, 1, 1, 1});
  // From here on ShowBanner and HideBanner reach the kit; earlier calls only change
  // isBannerShowing, which is read just below.
  bannerCreated_ = true;
  // The banner asked for before the kit was up shows now.
  if (isBannerShowing) kit.ShowBanner(BannerUnit());
}

void MaxManager::RegisterCallbacks() {
  const engine::Weak<MaxManager> self(this);
  // Turns a member function into a kit callback: the string argument is dropped, and nothing runs
  // once the adapter is gone. The two builders below work alike, but pass on the error text, or
  // the revenue together with the kind fixed at registration.
  auto on = [self](void (MaxManager::*handler)()) {
    return [self, handler](const std::string&) {
      if (self) (self.get()->*handler)();
    };
  };
  auto onError = [self](void (MaxManager::*handler)(const std::string&)) {
    return [self, handler](const std::string&, const std::string& error) {
      if (self) (self.get()->*handler)(error);
    };
  };
  auto onRevenue = [self](AdUnitKind kind) {
    return [self, kind](const std::string&, const engine::AdRevenue& revenue) {
      if (self) self->OnRevenuePaid(kind, revenue);
    };
  };
  engine::AdProvider& kit = engine::AdKit();
  kit.SetCallbacks(AdUnitKind::Interstitial,
                   {.loaded = on(&MaxManager::OnInterstitialLoaded),
                    .loadFailed = onError(&MaxManager::OnInterstitialLoadFailed),
                    .displayFailed = onError(&MaxManager::OnInterstitialDisplayFailed),
                    .displayed = on(&MaxManager::OnInterstitialDisplayed),
                    .clicked = on(&MaxManager::OnInterstitialClicked),
                    .hidden = on(&MaxManager::OnInterstitialHidden),
                    .revenuePaid = onRevenue(AdUnitKind::Interstitial),
                    .rewardReceived = {}});
  kit.SetCallbacks(AdUnitKind::Rewarded,
                   {.loaded = on(&MaxManager::OnRewardedLoaded),
                    .loadFailed = onError(&MaxManager::OnRewardedLoadFailed),
                    .displayFailed = onError(&MaxManager::OnRewardedDisplayFailed),
                    .displayed = on(&MaxManager::OnRewardedDisplayed),
                    .clicked = on(&MaxManager::OnRewardedClicked),
                    .hidden = on(&MaxManager::OnRewardedHidden),
                    .revenuePaid = onRevenue(AdUnitKind::Rewarded),
                    .rewardReceived = on(&MaxManager::OnRewardedReceivedReward)});
  kit.SetCallbacks(AdUnitKind::Banner, {.loaded = {},
                                        .loadFailed = {},
                                        .displayFailed = {},
                                        .displayed = {},
                                        .clicked = {},
                                        .hidden = {},
                                        .revenuePaid = onRevenue(AdUnitKind::Banner),
                                        .rewardReceived = {}});
}

// 2, 4, 8, 16, 16, ... seconds after the first, second, third ... failure in a row.
float MaxManager::RetryDelay(int32_t failures) {
  // The clamp keeps the shift between 1 and 4: 0 or 1 failures give 2 s, 3 give 8 s, and 4 or 40
  // give 16 s.
  return static_cast<float>(1 << std::clamp(failures, 1, kMaxRetryExponent));
}

// The next load after a failure, replacing any retry already waiting; it runs on unscaled
// time (an advert pauses the game's) and dies with the adapter.
void MaxManager::ScheduleRetry(engine::Weak<engine::Tween>& retry, int32_t failures, void (MaxManager::*load)()) {
  if (retry) retry->Kill();
  const engine::Weak<MaxManager> self(this);
  retry = engine::Tweens()
              .DelayedCall(RetryDelay(failures),
                           [self, load] {
                             if (self) (self.get()->*load)();
                           })
              .SetUnscaled()
              .SetLink(*this);
}

// ---- Interstitials ----

void MaxManager::LoadInterstitial() {
  // A load under way or an advert already waiting makes this a no-op, so callers may ask after
  // each show or failure without checking first. With no network, interLoading_ stays false and a
  // later call can try again.
  if (!initialized_ || interLoading_ || !engine::NetworkReachable() || IsLoadInterstitial()) return;
  // Set before the call, because the loaded and load-failed handlers ignore a result that finds it
  // false.
  interLoading_ = true;
  engine::AdKit().Load(AdUnitKind::Interstitial, InterUnit());
}

bool MaxManager::IsLoadInterstitial() const {
  return initialized_ && engine::AdKit().IsReady(AdUnitKind::Interstitial, InterUnit());
}

// Stores the request and starts the wait; the cover is not opened here, unlike in ForceShowInter.
// The earlier wait is killed, so two quick requests lead to one show, 2 s after the second and
// with its placement.
void MaxManager::ShowInterstitial(const std::string& placement, std::function<void()> OnFinish) {
  OnInter_Finish = std::move(OnFinish);
  interPlacement = placement;
  if (interWait_) interWait_->Kill();
  const engine::Weak<MaxManager> self(this);
  interWait_ = engine::Tweens()
                   .DelayedCall(kInterstitialWaitSeconds,
                                [self] {
                                  if (self) self->ShowInterstitialNow(true);
                                })
                   .SetLink(*this);
}

// The shorter variant: it opens the cover itself, waits 1.8 s, and passes false so that
// ShowInterstitialNow leaves out SmoothResume after Show.
void MaxManager::ForceShowInter(const std::string& placement, std::function<void()> OnFinish) {
  OnInter_Finish = std::move(OnFinish);
  interPlacement = placement;
  if (AdsManager* ads = Ads()) ads->SmoothInter(false);
  if (interWait_) interWait_->Kill();
  const engine::Weak<MaxManager> self(this);
  interWait_ = engine::Tweens()
                   .DelayedCall(kForcedWaitSeconds,
                                [self] {
                                  if (self) self->ShowInterstitialNow(false);
                                })
                   .SetLink(*this);
}

// Ends the wait of either kind of request. With an advert ready and none showing, OnInter_Finish
// is kept for the hidden or display-failed callback; otherwise it runs here at once, so the caller
// goes on without an advert.
void MaxManager::ShowInterstitialNow(bool afterCover) {
  AdsManager* ads = Ads();
  if (ads) ads->HideSmoothInter();
  if (IsLoadInterstitial() && !interShowing_) {
    engine::Log::Info("show inter");
    if (ads) {
      ads->BlockControl();
      ads->_timeWatchAdsInter = 0;
    }
    // Set before Show, because the displayed, hidden and display-failed handlers drop events while
    // it is false.
    interShowing_ = true;
    engine::AdKit().Show(AdUnitKind::Interstitial, InterUnit(), interPlacement);
    if (afterCover && ads) ads->SmoothResume();
    return;
  }
  engine::Log::Warning("Lỗi chưa load đc Inter");
  LoadInterstitial();
  RunOnce(OnInter_Finish);
}

// A failure under a waiting request takes its cover and block down; one in the background
// only schedules the next try.
void MaxManager::OnInterstitialLoaded() {
  if (!std::exchange(interLoading_, false)) return;
  interstitialRetryAttempt = 0;
  engine::Log::Info("Interstitial loaded");
  Report(AdReportKind::InterstitialLoaded);
}

void MaxManager::OnInterstitialLoadFailed(const std::string& error) {
  if (!std::exchange(interLoading_, false)) return;
  // Counted before the retry is set, so the first failure waits 2 s and the second 4 s; a loaded
  // or displayed advert starts the count again.
  ++interstitialRetryAttempt;
  ScheduleRetry(interRetry_, interstitialRetryAttempt, &MaxManager::LoadInterstitial);
  engine::Log::Info("Interstitial failed to load with error code: " + error);
  // The wait is not cancelled: when it ends, ShowInterstitialNow still runs and settles the
  // request.
  if (interWait_)
    if (AdsManager* ads = Ads()) {
      ads->UnlockControl();
      ads->HideSmoothInter();
    }
  Report(AdReportKind::InterstitialFailed, interPlacement, "Load Fail: " + error);
  interPlacement.clear();
}

void MaxManager::OnInterstitialDisplayFailed(const std::string& error) {
  if (!std::exchange(interShowing_, false)) return;
  LoadInterstitial();
  RunOnce(OnInter_Finish);
  engine::Log::Info("Interstitial failed to display with error code: " + error);
  if (AdsManager* ads = Ads()) {
    ads->UnlockControl();
    ads->HideSmoothInter();
    ads->ResumeCapping();
    ads->SmoothResume();
  }
  Report(AdReportKind::InterstitialFailed, interPlacement, "Display Fail: " + error);
}

void MaxManager::OnInterstitialDisplayed() {
  if (!interShowing_ || interDisplayed_) return;
  // Keeps a repeated displayed event from reaching UpdateInterCount twice; OnInterstitialHidden
  // clears it for the next advert.
  interDisplayed_ = true;
  interstitialRetryAttempt = 0;
  engine::Log::Info("Interstitial Displayed");
  if (AdsManager* ads = Ads()) ads->UnlockControl();
  if (GameManager::Exists()) GameManager::instance->UpdateInterCount();
  Report(AdReportKind::InterstitialDisplayed, interPlacement);
  engine::Log::Info("Log Interstitial Displayed");
}

void MaxManager::OnInterstitialHidden() {
  if (!std::exchange(interShowing_, false)) return;
  interDisplayed_ = false;
  AdsManager* ads = Ads();
  if (ads) {
    ads->UnlockControl();
    ads->HideSmoothInter();
    // Zeroed at the show and again here, so the time the advert spent on screen does not count.
    ads->_timeWatchAdsInter = 0;
  }
  LoadInterstitial();
  RunOnce(OnInter_Finish);
  if (ads) {
    ads->ResumeCapping();
    ads->SmoothResume();
  }
  engine::Log::Info("Interstitial dismissed");
  interPlacement.clear();
}

void MaxManager::OnInterstitialClicked() {
  if (interShowing_) interstitialRetryAttempt = 0;
}

// ---- Rewarded ----

bool MaxManager::isRewardedVideoAvailable() const {
  return initialized_ && engine::AdKit().IsReady(AdUnitKind::Rewarded, RewardUnit());
}

void MaxManager::LoadRewardedAd() {
  if (!initialized_ || rewardLoading_ || !engine::NetworkReachable() || isRewardedVideoAvailable()) return;
  isVideoLoaded = false;
  rewardLoading_ = true;
  engine::AdKit().Load(AdUnitKind::Rewarded, RewardUnit());
}

void MaxManager::ShowRewardedAd(const std::string& placement, std::function<void()> OnFinish,
                                std::function<void()> OnFail) {
  // An exception during the set-up ends as a failed request. If the fail action itself throws, the
  // catch does not run it a second time, since RunOnce has already emptied the slot.
  try {
    engine::Log::Info("Call reward");
    Report(AdReportKind::RewardedRequested, placement);
    _rewardPlacement = placement;
    OnRewardAds_Finish = std::move(OnFinish);
    OnRewardAds_Fail = std::move(OnFail);
    recieveReward = false;
    if (rewardWait_) rewardWait_->Kill();
    AdsManager* ads = Ads();
    // Tested here so that a request with no advert fails at once instead of after 2 s, and again
    // in ShowRewardedNow, as things may have changed during the wait.
    if (isRewardedVideoAvailable() && !showingVideoAds) {
      if (ads) ads->SmoothInter(true);
      const engine::Weak<MaxManager> self(this);
      rewardWait_ = engine::Tweens()
                        .DelayedCall(kRewardedWaitSeconds,
                                     [self] {
                                       if (self) self->ShowRewardedNow();
                                     })
                        .SetLink(*this);
      return;
    }
    if (ads) ads->UnlockControl();
    engine::Log::Warning("Lỗi chưa load đc Video Ads");
    LoadRewardedAd();
    // Dropped before the fail action runs, because that action may make a new request and store
    // its own pair; clearing afterwards would wipe the new one.
    OnRewardAds_Finish = nullptr;
    RunOnce(OnRewardAds_Fail);
    if (ads) ads->ShowAdsToast();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Lỗi VideoAds: ") + e.what());
    OnRewardAds_Finish = nullptr;
    RunOnce(OnRewardAds_Fail);
  }
}

void MaxManager::ShowRewardedNow() {
  AdsManager* ads = Ads();
  if (ads) ads->HideSmoothInter();
  if (isRewardedVideoAvailable() && !showingVideoAds) {
    engine::Log::Info("Reward show call");
    if (ads) ads->BlockControl();
    showingVideoAds = true;
    engine::AdKit().Show(AdUnitKind::Rewarded, RewardUnit(), _rewardPlacement);
    Report(AdReportKind::RewardedShowCalled, _rewardPlacement);
    return;
  }
  if (ads) ads->UnlockControl();
  engine::Log::Warning("Lỗi chưa load đc Video Ads");
  LoadRewardedAd();
  OnRewardAds_Finish = nullptr;
  RunOnce(OnRewardAds_Fail);
}

void MaxManager::OnRewardedLoaded() {
  if (!std::exchange(rewardLoading_, false)) return;
  engine::Log::Info("Rewarded ad loaded");
  isVideoLoaded = true;
  rewardedRetryAttempt = 0;
  Report(AdReportKind::RewardedLoaded);
}

void MaxManager::OnRewardedLoadFailed(const std::string& error) {
  if (!std::exchange(rewardLoading_, false)) return;
  isVideoLoaded = false;
  ++rewardedRetryAttempt;
  ScheduleRetry(rewardRetry_, rewardedRetryAttempt, &MaxManager::LoadRewardedAd);
  engine::Log::Info("Rewarded ad failed to load with error code: " + error);
  if (rewardWait_)
    if (AdsManager* ads = Ads()) {
      ads->UnlockControl();
      ads->SmoothResume();
    }
  Report(AdReportKind::RewardedFailed, _rewardPlacement, "Load Fail: " + error);
}

void MaxManager::OnRewardedDisplayFailed(const std::string& error) {
  if (!showingVideoAds) return;
  showingVideoAds = false;
  LoadRewardedAd();
  OnRewardAds_Finish = nullptr;
  RunOnce(OnRewardAds_Fail);
  engine::Log::Info("Rewarded ad failed to display with error code: " + error);
  if (AdsManager* ads = Ads()) {
    ads->UnlockControl();
    ads->SmoothResume();
  }
  Report(AdReportKind::RewardedFailed, _rewardPlacement, "Display Fail: " + error);
}

void MaxManager::OnRewardedDisplayed() {
  if (!showingVideoAds || rewardDisplayed_) return;
  rewardDisplayed_ = true;
  recieveReward = false;
  engine::Log::Info("Rewarded ad displayed");
  if (AdsManager* ads = Ads()) {
    ads->UnlockControl();
    ads->SmoothResume();
  }
  Report(AdReportKind::RewardedDisplayed, _rewardPlacement);
}

void MaxManager::OnRewardedReceivedReward() {
  if (!showingVideoAds || recieveReward) return;
  recieveReward = true;
  engine::Log::Info("Rewarded ad received reward");
  if (AdsManager* ads = Ads()) {
    ads->UnlockControl();
    ads->SmoothResume();
  }
  Report(AdReportKind::RewardedCompleted, _rewardPlacement);
}

// The reward is paid only here, once the advert that earned it has closed.
void MaxManager::OnRewardedHidden() {
  if (!showingVideoAds) return;
  // Cleared before the stored action runs, so a request made from inside it gets past the
  // showingVideoAds test in ShowRewardedAd.
  showingVideoAds = false;
  rewardDisplayed_ = false;
  AdsManager* ads = Ads();
  if (ads) ads->UnlockControl();
  LoadRewardedAd();
  if (ads) ads->_timeWatchAds = 0;
  // Read and cleared in one step, so the next advert starts unpaid. An advert closed before its
  // reward event finds false here and runs the fail action.
  if (std::exchange(recieveReward, false)) {
    OnRewardAds_Fail = nullptr;
    RunOnce(OnRewardAds_Finish);
  } else {
    OnRewardAds_Finish = nullptr;
    RunOnce(OnRewardAds_Fail);
  }
  if (ads) ads->SmoothResume();
  engine::Log::Info("Rewarded ad dismissed");
}

void MaxManager::OnRewardedClicked() { engine::Log::Info("Rewarded ad clicked"); }

// ---- Revenue ----

void MaxManager::OnRevenuePaid(AdUnitKind kind, const engine::AdRevenue& revenue) {
  // Announced for all three kinds, the banner included; a rewarded advert adds a second
  // announcement with country and placement. No showing flag is tested, so revenue that arrives
  // after the close still counts.
  engine::Announce(AdImpressionPaid{"AppLovin", revenue.networkName, revenue.adUnitIdentifier, revenue.adFormat,
                                    revenue.revenue, "USD"});
  if (kind != AdUnitKind::Rewarded) return;
  const std::string country = initialized_ ? engine::AdKit().Configuration().countryCode : std::string();
  engine::Announce(RewardedRevenuePaid{ImpressionData{country, revenue.networkName, revenue.adUnitIdentifier,
                                                      revenue.placement, revenue.revenue, "video_reward"}});
  engine::Log::Info("Rewarded ad revenue paid");
}

// ---- Banner ----

void MaxManager::ShowBanner() {
  // Returns before the flag is set, so a banner refused here is not remembered and OnInitialized
  // does not bring it up later.
  if (AdsManager::Exists() && AdsManager::instance->isMkt) return;
  isBannerShowing = true;
  if (bannerCreated_) engine::AdKit().ShowBanner(BannerUnit());
}

void MaxManager::HideBanner() {
  if (bannerCreated_) engine::AdKit().HideBanner(BannerUnit());
  // Cleared even when no banner exists yet, which withdraws an earlier ShowBanner still waiting
  // for the kit.
  isBannerShowing = false;
}

// ---- Internet and consent ----

bool MaxManager::CheckInternet() {
  // Without a GameManager the answer is offline, and the overlay opens as it does after a failed
  // probe.
  const bool online = GameManager::Exists() && GameManager::instance->CheckInternet();
  if (!online)
    if (AdsManager* ads = Ads()) ads->ActiveWaitInternet();
  return online;
}

void MaxManager::ShowConsenGDPR() {
  if (initialized_) engine::AdKit().ShowConsentFormForExistingUser({});
}

// False until the kit is up, because the configuration is not read before then; an early answer
// should not be kept.
bool MaxManager::IsGDPR() const {
  return initialized_ && engine::AdKit().Configuration().consentFlowUserGeography == engine::ConsentGeography::Gdpr;
}
