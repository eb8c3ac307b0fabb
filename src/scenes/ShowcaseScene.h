#pragma once
// A field of a few thousand emoji on a painted ground, for looking at the drawing layer:
// drag to pan, pinch or scroll to zoom. Trees sway and a row of houses fades between
// colour and grey. Over it, the interface kit: panels, buttons, texts, a progress bar, a
// scrolling strip, a fade, a punch and a shake. It has its own build index, apart from
// the game's three scenes.
#include "platform/Scene.h"

inline constexpr int kShowcaseSceneIndex = 90;

// Registers the scene under `buildIndex`.
void RegisterShowcaseScene(engine::SceneManager& scenes, int buildIndex);
// Registers it under kShowcaseSceneIndex and returns that.
int RegisterShowcaseScene(engine::SceneManager& scenes);
