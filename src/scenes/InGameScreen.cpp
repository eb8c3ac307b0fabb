#include "scenes/InGameScreen.h"

InGameScreen BuildInGameScreen(engine::Scene&) { return {}; }
void RegisterHudTemplates(engine::Templates&) {}
