#include "scenes/InGameScreen.h"

void BuildTutorialPanels(UIManager&, engine::Node&) {}
