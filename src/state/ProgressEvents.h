#pragma once
// What the level progress store announces while a map is played. The find list, the map,
// the camera, the in-game screen, the advert orchestrator and analytics listen; the store
// knows none of them.
#include <cstdint>
#include <string>

// The map's record is restored or written fresh and the found counts are set: the find list
// builds its entries and the map places each unfound item.
struct MapProgressLoaded {};

// The map is placed and its progress applied: the camera takes the map's bounds and limits.
struct MapStarted {};

// The progress or the area index changed: the progress bar shows it (and starts the win
// when the map is complete).
struct ProgressChanged {};

// A new area opened in a first-level classic game: the new-area panel shows its picture, and
// its button hands the closing back to the store (DataManager::OnAreaPanelClosed).
struct AreaOpened {
  int32_t areaIndex = 0;
  std::string picture;
};

// The new-area panel was closed: the camera renews its limits for the open part.
struct AreaPanelClosed {};

// Progress reached the booster tutorials' thresholds: the compass introduction, then the
// highlight tutorial. The compass one counts as seen when the map is left past its threshold.
struct CompassTutorialReached {};
struct HighlightTutorialReached {};
struct CompassTutorialSettled {};

// Progress reached the point from which long maps space interstitials further apart.
struct CappingUnlockReached {};

// The first map's checkpoints at level 1 in classic play (analytics).
struct ItemCheckpointReached {
  int32_t progress = 0;
};
struct AreaCheckpointReached {
  int32_t areaIndex = 0;
};

// The chest being filled is to be shown afresh (at the level's start, after an opening): the
// chest button sets itself up with DataManager::CurrentChest().
struct ChestShown {};
// A find counted toward the chest: the chest button refreshes.
struct ChestProgressed {};
