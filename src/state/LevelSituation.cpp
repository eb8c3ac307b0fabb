/*
 * Answers questions about the current level from the singletons, testing Exists() before each
 * instance is touched, so callers need no check of their own except for null or empty results.
 */
#include "state/LevelSituation.h"

#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/SoundManager.h"

GameManager* Game() { return GameManager::Exists() ? GameManager::instance.get() : nullptr; }

GameConfig* Config() { return GameConfig::Exists() ? GameConfig::instance.get() : nullptr; }

GameMode Mode() { return GameManager::Exists() ? GameManager::instance->currentMode : GameMode::NONE; }

std::optional<LevelMapData> CurrentLevelEntry() {
  if (!GameManager::Exists()) return std::nullopt;
  return GameManager::instance->CurrentLevel(true);
}

bool IsDarkMap() {
  if (Mode() == GameMode::DARK) return true;
  const auto entry = CurrentLevelEntry();
  // The match is case-sensitive and finds "dark" anywhere in the name.
  return entry && entry->lvName.find("dark") != std::string::npos;
}

void PlayClick() {
  if (SoundManager::Exists()) SoundManager::instance->PlaySoundClick();
}
