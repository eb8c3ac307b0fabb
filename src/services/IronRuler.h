#pragma once
// The first launch's privacy-consent controller: it asks the player's region, shows the
// consent panel with that region's wording and stores the answer. It is kept across scenes
// until a level starts, which destroys it. Its panel comes with the consent screens.
#include "platform/SceneSingleton.h"

class IronRuler : public engine::SceneSingleton<IronRuler> {
public:
  IronRuler() { isDontDestroy = true; }
};
