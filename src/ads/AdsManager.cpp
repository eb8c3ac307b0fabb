#include "ads/AdsManager.h"

#include <utility>

#include "state/ProgressEvents.h"

namespace {

void Run(const std::function<void()>& action) {
  if (action) action();
}

}  // namespace

// Long maps space their interstitials further apart once far enough in.
void AdsManager::OnEnable() {
  listening_.To<CappingUnlockReached>([this](const CappingUnlockReached&) { UpdateMaxcapping(); });
}

void AdsManager::OnDisable() { listening_.Clear(); }

// No network is attached: nothing shows, so every request completes at once.
void AdsManager::ShowInterstitial(const std::string& /*placement*/, std::function<void()> OnFinish) { Run(OnFinish); }
void AdsManager::ShowPopCappingAds(const std::string& /*placement*/, std::function<void()> onfinish) { Run(onfinish); }
void AdsManager::ForceShowInterstitial(const std::string& /*placement*/, std::function<void()> OnFinish) { Run(OnFinish); }
void AdsManager::ShowRewardedAd(const std::string& /*nameEvent*/, std::function<void()> /*OnFinish*/,
                                std::function<void()> OnFail) {
  Run(OnFail);
}

void AdsManager::PauseCapping() {}
void AdsManager::ResumeCapping() {}
void AdsManager::DisableAutoAds() {}
void AdsManager::EnableAutoAds() {}
void AdsManager::ActiveAds() {}
void AdsManager::ActiveRateApp() {}
void AdsManager::UpdatePairCapping() {}
void AdsManager::UpdateDefaultCapping() {}
void AdsManager::UpdateMaxcapping() {}
void AdsManager::HardBlockControl() {}
void AdsManager::UnlockControl() {}

namespace ads {

void ShowInterstitial(const std::string& placement, std::function<void()> onFinish) {
  if (AdsManager::Exists()) return AdsManager::instance->ShowInterstitial(placement, std::move(onFinish));
  Run(onFinish);
}

void ShowPopCappingAds(const std::string& placement, std::function<void()> onFinish) {
  if (AdsManager::Exists()) return AdsManager::instance->ShowPopCappingAds(placement, std::move(onFinish));
  Run(onFinish);
}

void ForceShowInterstitial(const std::string& placement, std::function<void()> onFinish) {
  if (AdsManager::Exists()) return AdsManager::instance->ForceShowInterstitial(placement, std::move(onFinish));
  Run(onFinish);
}

void ShowRewardedAd(const std::string& placement, std::function<void()> onFinish, std::function<void()> onFail) {
  if (AdsManager::Exists()) return AdsManager::instance->ShowRewardedAd(placement, std::move(onFinish), std::move(onFail));
  Run(onFail);
}

}  // namespace ads
