#pragma once
// The advert orchestrator: decides when an interstitial may be shown, runs the automatic
// interstitial timer during play, asks the ad network adapter (MaxManager) for rewarded
// adverts on behalf of the screens and hands the outcome back, keeps the banner up, blocks
// input and covers the screen around an advert, makes the player wait for internet before
// an automatic interstitial, and asks for the store's review while interstitials are still
// off for a new player. One lives for the whole run; the first one made wins.
//
// Level play sits above this layer: the level controller tells the orchestrator about the
// level it runs (LevelStarted), and hears through CappingResumed (ads/AdEvents.h) that its
// find count starts again. The progress store below announces the raise for long maps.
#include <cstdint>
#include <functional>
#include <string>

#include "ads/FirstInstanceWins.h"
#include "platform/Announce.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Tween.h"

namespace engine {
class FadeGroup;
class Node;
}  // namespace engine
class GameManager;

class AdsManager : public FirstInstanceWins<AdsManager> {
public:
  static constexpr float kBlockSeconds = 0.5f;
  static constexpr float kSmoothInterSeconds = 3.1f;
  static constexpr float kSmoothResumeSeconds = 1.5f;
  static constexpr float kInternetFadeSeconds = 0.5f;
  static constexpr float kToastSeconds = 2.5f;
  static constexpr float kAppOpenBlockSeconds = 3;
  // SPECIAL and DARK levels space their automatic interstitials by the clock's length less this.
  static constexpr float kSpecialCappingMargin = 40;

  // ---- The timers, seconds ----
  float _timeWatchAdsInter = 0;  // counted play since the last interstitial
  float _timeWatchAds = 0;       // since the last rewarded advert closed; logs only
  float timeWatchAdsInter = 15;  // the act capping: no interstitial below it unless forced
  float timeWatchAds = 15;
  float maxcapping = 50;  // the automatic interstitial is due above it
  bool canCapping = true;
  bool isDisableAutoAds = false;
  bool forceInternet = true;  // remote: an automatic interstitial waits for internet
  bool canAds = false;        // the highlight tutorial is behind the player
  bool canShowAds = false;
  // Marketing capture: no interstitials and no banner, every reward granted at once.
  bool isMkt = false;

  // ---- Launch bookkeeping (stored under the same names) ----
  int32_t timeInstall = 0, timeLastOpen = 0;  // seconds since 1970
  int32_t dayLastOpen = 0, daysPlayed = 0;    // days since 1970, launch days

  // ---- Remote app-open and early-level settings; only AOAWaitTime is read ----
  bool AOA_FirstOpen = true, AOA_SessionStart = true, AOA_SwitchApps = true;
  long long AOA_SwitchApps_Seconds = 0;
  float AOAWaitTime = 5;
  bool isShowAdsInLv1_2 = true;

  // ---- Views, set by the boot scene ----
  engine::Weak<engine::Node> panelBlockControl;  // takes every finger
  engine::Weak<engine::Node> panelSmoothInter;   // the cover before an advert
  engine::Weak<engine::Node> smoothResume;       // the cover after one
  engine::Weak<engine::Node> panelCheckInternet;  // waiting for internet
  engine::Weak<engine::FadeGroup> panelCheckInternetGroup;
  engine::Weak<engine::Node> adsToast;  // no rewarded video is ready

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // The automatic interstitial.
  void Update() override;

  // ---- Requests ----
  // A capped interstitial: `OnFinish` (may be empty) runs when it is over or was not shown,
  // except in a SPECIAL, DARK or EVENT_DAILY level still being played, where the request
  // ends without showing and without finishing.
  void ShowInterstitial(const std::string& placement, std::function<void()> OnFinish);
  void ShowPopCappingAds(const std::string& placement, std::function<void()> onfinish);
  // Past the timers and the tutorial gate.
  void ForceShowInterstitial(const std::string& placement, std::function<void()> OnFinish);
  // `OnFinish` runs only when the reward was earned, `OnFail` (may be empty) otherwise.
  void ShowRewardedAd(const std::string& nameEvent, std::function<void()> OnFinish, std::function<void()> OnFail);

  // ---- The interstitial timer ----
  void PauseCapping();
  void ResumeCapping();
  void DisableAutoAds();
  void EnableAutoAds();
  void ActiveAds();
  // Level set-up (the level controller resets the timer first) and the raise for long maps.
  void UpdatePairCapping();
  void UpdateDefaultCapping();
  void UpdateMaxcapping();
  // The level controller, at its start: whether its level is won. The level is running as
  // long as `controller` lives.
  void LevelStarted(const engine::Object& controller, std::function<bool()> isWon);
  bool IsLevelRunning() const { return static_cast<bool>(level_); }
  bool IsLevelWon() const;

  // ---- Banner ----
  void ShowBanner();
  void HideBanner();

  // ---- Covers and input block ----
  void BlockControl();
  void HardBlockControl();
  void UnlockControl();
  void SmoothInter(bool isReward);
  void SmoothInter(float delay);
  void UnsmoothInter();
  // Takes the pre-advert cover down without touching the timer (the adapter, when the advert
  // follows or a load fails under it).
  void HideSmoothInter();
  void SmoothResume();
  void ShowAdsToast();

  // ---- Waiting for internet ----
  void ActiveWaitInternet();
  void WaitInternetSuccess();

  // At the end of a compass use, while interstitials are still off: the store's review.
  void ActiveRateApp();

  // ---- App-open ----
  void ShowAOA();
  void BlockControlAOA(float time);
  void DropAOA();

private:
  engine::Routine Begin();
  engine::Routine WaitInternet();
  engine::Routine RateApp();
  void CountLaunch();
  void AfterDelay(engine::Weak<engine::Tween>& slot, float seconds, std::function<void()> action);
  void StopAdvertRoutines();
  GameManager* Game() const;
  bool IsHomeScene() const;
  bool IsPlayScene() const;

  engine::Listening listening_;
  engine::Weak<const engine::Object> level_;
  std::function<bool()> levelWon_;
  engine::RoutineId waitInternet_ = 0, rateApp_ = 0;
  engine::Weak<engine::Tween> blockRelease_, smoothInterHide_, smoothResumeHide_, toastHide_, internetFade_;
};

// Requests as callers make them: they go to the run's orchestrator, and without one (a scene
// built on its own) no advert can show, so the request completes at once as a refusal.
namespace ads {
void ShowInterstitial(const std::string& placement, std::function<void()> onFinish);
void ForceShowInterstitial(const std::string& placement, std::function<void()> onFinish);
void ShowRewardedAd(const std::string& placement, std::function<void()> onFinish, std::function<void()> onFail);
}  // namespace ads
