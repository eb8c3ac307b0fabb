#pragma once
// The home scene as a scene editor would have authored it: the top bar with the settings
// button, the panel row (the level lists, the special and dark lists) under the panel bar,
// the mode tabs, the level card template, the loading cover, the settings panel and, after
// a map that could not be opened, a short note saying so.
#include "platform/Scene.h"

void BuildHomeScene(engine::Scene& scene);
