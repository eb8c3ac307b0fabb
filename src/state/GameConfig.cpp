/*
 * Answers lookups for level requirements, booster data and the found-item effect. Awake copies
 * trail ownership from the store into flags, and the effect lookup reads only those flags, so it
 * must run after Awake.
 */
#include "state/GameConfig.h"

#include <string>

#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "state/MyConst.h"

namespace {

// The seasonal event's own keys: 1 means that trail is owned.
constexpr const char* kChristTrail = "IsRewardChristTrail";
constexpr const char* kNewYearTrail = "IsRewardNewYearTrail";
constexpr const char* kOceanTrail = "IsRewardOceanTrail";
constexpr const char* kZooTrail = "IsRewardZooTrail";
constexpr const char* kNewYorkTrail = "IsRewardNewYorkTrail";

// A missing key reads as 0, so it counts as not owned, as does any stored value other than 1.
bool Owned(const char* key) { return engine::Prefs().GetInt(key, 0) == 1; }

}  // namespace

void GameConfig::Awake() {
  // Unlike the seasonal trails, this one is owned once its key exists, whatever value is stored.
  isRewardTrail = engine::Prefs().HasKey(MyConst::KEY_REWARD_TRAIL);
  isRewardChristTrail = Owned(kChristTrail);
  isRewardNewYearTrail = Owned(kNewYearTrail);
  isRewardOceanTrail = Owned(kOceanTrail);
  isRewardZooTrail = Owned(kZooTrail);
  isRewardNewYorkTrail = Owned(kNewYorkTrail);
}

// Indexes are zero-based: with 3 lists, 2 is the last valid one, and 3 or -1 logs an error and
// gives null, which callers must check.
const ItemLevelInfo* GameConfig::InfoLevelBy(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= allLevel.size()) {
    engine::Log::Error("GameConfig: no requirement list " + std::to_string(i) + " of " +
                       std::to_string(allLevel.size()));
    return nullptr;
  }
  return &allLevel[static_cast<std::size_t>(i)];
}

const BoosterInfo& GameConfig::GetBoosterInfo(Booster booster) const {
  switch (booster) {
    case Booster::HOUR: return boosterInfos[2];
    case Booster::COMPASS: return boosterInfos[1];
    default: return boosterInfos[0];
  }
}

const std::string& GameConfig::GetBoosterSprite(Booster booster) const {
  switch (booster) {
    case Booster::HINT: return sprBoosterHint;
    case Booster::HOUR: return sprBoosterTime;
    default: return sprBoosterCompass;
  }
}

// The first owned trail in this order wins, so a player with both Zoo and Ocean gets Zoo;
// reordering the checks changes the effect shown.
const std::string& GameConfig::GetFXItemFoundObj() const {
  if (isRewardNewYorkTrail) return fxItemFoundNewYork;
  if (isRewardZooTrail) return fxItemFoundZoo;
  if (isRewardOceanTrail) return fxItemFoundOcean;
  if (isRewardNewYearTrail) return fxItemFoundNewYear;
  if (isRewardChristTrail) return fxItemFoundChristmas;
  if (isRewardTrail) return fxItemFound;
  return fxItemFound1;
}
