/*
 * Runs the daily event panel from the fetched time to the paid chests. GetTimeInternet leads to
 * SetupPanel, which clears a day that is over, merges the last run's time into the saved best,
 * sets the next reset, redraws the chests and starts the count-down. The best time and the claim
 * flags in the profile decide what each chest shows, and numOfUnclaimedChest, recounted at each
 * set-up, drives the dot once gold is reached. A claim pays and saves before it updates the
 * chest's views.
 */
#include "daily/DailyEventManager.h"

#include <cstdio>

#include "ads/AdsManager.h"
#include "daily/DailyItemFX.h"
#include "daily/EventManager.h"
#include "daily/EventPanelManager.h"
#include "daily/SpriteHolder.h"
#include "platform/Log.h"
#include "platform/Engine.h"
#include "platform/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "screens/SceneRefs.h"
#include "state/DataManager2.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/SoundManager.h"

namespace {

GameSave* Profile() { return DataManager2::Exists() ? &DataManager2::instance->gameSave : nullptr; }

const EventManager* Rules() { return EventManager::Exists() ? EventManager::instance.get() : nullptr; }

void PlayChest() {
  if (SoundManager::Exists()) SoundManager::instance->PlaySoundChest();
}

void SetInteractable(const engine::Weak<engine::Button>& button, bool on) {
  if (button) button->interactable = on;
}

const char* TierName(DailyEventManager::Tier tier) {
  return tier == DailyEventManager::BRONZE ? "Bronze" : tier == DailyEventManager::SILVER ? "Silver" : "Gold";
}

}  // namespace

// Zero stands for no time yet, so the smaller of two positive times wins: (0, 90) gives 90, (80,
// 90) gives 80, and (80, 0) keeps 80.
int32_t MergeDailyEventTime(int32_t best, int32_t finished) {
  if (finished <= 0) return best;
  return best > 0 && best < finished ? best : finished;
}

void DailyEventManager::OnDisable() {
  if (countdown_) StopRoutine(countdown_);
  countdown_ = 0;
}

void DailyEventManager::GetTimeInternet() {
  GameManager* gm = Game();
  if (!gm) return;
  const engine::Weak<DailyEventManager> self(this);
  StartRoutine(gm->GetTimeInternet(
      kTimeOut,
      [self] {
        if (self && GameManager::Exists()) self->SetupPanel(GameManager::instance->CurrentTime());
      },
      {}));
}

void DailyEventManager::SetupPanel(std::int64_t now) {
  timeCur = now;
  GameSave* save = Profile();
  GameManager* gm = Game();
  if (!save) return;
  // The saved deadline is tested before it is replaced below and before the finished time is
  // merged. The reset also zeroes timeFinishDailyEvent, so a run finished before the deadline but
  // first seen after it does not count for the new day.
  if (timeCur > save->nextDailyEventTime) ResetDailyEvent();
  if (gm && gm->timeFinishDailyEvent > 0)
    save->dailyEventCompleteTime = MergeDailyEventTime(save->dailyEventCompleteTime, gm->timeFinishDailyEvent);

  // A seasonal event starting before that midnight takes the panel over at once: its start
  // lies in the past, so the first count-down step resets.
  std::int64_t next = GameManager::NextMidnight(timeCur);
  // The event must also last beyond that midnight; one whose reward time ends earlier leaves the
  // reset at midnight.
  if (const EventManager* rules = Rules(); rules && rules->startEventTime < next && next < rules->endRewardTime)
    next = rules->startEventTime;
  save->nextDailyEventTime = next;

  // SetupChest only adds to this count, so it starts from zero. UpdateNoti comes last because it
  // reads the finished count and overrules the dot that SetupPlayButton has set.
  numOfUnclaimedChest = 0;
  SetupChests();
  SetupPlayButton();
  UpdateNoti();
  for (DailyEventChest* chest : {&bronze, &silver, &gold})
    for (std::size_t k = 0; k < chest->rewardQuantity.size() && k < chest->chestRewards.size(); ++k)
      SetText(chest->rewardQuantity[k], std::to_string(chest->chestRewards[k].boosterNum));
  StartCountDown();
}

void DailyEventManager::ResetDailyEvent() {
  if (GameSave* save = Profile()) {
    save->dailyEventCompleteTime = 0;
    save->isClaimBronze = save->isClaimSilver = save->isClaimGold = false;
  }
  if (GameManager* gm = Game()) gm->timeFinishDailyEvent = 0;
}

// Needs a profile, as the pointer is used unchecked. Claim and ClaimX2 test for one first;
// SetupChest asks only when the chest is reached, which takes a best time above zero and so a
// profile.
bool& DailyEventManager::ClaimFlag(Tier tier) {
  GameSave& save = *Profile();
  return tier == BRONZE ? save.isClaimBronze : tier == SILVER ? save.isClaimSilver : save.isClaimGold;
}

// Any finished run earns bronze, even without the rules. Silver and gold need a best at or under
// their targets: with targets of 300 and 200, a best of 250 earns bronze and silver but not gold.
bool DailyEventManager::Reached(Tier tier, int32_t best) const {
  if (best <= 0) return false;
  const EventManager* rules = Rules();
  if (tier == BRONZE) return true;
  if (!rules) return false;
  return best <= (tier == SILVER ? rules->silverChestTargeTime : rules->goldChestTargetTime);
}

void DailyEventManager::SetupChests() {
  const GameSave* save = Profile();
  const int32_t best = save ? save->dailyEventCompleteTime : 0;
  for (Tier tier : {BRONZE, SILVER, GOLD}) SetupChest(tier, best);
}

void DailyEventManager::SetupChest(Tier tier, int32_t best) {
  DailyEventChest& chest = ChestOf(tier);
  const bool reached = Reached(tier, best);
  const bool claimed = reached && ClaimFlag(tier);
  const bool waiting = reached && !claimed;
  if (chest.chestButton) {
    // An earlier set-up may have left an endless pulse running, and stopping it can leave the
    // button at any size between 0.8 and 1. Full size is restored before a new pulse may start.
    engine::Tweens().Kill(chest.chestButton->node());
    chest.chestButton->node().localScale = {1, 1, 1};
  }
  SetInteractable(chest.chestButton, waiting);
  SetActive(chest.claimedBar, claimed);
  SetActive(chest.unClaimedBar, !claimed);
  SetActive(chest.chestTick, claimed);
  SetActive(chest.chestLight, waiting);
  // From here on the chest is earned and unclaimed: only such a chest is counted and pulses.
  if (!waiting) return;
  ++numOfUnclaimedChest;
  if (chest.chestButton)
    engine::Tweens()
        .Scale(chest.chestButton->node(), kPulseScale, kPulseSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(*this);
}

void DailyEventManager::SetupPlayButton() {
  const GameSave* save = Profile();
  const EventManager* rules = Rules();
  const int32_t best = save ? save->dailyEventCompleteTime : 0;
  // Reaching gold ends the day's runs: the ticket button gives way to the complete button. Without
  // the rules the run stays playable.
  const bool done = best > 0 && rules && best <= rules->goldChestTargetTime;
  SetActive(ticketButton, !done);
  SetActive(notiI, !done);
  SetActive(completeButton, done);
}

void DailyEventManager::UpdateNoti() {
  const GameSave* save = Profile();
  const EventManager* rules = Rules();
  const int32_t best = save ? save->dailyEventCompleteTime : 0;
  // Until gold is reached the dot stays on whatever the chests say, as there is still something to
  // play for. Afterwards it shows only while a chest waits.
  if (best <= 0 || !rules || best > rules->goldChestTargetTime) {
    SetActive(notiI, true);
    return;
  }
  engine::Log::Info("Num Of Unclaimed Chest: " + std::to_string(numOfUnclaimedChest));
  SetActive(notiI, numOfUnclaimedChest > 0);
}

void DailyEventManager::StartCountDown() {
  // The panel can be set up again while an older count-down is running; two of them would both
  // write the text and both reset the day.
  if (countdown_) StopRoutine(countdown_);
  countdown_ = StartRoutine(CountDown());
}

engine::Routine DailyEventManager::CountDown() {
  while (true) {
    const GameSave* save = Profile();
    GameManager* gm = Game();
    if (!save || !gm) co_return;
    // This compares with the time stored by SetupPanel or by the previous pass, not with a fresh
    // one. When the deadline passes, the text therefore shows zeros for one step before the reset
    // comes on the next.
    std::int64_t remaining = save->nextDailyEventTime - timeCur;
    if (remaining <= 0) {
      // The id is dropped before the calls below, so that a set-up started from them would not try
      // to stop the routine it is running in.
      countdown_ = 0;
      ResetDailyEvent();
      if (EventManager::Exists()) EventManager::instance->CheckIfIsOnEvent();
      if (EventPanelManager::Exists()) EventPanelManager::instance->InitEventPanel();
      co_return;
    }
    timeCur = gm->CurrentTime();
    remaining = save->nextDailyEventTime - timeCur;
    // The deadline is never set later than the next local midnight, so the days are a fixed 00.
    // With 45296 seconds left the text is "00d 12h 34m 56s"; a deadline already passed shows as
    // zero, not as a negative time.
    const std::int64_t seconds = remaining > 0 ? remaining / GameManager::kTicksPerSecond : 0;
    char text[48];
    std::snprintf(text, sizeof text, "00d %02lldh %02lldm %02llds", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    SetText(countDownTimeText, text);
    co_await engine::Seconds(1);
  }
}

void DailyEventManager::PlayDailyEvent() {
  PlayClick();
  GameManager* gm = Game();
  if (!gm) return;
  // The old run is dropped first and the new one is built aside, then handed over only when
  // complete. A failure thus leaves the list empty, never partly filled or stale.
  gm->eventDailyMapsDatas.clear();
  std::vector<LevelMapData> run;
  for (int level = 1; level <= 5; ++level) {
    const auto map = EventManager::Exists() ? EventManager::instance->GetRandomDailyEventMapData(level) : std::nullopt;
    if (map) run.push_back(*map);
  }
  // A run needs all five maps; a pack without them is reported, not played short.
  if (run.size() != 5) {
    engine::Log::Error("DailyEventManager: the daily event has no maps to play");
    return;
  }
  gm->eventDailyMapsDatas = std::move(run);
  gm->StartEventDaily();
}

// ---- Chests ----

void DailyEventManager::OpenChest(Tier tier) {
  PlayClick();
  SetActive(ChestOf(tier).popUpChest, true);
}

void DailyEventManager::OpenChestPopup(Tier tier) {
  PlayChest();
  DailyEventChest& chest = ChestOf(tier);
  SetActive(chest.openChestObj, true);
  SetActive(chest.closeChestObj, false);
  SetActive(chest.openChestBtn, false);
  for (std::size_t i = 0; i < chest.chestItemsTrans.size(); ++i) {
    engine::Node* item = chest.chestItemsTrans[i].get();
    if (!item) continue;
    engine::Tweens().Scale(*item, kOpenShrink, kOpenSeconds).SetLink(*this);
    // Items and destinations are paired by index. An item without a destination still shrinks but
    // stays where it is.
    engine::Node* to = i < chest.chestItemsDestinationTrans.size() ? chest.chestItemsDestinationTrans[i].get() : nullptr;
    auto* rect = item->GetComponent<engine::RectTransform>();
    auto* target = to ? to->GetComponent<engine::RectTransform>() : nullptr;
    if (rect && target) engine::AnchorMove(*rect, target->anchoredPosition, kOpenSeconds).SetLink(*this);
  }
  // The lights and collect buttons are switched on when the items' move ends, using the same
  // duration as the tweens above.
  const engine::Weak<DailyEventManager> self(this);
  engine::Tweens()
      .DelayedCall(kOpenSeconds,
                   [self, tier] {
                     if (!self) return;
                     DailyEventChest& c = self->ChestOf(tier);
                     for (const auto& light : c.chestLights) SetActive(light, true);
                     for (const auto& button : c.collectBtns) SetActive(button, true);
                   })
      .SetLink(*this);
}

void DailyEventManager::Claim(Tier tier, int times) {
  // This is what limits a chest to one claim a day: a second tap, or an advert that ends after a
  // plain claim, stops here.
  if (!Profile() || ClaimFlag(tier)) return;
  PlayChest();
  DailyEventChest& chest = ChestOf(tier);
  // A doubled claim goes through the whole reward list twice instead of changing the amounts.
  for (int t = 0; t < times; ++t)
    for (const BoosterReward& reward : chest.chestRewards) GameManager::RewardBooster(reward);

  bool logged = false;
  for (const auto& holder : chest.rewardSprItems) {
    if (!holder || !holder->node().activeInHierarchy()) continue;
    if (!logged) engine::Log::Info("Play Trail");
    logged = true;
    engine::Log::Info(std::string("Trail ") + TierName(tier));
    FlyDailyTrail(*holder);
  }

  // Must be set before SaveData, or the store would keep the chest as unclaimed.
  ClaimFlag(tier) = true;
  // The boosters are in the store already; the claim joins them there at once, so a kill
  // now cannot pay the chest a second time.
  if (DataManager2::Exists()) DataManager2::instance->SaveData();
  SetActive(chest.claimedBar, true);
  SetActive(chest.unClaimedBar, false);
  SetActive(chest.chestTick, true);
  SetInteractable(chest.chestButton, false);
  SetActive(chest.chestLight, false);
  // The pulse loops without end, so it has to be stopped here or the claimed chest would go on
  // beating.
  if (chest.chestButton) {
    engine::Tweens().Kill(chest.chestButton->node());
    chest.chestButton->node().localScale = {1, 1, 1};
  }
  // Keeps the count in step without a full set-up, in time for UpdateNoti to read it.
  --numOfUnclaimedChest;
  UpdateNoti();
  const engine::Weak<engine::Node> popup = chest.popUpChest;
  engine::Tweens()
      .DelayedCall(1,
                   [popup] {
                     if (popup) popup->SetActive(false);
                   })
      .SetLink(*this);
}

void DailyEventManager::ClaimX2(Tier tier) {
  // Tested before the advert, so that none is shown for a chest already claimed. Claim tests again
  // when the reward arrives, since the flag can change while the advert plays. If no reward comes,
  // nothing is marked and the chest can still be claimed.
  if (!Profile() || ClaimFlag(tier)) return;
  const engine::Weak<DailyEventManager> self(this);
  ads::ShowRewardedAd(
      kPlacementDouble,
      [self, tier] {
        if (self) self->Claim(tier, 2);
      },
      [] {});
}
