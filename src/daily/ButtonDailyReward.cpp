/*
 * Moves one day's button between its states and pays the day on a click. Reset gives the unclaimed
 * look with no listener, AllowClick binds the click, and OnClickBut pays, marks the day claimed
 * and unbinds it.
 */
#include "daily/ButtonDailyReward.h"

#include "daily/DailyItemFX.h"
#include "daily/DailyRewardManager.h"
#include "daily/SpriteHolder.h"
#include "platform/KeyValueStore.h"
#include "screens/SceneRefs.h"
#include "state/GameHelper.h"
#include "state/GameManager.h"
#include "state/MyConst.h"
#include "state/SoundManager.h"

void ButtonDailyReward::OnClickBut() {
  // The day's rewards and the move to the next day are one commit: a kill never pays a day
  // twice, nor spends it unpaid.
  const engine::KeyValueStore::Transaction claim(engine::Prefs());
  if (SoundManager::Exists()) SoundManager::instance->PlaySoundChest();
  // Runs before Claimed switches nodes off, since only holders active in the hierarchy send a
  // trail.
  OnGetRewards();
  // The last day pays the found-item trail once per install.
  if (buttonIndex == 6 && GameHelper::PlayerPref_int_one(MyConst::KEY_CAN_GET_TRAIL) == 1) {
    engine::Prefs().SetInt(MyConst::KEY_CAN_GET_TRAIL, 0);
    if (GameManager::Exists()) GameManager::instance->RewardTrail();
  }
  for (const BoosterReward& reward : boosterRewards) GameManager::RewardBooster(reward);
  Claimed();
  if (DailyRewardManager::Exists()) DailyRewardManager::instance->ResetReward();
}

void ButtonDailyReward::OnGetRewards() {
  for (const auto& holder : itemSpriteHolders)
    if (holder && holder->node().activeInHierarchy()) FlyDailyTrail(*holder);
}

void ButtonDailyReward::Claimed() {
  SetActive(notiClaim, false);
  SetActive(spark, false);
  SetActive(canClaim, false);
  SetActive(claimed, true);
  // The button stays interactable, so dropping the listener is what keeps a second tap from paying
  // again.
  if (thisBut) thisBut->RemoveAllListeners();
}

void ButtonDailyReward::AllowClick() {
  SetActive(notiClaim, true);
  SetActive(spark, true);
  if (!thisBut) return;
  // Cleared first, so that calling this twice still leaves one listener and one payment per tap.
  thisBut->RemoveAllListeners();
  // A click that comes after this component is gone does nothing.
  const engine::Weak<ButtonDailyReward> self(this);
  thisBut->AddListener([self] {
    if (self) self->OnClickBut();
  });
}

void ButtonDailyReward::Reset() {
  SetActive(canClaim, true);
  SetActive(claimed, false);
  SetActive(notiClaim, false);
  SetActive(spark, false);
  if (!thisBut) return;
  thisBut->interactable = true;
  thisBut->RemoveAllListeners();
}
