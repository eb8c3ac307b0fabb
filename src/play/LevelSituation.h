#pragma once
// What the map code needs to know about the level being played, read from the game
// manager. Without one (a map opened outside the game flow) nothing is being played.
#include <optional>

#include "records/GameMode.h"
#include "records/LevelMapData.h"

// The catalogue entry being played; empty without a game manager or an entry.
std::optional<LevelMapData> CurrentLevelEntry();
// The game manager's mode; NONE without one.
GameMode CurrentPlayMode();
// Played in DARK, or the entry's name carries "dark" (the calendar's dark days).
bool IsDarkMap();
