/*
 * Shows the notice and leads from its continue button to the interstitial. Show pauses capping,
 * resets the panel and fills in a random picture and the message; Continue fades the panel and
 * asks for the advert, whose callback resumes capping and hides the popup.
 */
#include "screens/PanelCappingAds.h"

#include <random>

#include "ads/AdsManager.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/CoreGameManager.h"
#include "screens/UIManager.h"
#include "state/DataManager.h"
#include "state/GameHelper.h"
#include "state/GameManager.h"

// The order of the tests matters: the next-area text wins over the encouragement, which needs a
// running core with at most one item found. Without a DataManager the progress is worked out from
// a default LevelProgress.
std::string PanelCappingAds::Message() {
  GameManager::LevelProgress level;
  if (DataManager::Exists()) {
    const DataManager& data = *DataManager::instance;
    level = {data.IsUnlockAllArea(), data.GetCurrentLevelProgressInfo(), data.FullProgress(), data.CurrentProgress()};
  }
  const GameProgressInfo info =
      GameManager::Exists() ? GameManager::instance->CurrentGameProgressInfo(level) : GameProgressInfo();
  const std::string left = std::to_string(info.remainingItem);
  if (info.isLv1 && !info.isUnlockAllArea) return "Only " + left + " items left to be found to unlock next area.";
  if (const CoreGameManager* core = Core(); core && core->countFound <= 1)
    return "You are doing great, keep going to find the remaining items!";
  return "Only " + left + " items left to be found to complete map.";
}

void PanelCappingAds::Show() {
  PopupBase::Show();
  node().SetAsLastSibling();
  // A fade still running from an earlier Continue would pull the alpha down again after the reset
  // below.
  if (fade_) fade_->Kill();
  if (canvasGroup) canvasGroup->Set(1, true, true);
  UIManager::PauseCappingAds();
  if (btContinue) {
    // Each Show adds a listener, so without this a second showing would run Continue twice per
    // press.
    btContinue->RemoveAllListeners();
    const engine::Weak<PanelCappingAds> self(this);
    btContinue->AddListener([self] {
      if (self) self->Continue();
    });
  }
  if (imgFx && !sprFxs.empty()) {
    // The distribution includes both ends, hence size - 1; the emptiness check above keeps that
    // from wrapping round.
    const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, sprFxs.size() - 1)(GameHelper::rng());
    imgFx->SetPicture(sprFxs[pick]);
  }
  if (txtMessage) txtMessage->text = Message();
}

void PanelCappingAds::Continue() {
  if (canvasGroup) {
    engine::FadeGroup& group = *canvasGroup;
    // Blocks a second press, and so a second advert request, during the fade.
    group.interactable = false;
    fade_ = engine::Tweens()
                .To(group, engine::property::kAlpha, [&group] { return group.alpha; },
                    [&group](float a) { group.alpha = a; }, 0, kFadeSeconds)
                .SetLink(*this);
  }
  const engine::Weak<PanelCappingAds> self(this);
  ads::ShowInterstitial(kPlacement, [self] {
    // Stands outside the check on self, so capping resumes even if the panel has gone.
    if (AdsManager::Exists()) AdsManager::instance->ResumeCapping();
    if (self) self->Hide();
  });
}
