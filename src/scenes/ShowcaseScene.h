#pragma once
// A field of a few thousand emoji on a painted ground, for looking at the drawing layer:
// drag to pan, pinch or scroll to zoom. Trees sway and a row of houses fades between
// colour and grey. It has its own build index, apart from the game's three scenes.
#include "platform/Scene.h"

inline constexpr int kShowcaseSceneIndex = 90;

// Registers the scene and returns its build index.
int RegisterShowcaseScene(engine::SceneManager& scenes);
