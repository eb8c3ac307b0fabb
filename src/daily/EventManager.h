#pragma once
// The seasonal event's rules: its dates, the special items that drop while the player finds
// hidden items, the quests and the rewards. One lives for the whole run, kept across scenes.
// Levels do not call in here: the level controller announces finds and wins, and this
// listens. It also holds the daily event's targets and map pools.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Announce.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/SceneSingleton.h"
#include "records/Catalogues.h"
#include "records/EventDropConfig.h"
#include "records/EventQuestData.h"
#include "records/EventRewardData.h"
#include "records/GameMode.h"
#include "records/LevelMapData.h"
#include "records/SpecialType.h"

class EventManager : public engine::SceneSingleton<EventManager> {
public:
  static constexpr int kTimeOut = 3;
  static constexpr float kShowDelay = 0.5f;    // before the first dropped item flies
  static constexpr float kShowSpacing = 0.1f;  // between two flying items

  EventManager() { isDontDestroy = true; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // ---- Scene-set content ----
  EventQuestDataScriptable allEventQuests;
  EventRewardDataScriptable allEventRewards;
  std::string startEventTimeStr, endQuestTimeStr, endRewardTimeStr;  // "MM/dd/yyyy HH:mm:ss", local
  std::string levelConditionStr;
  int32_t levelToUnlock = 0;
  EventDropConfig eventDropConfig;
  std::string ingameSpecItemSprite;
  // Drop effect templates: without a trail, with the login trail, and with each seasonal one.
  std::string fxItemFound1, fxItemFound, fxItemChristmas, fxItemNewYear, fxItemOcean, fxItemZoo, fxItemNewYork;
  std::string bonusSpecItemMapStr;  // the bonus map, and the event's identity
  std::vector<int32_t> hintClaimAdsCheckPoints, compassClaimAdsCheckPoints, hourClaimAdsCheckPoints;

  // The daily event (scene-set): the chest targets in seconds and the five pools of rising
  // difficulty, with the index drawn last from each (-1 before the first draw).
  int32_t silverChestTargeTime = 0, goldChestTargetTime = 0;
  LevelMapDataScriptable dailyLv1Maps, dailyLv2Maps, dailyLv3Maps, dailyLv4Maps, dailyLv5Maps;
  int32_t lastLv1Index = -1, lastLv2Index = -1, lastLv3Index = -1, lastLv4Index = -1, lastLv5Index = -1;

  // ---- State ----
  // The three dates in ticks; 0 while the dates do not parse or are out of order.
  std::int64_t startEventTime = 0, endQuestTime = 0, endRewardTime = 0;
  bool isOnEvent = false;
  bool isEventStart = false, isQuestEnd = true, isRewardEnd = true;
  bool isCheckInternetReady = false;
  bool isCompleteCondition = false;
  bool isRewardTrail = false, isRewardChristTrail = false, isRewardNewYearTrail = false, isRewardOceanTrail = false,
       isRewardZooTrail = false, isRewardNewYorkTrail = false;
  int32_t specItemDropRate = 0, specItemDropPercent = 0;
  bool canSpecItemPopUp = true;
  engine::Vec2 specItemingameStartPos{};
  int32_t numOfSpecItems = 0;  // dropped, waiting to fly in
  std::vector<std::vector<int32_t>> allBoosterClaimAdsCheckpoints;

  // ---- From level play ----
  void CompleteMode(GameMode gameMode);
  void CompleteChallengeMode(GameMode challengeMode, SpecialType challengeType);
  void CompleteSpecificLevel(GameMode gameMode, const std::string& lvName);
  // A find of ordinary play at this screen position: quest progress and the drop roll.
  void FindHiddenObj(engine::Vec2 pos);
  // The drop roll with a fresh roll from 0 to 99.
  void CheckSockDropRate();
  // The drop roll with roll `r` (0-99) in the current mode.
  void ApplyDropRoll(int32_t r);
  // The first-drop popup closed (or no popup was due): the dropped items show in the level.
  void RewardSpecItemsInGame();

  // ---- From the screens ----
  // The period check on the trusted clock; outside the window the event's keys are cleared.
  void CheckIfIsOnEvent();
  void ResetAllEventPlayerPrefs();
  // Adds `increaseSpecItems` (negative to spend) to the balance while the event runs; the
  // balance never goes below zero.
  void RewardSpecItems(int32_t increaseSpecItems);
  void CheckEventCondition();
  // The three checkpoint lists and an empty one, by reward id.
  const std::vector<std::vector<int32_t>>& GetAllBoosterClaimCheckpoints() const { return allBoosterClaimAdsCheckpoints; }
  // The drop effect template the owned trails choose.
  const std::string& GetDropEffect() const;

  bool CanJoinEvent() const { return isOnEvent; }
  bool CheckIsOnEvent() const { return isOnEvent; }
  bool CheckQuestEnd() const { return isQuestEnd; }
  bool CheckRewardEnd() const { return isRewardEnd; }
  bool CheckEventStart() const { return isEventStart; }
  bool CheckInternetEventReady() const { return isCheckInternetReady; }
  bool CheckCompleteCondition() const { return isCompleteCondition; }
  std::int64_t GetStartEventTime() const { return startEventTime; }
  std::int64_t GetEndQuestTime() const { return endQuestTime; }
  std::int64_t GetEndRewardTime() const { return endRewardTime; }
  void DisableEvent() { isOnEvent = false; }
  void EndQuest() { isQuestEnd = true; }
  // No trusted time: not running, both periods ended, no time check.
  void CheckInternetFail();
  void AllowChristTrail() { isRewardChristTrail = true; }
  void AllowNewYearTrail() { isRewardNewYearTrail = true; }
  void AllowOceanTrail() { isRewardOceanTrail = true; }
  void AllowZooTrail() { isRewardZooTrail = true; }
  void AllowNewYorkTrail() { isRewardNewYorkTrail = true; }

  // The three dates as ticks, from the date texts; false (logged once) when a text does not
  // parse or the dates are out of order, and the event stays off.
  bool ReadDates();

  // A stored count: `absent` when the key is missing, 0 when it holds no number or a negative one.
  static int32_t StoredCount(const std::string& key, int32_t absent = 0);

  // A random map of pool `level` (1-5), never the one drawn from that pool last time when
  // the pool has another. Any other level, or an empty pool, logs "No Daily Map" and gives
  // the first map of pool 1 (nothing when that is empty too).
  std::optional<LevelMapData> GetRandomDailyEventMapData(int level);

private:
  engine::Routine ShowDropped(engine::Vec2 screen, int32_t count);
  bool datesValid_ = false;
  bool datesLogged_ = false;
  engine::Listening listening_;
};
