#pragma once
// The advert orchestrator: decides when an interstitial may be shown, runs the automatic
// interstitial timer during play, asks the ad network adapter for rewarded adverts on behalf
// of the screens and hands the outcome back, and covers the screen around an advert. One
// lives for the whole run, kept across scenes.
//
// No advert network is attached yet, so no advert is ever shown: an interstitial request
// finishes at once and a rewarded request fails at once, which is also what the free
// functions below do when the run has no orchestrator.
//
// Level play sits above this layer: the level controller calls in here, and the progress
// store below announces what the orchestrator needs to hear.
#include <functional>
#include <string>

#include "platform/Announce.h"
#include "platform/SceneSingleton.h"

class AdsManager : public engine::SceneSingleton<AdsManager> {
public:
  AdsManager() { isDontDestroy = true; }

  void OnEnable() override;
  void OnDisable() override;

  // Seconds of counted play since the last interstitial; the play screen takes a few off
  // every time it resumes capping.
  float _timeWatchAdsInter = 0;
  // Marketing capture: no interstitials and no banner, every reward granted at once.
  bool isMkt = false;

  // Interstitials: `OnFinish` (may be empty) runs whether or not an advert showed.
  void ShowInterstitial(const std::string& placement, std::function<void()> OnFinish);
  void ShowPopCappingAds(const std::string& placement, std::function<void()> onfinish);
  void ForceShowInterstitial(const std::string& placement, std::function<void()> OnFinish);
  // `OnFinish` runs only when the reward was earned, `OnFail` (may be empty) otherwise.
  void ShowRewardedAd(const std::string& nameEvent, std::function<void()> OnFinish, std::function<void()> OnFail);

  // The interstitial timer.
  void PauseCapping();
  void ResumeCapping();
  void DisableAutoAds();
  void EnableAutoAds();
  void ActiveAds();
  // At the end of a compass use: the app-rating prompt, when it is due.
  void ActiveRateApp();
  // Level set-up (the timer is reset first) and the raise for long maps.
  void UpdatePairCapping();
  void UpdateDefaultCapping();
  void UpdateMaxcapping();

  // The input blocker.
  void HardBlockControl();
  void UnlockControl();

private:
  engine::Listening listening_;
};

// Requests as callers make them: they go to the run's orchestrator, and without one (a scene
// built on its own) no advert can show, so the request completes at once as a refusal.
namespace ads {
void ShowInterstitial(const std::string& placement, std::function<void()> onFinish);
void ShowPopCappingAds(const std::string& placement, std::function<void()> onFinish);
void ForceShowInterstitial(const std::string& placement, std::function<void()> onFinish);
void ShowRewardedAd(const std::string& placement, std::function<void()> onFinish, std::function<void()> onFail);
}  // namespace ads
