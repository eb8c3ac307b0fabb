/*
 * Polls for a usable advert and switches the button's look when the answer changes. Watch compares
 * the wanted look with the shown one, calls Show on a difference, then works out the next wanted
 * look and sleeps. Show starts the icon's spin for waiting, and StopSpin ends it on a change of
 * look, on disable and in Remove.
 */
#include "screens/CheckAdsReward.h"

#include "ads/AdsManager.h"
#include "platform/Http.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"

void CheckAdsReward::Awake() {
  engine::FadeGroup* group = node().GetComponent<engine::FadeGroup>();
  group_ = group ? group : &node().AddComponent<engine::FadeGroup>();
}

void CheckAdsReward::OnEnable() {
  // The two looks start out different so that the first pass of Watch calls Show.
  shown_ = Look::Available;
  wanted_ = Look::Waiting;
  watch_ = StartRoutine(Watch());
}

void CheckAdsReward::OnDisable() {
  watch_ = 0;
  StopSpin();
}

engine::Routine CheckAdsReward::Watch() {
  while (true) {
    if (wanted_ != shown_) Show(wanted_);
    const bool mkt = AdsManager::Exists() && AdsManager::instance->isMkt;
    // Worked out after the comparison above, so a change found now is drawn on the next pass, half
    // a second later.
    wanted_ = engine::NetworkReachable() || mkt ? Look::Available : Look::Waiting;
    co_await engine::RealSeconds(kStepSeconds);
  }
}

void CheckAdsReward::Show(Look look) {
  shown_ = look;
  if (auto* button = node().GetComponent<engine::Button>()) button->interactable = look == Look::Available;
  if (group_) group_->alpha = 1;
  // Ends the earlier spin first, so two tweens never turn the same icon.
  StopSpin();
  if (look == Look::Available) {
    if (btnImg && imgOn) btnImg->picture = imgOn;
    return;
  }
  if (!imgIconAds) return;
  engine::Node& icon = *imgIconAds;
  spin_ = engine::Tweens()
              .To(icon, engine::property::Custom(0), [&icon] { return icon.localRotation; },
                  [&icon](float degrees) { icon.localRotation = degrees; }, -360, kTurnSeconds)
              .SetEase(engine::Ease::Linear)
              .SetLoops(-1, engine::LoopType::Restart)
              .SetUnscaled()
              .SetLink(*this);
}

// The icon at its natural size and upright again.
void CheckAdsReward::StopSpin() {
  if (spin_) spin_->Kill();
  spin_.reset();
  if (!imgIconAds) return;
  imgIconAds->localRotation = 0;
  imgIconAds->localScale = {1, 1, 1};
}

void CheckAdsReward::Remove() {
  if (watch_) StopRoutine(watch_);
  watch_ = 0;
  StopSpin();
  // Waiting may have left the button unpressable, and nothing would switch it back once this
  // component is gone.
  if (auto* button = node().GetComponent<engine::Button>()) button->interactable = true;
  if (group_) engine::Destroy(*group_);
  engine::Destroy(*this);
}
