/*
 * Declares the screen object that the quest cards, reward cards and tab buttons work with.
 * Scene-set fields supply the catalogues, templates, pictures and nodes, and the state is built
 * from these and the store. A card is handed a pointer to this screen when it is made, through
 * which it can reach the public counters, pictures and RewardEvent. The weak handles own nothing
 * and can turn empty when their object goes.
 */
#pragma once
// The seasonal event screen: the quest and reward tabs, the special-item balance, the two
// count-downs and the notification dots. Everything it shows is read again from the store
// when it opens and after every claim; the rules live in EventManager.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SceneSingleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "records/EventQuestData.h"
#include "records/EventRewardData.h"

class ButtonEvent;
class EventQuestCard;
class EventRewardCard;

class UIEventManager : public engine::SceneSingleton<UIEventManager> {
public:
  static constexpr int kTimeOut = 3;
  static constexpr float kCardGap = 24;

  // ---- Scene-set ----
  EventQuestDataScriptable eventQuestData;
  EventRewardDataScriptable eventRewardData;
  std::string eventQuestCardPrefab, eventRewardCardPrefab;  // templates
  engine::Weak<engine::Node> eventQuestCardHolder, eventRewardCardsHolder;
  engine::Weak<engine::Node> eventQuestScrollView, eventRewardScrollView;
  // OnEnable opens the tab that stands first here.
  std::vector<engine::Weak<ButtonEvent>> buttonEventTypes;
  std::string eventTypeNone, eventTypeQuest, eventTypeReward;  // tab pictures
  std::string rewardHint, rewardCompass, rewardHour, rewardTrail;
  std::string questOnSpr, questOffSpr, questTodoSpr;
  std::string rewardCanClaim, rewardClaimed;
  std::string socksSprite;
  std::string fxTrail;  // EventItemFX template
  engine::Weak<engine::Node> canvasFXTf, trailDestination, rewardTrailDestination;
  engine::Weak<engine::Text> totalSpecItemText, totalSpecItemOutline, questRemainTimeText, rewardRemainTimeText;
  engine::Weak<engine::Node> questEndsText, rewardEndsText;
  // The bottom dot stands for both tabs; the other two belong to one tab each.
  engine::Weak<engine::Node> bottomPanelNoti, taskButtonNoti, rewardButtonNoti;

  // ---- State ----
  int32_t numLoginDays = 0, totalSpecItems = 0, numAvailableTask = 0, numAvailableRewards = 0;
  // The second and third lists are subsets of the first, and SetUpTasks clears and refills all
  // three together.
  std::vector<engine::Weak<EventQuestCard>> listQuestCards, canClaimQuestCards, claimedQuestCards;
  std::vector<engine::Weak<EventRewardCard>> listRewardCards;
  std::int64_t startEventTime = 0, endQuestTime = 0, endRewardTime = 0, nextLoginClaim = 0;  // ticks
  // Set by the first successful time fetch, then refreshed by CountDown on every pass.
  std::int64_t timeCur = 0;

  void OnEnable() override;

  void OnButtonEventType(ButtonEvent& button);
  void SetUpTasks();
  void SetUpRewards();
  void SetUpAllEvent();
  void ResetRewardCards();
  void UpdateSpecItemText();
  void EndQuest();
  void RewardEvent(EventRewardType rewardType);
  static std::string FormatTimeDDHHMMSS(std::int64_t second);
  const std::string& GetFXEventClaimTrail() const { return fxTrail; }
  const std::string& RewardPicture(EventRewardType type) const;
  // Adds without redrawing the dots; SetUpTasks does that once, after its last card.
  void AddAvailableTask() { ++numAvailableTask; }
  void AddAvailableReward() { ++numAvailableRewards; }
  void SubtractAvaialbleTask();
  void SubtractAvailableReward();
  bool QuestsEnded() const;

private:
  void ShowQuestDots();
  void ShowRewardDots();
  void PlaceCards(engine::Node* holder);
  engine::Routine CountDown();
  // Kept so that a new time fetch can stop the running count-down before starting another.
  engine::RoutineId countDown_ = 0;
};
