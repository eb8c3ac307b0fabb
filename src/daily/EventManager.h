#pragma once
// The seasonal event's rules: its dates, the special items that drop while the player finds
// hidden items, the quests and the rewards. One lives for the whole run, kept across scenes.
// Levels do not call in here: the level controller announces finds and wins, and this
// listens. The seasonal rules themselves come with the seasonal event; until then they count
// nothing and no event runs. It also holds the daily event's targets and map pools.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Announce.h"
#include "platform/Math.h"
#include "platform/SceneSingleton.h"
#include "records/Catalogues.h"
#include "records/GameMode.h"
#include "records/LevelMapData.h"
#include "records/SpecialType.h"

class EventManager : public engine::SceneSingleton<EventManager> {
public:
  EventManager() { isDontDestroy = true; }

  void OnEnable() override;
  void OnDisable() override;

  // Quest progress from won levels.
  void CompleteMode(GameMode gameMode);
  void CompleteChallengeMode(GameMode challengeMode, SpecialType challengeType);
  void CompleteSpecificLevel(GameMode gameMode, const std::string& lvName);
  // A find of ordinary play at this screen position: the drop roll.
  void FindHiddenObj(engine::Vec2 pos);
  // The first-drop popup closed: the dropped items show in the level.
  void RewardSpecItemsInGame();

  // The daily event (scene-set): the chest targets in seconds and the five pools of rising
  // difficulty, with the index drawn last from each (-1 before the first draw).
  int32_t silverChestTargeTime = 0, goldChestTargetTime = 0;
  LevelMapDataScriptable dailyLv1Maps, dailyLv2Maps, dailyLv3Maps, dailyLv4Maps, dailyLv5Maps;
  int32_t lastLv1Index = -1, lastLv2Index = -1, lastLv3Index = -1, lastLv4Index = -1, lastLv5Index = -1;
  // The seasonal event's window in ticks; both 0 while this build has none.
  std::int64_t startEventTime = 0, endRewardTime = 0;
  bool isOnEvent = false;

  // A random map of pool `level` (1-5), never the one drawn from that pool last time when
  // the pool has another. Any other level, or an empty pool, logs "No Daily Map" and gives
  // the first map of pool 1 (nothing when that is empty too).
  std::optional<LevelMapData> GetRandomDailyEventMapData(int level);
  // The period check of the seasonal rules; while no seasonal event is authored it finds none.
  void CheckIfIsOnEvent();
  bool CheckIsOnEvent() const { return isOnEvent; }

private:
  engine::Listening listening_;
};
