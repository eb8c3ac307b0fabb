#pragma once
// The small lookups every part of a level needs: the game manager and the scene's
// configuration when they exist, what is being played, and the click sound. Without a game
// manager (a map opened outside the game flow) nothing is being played.
#include <optional>

#include "records/GameMode.h"
#include "records/LevelMapData.h"

class GameConfig;
class GameManager;

// Null when the run or the scene has none.
GameManager* Game();
GameConfig* Config();
// The game manager's mode; NONE without one.
GameMode Mode();
// The catalogue entry being played; empty without a game manager or an entry.
std::optional<LevelMapData> CurrentLevelEntry();
// Played in DARK, or the entry's name carries "dark" (the calendar's dark days).
bool IsDarkMap();
// The click every button press makes, when the scene has a sound manager.
void PlayClick();
