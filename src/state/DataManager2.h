#pragma once
// The profile store: the one saved profile of the player, loaded once per process and
// written back whenever the application is paused, resumed or quits. It lives for the
// whole run.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/SceneSingleton.h"
#include "state/GameSave.h"

class DataManager2 : public engine::SceneSingleton<DataManager2> {
public:
  DataManager2() { isDontDestroy = true; }

  // The live profile; the calendar, the daily event and the seasonal panel change it in
  // place and rely on the saves below.
  GameSave gameSave;
  // The profile as last written.
  std::optional<GameSave> backupGameSave;
  const std::string nameGameSave = "GameSave";
  // Only a loaded store saves. A stored profile that cannot be read keeps it false for
  // the whole run, so that text is never overwritten.
  bool isLoaded = false;

  // Loads the profile and counts the launch; does nothing once loaded.
  void LoadData();
  // Writes the live profile and flushes the store; does nothing until loaded.
  void SaveData();
  // Rebuilds the calendar months, from January 2023 at the earliest up to the month of
  // `now` (at most 12), keeping what was won, claimed and unlocked. Does not save.
  void Reload_DataModeDaily(const engine::LocalDateTime& now);

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};
