/*
 * Turns a card's mode and index into a catalogue entry, works out its level number from the stored
 * counter, and writes the choice onto the game manager. ChooseFurthestClassic runs all three steps
 * itself, while ChooseLevel takes a level number from its caller and looks the entry up again. A
 * failed lookup returns before the manager or the preferences are touched.
 */
#include "state/LevelChoice.h"

#include <algorithm>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "state/GameManager.h"
#include "state/MyConst.h"

namespace {

const LevelMapDataScriptable* BaseCatalogue(const GameManager& gm, GameMode mode) {
  switch (mode) {
    case GameMode::CLASSIC: return &gm.classicLevelData;
    case GameMode::PAIR: return &gm.pairLevelData;
    case GameMode::TIME: return &gm.timeLevelData;
    case GameMode::SPECIAL: return &gm.specialLevelData;
    case GameMode::DARK: return &gm.hardLevelData;
    default: return nullptr;
  }
}

bool LevelNumbered(GameMode mode) { return mode == GameMode::CLASSIC || mode == GameMode::PAIR || mode == GameMode::TIME; }

}  // namespace

std::optional<LevelMapData> CardEntry(const GameManager& gm, GameMode mode, int32_t index) {
  const LevelMapDataScriptable* catalogue = BaseCatalogue(gm, mode);
  // The sign test comes first because a negative index cast to size_t would become a huge number.
  if (!catalogue || index < 0 || static_cast<std::size_t>(index) >= catalogue->allMap.size()) return std::nullopt;
  return catalogue->allMap[static_cast<std::size_t>(index)];
}

int32_t CardLevelNumber(const GameManager& gm, const LevelMapData& entry, int32_t index) {
  const std::string key = MyConst::KEY_LV_MAP + entry.lvName + ToString(entry.lvGameMode);
  int32_t level = std::clamp(engine::Prefs().GetInt(key, 1), 1, 3);
  // Steps down once only, without checking the lower catalogue: a stored 3 with no level 3 entry
  // at this index gives 2.
  if (LevelNumbered(entry.lvGameMode) && level > 1 && !gm.ValidLevelData(entry.lvGameMode, level, index)) --level;
  return level;
}

bool ChooseLevel(GameManager& gm, GameMode mode, int32_t index, int32_t levelNumber) {
  const auto entry = CardEntry(gm, mode, index);
  if (!entry) {
    engine::Log::Error("LevelChoice: no " + std::string(ToString(mode)) + " map at index " + std::to_string(index));
    return false;
  }
  gm.currentLevel = index;
  gm.SetupGameMode(*entry);
  // SPECIAL and DARK keep the caller's number unclamped.
  gm.lvMapComplete = LevelNumbered(mode) ? std::clamp(levelNumber, 1, 3) : levelNumber;
  if (mode == GameMode::SPECIAL || mode == GameMode::DARK) {
    auto& prefs = engine::Prefs();
    prefs.SetString(MyConst::KEY_SPECIAL + entry->lvName, "Played");
    gm.currentMode = mode;
    gm.lvSpecial = index;
    prefs.DeleteKey(entry->lvName + MyConst::LEVEL_PROGRESS);
  }
  return true;
}

bool ChooseFurthestClassic(GameManager& gm) {
  const auto count = static_cast<int32_t>(gm.classicLevelData.allMap.size());
  if (count == 0) {
    engine::Log::Error("LevelChoice: the classic catalogue is empty");
    return false;
  }
  // The empty check above keeps the upper bound from being -1, which std::clamp does not allow.
  // With 50 maps a stored 50 gives index 49, so the entry dereferenced below is present.
  const int32_t index = std::clamp(engine::Prefs().GetInt(MyConst::KEY_LEVEL_COUNT, 0), 0, count - 1);
  const auto entry = CardEntry(gm, GameMode::CLASSIC, index);
  return ChooseLevel(gm, GameMode::CLASSIC, index, CardLevelNumber(gm, *entry, index));
}
