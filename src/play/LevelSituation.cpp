/*
 * Answers questions about the level in play from the game manager, with an empty or NONE answer
 * when there is none.
 */
#include "play/LevelSituation.h"

#include "state/GameManager.h"

std::optional<LevelMapData> CurrentLevelEntry() {
  if (!GameManager::Exists()) return std::nullopt;
  return GameManager::instance->CurrentLevel(true);
}

GameMode CurrentPlayMode() { return GameManager::Exists() ? GameManager::instance->currentMode : GameMode::NONE; }

bool IsDarkMap() {
  if (CurrentPlayMode() == GameMode::DARK) return true;
  const auto entry = CurrentLevelEntry();
  // The search is case-sensitive and matches anywhere in the name.
  return entry && entry->lvName.find("dark") != std::string::npos;
}
