/*
 * Shows one reward and handles its claims, each of which uses up one of a limited number of slots.
 * The slots left are stored per reward id, and that number alone decides whether the next claim
 * costs event items or an advert. Both ways end in Claim, which stores the new count, charges the
 * items if they are the price, and lets the screen hand out the reward and reset its cards.
 */
#include "daily/EventRewardCard.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "daily/EventConst.h"
#include "daily/EventItemFX.h"
#include "daily/EventManager.h"
#include "daily/UIEventManager.h"
#include "platform/KeyValueStore.h"
#include "services/FirebaseManager.h"
#include "state/SoundManager.h"

namespace {

std::string LeftKey(const EventRewardData& r) { return EventConst::KEY_REWARD_TIME_CLAIM + std::to_string(r.rewardID); }

// The reward id is the index into the checkpoint lists. An id without a list, or no event rules at
// all, means no advert step, so the claim is paid with items.
bool AtCheckpoint(int32_t rewardID, int32_t left) {
  if (!EventManager::Exists()) return false;
  const auto& lists = EventManager::instance->GetAllBoosterClaimCheckpoints();
  if (rewardID < 0 || static_cast<std::size_t>(rewardID) >= lists.size()) return false;
  const auto& list = lists[static_cast<std::size_t>(rewardID)];
  return std::find(list.begin(), list.end(), left) != list.end();
}

}  // namespace

void EventRewardCard::Setup(const EventRewardData& reward) {
  data = reward;
  SetCardStatus();
}

void EventRewardCard::SetCardStatus() {
  if (rewardImage && screen) rewardImage->SetPicture(screen->RewardPicture(data.rewardType));
  // A missing key means nothing has been claimed yet, so the count starts at the full number of
  // slots.
  timeToClaimLeft = EventManager::StoredCount(LeftKey(data), data.maxClaimSlot);
  ResetCard();
}

// Picks one of three looks in a fixed order: no slots left, an advert step, then the item price.
// With 5 slots and a checkpoint at 3, the claims made at 5 and 4 cost items, the one at 3 takes an
// advert, and those at 2 and 1 cost items again.
void EventRewardCard::ResetCard() {
  UIEventManager* ui = screen.get();
  // Both buttons are cleared because the look may change from one reset to the next, and an old
  // listener would run beside the new one.
  for (engine::Button* b : {buttonAds.get(), buttonClaim.get()})
    if (b) b->RemoveAllListeners();
  if (timeToClaimText) timeToClaimText->text = std::to_string(timeToClaimLeft) + "/" + std::to_string(data.maxClaimSlot);
  if (quantityText) quantityText->text = "x" + std::to_string(data.quantityNeeded);
  auto show = [](engine::Button* b, bool on) {
    if (b) b->node().SetActive(on);
  };
  auto disabled = [&] {
    if (buttonClaim) buttonClaim->interactable = false;
    if (claimText) claimText->text = "Claim";
    if (buttonClaimImg && ui && !ui->rewardClaimed.empty()) buttonClaimImg->SetPicture(ui->rewardClaimed);
  };
  const engine::Weak<EventRewardCard> self(this);
  if (timeToClaimLeft <= 0) {
    show(buttonClaim.get(), true);
    show(buttonAds.get(), false);
    disabled();
  } else if (AtCheckpoint(data.rewardID, timeToClaimLeft)) {
    show(buttonAds.get(), true);
    show(buttonClaim.get(), false);
    if (buttonAds) {
      buttonAds->interactable = true;
      buttonAds->AddListener([self] {
        if (self) self->ClaimRewardByAds();
      });
    }
    if (ui) ui->AddAvailableReward();
  } else {
    show(buttonClaim.get(), true);
    show(buttonAds.get(), false);
    const int32_t balance = EventManager::StoredCount(EventConst::KEY_NUM_SPEC_ITEMS);
    // Too few items give the same greyed look as no slots left; the slot text tells the two apart.
    if (balance < data.quantityNeeded) {
      disabled();
    } else {
      if (buttonClaim) {
        buttonClaim->interactable = true;
        buttonClaim->AddListener([self] {
          if (self) self->ClaimReward();
        });
      }
      if (claimText) claimText->text = "Claim";
      if (buttonClaimImg && ui && !ui->rewardCanClaim.empty()) buttonClaimImg->SetPicture(ui->rewardCanClaim);
      if (ui) ui->AddAvailableReward();
    }
  }
}

void EventRewardCard::ClaimReward() {
  // A claim never takes the balance below zero or the claims left below zero.
  if (timeToClaimLeft <= 0 || EventManager::StoredCount(EventConst::KEY_NUM_SPEC_ITEMS) < data.quantityNeeded) return;
  Claim(true);
}

// The slots are checked again when the advert's callback runs, as the card may have changed or
// gone in the meantime.
void EventRewardCard::ClaimRewardByAds() {
  const engine::Weak<EventRewardCard> self(this);
  ads::ShowRewardedAd(
      kPlacement,
      [self] {
        if (self && self->timeToClaimLeft > 0) self->Claim(false);
      },
      {});
}

// `spend` is false after an advert, which replaces the item price.
void EventRewardCard::Claim(bool spend) {
  UIEventManager* ui = screen.get();
  if (SoundManager::Exists()) SoundManager::instance->PlaySoundChest();
  if (ui)
    FlyEventTrail(ui->GetFXEventClaimTrail(), ui->canvasFXTf.get(), rewardImage ? &rewardImage->node() : nullptr,
                  ui->rewardTrailDestination.get(), ui->RewardPicture(data.rewardType), false);
  --timeToClaimLeft;
  // Stored before the screen resets its cards, so reading the key again gives the lowered count.
  engine::Prefs().SetInt(LeftKey(data), timeToClaimLeft);
  if (FirebaseManager::Exists()) FirebaseManager::instance->claim_quest_reward(data.rewardType);
  if (spend && EventManager::Exists()) EventManager::instance->RewardSpecItems(-data.quantityNeeded);
  // The slot count in memory is already current, so without a screen ResetCard is enough and the
  // store need not be read.
  if (!ui) return ResetCard();
  ui->UpdateSpecItemText();
  ui->RewardEvent(data.rewardType);
  ui->ResetRewardCards();
}
