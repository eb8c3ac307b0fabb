/*
 * Fills the seasonal event screen and keeps it up to date. OnEnable rebuilds the quest and reward
 * cards from the catalogues, opens the first tab and asks for the internet time. The answer starts
 * CountDown, which redraws the remaining times every second, ends the quests when their time is up
 * and counts login days. Two counters, numAvailableTask and numAvailableRewards, drive the dots on
 * the tabs and the bottom dot they share.
 */
#include "daily/UIEventManager.h"

#include <cstdio>

#include "daily/ButtonEvent.h"
#include "daily/EventConst.h"
#include "daily/EventManager.h"
#include "daily/EventPanelManager.h"
#include "daily/EventQuestCard.h"
#include "daily/EventRewardCard.h"
#include "daily/StoredTicks.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/MyConst.h"

namespace {

EventManager* Rules() { return EventManager::Exists() ? EventManager::instance.get() : nullptr; }

void Show(const engine::Weak<engine::Node>& node, bool on) {
  if (node) node->SetActive(on);
}

// A destroyed child can still be listed under its holder for a while, so those already pending are
// skipped here and again in PlaceCards.
void ClearHolder(engine::Node* holder) {
  if (!holder) return;
  for (const auto& child : holder->children())
    if (!child->IsPendingDestroy()) engine::Destroy(*child);
}

// Gives null when the template or the holder is missing, or when the new node has no such
// component; the set-up loops stop at the first null.
template <class Card>
Card* MakeCard(const std::string& prefab, engine::Node* holder, const std::string& name) {
  const engine::Template* t = engine::Engine::Current().templates().Find(prefab);
  if (!t || !holder) return nullptr;
  engine::Node& node = engine::Instantiate(*t, holder);
  node.name = name;
  return node.GetComponent<Card>();
}

}  // namespace

void UIEventManager::OnEnable() {
  // The seasonal view just became visible: everything is read afresh.
  UpdateSpecItemText();
  SetUpAllEvent();
  if (!buttonEventTypes.empty() && buttonEventTypes.front()) OnButtonEventType(*buttonEventTypes.front());
  if (const EventManager* rules = Rules()) {
    startEventTime = rules->GetStartEventTime();
    endQuestTime = rules->GetEndQuestTime();
    endRewardTime = rules->GetEndRewardTime();
  }
  if (QuestsEnded()) {
    EndQuest();
  } else {
    Show(eventQuestCardHolder, true);
    Show(questEndsText, false);
  }
  nextLoginClaim = ReadStoredTicks(EventConst::KEY_EVENT_NEXT_DAY);
  GameManager* gm = Game();
  if (!gm) return;
  // The answer may arrive after the screen is gone, so the callback holds a weak handle and tests
  // it first.
  const engine::Weak<UIEventManager> self(this);
  StartRoutine(gm->GetTimeInternet(
      kTimeOut,
      [self] {
        if (!self || !GameManager::Exists()) return;
        self->timeCur = GameManager::instance->CurrentTime();
        // Each opening asks for the time again; stopping the earlier routine keeps two count-downs
        // from running side by side.
        self->StopRoutine(self->countDown_);
        self->countDown_ = self->StartRoutine(self->CountDown());
      },
      {}));
}

// Without an event manager the quests count as ended, so no quest count-down, login day or quest
// dot comes up.
bool UIEventManager::QuestsEnded() const {
  const EventManager* rules = Rules();
  return !rules || rules->CheckQuestEnd();
}

void UIEventManager::UpdateSpecItemText() {
  totalSpecItems = EventManager::StoredCount(EventConst::KEY_NUM_SPEC_ITEMS);
  const std::string text = "x" + std::to_string(totalSpecItems);
  if (totalSpecItemText) totalSpecItemText->text = text;
  if (totalSpecItemOutline) totalSpecItemOutline->text = text;
}

void UIEventManager::SetUpAllEvent() {
  SetUpTasks();
  SetUpRewards();
}

void UIEventManager::OnButtonEventType(ButtonEvent& button) {
  const bool reward = button.type == EventButtonType::REWARD;
  if (reward) {
    // Hidden and shown again, so the list is laid out afresh.
    Show(eventRewardScrollView, false);
    Show(eventRewardScrollView, true);
    Show(eventQuestScrollView, false);
  } else {
    Show(eventQuestScrollView, false);
    Show(eventQuestScrollView, true);
    Show(eventRewardScrollView, false);
  }
  for (const auto& weak : buttonEventTypes) {
    ButtonEvent* b = weak.get();
    if (!b) continue;
    const bool pressed = b == &button;
    // The open tab cannot be pressed again until another is chosen. It gets its own picture, the
    // other tabs eventTypeNone.
    if (auto* ui = b->node().GetComponent<engine::Button>()) ui->interactable = !pressed;
    if (auto* image = b->node().GetComponent<engine::Image>()) {
      const std::string& picture = !pressed ? eventTypeNone : reward ? eventTypeReward : eventTypeQuest;
      if (!picture.empty()) image->SetPicture(picture);
    }
  }
}

void UIEventManager::SetUpTasks() {
  // Zeroed before the cards are built, since AddAvailableTask just adds to it; otherwise a rebuild
  // would count on from the old total.
  numAvailableTask = 0;
  numLoginDays = EventManager::StoredCount(EventConst::KEY_NUM_DAY_LOGIN);
  ClearHolder(eventQuestCardHolder.get());
  listQuestCards.clear();
  canClaimQuestCards.clear();
  claimedQuestCards.clear();
  std::vector<EventQuestCard*> todo;
  for (std::size_t k = 0; k < eventQuestData.allQuests.size(); ++k) {
    EventQuestCard* card = MakeCard<EventQuestCard>(eventQuestCardPrefab, eventQuestCardHolder.get(), "questCard" + std::to_string(k));
    if (!card) break;
    // Set before SetUp, so that the card can already reach this screen while it fills itself in.
    card->screen = this;
    card->SetUp(eventQuestData.allQuests[k]);
    listQuestCards.emplace_back(card);
    if (card->cardStatus == QuestCardStatus::CAN_CLAIM) canClaimQuestCards.emplace_back(card);
    if (card->cardStatus == QuestCardStatus::CLAIMED) claimedQuestCards.emplace_back(card);
  }
  // Claimable first and claimed last, each in catalogue order; the to-do cards between.
  int top = 0;
  // With A to do, B claimable, C claimed and D claimable, B and D take places 0 and 1 and C moves
  // to the end, giving B, D, A, C. PlaceCards reads this sibling order, so it has to run
  // afterwards.
  for (const auto& card : canClaimQuestCards) card->node().SetSiblingIndex(top++);
  for (const auto& card : claimedQuestCards) card->node().SetAsLastSibling();
  PlaceCards(eventQuestCardHolder.get());
  ShowQuestDots();
}

void UIEventManager::ShowQuestDots() {
  if (numAvailableTask == 0 || QuestsEnded()) {
    Show(taskButtonNoti, false);
    // The bottom dot serves both tabs, so it goes out here just when no reward is waiting either.
    if (numAvailableRewards == 0) Show(bottomPanelNoti, false);
  } else {
    Show(bottomPanelNoti, true);
    Show(taskButtonNoti, true);
  }
}

void UIEventManager::SetUpRewards() {
  numAvailableRewards = 0;
  ClearHolder(eventRewardCardsHolder.get());
  listRewardCards.clear();
  for (std::size_t k = 0; k < eventRewardData.allRewards.size(); ++k) {
    EventRewardCard* card =
        MakeCard<EventRewardCard>(eventRewardCardPrefab, eventRewardCardsHolder.get(), "rewardCard" + std::to_string(k));
    if (!card) break;
    card->screen = this;
    card->Setup(eventRewardData.allRewards[k]);
    listRewardCards.emplace_back(card);
  }
  PlaceCards(eventRewardCardsHolder.get());
  ShowRewardDots();
}

// Keeps the existing cards and has them set their status again, whereas SetUpRewards destroys them
// and makes new ones.
void UIEventManager::ResetRewardCards() {
  numAvailableRewards = 0;
  for (const auto& card : listRewardCards)
    if (card) card->SetCardStatus();
  ShowRewardDots();
}

void UIEventManager::ShowRewardDots() {
  if (numAvailableRewards > 0 && !QuestsEnded()) {
    Show(bottomPanelNoti, true);
    Show(rewardButtonNoti, true);
  } else {
    Show(rewardButtonNoti, false);
    if (numAvailableTask == 0) Show(bottomPanelNoti, false);
  }
}

// One column from the top, in sibling order; the holder grows to hold them for its scroll view.
void UIEventManager::PlaceCards(engine::Node* holder) {
  if (!holder) return;
  float y = 0;
  for (const auto& child : holder->children()) {
    if (child->IsPendingDestroy()) continue;
    auto* rect = child->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->pivot = {0.5f, 1};
    // Anchor and pivot are at the top centre, so cards go down as y falls: three cards 200 high
    // sit at 0, -224 and -448. The holder becomes 672 high, which includes a gap below the last
    // card.
    rect->anchoredPosition = {0, -y};
    y += rect->sizeDelta.y + kCardGap;
  }
  if (auto* rect = holder->GetComponent<engine::RectTransform>()) rect->sizeDelta.y = y;
}

// Lowers the count by one without rebuilding the cards, and stops at zero so that a surplus call
// cannot make it negative.
void UIEventManager::SubtractAvaialbleTask() {
  if (numAvailableTask > 0) --numAvailableTask;
  if (numAvailableTask == 0) {
    Show(taskButtonNoti, false);
    if (numAvailableRewards == 0) Show(bottomPanelNoti, false);
  }
}

void UIEventManager::SubtractAvailableReward() {
  if (numAvailableRewards > 0) --numAvailableRewards;
  if (numAvailableRewards == 0) {
    Show(rewardButtonNoti, false);
    if (numAvailableTask == 0) Show(bottomPanelNoti, false);
  }
}

// May run repeatedly: OnEnable calls it whenever the quests are already over, CountDown when their
// time runs out with the screen open.
void UIEventManager::EndQuest() {
  if (EventManager* rules = Rules()) rules->EndQuest();
  Show(eventQuestCardHolder, false);
  Show(questEndsText, true);
  Show(taskButtonNoti, false);
  if (numAvailableRewards == 0) Show(bottomPanelNoti, false);
  if (questRemainTimeText) questRemainTimeText->text = std::string(EventConst::KEY_QUEST_END_TEXT) + "0 days 00:00:00";
}

void UIEventManager::RewardEvent(EventRewardType rewardType) {
  auto& prefs = engine::Prefs();
  // `absent` is the count assumed when the key is not stored yet: a first hint stores
  // INT_BOOSTER_CONFIG_HINT + 1, a first compass or hour stores 1.
  auto add = [&prefs](const std::string& key, int32_t absent) { prefs.SetInt(key, prefs.GetInt(key, absent) + 1); };
  switch (rewardType) {
    case EventRewardType::HINT:
      add(MyConst::KEY_BOOTSTER_HINT, MyConst::INT_BOOSTER_CONFIG_HINT);
      break;
    case EventRewardType::COMPASS:
      add(MyConst::KEY_BOOTSTER_COMPASS, 0);
      break;
    case EventRewardType::HOUR:
      add(MyConst::KEY_BOOTSTER_HOUR, 0);
      break;
    case EventRewardType::TRAIL:
      // A flag and not a count, so earning the trail twice leaves the same value.
      prefs.SetInt(EventConst::KEY_IS_REWARD_NEW_YORK_TRAIL, 1);
      if (EventManager* rules = Rules()) rules->AllowNewYorkTrail();
      break;
  }
}

const std::string& UIEventManager::RewardPicture(EventRewardType type) const {
  switch (type) {
    case EventRewardType::HINT:
      return rewardHint;
    case EventRewardType::COMPASS:
      return rewardCompass;
    case EventRewardType::HOUR:
      return rewardHour;
    case EventRewardType::TRAIL:
      break;
  }
  // The trail case breaks out to here, so every path returns a reference to a member and not to a
  // temporary.
  return rewardTrail;
}

std::string UIEventManager::FormatTimeDDHHMMSS(std::int64_t second) {
  // Time already past shows as zero. As an example, 93784 seconds are 86400 + 7384 and read "1 day
  // 02:03:04"; the singular holds from 86400 to 172799, where the day count is exactly 1.
  if (second < 0) second = 0;
  const std::int64_t days = second / 86400, rest = second % 86400;
  char text[64];
  std::snprintf(text, sizeof text, "%lld%s%02lld:%02lld:%02lld", static_cast<long long>(days),
                second >= 86400 && second <= 172799 ? " day " : " days ", static_cast<long long>(rest / 3600),
                static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
  return text;
}

engine::Routine UIEventManager::CountDown() {
  constexpr std::int64_t kTicks = GameManager::kTicksPerSecond;
  // Worked out before the loop from the time just fetched, so an event already over leaves on the
  // first pass. The division drops part seconds: less than one second left counts as 0.
  std::int64_t questLeft = (endQuestTime - timeCur) / kTicks, rewardLeft = (endRewardTime - timeCur) / kTicks;
  while (true) {
    if (rewardLeft <= 0) {
      // The reward period is over: the panel shows what comes next.
      if (EventManager* rules = Rules()) rules->CheckIfIsOnEvent();
      if (EventPanelManager::Exists()) EventPanelManager::instance->InitEventPanel();
      co_return;
    }
    if (GameManager::Exists()) timeCur = GameManager::instance->CurrentTime();
    // questLeft still holds the previous pass's value, so the text first shows zero and the quests
    // end on the next pass, about a second later.
    if (!QuestsEnded() && questLeft <= 0) EndQuest();
    // Asked again because EndQuest may just have changed the answer; the final text it wrote is
    // then left alone.
    if (!QuestsEnded()) {
      questLeft = (endQuestTime - timeCur) / kTicks;
      if (questRemainTimeText)
        questRemainTimeText->text = std::string(EventConst::KEY_QUEST_END_TEXT) + FormatTimeDDHHMMSS(questLeft);
      if (nextLoginClaim < timeCur) {
        // Each event day on which the screen is open counts once for the login quests.
        nextLoginClaim = GameManager::NextMidnight(timeCur);
        // Stored as well as kept in the member, because OnEnable reads it back. Opening at 10:00
        // and again at 18:00 therefore counts one day, and opening the next morning counts
        // another.
        WriteStoredTicks(EventConst::KEY_EVENT_NEXT_DAY, nextLoginClaim);
        engine::Prefs().SetInt(EventConst::KEY_NUM_DAY_LOGIN, EventManager::StoredCount(EventConst::KEY_NUM_DAY_LOGIN) + 1);
        // Reads the raised login count and rebuilds the cards, so a login quest completed by it
        // shows at once.
        SetUpTasks();
      }
    }
    rewardLeft = (endRewardTime - timeCur) / kTicks;
    if (rewardRemainTimeText)
      rewardRemainTimeText->text = std::string(EventConst::KEY_REWARD_END_TEXT) + FormatTimeDDHHMMSS(rewardLeft);
    co_await engine::Seconds(1);
  }
}
