#pragma once
// The seasonal event's rules: its dates, the special items that drop while the player finds
// hidden items, the quests and the rewards. One lives for the whole run, kept across scenes.
// Levels do not call in here: the level controller announces finds and wins, and this
// listens. The rules themselves come with the seasonal event; until then they count nothing.
#include <string>

#include "platform/Announce.h"
#include "platform/Math.h"
#include "platform/SceneSingleton.h"
#include "records/GameMode.h"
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

private:
  engine::Listening listening_;
};
