#pragma once
// The game scene as a scene editor would have authored it around the map being played:
// the configuration from the content pack, the camera with the map's limits, the level
// controller and progress store, the map template, and the in-game screen.
#include "platform/Scene.h"

// Node layer of the points and their visuals; blockers and scenery colliders sit on layer 0.
inline constexpr int kGameItemLayer = 8;

void BuildGameScene(engine::Scene& scene);

// Whether the last game scene refused its map (its document failed to read or check), so the
// place the player is taken back to does not send them straight into it again.
bool LastMapRefused();
