/*
 * Turns one quest record into a row on the event screen. The progress and the claim both live in
 * the key-value store, so SetCardStatus can rebuild the whole row from the stored keys at any
 * time, taking only the login days from the screen. It leaves the card in one of three states, and
 * only the claimable one gets a click listener. A click pays the quest's items, writes the claim
 * key and then has the screen refresh its tasks and rewards.
 */
#include "daily/EventQuestCard.h"

#include <algorithm>

#include "daily/EventConst.h"
#include "daily/EventItemFX.h"
#include "daily/EventManager.h"
#include "daily/UIEventManager.h"
#include "platform/KeyValueStore.h"
#include "records/GameMode.h"
#include "services/FirebaseManager.h"
#include "state/SoundManager.h"

namespace {

// For these modes the level name joins both the progress key and the claim key of a level-quantity
// quest, so each such level is counted on its own.
bool Challenge(GameMode mode) { return mode == GameMode::SPECIAL || mode == GameMode::DARK; }

}  // namespace

void EventQuestCard::SetUp(const EventQuestData& quest) {
  data = quest;
  SetCardStatus();
}

// The parts joined here are the quest's whole identity: two quests that agree on all of them share
// one claim. Two hidden-item quests, for example, must differ in quantity.
std::string EventQuestCard::ClaimKey() const {
  const std::string mode = ToString(data.gameMode), q = std::to_string(data.questQuantity);
  switch (data.questType) {
    case EventQuestType::LOGIN:
      return EventConst::KEY_EVENT_LOGIN_CLAIM + q;
    case EventQuestType::LV_QUANTITY:
      return EventConst::KEY_EVENT_QUEST_LV_QUANTITY_CLAIM + q + mode + (Challenge(data.gameMode) ? data.lvName : "");
    case EventQuestType::SPECIFIC_LV:
      return EventConst::KEY_EVENT_QUEST_SPECIFIC_LV_CLAIM + mode + data.lvName;
    case EventQuestType::HIDDEN_QUANTITY:
      return EventConst::KEY_EVENT_QUEST_HIDDEN_QUANTITY_CLAIM + q;
  }
  return {};
}

void EventQuestCard::SetCardStatus() {
  UIEventManager* ui = screen.get();
  // The card is set up repeatedly on the same button, so old listeners go first or they would pile
  // up.
  if (claimButton) claimButton->RemoveAllListeners();
  if (questText) questText->text = data.questText;
  if (rewardQuantityText) rewardQuantityText->text = "x" + std::to_string(data.rewardQuantity);
  const std::string mode = ToString(data.gameMode);
  // At least 1, because the quantity becomes the divisor of the bar's fill.
  const int32_t q = std::max(1, data.questQuantity);
  int32_t count = 0, target = 1;
  bool done = false;
  switch (data.questType) {
    case EventQuestType::LOGIN:
      done = ui && ui->numLoginDays >= data.questQuantity;
      count = done ? 1 : 0;
      break;
    case EventQuestType::LV_QUANTITY:
      count = EventManager::StoredCount(EventConst::KEY_EVENT_QUEST_LV_QUANTITY + mode + (Challenge(data.gameMode) ? data.lvName : ""));
      target = q;
      done = count >= q;
      break;
    case EventQuestType::SPECIFIC_LV:
      done = EventManager::StoredCount(EventConst::KEY_EVENT_QUEST_SPECIFIC_LV + mode + data.lvName) != 0;
      count = done ? 1 : 0;
      break;
    case EventQuestType::HIDDEN_QUANTITY:
      count = EventManager::StoredCount(EventConst::KEY_EVENT_QUEST_HIDDEN_QUANTITY);
      target = q;
      done = count >= q;
      break;
  }
  // Progress beyond the goal is capped: 7 wins on a quest for 5 show "5/5" and a full bar.
  if (done) count = target;
  if (questQuantityText) questQuantityText->text = std::to_string(count) + "/" + std::to_string(target);
  if (progressBar) progressBar->SetFill(static_cast<float>(count) / static_cast<float>(target));

  auto look = [this, ui](const char* label, bool interactable, const std::string* picture) {
    if (buttonText) buttonText->text = label;
    if (claimButton) claimButton->interactable = interactable;
    if (buttonImage && picture && !picture->empty()) buttonImage->SetPicture(*picture);
  };
  if (!done) {
    look("To-do", false, ui ? &ui->questTodoSpr : nullptr);
    cardStatus = QuestCardStatus::TO_DO;
  } else if (engine::Prefs().GetInt(ClaimKey(), 0) == 1) {
    look("Claimed", false, ui ? &ui->questOffSpr : nullptr);
    cardStatus = QuestCardStatus::CLAIMED;
  } else {
    look("Claim", true, ui ? &ui->questOnSpr : nullptr);
    const engine::Weak<EventQuestCard> self(this);
    if (claimButton) claimButton->AddListener([self] {
      if (self) self->OnClickClaim();
    });
    if (ui) ui->AddAvailableTask();
    cardStatus = QuestCardStatus::CAN_CLAIM;
  }
}

void EventQuestCard::OnClickClaim() {
  // The status turns to claimed further down, so a second click on the same card pays nothing.
  if (cardStatus != QuestCardStatus::CAN_CLAIM) return;
  UIEventManager* ui = screen.get();
  if (EventManager::Exists()) EventManager::instance->RewardSpecItems(data.rewardQuantity);
  if (SoundManager::Exists()) SoundManager::instance->PlaySoundChest();
  if (ui) {
    ui->UpdateSpecItemText();
    ui->SubtractAvaialbleTask();
    FlyEventTrail(ui->GetFXEventClaimTrail(), ui->canvasFXTf.get(), specItemImageTransform.get(), ui->trailDestination.get(),
                  ui->socksSprite, true);
  }
  // Written before the screen refreshes, so a card set up again reads this quest as claimed.
  engine::Prefs().SetInt(ClaimKey(), 1);
  if (FirebaseManager::Exists()) FirebaseManager::instance->claim_quest(data.questText);
  cardStatus = QuestCardStatus::CLAIMED;
  // Without a screen the card redraws itself. With one, the reward cards are reset too, since the
  // new balance may now cover a price.
  if (!ui) return SetCardStatus();
  ui->SetUpTasks();
  ui->ResetRewardCards();
}
