#include "daily/EventManager.h"

#include "platform/Log.h"
#include "play/LevelEvents.h"
#include "state/GameHelper.h"
#include "state/GameManager.h"

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

void EventManager::OnEnable() {
  listening_.To<ModeWon>([this](const ModeWon& e) {
    if (e.mode == GameMode::SPECIAL || e.mode == GameMode::DARK) {
      // A challenge counts by the name of its map.
      if (Contains(e.lvName, "Thief")) {
        CompleteChallengeMode(e.mode, SpecialType::THIEF);
      } else if (Contains(e.lvName, "Balloon")) {
        CompleteChallengeMode(e.mode, SpecialType::BALLOON);
      }
      return;
    }
    CompleteMode(e.mode);
    if (!e.lvName.empty()) CompleteSpecificLevel(e.mode, e.lvName);
  });
  listening_.To<RegularFind>([this](const RegularFind& e) { FindHiddenObj(e.screen); });
}

void EventManager::OnDisable() { listening_.Clear(); }

// The seasonal rules come with the seasonal event; until then no event runs.
void EventManager::CompleteMode(GameMode /*gameMode*/) {}
void EventManager::CompleteChallengeMode(GameMode /*challengeMode*/, SpecialType /*challengeType*/) {}
void EventManager::CompleteSpecificLevel(GameMode /*gameMode*/, const std::string& /*lvName*/) {}
void EventManager::FindHiddenObj(engine::Vec2 /*pos*/) {}
void EventManager::RewardSpecItemsInGame() {}

std::optional<LevelMapData> EventManager::GetRandomDailyEventMapData(int level) {
  LevelMapDataScriptable* pools[] = {&dailyLv1Maps, &dailyLv2Maps, &dailyLv3Maps, &dailyLv4Maps, &dailyLv5Maps};
  int32_t* last[] = {&lastLv1Index, &lastLv2Index, &lastLv3Index, &lastLv4Index, &lastLv5Index};
  if (level < 1 || level > 5 || pools[level - 1]->allMap.empty()) {
    engine::Log::Error("No Daily Map");
    if (dailyLv1Maps.allMap.empty()) return std::nullopt;
    return dailyLv1Maps.allMap.front();
  }
  const std::vector<LevelMapData>& pool = pools[level - 1]->allMap;
  const int32_t count = static_cast<int32_t>(pool.size());
  int32_t index = std::uniform_int_distribution<int32_t>(0, count - 1)(GameHelper::rng());
  // The same map twice in a row would be dull; the next one takes its place.
  if (index == *last[level - 1]) index = (index + 1) % count;
  *last[level - 1] = index;
  return pool[static_cast<std::size_t>(index)];
}

void EventManager::CheckIfIsOnEvent() {
  // Without a window (none is authored yet) the daily event always has the panel.
  isOnEvent = false;
  if (startEventTime == 0 || endRewardTime == 0 || !GameManager::Exists()) return;
  const std::int64_t now = GameManager::instance->CurrentTime();
  isOnEvent = startEventTime < now && now < endRewardTime;
}
