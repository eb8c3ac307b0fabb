#pragma once
// Choosing what to play, as a level card does: the mode, the map (or special) index, the
// level number and the catalogue entry go onto the game manager, which the game scene reads.
#include <cstdint>
#include <optional>

#include "records/GameMode.h"
#include "records/LevelMapData.h"

class GameManager;

// The entry a card of `mode` shows at `index`: the base catalogue of CLASSIC, PAIR and TIME,
// the special or dark list; nothing when there is none.
std::optional<LevelMapData> CardEntry(const GameManager& gm, GameMode mode, int32_t index);

// The map's stored completion counter (1 to 3), lowered by one when the catalogue of that
// level number has no entry at `index` (CLASSIC, PAIR and TIME only).
int32_t CardLevelNumber(const GameManager& gm, const LevelMapData& entry, int32_t index);

// Sets the game manager up for the card; false (and logged) when there is no such entry.
// A SPECIAL or DARK card also records the map as played and clears its area progress.
bool ChooseLevel(GameManager& gm, GameMode mode, int32_t index, int32_t levelNumber);

// The furthest unlocked CLASSIC map at its stored level number.
bool ChooseFurthestClassic(GameManager& gm);
