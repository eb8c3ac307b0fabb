#pragma once
// The three scenes of the game, by build index: boot 0, home 1, game 2.
#include "platform/Scene.h"

void RegisterGameScenes(engine::SceneManager& scenes);
